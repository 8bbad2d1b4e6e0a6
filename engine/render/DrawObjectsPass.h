#pragma once
// DrawObjectsPass: draws the camera's opaque or transparent renderers into its colour target.
#include "engine/render/RenderPass.h"

namespace engine {

class DrawObjectsPass final : public RenderPass {
public:
    explicit DrawObjectsPass(bool transparent)
        : RenderPass(transparent ? RenderPassEvent::BeforeRenderingTransparents
                                 : RenderPassEvent::BeforeRenderingOpaques),
          transparent_(transparent) {}
    void Execute(RenderContext& context, RenderingData& data) override;

private:
    bool transparent_;
};

}  // namespace engine
