#pragma once
// SkyPass: the sky gradient (RenderSettings' skyTop / skyHorizon / skyBottom) behind
// everything the opaque pass drew, for cameras that clear to the sky.
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/RenderPass.h"

namespace engine {

class SkyPass final : public RenderPass {
public:
    SkyPass() : RenderPass(RenderPassEvent::BeforeRenderingSkybox) {}
    void Execute(RenderContext& context, RenderingData& data) override;

private:
    std::shared_ptr<Material> material_;  // made at first use ("Shaders/Sky")
};

}  // namespace engine
