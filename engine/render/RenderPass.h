#pragma once
// RenderPass: one step of rendering a camera, queued by a render feature (or the pipeline
// itself). Passes run in the order of their renderPassEvent (queue order among equals; the
// pipeline's own passes come first at the same event):
//   OnCameraSetup for every queued pass, then Execute for each, then OnCameraCleanup.
// Setup and cleanup get a command buffer from the pool that the pipeline executes and gives
// back afterwards. In Execute a pass takes its own buffers from CommandBufferPool and must
// give them back; the pipeline reclaims (and reports) any it keeps, also when it throws.
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderingData.h"

namespace engine {

enum class RenderPassEvent : int {
    BeforeRendering = 0,
    BeforeRenderingShadows = 50,
    AfterRenderingShadows = 100,
    BeforeRenderingOpaques = 250,
    AfterRenderingOpaques = 300,
    BeforeRenderingSkybox = 350,
    AfterRenderingSkybox = 400,
    BeforeRenderingTransparents = 450,
    AfterRenderingTransparents = 500,
    BeforeRenderingPostProcessing = 550,
    AfterRenderingPostProcessing = 600,
    AfterRendering = 1000,
};

class RenderPass {
public:
    explicit RenderPass(RenderPassEvent event = RenderPassEvent::AfterRenderingOpaques)
        : renderPassEvent(event) {}
    virtual ~RenderPass() = default;

    RenderPassEvent renderPassEvent;

    virtual void OnCameraSetup(CommandBuffer& /*cmd*/, RenderingData& /*data*/) {}
    virtual void Execute(RenderContext& context, RenderingData& data) = 0;
    virtual void OnCameraCleanup(CommandBuffer& /*cmd*/) {}
};

}  // namespace engine
