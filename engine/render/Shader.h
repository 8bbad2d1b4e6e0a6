#pragma once
// Shader: a GLSL ES 3.00 program read from resources, plus what the renderer must know about
// it without asking the GPU (so headless runs build frames the same way).
//
// Files: "Shaders/Lit" is "Shaders/Lit.vert" + "Shaders/Lit.frag"; a shader with only a
// .frag file gets "Shaders/FullScreen.vert" (full-screen passes). The files have no
// #version line (the loader adds "#version 300 es" and default precisions) and may use
// `#include "Include/X.glsl"` (relative to Shaders/, once per file).
//
// Vertex inputs, by fixed location: 0 a_Position (vec3), 1 a_Normal (vec3), 2 a_UV (vec2),
// 3 a_Color (vec4), 4-7 i_Model (mat4, per instance). Every other vertex input whose name
// starts with '_' (`in float _OffsetX;`) is a per-instance property: its value comes from
// the renderer's property block, else from the material, so renderers differing only in
// these values still share one instanced draw. Uniforms take their values from the
// material, then the global values below. Supported instance types: float, int, vec2-4.
//
// Default values for materials made from the shader: comment lines
//   // @default _Color 1 1 1 1
// (one number: a float; two to four: a vector). Unset values read as zero.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/GpuHandle.h"
#include "engine/render/PropertySheet.h"
#include "engine/resources/ResourceError.h"

namespace engine {

enum class ShaderValueType : uint8_t { Float, Int, Vec2, Vec3, Vec4 };

class Shader {
public:
    struct InstanceInput {
        int id;                // property id of the input's name
        ShaderValueType type;  // as declared
        int components;        // 1 to 4
        int offset;            // floats from the start of an instance record
    };
    // An instance record: the model matrix (16 floats), then the inputs in declaration order.
    static constexpr int kMatrixFloats = 16;

    // Cached by file; a missing file is a ResourceError. Compile errors surface at first draw.
    static std::shared_ptr<Shader> Find(const std::string& path);
    // A shader from source text (tests, generated shaders); `name` appears in errors. An
    // empty vertex source takes the full-screen vertex stage.
    static std::shared_ptr<Shader> FromSource(std::string name, std::string vertexSource,
                                              std::string fragmentSource);

    // The text of the shader file `fileUnderRoot` (a path under the resource root) with its
    // `#include "X"` lines expanded (X under Shaders/, each file once, no leaving the folder),
    // `#line` directives numbering each file's strings; no version line or precisions. In
    // `legend`, when given: "0 Shaders/A.frag, 1 Shaders/Include/B.glsl". A missing file or
    // a bad include is a ResourceError. The UI renderer builds its programs from this too.
    // `files`, when given, gets the files under the root in source-string order.
    static std::string ExpandIncludes(const std::string& fileUnderRoot,
                                      std::string* legend = nullptr,
                                      std::vector<std::string>* files = nullptr);

    Shader(std::string name, std::string vertexSource, std::string fragmentSource);
    ~Shader();
    Shader(const Shader&) = delete;

    const std::string& name() const { return name_; }
    // Complete sources as handed to the GL compiler.
    const std::string& vertexSource() const { return vertex_; }
    const std::string& fragmentSource() const { return fragment_; }

    // Which file each GLSL source-string number of a compile error stands for.
    const std::string& sourceFiles() const { return sourceFiles_; }
    // The GL compiler's (or linker's) log as one ResourceError: the file of its first error
    // (by the source-string number the log gives) and that error's line and text.
    ResourceError CompileError(bool vertexStage, const std::string& log) const;
    ResourceError LinkError(const std::string& log) const;

    const std::vector<InstanceInput>& instanceInputs() const { return inputs_; }
    const InstanceInput* FindInstanceInput(int id) const {
        for (const InstanceInput& i : inputs_)
            if (i.id == id) return &i;
        return nullptr;
    }
    // Floats per instance record.
    int instanceStride() const { return stride_; }
    // The @default values; every new material of this shader starts with them.
    const PropertySheet& defaults() const { return defaults_; }
    // False for a shader marked "// @unmerged": it reads the mesh's own coordinates, or its
    // model matrix for more than placing the vertex (e.g. its scale), so its meshes are never
    // baked into world space for a merged draw, where the model matrix is the identity.
    bool mergeable() const { return mergeable_; }

    GpuHandle& gpu() const { return gpu_; }

    // Values every shader can read (camera, light, time); set by the pipeline per camera,
    // and by command buffers. Main thread only.
    static PropertySheet& Globals();
    static void SetGlobalFloat(std::string_view name, float v) {
        Globals().SetFloat(ShaderPropertyId::Get(name), v);
    }
    static void SetGlobalVector(std::string_view name, const Vector4& v) {
        Globals().SetVector(ShaderPropertyId::Get(name), v);
    }
    static void SetGlobalMatrix(std::string_view name, const Matrix4x4& m) {
        Globals().SetMatrix(ShaderPropertyId::Get(name), m);
    }

private:
    void ParseInstanceInputs();
    void ParseDirectives(const std::string& source);

    std::string name_;
    std::string vertex_;
    std::string fragment_;
    std::vector<InstanceInput> inputs_;
    int stride_ = kMatrixFloats;
    PropertySheet defaults_;
    bool mergeable_ = true;
    std::string sourceFiles_;
    std::vector<std::string>
        stageFiles_[2];  // full paths of each stage's sources: vertex, fragment
    mutable GpuHandle gpu_;
};

}  // namespace engine
