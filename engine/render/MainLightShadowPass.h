#pragma once
// MainLightShadowPass: draws the shadow casters into the main light's shadow map (depth
// only), before the scene; the lit shaders then sample it with PCF.
#include "engine/render/RenderPass.h"

namespace engine {

class MainLightShadowPass final : public RenderPass {
public:
    MainLightShadowPass() : RenderPass(RenderPassEvent::BeforeRenderingShadows) {}
    void Execute(RenderContext& context, RenderingData& data) override;
};

}  // namespace engine
