/*
 * Draws the sky as one full-screen draw into the camera target, and does nothing without a camera
 * or when its clear flags are not Skybox.
 */
#include "engine/render/SkyPass.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"

namespace engine {

void SkyPass::Execute(RenderContext& context, RenderingData& data) {
    Camera* cam = data.cameraData.camera;
    if (!cam || cam->clearFlags() != CameraClearFlags::Skybox) return;
    // Kept in the pass, so later frames skip the shader lookup.
    if (!material_) material_ = std::make_shared<Material>(Shader::Find("Shaders/Sky"));
    context.SetRenderTarget(RenderTargetHandle::CameraTarget());
    context.backend().DrawFullScreen(*material_, nullptr, true);
    ++context.stats().drawCalls;
    ++context.stats().fullScreenDraws;
}

}  // namespace engine
