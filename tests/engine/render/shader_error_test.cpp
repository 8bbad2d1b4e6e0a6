// A GL compile or link log becomes one line naming the shader file the error is in.
#include <gtest/gtest.h>

#include "engine/render/Shader.h"
#include "tests/engine/render/TempResources.h"

namespace {

using namespace engine;

// The fixture adds nothing of its own; it gives these tests their group name along with Write and
// File for the temporary resource folder.
class ShaderError : public rendertest::TempResources {};

TEST_F(ShaderError, TheLogsFirstErrorNamesItsFileAndLine) {
    Write("Shaders/Include/Odd.glsl", "float Odd() { return 1.0; }\n");
    Write("Shaders/Odd.frag",
          "#include \"Include/Odd.glsl\"\nout vec4 c;\nvoid main() { c = vec4(Odd()); }\n");
    // Both files must be written before this call, which reads them and resolves the include.
    auto shader = Shader::Find("Shaders/Odd");
    struct Row {
        const char* log;
        bool vertex;
        std::string file, message;
    };
    // The rows cover two driver formats, "0:3(19): error:" and "ERROR: 0:2:", then logs that give
    // no usable position. A log without one, or with a file number such as 99 that matches no
    // source, falls back to the file of the failing stage and a general message.
    const Row rows[] = {
        {"0:3(19): error: `nope' undeclared\n0:3(19): error: type mismatch\n", false,
         File("Shaders/Odd.frag"), "line 3: error: `nope' undeclared"},
        {"1:1(7): error: syntax error\n", false, File("Shaders/Include/Odd.glsl"),
         "line 1: error: syntax error"},
        {"ERROR: 0:2: 'x' : undeclared identifier\n", false, File("Shaders/Odd.frag"),
         "line 2: 'x' : undeclared identifier"},
        {"something went wrong\nsecond line\n", false, File("Shaders/Odd.frag"),
         "fragment stage does not compile: something went wrong"},
        {"99:9(1): error: beyond the files\n", true, File("Shaders/FullScreen.vert"),
         "vertex stage does not compile"},
    };
    for (const Row& row : rows) {
        ResourceError e = shader->CompileError(row.vertex, row.log);
        EXPECT_EQ(e.file(), row.file) << row.log;
        EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
        // Logs of several lines must shrink to their first error, so no line break may survive in
        // the message.
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
    }
    // A link log carries no position, so the error is filed under the fragment file and the
    // message names the vertex file it was paired with.
    ResourceError link = shader->LinkError("error: vertex output `v' not read\nmore\n");
    EXPECT_EQ(link.file(), File("Shaders/Odd.frag"));
    EXPECT_NE(std::string(link.what())
                  .find("does not link with Shaders/FullScreen.vert: error: vertex output"),
              std::string::npos)
        << link.what();
}

// Here one .glsl file holds both stages, and the define placed in front decides which #ifdef block
// each stage compiles.
TEST_F(ShaderError, OneFileShadersGiveEachStageItsDefineAndNameTheirFiles) {
    Write("Shaders/Include/Quad.glsl", "in vec2 a_position;\nvoid main() {}\n");
    Write("Shaders/Both.glsl",
          "#ifdef VERTEX\n#include \"Include/Quad.glsl\"\n#endif\n#ifdef FRAGMENT\nout vec4 c;\n"
          "void main() { c = vec4(1.0); }\n#endif\n");
    auto shader = Shader::Find("Shaders/Both");
    // `rfind(text, 0) == 0` tests for a prefix. The order in it matters too: GLSL ES wants
    // #version first, and the define must precede the #ifdef it controls.
    EXPECT_EQ(shader->vertexSource().rfind("#version 300 es\n#define VERTEX 1\n", 0), 0u);
    EXPECT_EQ(shader->fragmentSource().rfind("#version 300 es\n#define FRAGMENT 1\n", 0), 0u);
    EXPECT_EQ(Shader::Find("Shaders/Both"), shader) << "cached";

    ResourceError vertex = shader->CompileError(true, "1:1(4): error: bad input\n");
    EXPECT_EQ(vertex.file(), File("Shaders/Include/Quad.glsl"));
    EXPECT_NE(std::string(vertex.what()).find("line 1: error: bad input"), std::string::npos);
    ResourceError fragment = shader->CompileError(false, "0:6(15): error: no vec5\n");
    EXPECT_EQ(fragment.file(), File("Shaders/Both.glsl"));
    EXPECT_NE(std::string(fragment.what()).find("line 6: error: no vec5"), std::string::npos);
    EXPECT_THROW(Shader::Find("Shaders/Neither"), ResourceError);
}

}  // namespace
