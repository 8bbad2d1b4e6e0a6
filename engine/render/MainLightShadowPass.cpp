/*
 * Binds and clears the shadow map, draws the casters into it, then restores the camera target for
 * later passes.
 */
#include "engine/render/MainLightShadowPass.h"

#include "engine/render/CommandBufferPool.h"
#include "engine/render/DrawList.h"

namespace engine {

void MainLightShadowPass::Execute(RenderContext& context, RenderingData& data) {
    if (!data.shadowData.enabled || !data.shadowCasters) return;
    ScopedCommandBuffer cmd("Shadows");
    cmd->SetRenderTarget(RenderTargetHandle(data.shadowData.shadowMap));
    cmd->ClearRenderTarget(true, false, Color::Black());
    context.ExecuteCommandBuffer(*cmd);
    context.DrawRenderers(*data.shadowCasters, true);
    // Emptied for reuse, so the second execution only switches the target and does not clear the
    // depth just drawn.
    cmd->Clear();
    cmd->SetRenderTarget(RenderTargetHandle::CameraTarget());
    context.ExecuteCommandBuffer(*cmd);
}

}  // namespace engine
