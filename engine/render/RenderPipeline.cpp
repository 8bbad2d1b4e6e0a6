/*
 * Renders every camera into one shared colour target, then copies that to the window. For each
 * camera it culls, fits the shadow map around the view, publishes the global shader values, queues
 * its own and the features' passes, sorts them by event and runs setup, execution and cleanup. The
 * draw lists, shadow map and global sheet are reused from camera to camera, so one camera has to
 * finish before the next begins. Each stage reads what the previous one filled in: shadow data
 * feeds caster culling and the globals.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBufferPool.h"
#include "engine/render/Light.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

// How far behind the visible region the shadow map still catches casters (world units):
// tall buildings outside the view throw shadows into it.
constexpr float kCasterMargin = 100.0f;
// Casters smaller than this (bounding-sphere radius, in shadow-map texels) darken at most a
// few texels, which the soft filter blurs away: they are not drawn into the map.
constexpr float kMinCasterTexels = 1.5f;

struct GlobalIds {
    int view = ShaderPropertyId::Get("u_View");
    int proj = ShaderPropertyId::Get("u_Proj");
    int viewProj = ShaderPropertyId::Get("u_ViewProj");
    int invViewProj = ShaderPropertyId::Get("u_InvViewProj");
    int cameraPos = ShaderPropertyId::Get("u_CameraPos");
    int lightDir = ShaderPropertyId::Get("u_LightDir");
    int lightColor = ShaderPropertyId::Get("u_LightColor");
    int ambientSky = ShaderPropertyId::Get("u_AmbientSky");
    int ambientGround = ShaderPropertyId::Get("u_AmbientGround");
    int skyTop = ShaderPropertyId::Get("u_SkyTop");
    int skyHorizon = ShaderPropertyId::Get("u_SkyHorizon");
    int skyBottom = ShaderPropertyId::Get("u_SkyBottom");
    int shadowMatrix = ShaderPropertyId::Get("u_ShadowMatrix");
    int lightViewProj = ShaderPropertyId::Get("u_LightViewProj");
    int shadowParams = ShaderPropertyId::Get("u_ShadowParams");
    int shadowMap = ShaderPropertyId::Get("u_ShadowMap");
    int time = ShaderPropertyId::Get("u_Time");
    int screen = ShaderPropertyId::Get("u_ScreenSize");
};
const GlobalIds& Ids() {
    // The names are looked up once, at the first camera rendered, and the ids are reused from then
    // on.
    static GlobalIds ids;
    return ids;
}

}  // namespace

RenderPipeline::RenderPipeline() {
    for (const auto& entry : RenderFeatureRegistry::Entries()) {
        auto feature = entry.factory();
        // Named before AddFeature, so Create can already read the name. A name chosen by the
        // factory is kept.
        if (feature->name().empty()) feature->SetName(entry.name);
        AddFeature(std::move(feature));
    }
}

RenderPipeline::~RenderPipeline() = default;

RenderFeature* RenderPipeline::AddFeature(std::unique_ptr<RenderFeature> feature) {
    // Create runs before the feature is stored, so one that throws here never joins the pipeline.
    // The returned pointer stays valid until RemoveFeature destroys the feature.
    feature->Create();
    features_.push_back(std::move(feature));
    return features_.back().get();
}

void RenderPipeline::RemoveFeature(RenderFeature* feature) {
    std::erase_if(features_, [&](const auto& f) { return f.get() == feature; });
}

void RenderPipeline::Render(RenderContext& context, const std::vector<Camera*>& cameras, int width,
                            int height) {
    RenderTextureDescriptor desc;
    desc.width = width;
    desc.height = height;
    desc.msaaSamples = msaaSamples_;
    if (!colorTarget_) colorTarget_ = std::make_shared<RenderTexture>(desc);
    // A target kept from an earlier frame takes on the current size and sample count here.
    colorTarget_->SetDescriptor(desc);
    context.SetCameraTarget(colorTarget_.get());
    if (cameras.empty()) {
        // With no camera there is nothing to copy, so the window itself is cleared to black.
        context.SetRenderTarget(RenderTargetHandle::Backbuffer());
        context.ClearRenderTarget(true, true, Color::Black());
        return;
    }
    // Cameras draw over each other in list order; one that clears only depth, or nothing, keeps
    // the earlier cameras' colours.
    for (Camera* cam : cameras) {
        RenderCamera(context, *cam);
        ++context.stats().cameras;
    }
    context.backend().Copy(colorTarget_.get(), nullptr);
    ++context.stats().copies;
    // Leaves the window bound, so whatever draws after the pipeline lands on top of the copied
    // image.
    context.SetRenderTarget(RenderTargetHandle::Backbuffer());
}

void RenderPipeline::RunPass(RenderPass& pass, RenderContext& context, RenderingData& data) {
    // The mark separates buffers already in use from those the pass takes. If it is 2 before
    // Execute and 5 after, 3 buffers are reported and released.
    const size_t mark = CommandBufferPool::ActiveMark();
    try {
        pass.Execute(context, data);
    } catch (...) {
        CommandBufferPool::ReleaseSince(mark);
        throw;
    }
    if (CommandBufferPool::ActiveMark() > mark) {
        Debug::LogError("render pass kept " +
                        std::to_string(CommandBufferPool::ActiveMark() - mark) +
                        " command buffer(s) past Execute; given back");
        CommandBufferPool::ReleaseSince(mark);
    }
}

void RenderPipeline::RenderCamera(RenderContext& context, Camera& camera) {
    RenderingData data;
    CameraData& cd = data.cameraData;
    cd.camera = &camera;
    cd.postProcessEnabled = camera.postProcessing();
    cd.viewMatrix = camera.worldToCameraMatrix();
    cd.projectionMatrix = camera.projectionMatrix();
    // Sizes come from the shared target, so every camera covers the whole image.
    cd.pixelWidth = colorTarget_->width();
    cd.pixelHeight = colorTarget_->height();
    cd.cameraTargetDescriptor = colorTarget_->descriptor();
    cd.cameraTargetDescriptor.msaaSamples = 1;  // for the passes' own targets, which they sample

    CullParams cull;
    cull.frustum = Frustum::FromViewProjection(cd.projectionMatrix * cd.viewMatrix);
    cull.cameraPosition = camera.transform()->position();
    cull.cullingMask = camera.cullingMask();
    builder_.BuildView(cull, opaque_, transparent_);

    Light* light = Light::Main();
    data.mainLight = light;
    // Emptied even when no shadows follow, so casters of an earlier camera are not drawn again.
    casters_.Clear();
    if (light && light->shadows() != LightShadows::None && light->shadowStrength() > 0) {
        SetupShadows(camera, *light, data.shadowData);
        if (!casterShader_) casterShader_ = Shader::Find("Shaders/ShadowCaster");
        CullParams lightCull;
        lightCull.frustum = Frustum::FromViewProjection(data.shadowData.lightViewProjection);
        // With texels of 0.05 world units, the limit is 1.5 * 0.05 = 0.075 units of radius.
        lightCull.minRadius = kMinCasterTexels * data.shadowData.texelSize;
        builder_.BuildShadowCasters(lightCull, *casterShader_, casters_);
    }
    // Must follow SetupShadows, whose matrices and resolution it publishes, and come before any
    // pass runs.
    SetGlobals(camera, cd, light, data.shadowData);
    data.opaque = &opaque_;
    data.transparent = &transparent_;
    data.shadowCasters = &casters_;

    cameraRenderer_.Begin(&camera, colorTarget_.get());
    // Queued ahead of the features' passes, so the stable sort below keeps these first among equal
    // events.
    cameraRenderer_.EnqueuePass(&shadowPass_);
    cameraRenderer_.EnqueuePass(&opaquePass_);
    cameraRenderer_.EnqueuePass(&skyPass_);
    cameraRenderer_.EnqueuePass(&transparentPass_);
    for (auto& f : features_)
        if (f->isActive()) f->AddRenderPasses(cameraRenderer_, data);
    for (auto& f : features_)
        if (f->isActive()) f->SetupRenderPasses(cameraRenderer_, data);
    std::vector<RenderPass*>& passes = cameraRenderer_.passes_;
    // Insertion sort: stable, and unlike std::stable_sort it allocates nothing per frame.
    for (size_t i = 1; i < passes.size(); ++i)
        for (size_t j = i; j > 0 && passes[j - 1]->renderPassEvent > passes[j]->renderPassEvent;
             --j)
            std::swap(passes[j - 1], passes[j]);

    // Cleared before any setup buffer runs. Nothing below binds the camera target again between
    // passes, so a pass starts with whatever target the one before it left set.
    context.SetRenderTarget(RenderTargetHandle::CameraTarget());
    switch (camera.clearFlags()) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            // The sky case clears colour as well, so pixels that the sky pass does not cover show
            // the background colour.
            context.ClearRenderTarget(true, true, camera.backgroundColor());
            break;
        case CameraClearFlags::Depth:
            // Colour is left alone, so the black passed here has no effect.
            context.ClearRenderTarget(true, false, Color::Black());
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    for (RenderPass* p : passes) {
        ScopedCommandBuffer cmd("OnCameraSetup");
        p->OnCameraSetup(*cmd, data);
        // Each buffer runs before the next pass records its own, so setups take effect in pass
        // order.
        context.ExecuteCommandBuffer(*cmd);
    }
    for (RenderPass* p : passes) RunPass(*p, context, data);
    for (RenderPass* p : passes) {
        ScopedCommandBuffer cmd("OnCameraCleanup");
        p->OnCameraCleanup(*cmd);
        context.ExecuteCommandBuffer(*cmd);
    }
}

// Fits an orthographic light view around the part of the camera's view that receives shadows:
// bound it with a sphere, snap the centre to the texel grid, then build the matrices.
void RenderPipeline::SetupShadows(Camera& camera, Light& light, ShadowData& out) {
    const RenderSettings& rs = RenderSettings::Current();
    // RenderEnvironment::SetSettings stores values unclamped, so the range is enforced here too.
    const int res = std::clamp(rs.shadowResolution, 256, 4096);
    RenderTextureDescriptor desc;
    desc.width = desc.height = res;
    desc.color = ColorFormat::None;
    desc.depth = DepthFormat::ShadowMap;
    if (!shadowMap_) shadowMap_ = std::make_shared<RenderTexture>(desc);
    shadowMap_->SetDescriptor(desc);

    // A sphere around the visible slice of the view keeps the map's size steady as the
    // camera turns.
    const float farD = std::min(camera.farClipPlane(), rs.shadowDistance);
    // Two depths times four viewport corners fill all eight entries.
    Vector3 corners[8];
    int k = 0;
    for (float d : {camera.nearClipPlane(), farD})
        for (float x : {0.0f, 1.0f})
            for (float y : {0.0f, 1.0f})
                corners[k++] = camera.ViewportToWorldPoint(Vector3(x, y, d));
    Vector3 center = Vector3::Zero();
    for (const Vector3& c : corners) center += c;
    center /= 8.0f;
    float radius = 0;
    for (const Vector3& c : corners) radius = std::max(radius, (c - center).Magnitude());
    // Rounded up to a sixteenth of a unit, so rounding noise in the corners rarely changes the
    // texel size: 20.03 becomes 321 / 16 = 20.0625.
    radius = std::ceil(radius * 16.0f) / 16.0f;

    const Vector3 dir = light.direction();
    // A nearly vertical light is almost parallel to Up, which would leave the rotation's sideways
    // axis undefined; Forward replaces it there.
    const Quaternion rot = Quaternion::LookRotation(
        dir, std::fabs(dir.y) > 0.99f ? Vector3::Forward() : Vector3::Up());
    // Snap the centre to whole shadow-map texels in light space: the texel grid then stays
    // put in the world and shadow edges do not crawl as the camera moves.
    const float texel = 2.0f * radius / static_cast<float>(res);
    // Rotation only, seen from the world origin, so the grid does not depend on where the camera
    // stands.
    const Matrix4x4 lightRot = Matrix4x4::ViewFromCamera(Vector3::Zero(), rot);
    Vector3 ls = lightRot.MultiplyPoint3x4(center);
    // With radius 64 and 2048 texels, a texel is 0.0625 units, and x = 10.1 snaps to 161 * 0.0625
    // = 10.0625. z needs no snapping, as it runs along the light and does not shift the grid.
    ls.x = std::floor(ls.x / texel) * texel;
    ls.y = std::floor(ls.y / texel) * texel;
    center = lightRot.Inverse().MultiplyPoint3x4(ls);

    // With radius 64 the eye sits 164 units before the centre and the depth range is 0 to 228: 100
    // units for casters in front of the sphere, then the sphere itself.
    const float pullBack = radius + kCasterMargin;
    const Matrix4x4 view = Matrix4x4::ViewFromCamera(center - dir * pullBack, rot);
    const Matrix4x4 proj =
        Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.0f, pullBack + radius);
    // Maps clip coordinates from -1..1 to texture coordinates 0..1. The scale applies first: -1
    // becomes -0.5, then 0.
    Matrix4x4 toTexture = Matrix4x4::Translate(Vector3(0.5f, 0.5f, 0.5f)) *
                          Matrix4x4::Scale(Vector3(0.5f, 0.5f, 0.5f));
    out.enabled = true;
    out.lightViewProjection = proj * view;
    out.worldToShadow = toTexture * out.lightViewProjection;
    out.shadowMap = shadowMap_.get();
    out.resolution = res;
    out.texelSize = texel;
}

// Overwrites the shared global sheet for this camera, so its passes must run before the next call.
void RenderPipeline::SetGlobals(const Camera& camera, const CameraData& cd, const Light* light,
                                const ShadowData& sd) {
    PropertySheet& g = Shader::Globals();
    const GlobalIds& id = Ids();
    const RenderSettings& rs = RenderSettings::Current();
    const Matrix4x4 vp = cd.projectionMatrix * cd.viewMatrix;
    g.SetMatrix(id.view, cd.viewMatrix);
    g.SetMatrix(id.proj, cd.projectionMatrix);
    g.SetMatrix(id.viewProj, vp);
    g.SetMatrix(id.invViewProj, vp.Inverse());
    Vector3 pos = camera.transform()->position();
    g.SetVector(id.cameraPos, Vector4(pos, 1.0f));
    if (light) {
        Color c = light->color() * light->intensity();
        // w tells the cases apart: 1 with a main light, 0 without one. The fallback direction is
        // still a unit vector, with black as its colour.
        g.SetVector(id.lightDir, Vector4(light->direction(), 1.0f));
        g.SetVector(id.lightColor, Vector4(c.r, c.g, c.b, 1.0f));
    } else {
        g.SetVector(id.lightDir, Vector4(0, -1, 0, 0));
        g.SetVector(id.lightColor, Vector4(0, 0, 0, 0));
    }
    g.SetColor(id.ambientSky, rs.ambientSky);
    g.SetColor(id.ambientGround, rs.ambientGround);
    g.SetColor(id.skyTop, rs.skyTop);
    g.SetColor(id.skyHorizon, rs.skyHorizon);
    g.SetColor(id.skyBottom, rs.skyBottom);
    if (sd.enabled && light) {
        g.SetMatrix(id.shadowMatrix, sd.worldToShadow);
        g.SetMatrix(id.lightViewProj, sd.lightViewProjection);
        // Packed as strength, bias, the width of one texel in texture coordinates (1/2048 for a
        // 2048 map) and 1 for soft filtering.
        g.SetVector(id.shadowParams, Vector4(light->shadowStrength(), light->shadowBias(),
                                             1.0f / static_cast<float>(sd.resolution),
                                             light->shadows() == LightShadows::Soft ? 1.0f : 0.0f));
        g.SetTexture(id.shadowMap, shadowMap_);
    } else {
        // Replaces what an earlier camera may have left: strength becomes 0 and the map is
        // unbound. The two shadow matrices keep their old values.
        g.SetVector(id.shadowParams, Vector4(0, 0, 0, 0));
        g.SetTexture(id.shadowMap, nullptr);
    }
    g.SetVector(id.time, Vector4(Time::TimeSinceStart(), Time::DeltaTime(),
                                 static_cast<float>(Time::FrameCount()), 0));
    // zw hold the reciprocals, so a shader can turn pixel positions into 0..1 by multiplying.
    g.SetVector(id.screen,
                Vector4(static_cast<float>(cd.pixelWidth), static_cast<float>(cd.pixelHeight),
                        1.0f / static_cast<float>(cd.pixelWidth),
                        1.0f / static_cast<float>(cd.pixelHeight)));
}

}  // namespace engine
