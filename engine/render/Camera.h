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
    Camera(const Camera& other);
    ~Camera() override;

    // The live, enabled camera tagged "MainCamera" with the lowest depth; nullptr if none.
    static Camera* main();
    // Live, enabled cameras in the order they render (increasing depth, then age).
    static const std::vector<Camera*>& allCameras();

    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float d) { far_ = d; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    const Color& backgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& c) { background_ = c; }
    float depth() const { return depth_; }
    void SetDepth(float d);
    uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
    bool postProcessing() const { return postProcessing_; }
    void SetPostProcessing(bool on) { postProcessing_ = on; }
    bool enabled() const { return enabled_; }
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
        return ScreenToWorldPoint(Vector3(screen.x, screen.y, near_));
    }
    // The ray from the near plane through screen position `screen` (taps).
    Ray ScreenPointToRay(Vector2 screen) const;

    void Deserialize(PrefabReader& reader) override;

protected:
    void OnActivated() override { Sync(); }
    void OnDeactivated() override { Sync(); }

private:
    void Sync();  // joins or leaves allCameras

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color background_{0.19f, 0.30f, 0.47f, 1.0f};
    float depth_ = 0.0f;
    uint32_t cullingMask_ = 0xFFFFFFFFu;
    bool postProcessing_ = true;
    bool enabled_ = true;
    bool listed_ = false;
    uint64_t order_ = 0;  // when it joined allCameras (ties in depth)
};

// The main camera's ray through a screen position, for tap picking: none when there is no
// main camera. Handed to the physics module as its tap-ray provider.
std::optional<Ray> MainCameraTapRay(Vector2 screenPos);

}  // namespace engine
