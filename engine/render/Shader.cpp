/*
 * Assembles shader source text from files or strings and reads from it what drawing needs to know.
 * Find is the cached route: it picks the stage files, expands their includes behind a common
 * prelude and constructs a Shader, whose constructor scans the finished text for instance inputs
 * and for directives written as comments. FromSource reaches the same constructor from strings.
 * The file lists gathered during expansion stay with a shader made by Find, because the source
 * numbers in a GL error log are indexes into them, and CompileError turns those back into a file
 * and a line.
 */
#include "engine/render/Shader.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/platform/FileSystem.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// GLSL requires #version ahead of everything but comments and white space, so this goes in front
// of the expanded text, and shader files themselves carry no #version line.
constexpr const char* kPrelude =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler3D;\n"
    "precision highp sampler2DShadow;\n";

// Whitespace-separated words of `line`, with ';' as a separator too.
std::vector<std::string> Words(std::string line) {
    for (char& c : line)
        if (c == ';' || c == '\t' || c == '\r') c = ' ';
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The file named by an `#include "name"` line; empty if the line is none.
std::string IncludeName(const std::string& line) {
    // GLSL allows blanks before and after the '#', so `  # include "A.glsl"` is recognised too. An
    // empty or unclosed name counts as no include, and the line is passed on to GL as it stands.
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return {};
    size_t open = line.find('"', i + 7),
           close = open == std::string::npos ? open : line.find('"', open + 1);
    if (close == std::string::npos || close == open + 1) return {};
    return line.substr(open + 1, close - open - 1);
}

std::string ReadShaderFile(const std::string& fileUnderRoot) {
    std::string full = Resources::Root() + "/" + fileUnderRoot;
    return ReadResourceFile(full);
}

// Expands `#include "X"` lines (paths under Shaders/), each file at most once. Each file is
// its own GLSL source string (`#line 1 <index>`), so compile errors name the file by its
// index in `files` and the line within it.
void Expand(const std::string& fileUnderRoot, const std::string& text, std::set<std::string>& seen,
            std::vector<std::string>& files, std::string& out) {
    // Taken before the push and kept in a local, because nested includes append to `files` while
    // this file is still being read.
    const size_t index = files.size();
    files.push_back(fileUnderRoot);
    out += "#line 1 " + std::to_string(index) + "\n";
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string name = IncludeName(line);
        if (!name.empty()) {
            // Refuses any name containing "..", even inside a file name, as well as absolute
            // paths.
            if (name.find("..") != std::string::npos || name.front() == '/')
                throw ResourceError(
                    Resources::Root() + "/" + fileUnderRoot,
                    "line " + std::to_string(number) + ": include path must stay under Shaders/");
            std::string file = "Shaders/" + name;
            // The name is inserted before the recursion, so two files that include each other end
            // instead of looping.
            if (seen.insert(file).second) Expand(file, ReadShaderFile(file), seen, files, out);
            out += "#line " + std::to_string(number + 1) + " " + std::to_string(index) + "\n";
            continue;
        }
        out += line;
        out += '\n';
    }
}

// The source handed to GL, and "0 Shaders/X.frag, 1 Shaders/Include/Y.glsl" in `legend`.
std::string Assemble(const std::string& fileUnderRoot, std::string& legend,
                     std::vector<std::string>* files = nullptr) {
    return kPrelude + Shader::ExpandIncludes(fileUnderRoot, &legend, files);
}

// The first error line of a GL log, split into the source-string number, the line and the
// text: Mesa writes "0:12(5): error: ...", others "ERROR: 0:12: ...". False if it has none
// in either form (the text is then the first non-empty line).
bool FirstError(const std::string& log, size_t& source, int& line, std::string& text) {
    std::istringstream in(log);
    std::string l, first;
    while (std::getline(in, l)) {
        while (!l.empty() && (l.back() == '\r' || l.back() == ' ' || l.back() == '\0'))
            l.pop_back();
        if (l.empty()) continue;
        if (first.empty()) first = l;
        std::string rest = l.rfind("ERROR: ", 0) == 0 ? l.substr(7) : l;
        unsigned long s = 0;
        int n = 0, used = 0;
        if (std::sscanf(rest.c_str(), "%lu:%d%n", &s, &n, &used) == 2) {
            size_t colon = rest.find(':', static_cast<size_t>(used));
            source = s;
            line = n;
            text = colon == std::string::npos ? rest : rest.substr(colon + 1);
            while (!text.empty() && text.front() == ' ') text.erase(0, 1);
            return true;
        }
    }
    text = first.empty() ? std::string("no log") : first;
    return false;
}

}  // namespace

