/*
 * Draws the list chosen at construction into the camera's colour target, and does nothing when
 * that list is null.
 */
#include "engine/render/DrawObjectsPass.h"

#include "engine/render/DrawList.h"

namespace engine {

void DrawObjectsPass::Execute(RenderContext& context, RenderingData& data) {
    const DrawList* list = transparent_ ? data.transparent : data.opaque;
    if (!list) return;
    context.SetRenderTarget(RenderTargetHandle::CameraTarget());
    context.DrawRenderers(*list);
}

}  // namespace engine
