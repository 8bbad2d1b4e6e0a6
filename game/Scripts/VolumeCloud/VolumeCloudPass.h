#pragma once
// VolumeCloudPass: the full-screen pass that draws the clouds over a camera's colour target.
// Queued for every camera on every frame by VolumeCloudFeature; it draws only while the
// clouds are on (`intensity` above 0), for game cameras with post-processing. Each frame it
// takes one command buffer from the pool and gives it back on every path; when it draws,
// that is one full-screen draw of the cloud material with the camera target as its source
// (through the engine's intermediate copy) and one copy back to the camera target.
//
// Half resolution (`halfResolution`): the march runs into a target of half the width and
// height, and a second full-screen draw spreads it over the camera target with blending:
// a quarter of the marched pixels, for one more draw and no intermediate copy.
//
// Reads the blended settings of the global volume stack; never changes them. Main thread.
#include <memory>

#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderTargetHandle.h"
#include "engine/render/RenderTexture.h"

namespace engine {
class Material;
}

namespace game {

class VolumeCloud;

class VolumeCloudPass : public engine::RenderPass {
public:
    static constexpr const char* CommandBufferTag = "体积云 Pass";

    engine::Material* mater = nullptr;  // the cloud material, owned by the feature
    // The stack's cloud settings: the values blended for the current frame.
    VolumeCloud* volumeCloud = nullptr;
    engine::ProfilingSampler m_ProfilerSampler{CommandBufferTag};
    engine::RenderTargetHandle rtHandle;  // the camera colour target

    // March at half the target's resolution and upsample (see the top of this file).
    bool halfResolution = false;
    // The upsampling material of the half-resolution path; owned by the feature. Without
    // it the march runs at full resolution.
    engine::Material* upsampleMater = nullptr;

    explicit VolumeCloudPass(engine::RenderPassEvent rpe);

    void SetUp(engine::RenderTargetHandle rtHandle, engine::Material* mater);

    void OnCameraSetup(engine::CommandBuffer& cmd, engine::RenderingData& renderingData) override;
    void OnCameraCleanup(engine::CommandBuffer& cmd) override;
    void Execute(engine::RenderContext& context, engine::RenderingData& renderingData) override;

private:
    bool ShouldDraw(const engine::RenderingData& renderingData) const;
    // Hands the settings and the camera's matrices to `mater`.
    void Render(engine::CommandBuffer& cmd, engine::RenderingData& renderingData);
    void RecordDraw(engine::CommandBuffer& cmd, const engine::RenderingData& renderingData);

    std::shared_ptr<engine::RenderTexture> halfTarget_;
};

}  // namespace game