std::string Shader::ExpandIncludes(const std::string& fileUnderRoot, std::string* legend,
                                   std::vector<std::string>* filesOut) {
    // Starts with the root file itself, so an include that leads back to it adds nothing.
    std::set<std::string> seen{fileUnderRoot};
    std::vector<std::string> files;
    std::string out;
    Expand(fileUnderRoot, ReadShaderFile(fileUnderRoot), seen, files, out);
    if (legend)
        for (size_t i = 0; i < files.size(); ++i)
            *legend += (i ? ", " : "") + std::to_string(i) + " " + files[i];
    if (filesOut) *filesOut = files;
    return out;
}

ResourceError Shader::CompileError(bool vertexStage, const std::string& log) const {
    const std::vector<std::string>& files = stageFiles_[vertexStage ? 0 : 1];
    size_t source = 0;
    int line = 0;
    std::string text;
    const char* stage = vertexStage ? "vertex" : "fragment";
    // Shaders made by FromSource have no file list, so no index is in range and the error falls
    // back to the shader's name and stage. The same check covers a source number the list does not
    // hold.
    if (FirstError(log, source, line, text) && source < files.size())
        return ResourceError(Resources::Root() + "/" + files[source],
                             "line " + std::to_string(line) + ": " + text);
    std::string file = files.empty() ? name_ : Resources::Root() + "/" + files.front();
    return ResourceError(file, std::string(stage) + " stage does not compile: " + text);
}

// A link failure concerns both stages, so the parsed position is dropped and only the message is
// used. The error is filed under the root fragment file and names the root vertex file beside it.
ResourceError Shader::LinkError(const std::string& log) const {
    size_t source = 0;
    int line = 0;
    std::string text;
    FirstError(log, source, line, text);
    const auto& frag = stageFiles_[1];
    const auto& vert = stageFiles_[0];
    std::string file = frag.empty() ? name_ : Resources::Root() + "/" + frag.front();
    return ResourceError(
        file,
        "does not link" + (vert.empty() ? std::string() : " with " + vert.front()) + ": " + text);
}

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource)
    : name_(std::move(name)),
      vertex_(std::move(vertexSource)),
      fragment_(std::move(fragmentSource)) {
    // The parsers read the members, since the parameters have been moved from. They see the text
    // after expansion, so inputs and directives inside included files count as well.
    ParseInstanceInputs();
    ParseDirectives(vertex_);
    ParseDirectives(fragment_);
}

Shader::~Shader() {
    // The GPU object is handed to the release queue rather than deleted in the destructor.
    GpuReleaseQueue::Release(GpuKind::Shader, gpu_);
}

std::shared_ptr<Shader> Shader::FromSource(std::string name, std::string vertexSource,
                                           std::string fragmentSource) {
    // Text that begins with its own #version is left untouched, because a second one after the
    // prelude would not compile. Includes in these strings are not expanded.
    auto withPrelude = [](const std::string& s) {
        return s.rfind("#version", 0) == 0 ? s : kPrelude + s;
    };
    std::string legend;
    std::string vertex = vertexSource.empty() ? Assemble("Shaders/FullScreen.vert", legend)
                                              : withPrelude(vertexSource);
    return std::make_shared<Shader>(std::move(name), std::move(vertex),
                                    withPrelude(fragmentSource));
}

std::shared_ptr<Shader> Shader::Find(const std::string& path) {
    // Never destroyed: cached resources hold engine Objects, whose slot table may be gone
    // by the time static destructors run.
    static auto& cache = *new std::unordered_map<std::string, std::shared_ptr<Shader>>();
    // The key is the resolved path without an extension, so both stages share one cache entry.
    std::string key = Resources::FilePath(path, "");
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string frag = path + ".frag";
    if (!FileSystem::Exists(Resources::FilePath(path, ".frag")))
        throw ResourceError(Resources::FilePath(path, ".frag"),
                            "shader \"" + path + "\" not found");
    // The vertex stage is optional: a shader with only a .frag file is paired with the full-screen
    // vertex shader.
    std::string vert = FileSystem::Exists(Resources::FilePath(path, ".vert"))
                           ? path + ".vert"
                           : std::string("Shaders/FullScreen.vert");
    std::string vertexFiles, fragmentFiles;
    std::vector<std::string> vertexList, fragmentList;
    std::string vertexSource = Assemble(vert, vertexFiles, &vertexList);
    std::string fragmentSource = Assemble(frag, fragmentFiles, &fragmentList);
    auto shader =
        std::make_shared<Shader>(path, std::move(vertexSource), std::move(fragmentSource));
    // Set only after construction, so errors thrown by the parsers in the constructor carry the
    // shader's name, not a file and line.
    shader->stageFiles_[0] = std::move(vertexList);
    shader->stageFiles_[1] = std::move(fragmentList);
    shader->sourceFiles_ = "vertex sources " + vertexFiles + "; fragment sources " + fragmentFiles;
    // Stored last: if reading or parsing throws, nothing is cached and the next Find tries again.
    cache[key] = shader;
    return shader;
}

