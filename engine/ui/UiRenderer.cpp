#include "engine/ui/UiRenderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstddef>

#include "engine/render/Shader.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/UiTexture.h"

namespace engine {
namespace {

constexpr const char* kDefaultShader = "Shaders/UIDefault";
uint64_t g_nextSerial = 1;
// Never freed: textures that are static objects themselves (the glyph atlas) queue here
// while the program exits.
std::vector<std::pair<uint32_t, uint64_t>>& PendingDeletes() {
    static auto* pending = new std::vector<std::pair<uint32_t, uint64_t>>();
    return *pending;
}

// `legend` names the files behind the source-string numbers of a compile error.
GLuint Compile(GLenum stage, const std::string& source, const std::string& file,
               const std::string& legend) {
    const char* define = stage == GL_VERTEX_SHADER ? "#define VERTEX 1\n" : "#define FRAGMENT 1\n";
    const char* parts[] = {"#version 300 es\n", define, source.c_str()};
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw ResourceError(file, std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                      " stage does not compile (sources " + legend + "): " + log);
    }
    return s;
}

}  // namespace

void UiRenderer::QueueTextureDelete(uint32_t name, uint64_t contextSerial) {
    PendingDeletes().emplace_back(name, contextSerial);
}

UiRenderer::~UiRenderer() {
    if (context_ && SDL_GL_GetCurrentContext() == context_) Release();
}

void UiRenderer::Release() {
    if (!context_) return;
    for (Program& p : programs_) glDeleteProgram(p.id);
    programs_.clear();
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
    vao_ = vbo_ = ibo_ = 0;
    vboBytes_ = iboBytes_ = 0;
    auto& pending = PendingDeletes();
    std::erase_if(pending, [&](const auto& d) {
        if (d.second == serial_) glDeleteTextures(1, &d.first);
        return d.second == serial_;
    });
    context_ = nullptr;
}

bool UiRenderer::EnsureContext() {
    void* current = SDL_GL_GetCurrentContext();
    if (!current) return false;
    if (current == context_) return true;
    // A new context: objects of the old one are not ours to touch from here.
    programs_.clear();
    vao_ = vbo_ = ibo_ = 0;
    vboBytes_ = iboBytes_ = 0;
    context_ = current;
    serial_ = g_nextSerial++;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, lx)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, r)));
    glBindVertexArray(0);
    return true;
}

UiRenderer::Program& UiRenderer::GetProgram(const std::string& shaderPath) {
    for (Program& p : programs_)
        if (p.path == shaderPath) return p;
    const std::string file = Resources::FilePath(shaderPath, ".glsl");
    std::string legend;
    const std::string source = Shader::ExpandIncludes(shaderPath + ".glsl", &legend);
    GLuint vs = Compile(GL_VERTEX_SHADER, source, file, legend);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, source, file, legend);
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glBindAttribLocation(id, 0, "a_position");
    glBindAttribLocation(id, 1, "a_uv");
    glBindAttribLocation(id, 2, "a_local");
    glBindAttribLocation(id, 3, "a_color");
    glLinkProgram(id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
        glDeleteProgram(id);
        throw ResourceError(file, std::string("UI shader does not link: ") + log);
    }
    Program p;
    p.path = shaderPath;
    p.id = id;
    p.uScreenSize = glGetUniformLocation(id, "u_screenSize");
    p.uTexture = glGetUniformLocation(id, "u_texture");
    p.uRectPixels = glGetUniformLocation(id, "u_rectPixels");
    programs_.push_back(std::move(p));
    return programs_.back();
}

int UiRenderer::UniformLocation(Program& p, const std::string& name) {
    for (auto& [n, loc] : p.uniforms)
        if (n == name) return loc;
    int loc = glGetUniformLocation(p.id, name.c_str());
    p.uniforms.emplace_back(name, loc);
    return loc;
}

void UiRenderer::Bind(UiTexture& t) {
    UiTexture::GpuState& gpu = t.gpu();
    if (gpu.name && gpu.context != serial_) gpu.name = 0;  // made in another context
    bool fresh = gpu.name == 0;
    if (fresh) {
        glGenTextures(1, &gpu.name);
        gpu.context = serial_;
        gpu.version = 0;
    }
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    if (gpu.version == t.version()) return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool alpha = t.format() == UiTexture::Format::Alpha8;
    GLenum format = alpha ? GL_RED : GL_RGBA;
    if (fresh) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (alpha) {  // coverage as opacity of white
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        }
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, t.width(), t.height(), 0, format,
                     GL_UNSIGNED_BYTE, t.pixels().data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), format, GL_UNSIGNED_BYTE,
                        t.pixels().data());
    }
    gpu.version = t.version();
}

void UiRenderer::Draw(const UiDrawList& list, int drawableWidth, int drawableHeight,
                      Vector2 screenSize) {
    if (!EnsureContext()) return;
    auto& pending = PendingDeletes();
    std::erase_if(pending, [&](const auto& d) {
        if (d.second == serial_) glDeleteTextures(1, &d.first);
        return d.second == serial_;
    });
    if (list.commands().empty()) return;

    glViewport(0, 0, drawableWidth, drawableHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t vbytes = list.vertices().size() * sizeof(UiVertex);
    size_t ibytes = list.indices().size() * sizeof(uint32_t);
    if (vbytes > vboBytes_) {
        vboBytes_ = vbytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), list.vertices().data());
    if (ibytes > iboBytes_) {
        iboBytes_ = ibytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboBytes_), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes),
                    list.indices().data());

    glActiveTexture(GL_TEXTURE0);
    static const std::string kDefault = kDefaultShader;
    Program* current = nullptr;
    for (const UiDrawCommand& cmd : list.commands()) {
        Program& p = GetProgram(cmd.material ? cmd.material->shader() : kDefault);
        if (&p != current) {
            current = &p;
            glUseProgram(p.id);
            glUniform2f(p.uScreenSize, screenSize.x, screenSize.y);
            glUniform1i(p.uTexture, 0);
        }
        if (cmd.material) {
            glUniform2f(p.uRectPixels, cmd.rectPixels.x, cmd.rectPixels.y);
            // Every value the program has been given so far is set again, to this material's
            // value or 0: images that share a shader must not inherit each other's values.
            for (auto& [name, value] : cmd.material->floats()) UniformLocation(p, name);
            for (auto& [name, loc] : p.uniforms)
                glUniform1f(loc, cmd.material->GetFloat(name, 0.0f));
        }
        Bind(*cmd.texture);
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.firstIndex) * sizeof(uint32_t)));
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine
