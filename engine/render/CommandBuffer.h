#pragma once
// CommandBuffer: a recorded list of rendering commands that a render pass hands to
// RenderContext::ExecuteCommandBuffer. Take buffers from CommandBufferPool and give them
// back; recording allocates nothing once a buffer has held as many commands before.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/RenderTargetHandle.h"

namespace engine {

class Material;
class Texture;

class CommandBuffer {
public:
    enum class Op : uint8_t {
        SetRenderTarget,
        ClearRenderTarget,
        Blit,            // full-screen draw of a material with a source texture, or a copy
        DrawFullScreen,  // full-screen draw of a material, no source
        SetGlobalFloat,
        SetGlobalVector,
        SetGlobalMatrix,
        SetGlobalTexture,
        BeginSample,
        EndSample,
    };
    struct Command {
        Op op;
        RenderTargetHandle source, dest;
        Material* material = nullptr;
        int pass = 0;
        int id = 0;  // property id
        bool clearColor = false, clearDepth = false;
        Vector4 value;
        Matrix4x4 matrix;
        std::shared_ptr<Texture> texture;
        std::string_view name;  // sample names: must outlive the execution (samplers do)
    };

    explicit CommandBuffer(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string_view name) { name_.assign(name); }

    void SetRenderTarget(RenderTargetHandle target);
    void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& color);
    // Draws `material` over the whole of `dest` with `source` bound as "_MainTex". When
    // source and dest are the same target, source is first copied to an intermediate
    // texture (GLES cannot sample a target while drawing into it). Pass 0 only.
    void Blit(RenderTargetHandle source, RenderTargetHandle dest, Material* material, int pass = 0);
    // Plain copy of the colour of `source` to `dest` (scaled if the sizes differ).
    void Blit(RenderTargetHandle source, RenderTargetHandle dest) { Blit(source, dest, nullptr); }
    void CopyTexture(RenderTargetHandle source, RenderTargetHandle dest) {
        Blit(source, dest, nullptr);
    }
    void DrawFullScreen(Material* material, RenderTargetHandle dest);
    void SetGlobalFloat(std::string_view name, float v);
    void SetGlobalVector(std::string_view name, const Vector4& v);
    void SetGlobalColor(std::string_view name, const Color& c) {
        SetGlobalVector(name, c.ToVector4());
    }
    void SetGlobalMatrix(std::string_view name, const Matrix4x4& m);
    void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture);
    // Profiling brackets; `name` must outlive the buffer's execution.
    void BeginSample(std::string_view name);
    void EndSample(std::string_view name);

    // Drops the recorded commands (keeps the capacity).
    void Clear() { commands_.clear(); }
    const std::vector<Command>& commands() const { return commands_; }
    size_t CommandCount() const { return commands_.size(); }

private:
    Command& Push(Op op);

    std::string name_;
    std::vector<Command> commands_;
};

// A named profiling scope: BeginSample on construction, EndSample on destruction, so the
// scope is closed on every way out.
class ProfilingSampler {
public:
    explicit ProfilingSampler(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

class ProfilingScope {
public:
    ProfilingScope(CommandBuffer& cmd, const ProfilingSampler& sampler)
        : cmd_(cmd), sampler_(sampler) {
        cmd_.BeginSample(sampler_.name());
    }
    ~ProfilingScope() { cmd_.EndSample(sampler_.name()); }
    ProfilingScope(const ProfilingScope&) = delete;

private:
    CommandBuffer& cmd_;
    const ProfilingSampler& sampler_;
};

}  // namespace engine
