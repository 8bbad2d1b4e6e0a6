// The clouds' render pass in the running game (main scene, frames built with the null
// back-end, which counts draws as GL does): what a frame draws with the clouds off and on,
// the shader inputs it hands over, the cameras it skips, half resolution, and a missing
// shader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CommandBufferPool.h"
#include "engine/render/Material.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Texture3D.h"
#include "game/Scripts/MyVolumeManager.h"
#include "game/Scripts/VolumeCloud/VolumeCloud.h"
#include "game/Scripts/VolumeCloud/VolumeCloudFeature.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

// Finds the cloud feature in the live pipeline and compares the render counts of frames with the
// clouds on against a frame with them off. Differences are used because the rest of the scene
// draws too.
class VolumeCloudPassTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        render = app->GetModule<engine::RenderModule>();
        // Has frames built although there is no window; the draw and copy counts come from those
        // frames.
        render->SetDrawHeadless(true);
        // The pipeline owns the feature and this pointer only borrows it, so it must not be used
        // once the feature has been removed.
        for (auto& f : render->pipeline().features())
            if (auto* c = dynamic_cast<VolumeCloudFeature*>(f.get())) feature = c;
        ASSERT_NE(feature, nullptr);
        manager = framework->myVolumeManager;
        StepFrames(2);
    }
    // Steps one frame and returns its counts by value, so a baseline stays unchanged while later
    // frames run.
    engine::RenderStats Frame() {
        StepFrames(1);
        return render->stats();
    }

    engine::RenderModule* render = nullptr;
    VolumeCloudFeature* feature = nullptr;
    MyVolumeManager* manager = nullptr;
};

TEST_F(VolumeCloudPassTest, OneDrawAndOneCopyWhileOnNothingWhileOff) {
    const engine::RenderStats off = Frame();
    // Taken after a frame without clouds. The same total at the end shows that the cloud pass got
    // by with buffers the pool already had.
    const size_t buffers = engine::CommandBufferPool::CountAll();
    EXPECT_EQ(engine::CommandBufferPool::CountActive(), 0u);

    manager->VolumeCloud_SetEnable(true);
    // Several frames, so that a buffer not given back or a draw that piles up would show.
    for (int i = 0; i < 3; ++i) {
        const engine::RenderStats on = Frame();
        EXPECT_EQ(on.fullScreenDraws, off.fullScreenDraws + 1);
        EXPECT_EQ(on.drawCalls, off.drawCalls + 1);
        EXPECT_EQ(on.copies, off.copies + 1);
        EXPECT_EQ(engine::CommandBufferPool::CountActive(), 0u);
    }
    manager->VolumeCloud_SetEnable(false);
    const engine::RenderStats offAgain = Frame();
    // Switching off must bring the counts back to the baseline, with no draw or copy left over.
    EXPECT_EQ(offAgain.fullScreenDraws, off.fullScreenDraws);
    EXPECT_EQ(offAgain.copies, off.copies);
    EXPECT_EQ(engine::CommandBufferPool::CountActive(), 0u);
    // Pooled: no new buffer per frame.
    EXPECT_EQ(engine::CommandBufferPool::CountAll(), buffers);
    EXPECT_EQ(feature->volumeCloudPass->CommandBufferTag, std::string("体积云 Pass"));
    EXPECT_EQ(feature->volumeCloudPass->m_ProfilerSampler.name(), "体积云 Pass");
}

