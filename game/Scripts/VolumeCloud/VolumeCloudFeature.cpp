/*
 * Owns the cloud pass and the materials it draws with. Create must come first, because the other
 * two steps use the pass. Materials are made lazily in SetupRenderPasses, which then hands the
 * pass plain pointers to them.
 */
#include "game/Scripts/VolumeCloud/VolumeCloudFeature.h"

#include "engine/core/Debug.h"
#include "engine/resources/ResourceError.h"

namespace game {
namespace {

#if defined(__ANDROID__)
bool defaultHalfResolution = true;
#else
bool defaultHalfResolution = false;
#endif

}  // namespace

bool VolumeCloudFeature::DefaultHalfResolution() {
    return defaultHalfResolution;
}

void VolumeCloudFeature::SetDefaultHalfResolution(bool on) {
    // Read only when a feature is constructed, so existing features keep their own setting.
    defaultHalfResolution = on;
}

void VolumeCloudFeature::Create() {
    volumeCloudPass = std::make_unique<VolumeCloudPass>(m_RenderPassEvent);
}

void VolumeCloudFeature::AddRenderPasses(engine::CameraRenderer& renderer, engine::RenderingData&) {
    renderer.EnqueuePass(volumeCloudPass.get());
}

std::shared_ptr<engine::Shader> VolumeCloudFeature::TryFind(const std::string& path) {
    try {
        return engine::Shader::Find(path);
    } catch (const engine::ResourceError& e) {
        engine::Debug::LogWarning(std::string("clouds off: ") + e.what());
        return nullptr;
    }
}

void VolumeCloudFeature::SetupRenderPasses(engine::CameraRenderer& renderer,
                                           const engine::RenderingData&) {
    if (!mater && !triedShaders_) {
        // Set before the lookup so that a failed one is not repeated, with its warning, on every
        // setup.
        triedShaders_ = true;
        if (!shader) shader = TryFind(shaderPath);
        if (shader) mater = std::make_shared<engine::Material>(shader);
    }
    // Looked up only once there is a cloud material to draw and half resolution is wanted.
    if (mater && halfResolution && !upsampleMater_) {
        if (auto up = TryFind(kUpsampleShaderPath)) {
            upsampleMater_ = std::make_shared<engine::Material>(up);
            upsampleMater_->SetBlend(engine::BlendMode::Alpha);
        } else {
            // Falls back to full resolution, which also stops this lookup from being tried again
            // on the next setup.
            halfResolution = false;
        }
    }
    // Passed on at every setup, so a change to the feature's flag reaches the pass the next time.
    volumeCloudPass->halfResolution = halfResolution;
    volumeCloudPass->upsampleMater = upsampleMater_.get();
    volumeCloudPass->SetUp(renderer.cameraColorTargetHandle(), mater.get());
}

ENGINE_REGISTER_RENDER_FEATURE(VolumeCloudFeature, 0)

}  // namespace game
