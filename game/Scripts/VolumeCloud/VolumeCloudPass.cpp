/*
 * Draws the clouds in two stages: Render copies the blended settings and camera matrices into the
 * material, then RecordDraw records the draw at full or half resolution. Execute ties them
 * together and submits the commands. SetUp has to supply the target and material beforehand;
 * without a material nothing is drawn.
 */
#include "game/Scripts/VolumeCloud/VolumeCloudPass.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/CommandBufferPool.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Texture3D.h"
#include "engine/render/volume/VolumeManager.h"
#include "game/Scripts/VolumeCloud/VolumeCloud.h"

namespace game {

using engine::Vector4;

VolumeCloudPass::VolumeCloudPass(engine::RenderPassEvent rpe) {
    renderPassEvent = rpe;
    // Points at the stack's own component, so later reads see its current values without another
    // lookup.
    volumeCloud = engine::VolumeManager::Stack().Get<VolumeCloud>();
}

void VolumeCloudPass::SetUp(engine::RenderTargetHandle handle, engine::Material* material) {
    rtHandle = handle;
    mater = material;
}

void VolumeCloudPass::OnCameraSetup(engine::CommandBuffer&, engine::RenderingData&) {}

void VolumeCloudPass::OnCameraCleanup(engine::CommandBuffer&) {}

bool VolumeCloudPass::ShouldDraw(const engine::RenderingData& renderingData) const {
    const engine::CameraData& cd = renderingData.cameraData;
    return volumeCloud && volumeCloud->intensity.value() > 0.0f && !cd.isSceneViewCamera &&
           cd.postProcessEnabled;
}

void VolumeCloudPass::Execute(engine::RenderContext& context,
                              engine::RenderingData& renderingData) {
    // Given back to the pool when this scope ends, whichever way it ends.
    engine::ScopedCommandBuffer cmd(CommandBufferTag);
    context.ExecuteCommandBuffer(*cmd);
    cmd->Clear();
    // Leaving here is fine for the buffer, as the scoped object returns it to the pool.
    if (!ShouldDraw(renderingData) || !mater) return;
    // Records no commands despite taking the buffer; it fills the material, so it comes before the
    // draw that uses it.
    Render(*cmd, renderingData);
    {
        // The inner block ends the profiling sample before the copy below is recorded, so the
        // sample covers just the cloud draw.
        engine::ProfilingScope scope(*cmd, m_ProfilerSampler);
        RecordDraw(*cmd, renderingData);
    }
    cmd->Blit(rtHandle, engine::RenderTargetHandle::CameraTarget());
    context.ExecuteCommandBuffer(*cmd);
    cmd->Clear();
}

void VolumeCloudPass::RecordDraw(engine::CommandBuffer& cmd,
                                 const engine::RenderingData& renderingData) {
    static const int layerOnly = engine::ShaderPropertyId::Get("_CloudLayerOnly");
    if (!halfResolution || !upsampleMater) {
        // The material is shared by both paths and keeps its values, so the flag must be reset
        // here after a half-resolution frame set it to 1.
        mater->properties().SetFloat(layerOnly, 0.0f);
        cmd.Blit(rtHandle, rtHandle, mater, 0);
        return;
    }
    engine::RenderTextureDescriptor desc = renderingData.cameraData.cameraTargetDescriptor;
    // A 1920x1080 target gives 960x540. Odd sizes round down, and the lower bound of 1 keeps a
    // one-pixel side from becoming 0.
    desc.width = std::max(desc.width / 2, 1);
    desc.height = std::max(desc.height / 2, 1);
    // The target takes only the full-screen cloud draw, so it needs no depth buffer.
    desc.depth = engine::DepthFormat::None;
    if (!halfTarget_) {
        halfTarget_ = std::make_shared<engine::RenderTexture>(desc);
        halfTarget_->SetWrapMode(engine::WrapMode::Clamp);
    }
    // The target is kept between frames, so its descriptor is set each time to follow a change in
    // the camera's size or format.
    halfTarget_->SetDescriptor(desc);
    mater->properties().SetFloat(layerOnly, 1.0f);
    upsampleMater->SetTexture("_CloudTex", halfTarget_);
    // The order matters: the march fills the half-size target, and the next draw reads it as
    // _CloudTex.
    cmd.DrawFullScreen(mater, engine::RenderTargetHandle(halfTarget_.get()));
    cmd.DrawFullScreen(upsampleMater, rtHandle);
}

void VolumeCloudPass::Render(engine::CommandBuffer&, engine::RenderingData& renderingData) {
    // Only the settings are checked here; the material is used below without a test, so callers
    // must make sure it is set, as Execute does.
    if (!ShouldDraw(renderingData)) return;
    const engine::CameraData& cd = renderingData.cameraData;
    const VolumeCloud& v = *volumeCloud;
    engine::Material& m = *mater;
    // Both matrices are the rendered camera's (the scene's one camera in this game).
    m.SetMatrix("_InverseProjectionMatrix",
                engine::Camera::GpuProjectionMatrix(cd.projectionMatrix, false).Inverse());
    // Together the two inverses lead from clip space to view space and on to world space, where
    // the cloud box is given.
    m.SetMatrix("_InverseViewMatrix", cd.viewMatrix.Inverse());
    m.SetVector("_BoundsMin", Vector4(v.boundsMin.value(), 0.0f));
    m.SetVector("_BoundsMax", Vector4(v.boundsMax.value(), 0.0f));
    m.SetVector("circlePos", Vector4(v.circlePos.value(), 0.0f));
    // Two-component settings travel as four-component vectors, with the unused z and w set to
    // zero.
    m.SetVector("circleRadius",
                Vector4(v.circleRadius.value().x, v.circleRadius.value().y, 0.0f, 0.0f));
    m.SetTexture("_Noise3D", v.noise3D.value());
    m.SetTexture("_Noise2D", v.noise2D.value());
    m.SetTexture("_CloudMask2D", v.cloudMask2D.value());
    m.SetTexture("_Noise2Dhg", v.noise2Dhg.value());
    m.SetVector("_CloudOffsetAndScale", v.cloudOffsetAndScale.value());
    m.SetVector("_CloudDense", Vector4(v.cloudDense.value().x, v.cloudDense.value().y, 0.0f, 0.0f));
    m.SetFloat("lightAbsorptionThroughCloud", v.lightAbsorptionThroughCloud.value());
    m.SetFloat("phaseG", v.phaseG.value());
    m.SetColor("highConCol", v.highConCol.value());
    m.SetFloat("cloudMask_value", v.cloudMask_value.value());
    m.SetFloat("limiltCloudMask", v.limiltCloudMask.value());
    m.SetFloat("effect", v.effect.value());
}

}  // namespace game