TEST_F(VolumeCloudPassTest, TheEighteenInputsInOrderWithTheFramesValues) {
    manager->VolumeCloud_SetEnable(true);
    // The material and its inputs are filled in while a frame is rendered, so one has to run
    // before they can be read.
    Frame();
    ASSERT_NE(feature->mater, nullptr);
    // The pass borrows the material that the feature owns; both must refer to the same one.
    EXPECT_EQ(feature->volumeCloudPass->mater, feature->mater.get());
    const std::vector<std::string> names = {"_InverseProjectionMatrix",
                                            "_InverseViewMatrix",
                                            "_BoundsMin",
                                            "_BoundsMax",
                                            "circlePos",
                                            "circleRadius",
                                            "_Noise3D",
                                            "_Noise2D",
                                            "_CloudMask2D",
                                            "_Noise2Dhg",
                                            "_CloudOffsetAndScale",
                                            "_CloudDense",
                                            "lightAbsorptionThroughCloud",
                                            "phaseG",
                                            "highConCol",
                                            "cloudMask_value",
                                            "limiltCloudMask",
                                            "effect"};
    const auto& entries = feature->mater->properties().entries();
    // More entries may follow the eighteen, whose order is what counts. Being an ASSERT, it also
    // keeps the loop below from indexing past the end.
    ASSERT_GE(entries.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(engine::ShaderPropertyId::Name(entries[i].id), names[i]) << i;

    const VolumeCloud& v = *manager->volumeCloud;
    const engine::Material& m = *feature->mater;
    engine::Camera* camera = engine::Camera::main();
    // The inverse of the view matrix is the camera-to-world matrix, so nothing needs inverting
    // here, unlike the projection below.
    EXPECT_EQ(m.properties().GetMatrix(engine::ShaderPropertyId::Get("_InverseViewMatrix")),
              camera->cameraToWorldMatrix());
    EXPECT_EQ(m.properties().GetMatrix(engine::ShaderPropertyId::Get("_InverseProjectionMatrix")),
              camera->projectionMatrix().Inverse());
    // Shader vectors have four components: a three-component setting is padded with one zero, a
    // two-component one such as circleRadius with two.
    EXPECT_EQ(m.GetVector("_BoundsMin"), engine::Vector4(v.boundsMin.value(), 0.0f));
    EXPECT_EQ(m.GetVector("circleRadius"),
              engine::Vector4(v.circleRadius.value().x, v.circleRadius.value().y, 0, 0));
    EXPECT_EQ(m.GetVector("_CloudDense"),
              engine::Vector4(v.cloudDense.value().x, v.cloudDense.value().y, 0, 0));
    EXPECT_EQ(m.GetTexture("_Noise3D"), static_cast<engine::Texture*>(v.noise3D.value()));
    EXPECT_EQ(m.GetTexture("_Noise2Dhg"), static_cast<engine::Texture*>(v.noise2Dhg.value()));
    EXPECT_EQ(m.GetColor("highConCol"), v.highConCol.value());
    EXPECT_FLOAT_EQ(m.GetFloat("phaseG"), v.phaseG.value());
    EXPECT_FLOAT_EQ(m.GetFloat("effect"), v.effect.value());

    // The values are the frame's: a new mask value reaches the material on the next frame.
    manager->volumeCloud->cloudMask_value.SetValue(0.45f);
    Frame();
    // m still refers to the material fetched before this frame, so the check also needs the pass
    // to update that material rather than replace it.
    EXPECT_FLOAT_EQ(m.GetFloat("cloudMask_value"), 0.45f);
    // The material is made once.
    const engine::Material* first = feature->mater.get();
    Frame();
    EXPECT_EQ(feature->mater.get(), first);
}

TEST_F(VolumeCloudPassTest, TexturesUnsetStillDraw) {
    manager->VolumeCloud_SetEnable(true);
    VolumeCloud& v = *manager->volumeCloud;
    v.noise3D.SetValue(nullptr);
    v.noise2D.SetValue(nullptr);
    v.cloudMask2D.SetValue(nullptr);
    v.noise2Dhg.SetValue(nullptr);
    // These are still the counts of the last frame in SetUp, drawn with the clouds off: enabling
    // them changes nothing until the next frame is built.
    const engine::RenderStats before = render->stats();
    const engine::RenderStats on = Frame();
    EXPECT_EQ(on.fullScreenDraws, before.fullScreenDraws + 1);
    // The null has to reach the material; skipping an unset texture could leave an earlier one
    // bound.
    EXPECT_EQ(feature->mater->GetTexture("_Noise3D"), nullptr);
    EXPECT_EQ(feature->mater->GetTexture("_CloudMask2D"), nullptr);
}

TEST_F(VolumeCloudPassTest, CamerasWithoutPostProcessingOrEditorViewsGetNoClouds) {
    const engine::RenderStats off = Frame();
    manager->VolumeCloud_SetEnable(true);
    // The clouds themselves stay enabled, so it is the camera's setting that keeps them out of the
    // frame.
    engine::Camera::main()->SetPostProcessing(false);
    const engine::RenderStats on = Frame();
    EXPECT_EQ(on.fullScreenDraws, off.fullScreenDraws);
    EXPECT_EQ(on.copies, off.copies);
    EXPECT_EQ(engine::CommandBufferPool::CountActive(), 0u);

    // An editor's scene view, handed to the pass directly.
    engine::RenderingData data;
    data.cameraData.camera = engine::Camera::main();
    data.cameraData.isSceneViewCamera = true;
    // Separate counts that start from zero, so the direct call can be checked without a baseline.
    engine::RenderStats stats;
    engine::RenderContext context(render->backend(), stats);
    // Calls the pass without going through the pipeline, so the pass itself has to turn the view
    // away. It must do so without keeping a pooled buffer, as checked below.
    feature->volumeCloudPass->Execute(context, data);
    EXPECT_EQ(stats.fullScreenDraws, 0);
    EXPECT_EQ(stats.copies, 0);
    EXPECT_EQ(engine::CommandBufferPool::CountActive(), 0u);
}

TEST_F(VolumeCloudPassTest, HalfResolutionMarchesIntoASmallTargetAndBlendsItOver) {
    const engine::RenderStats off = Frame();
    manager->VolumeCloud_SetEnable(true);
    // Changed between frames on the live feature; the next frame must already follow it.
    feature->halfResolution = true;
    const engine::RenderStats on = Frame();
    // The march and the upsample; no intermediate copy, the final copy is onto itself.
    EXPECT_EQ(on.fullScreenDraws, off.fullScreenDraws + 2);
    EXPECT_EQ(on.copies, off.copies);
    EXPECT_EQ(engine::CommandBufferPool::CountActive(), 0u);
}

TEST_F(VolumeCloudPassTest, AMissingShaderMeansNoCloudsAndOneWarning) {
    // Measured with the original feature still in place and the clouds off, the state a missing
    // shader has to match.
    const engine::RenderStats off = Frame();
    auto& pipeline = render->pipeline();
    pipeline.RemoveFeature(feature);
    auto replacement = std::make_unique<VolumeCloudFeature>();
    // Set before the feature joins the pipeline, so the wrong path is in place whenever the shader
    // is looked up.
    replacement->shaderPath = "Shaders/NoSuchCloudShader";
    pipeline.AddFeature(std::move(replacement));
    engine::Debug::SetEnabled(true);
    // Capture starts after the replacement was added, so the warning counted below must come later
    // than AddFeature.
    test::LogCapture log;
    manager->VolumeCloud_SetEnable(true);
    // The shader is missing in each of the three frames, yet the warning may appear just once.
    for (int i = 0; i < 3; ++i) {
        const engine::RenderStats on = Frame();
        EXPECT_EQ(on.fullScreenDraws, off.fullScreenDraws);
        EXPECT_EQ(engine::CommandBufferPool::CountActive(), 0u);
    }
    // Other parts of the game log too; exactly one line is about the clouds.
    int warnings = 0;
    // The made-up shader name occurs in no ordinary message, so it picks out the lines about this
    // failure.
    for (const std::string& line : log.lines)
        warnings += line.find("NoSuchCloudShader") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace game
