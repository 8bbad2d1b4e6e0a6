#pragma once
// RenderingData: what the pipeline knows about the camera being rendered, handed to render
// features and passes. Transient: valid while that camera renders.
#include "engine/math/Matrix4x4.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Camera;
class Light;
struct DrawList;

struct CameraData {
    Camera* camera = nullptr;
    bool isSceneViewCamera = false;  // an editor's view; the game never has one
    bool postProcessEnabled = true;  // the camera's postProcessing flag
    Matrix4x4 viewMatrix;            // world to view (GL convention, looking down -z)
    Matrix4x4 projectionMatrix;
    int pixelWidth = 1, pixelHeight = 1;
    RenderTextureDescriptor cameraTargetDescriptor;
};

struct ShadowData {
    bool enabled = false;
    Matrix4x4 worldToShadow;  // world to shadow-map texture coordinates and depth (0..1)
    Matrix4x4 lightViewProjection;
    RenderTexture* shadowMap = nullptr;
    int resolution = 0;
    float texelSize = 0;  // world units per shadow-map texel
};

struct RenderingData {
    CameraData cameraData;
    ShadowData shadowData;
    Light* mainLight = nullptr;
    const DrawList* opaque = nullptr;
    const DrawList* transparent = nullptr;
    const DrawList* shadowCasters = nullptr;
};

}  // namespace engine
