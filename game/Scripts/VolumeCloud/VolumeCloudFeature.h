#pragma once
// VolumeCloudFeature: the render feature that puts the clouds' pass into every camera's
// queue (registered with the pipeline, so every pipeline of the game has one). The cloud
// material is made from `shader` on the first setup of passes and reused.
//
// Its configuration: `shader` (else the one at `shaderPath`, looked up on first setup),
// the pass's event (after the scene, before post-processing: canvases are drawn later, so
// the clouds never cover the HUD) and `halfResolution`, whose default is on for phones and
// off elsewhere (`SetDefaultHalfResolution` changes it for pipelines made afterwards).
// Without the shader the clouds are not drawn, with one warning in the debug log.
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/RenderFeature.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Shader.h"
#include "game/Scripts/VolumeCloud/VolumeCloudPass.h"

namespace game {

class VolumeCloudFeature : public engine::RenderFeature {
public:
    static constexpr const char* kShaderPath = "Shaders/VolumeCloud";
    static constexpr const char* kUpsampleShaderPath = "Shaders/VolumeCloudUpsample";

    std::shared_ptr<engine::Shader> shader;  // found at `shaderPath` when not set
    std::string shaderPath = kShaderPath;
    engine::RenderPassEvent m_RenderPassEvent =
        engine::RenderPassEvent::BeforeRenderingPostProcessing;
    std::unique_ptr<VolumeCloudPass> volumeCloudPass;
    std::shared_ptr<engine::Material> mater;
    // March at half resolution and upsample (see VolumeCloudPass).
    bool halfResolution = DefaultHalfResolution();

    static bool DefaultHalfResolution();
    static void SetDefaultHalfResolution(bool on);

    void Create() override;
    void AddRenderPasses(engine::CameraRenderer& renderer,
                         engine::RenderingData& renderingData) override;
    void SetupRenderPasses(engine::CameraRenderer& renderer,
                           const engine::RenderingData& renderingData) override;

private:
    // The shader at `path`, or nullptr (with a warning) when it cannot be read.
    static std::shared_ptr<engine::Shader> TryFind(const std::string& path);

    std::shared_ptr<engine::Material> upsampleMater_;
    bool triedShaders_ = false;
};

}  // namespace game