void Shader::ParseInstanceInputs() {
    std::istringstream in(vertex_);
    std::string line;
    inputs_.clear();
    // Offsets count floats from the start of one instance's data, and the first kMatrixFloats are
    // reserved for the matrix. A vec4 followed by a float get offsets kMatrixFloats and
    // kMatrixFloats + 4, and the stride ends at kMatrixFloats + 5. Declaration order therefore
    // decides the layout.
    stride_ = kMatrixFloats;
    while (std::getline(in, line)) {
        // [layout(...)] in [precision] type _name;
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        if (line.compare(start, 6, "layout") == 0) {
            size_t close = line.find(')', start);
            if (close == std::string::npos) continue;
            line = line.substr(close + 1);
        }
        std::vector<std::string> w = Words(line);
        if (w.size() < 3 || w[0] != "in") continue;
        size_t t = (w[1] == "highp" || w[1] == "mediump" || w[1] == "lowp") ? 2 : 1;
        // The leading underscore marks an instance input. Others, such as a_position, are ordinary
        // vertex inputs and are skipped without an error.
        if (w.size() < t + 2 || w[t + 1].empty() || w[t + 1][0] != '_') continue;
        const std::string& type = w[t];
        InstanceInput i{};
        if (type == "float")
            i.type = ShaderValueType::Float, i.components = 1;
        else if (type == "int")
            i.type = ShaderValueType::Int, i.components = 1;
        else if (type == "vec2")
            i.type = ShaderValueType::Vec2, i.components = 2;
        else if (type == "vec3")
            i.type = ShaderValueType::Vec3, i.components = 3;
        else if (type == "vec4")
            i.type = ShaderValueType::Vec4, i.components = 4;
        else
            throw ResourceError(name_,
                                "instance input " + w[t + 1] + " has unsupported type " + type);
        i.id = ShaderPropertyId::Get(w[t + 1]);
        i.offset = stride_;
        stride_ += i.components;
        inputs_.push_back(i);
    }
}

void Shader::ParseDirectives(const std::string& source) {
    std::istringstream in(source);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> w = Words(line);
        // The marker must stand alone on its line with a blank after the slashes. Either stage can
        // set it, and nothing here sets mergeable_ back to true.
        if (w.size() == 2 && w[0] == "//" && w[1] == "@unmerged") mergeable_ = false;
        if (w.size() < 2 || w[0] != "//" || w[1] != "@default") continue;
        // The slashes, the directive and the name are three words, so one to four numbers make 4
        // to 7 in total.
        if (w.size() < 4 || w.size() > 7)
            throw ResourceError(name_, "@default needs a name and 1 to 4 numbers");
        // Components not given stay 0: `// @default _Tint 1 0.5` gives (1, 0.5, 0, 0).
        Vector4 v(0, 0, 0, 0);
        for (size_t k = 3; k < w.size(); ++k) {
            char* end = nullptr;
            v[static_cast<int>(k - 3)] = std::strtof(w[k].c_str(), &end);
            // strtof stops at the first character it cannot use, so anything left over is an
            // error: "0.5f" is rejected for its 'f'.
            if (!end || *end)
                throw ResourceError(name_,
                                    "@default " + w[2] + ": \"" + w[k] + "\" is not a number");
        }
        int id = ShaderPropertyId::Get(w[2]);
        // A single number is stored as a float and two or more as a vector, so the count has to
        // suit the type the shader declares.
        if (w.size() == 4)
            defaults_.SetFloat(id, v.x);
        else
            defaults_.SetVector(id, v);
    }
}

PropertySheet& Shader::Globals() {
    // Never destroyed: it holds textures (engine Objects); see the caches.
    static auto& globals = *new PropertySheet();
    return globals;
}

}  // namespace engine
