#pragma once
#include <optional>
// Camera: a perspective view of the scene, rendered every frame while live and enabled
// (cameras in increasing `depth`). Screen coordinates are pixels with the origin at the
// bottom-left and y up (as engine::Input reports pointers); a camera covers the whole
// screen (Input::ScreenSize()).
//
// The camera looks along its transform's forward (+z) with its transform's up; moving the
// transform and setting the field of view is all a camera rig does.
//
// Prefab fields: "fieldOfView" (vertical, degrees), "nearClipPlane", "farClipPlane"
// (world units), "clearFlags": "Skybox" | "SolidColor" | "Depth" | "Nothing",
// "backgroundColor", "depth", "cullingMask" (bit per layer), "postProcessing" (bool),
// "enabled". The main camera is the one whose object is tagged "MainCamera".
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Ray.h"

namespace engine {

enum class CameraClearFlags : uint8_t { Skybox, SolidColor, Depth, Nothing };

class Camera final : public ComponentOf<Camera> {
public:
    static constexpr const char* kTypeName = "Camera";
    Camera() = default;
    // A copy has the settings, not the place in allCameras.
    Camera(const Camera& other) : ComponentOf<Camera>(other), settings_(other.settings_) {}
    ~Camera() override;

    // The live, enabled camera tagged "MainCamera" with the lowest depth; nullptr if none.
    static Camera* main();
    // Live, enabled cameras in the order they render (increasing depth, then age).
    static const std::vector<Camera*>& allCameras();

    float fieldOfView() const { return settings_.fieldOfView; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return settings_.nearClipPlane; }
    void SetNearClipPlane(float d) { settings_.nearClipPlane = d; }
    float farClipPlane() const { return settings_.farClipPlane; }
    void SetFarClipPlane(float d) { settings_.farClipPlane = d; }
    CameraClearFlags clearFlags() const { return settings_.clearFlags; }
    void SetClearFlags(CameraClearFlags f) { settings_.clearFlags = f; }
    const Color& backgroundColor() const { return settings_.backgroundColor; }
    void SetBackgroundColor(const Color& c) { settings_.backgroundColor = c; }
    float depth() const { return settings_.depth; }
    void SetDepth(float d);
    uint32_t cullingMask() const { return settings_.cullingMask; }
    void SetCullingMask(uint32_t mask) { settings_.cullingMask = mask; }
    bool postProcessing() const { return settings_.postProcessing; }
    void SetPostProcessing(bool on) { settings_.postProcessing = on; }
    bool enabled() const { return settings_.enabled; }
    void SetEnabled(bool on);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // View: world to the camera's GL-style view space (looking down -z).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;
    // The projection as the GPU back-end wants it; GL draws into textures and to the
    // screen the same way, so this is `projection` for both.
    static Matrix4x4 GpuProjectionMatrix(const Matrix4x4& projection, bool renderIntoTexture);

    // (x, y) in screen pixels, z the distance in front of the camera (world units; negative
    // behind it).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // As WorldToScreenPoint with x, y in 0..1 across the screen.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // The world point at screen (x, y) lying `screen.z` world units in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // The world point at screen position `screen` on the near clipping plane.
    Vector3 ScreenPointToNearPlane(Vector2 screen) const {
        return ScreenToWorldPoint(Vector3(screen.x, screen.y, settings_.nearClipPlane));
    }
    // The ray from the near plane through screen position `screen` (taps).
    Ray ScreenPointToRay(Vector2 screen) const;

    void Deserialize(PrefabReader& reader) override;

protected:
    void OnActivated() override { Sync(); }
    void OnDeactivated() override { Sync(); }

private:
    void Sync();  // joins or leaves allCameras

    // The scene-set fields (Deserialize reads them, a copy takes them whole).
    struct Settings {
        float fieldOfView = 60.0f;     // vertical, degrees
        float nearClipPlane = 0.3f;    // world units
        float farClipPlane = 1000.0f;  // world units
        CameraClearFlags clearFlags = CameraClearFlags::Skybox;
        Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
        float depth = 0.0f;
        uint32_t cullingMask = 0xFFFFFFFFu;  // bit per layer
        bool postProcessing = true;
        bool enabled = true;
    };
    Settings settings_;
    // Run-time state: a copy starts without it.
    bool listed_ = false;
    uint64_t order_ = 0;  // when it joined allCameras (ties in depth)
};

// The main camera's ray through a screen position, for tap picking: none when there is no
// main camera. Handed to the physics module as its tap-ray provider.
std::optional<Ray> MainCameraTapRay(Vector2 screenPos);

}  // namespace engine
