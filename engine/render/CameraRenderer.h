#pragma once
// CameraRenderer: the pipeline's renderer of the camera being drawn, as render features see
// it — the queue of passes for this camera and the camera's colour target. Transient.
#include <vector>

#include "engine/render/RenderPass.h"
#include "engine/render/RenderTargetHandle.h"

namespace engine {

class Camera;

class CameraRenderer {
public:
    // Queues `pass` for the camera being rendered (this frame only). The pass must outlive
    // the frame (features own their passes).
    void EnqueuePass(RenderPass* pass) {
        if (pass) passes_.push_back(pass);
    }
    // The camera's colour target: what the scene was drawn into and what reaches the screen.
    RenderTargetHandle cameraColorTargetHandle() const { return RenderTargetHandle(colorTarget_); }
    Camera* camera() const { return camera_; }
    const std::vector<RenderPass*>& passes() const { return passes_; }

private:
    friend class RenderPipeline;
    void Begin(Camera* camera, RenderTexture* colorTarget) {
        camera_ = camera;
        colorTarget_ = colorTarget;
        passes_.clear();
    }

    Camera* camera_ = nullptr;
    RenderTexture* colorTarget_ = nullptr;
    std::vector<RenderPass*> passes_;
};

}  // namespace engine
