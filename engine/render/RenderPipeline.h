#pragma once
// RenderPipeline: renders every camera of the frame.
//
// Per camera: cull and batch (FrameBuilder), fit the main light's shadow map to the view,
// set the global shader values (camera, light, ambient, sky, shadows), clear the camera's
// colour target, then run the queued passes in event order — its own (shadows, opaques,
// sky, transparents) and those the render features add. After the last camera the colour
// target is copied to the window.
//
// The colour target is a texture (not the window), so full-screen passes can read what was
// drawn; reading and drawing the same target goes through an intermediate copy.
#include <memory>
#include <vector>

#include "engine/render/CameraRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawObjectsPass.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/MainLightShadowPass.h"
#include "engine/render/RenderFeature.h"
#include "engine/render/SkyPass.h"

namespace engine {

class Camera;
class Light;

class RenderPipeline {
public:
    // Makes one of each registered render feature.
    RenderPipeline();
    ~RenderPipeline();
    RenderPipeline(const RenderPipeline&) = delete;

    // Adds a feature after the others and calls its Create.
    RenderFeature* AddFeature(std::unique_ptr<RenderFeature> feature);
    void RemoveFeature(RenderFeature* feature);
    const std::vector<std::unique_ptr<RenderFeature>>& features() const { return features_; }

    // Samples a pixel of the camera target (anti-aliased edges); 1 draws without. A driver
    // that offers fewer gets its most.
    int msaaSamples() const { return msaaSamples_; }
    void SetMsaaSamples(int samples) { msaaSamples_ = samples < 1 ? 1 : samples; }

    // Draws `cameras` in order into a window framebuffer of the given size.
    void Render(RenderContext& context, const std::vector<Camera*>& cameras, int width, int height);

    // The last camera's lists and targets (tests, benchmarks).
    const DrawList& opaqueList() const { return opaque_; }
    const DrawList& transparentList() const { return transparent_; }
    const DrawList& shadowCasterList() const { return casters_; }
    RenderTexture* colorTarget() const { return colorTarget_.get(); }
    RenderTexture* shadowMap() const { return shadowMap_.get(); }

private:
    void RenderCamera(RenderContext& context, Camera& camera);
    void SetupShadows(Camera& camera, Light& light, ShadowData& out);
    void SetGlobals(const Camera& camera, const CameraData& cd, const Light* light,
                    const ShadowData& sd);
    void RunPass(RenderPass& pass, RenderContext& context, RenderingData& data);

    std::vector<std::unique_ptr<RenderFeature>> features_;
    MainLightShadowPass shadowPass_;
    DrawObjectsPass opaquePass_{false};
    SkyPass skyPass_;
    DrawObjectsPass transparentPass_{true};
    CameraRenderer cameraRenderer_;
    FrameBuilder builder_;
    DrawList opaque_, transparent_, casters_;
    std::shared_ptr<RenderTexture> colorTarget_;
    int msaaSamples_ = 4;
    std::shared_ptr<RenderTexture> shadowMap_;
    std::shared_ptr<Shader> casterShader_;
};

}  // namespace engine
