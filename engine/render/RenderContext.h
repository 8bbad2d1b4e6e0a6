#pragma once
// RenderContext: what render passes draw through while the pipeline renders a camera —
// command buffers run here (at once, in order), and draw lists are issued here, which is
// where RenderStats are counted. Owned by the pipeline; valid during rendering only.
#include <memory>
#include <vector>

#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class RenderBackend;
struct DrawList;

class RenderContext {
public:
    RenderContext(RenderBackend& backend, RenderStats& stats) : backend_(backend), stats_(stats) {}

    // Runs the recorded commands now; the buffer keeps its commands (Clear it to reuse).
    void ExecuteCommandBuffer(CommandBuffer& cmd);
    // Issues the draws of a list into the current target.
    void DrawRenderers(const DrawList& list, bool shadowPass = false);
    void SetRenderTarget(RenderTargetHandle target);
    void ClearRenderTarget(bool depth, bool color, const Color& c);

    // The colour target of the camera being rendered (what CameraTarget handles mean).
    RenderTexture* cameraTarget() const { return cameraTarget_; }
    void SetCameraTarget(RenderTexture* target) { cameraTarget_ = target; }
    RenderBackend& backend() { return backend_; }
    RenderStats& stats() { return stats_; }

    // A render texture for use within one command (intermediate copies); pooled by size.
    RenderTexture* GetTemporary(const RenderTextureDescriptor& desc);
    void ReleaseTemporary(RenderTexture* rt);
    // Sample brackets opened and not yet closed (0 when every scope was closed).
    int openSamples() const { return openSamples_; }

private:
    RenderTexture* Resolve(const RenderTargetHandle& h) const;
    void Blit(const CommandBuffer::Command& c);

    RenderBackend& backend_;
    RenderStats& stats_;
    RenderTexture* cameraTarget_ = nullptr;
    struct Temp {
        std::unique_ptr<RenderTexture> texture;
        bool inUse = false;
    };
    std::vector<Temp> temporaries_;
    int openSamples_ = 0;
};

}  // namespace engine
