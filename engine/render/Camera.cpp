/*
 * Keeps a sorted list of the active cameras and converts points between world, viewport and
 * screen. Sync is the one place that adds a camera to the list, and the setters for depth and
 * enabled go through it. The conversions build their matrices anew on each call from the
 * transform, the settings and the current Input::ScreenSize, so nothing has to be refreshed after
 * a change.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera)

namespace {
std::vector<Camera*>& AllCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
// Grows with each listing and breaks ties between cameras of equal depth.
uint64_t g_nextOrder = 0;
}  // namespace

// The list holds plain pointers, so a camera must leave it before it dies.
Camera::~Camera() {
    if (listed_) std::erase(AllCameras(), this);
}

// Searches in list order, so among several tagged cameras the one with the lowest depth wins.
// Cameras that are disabled or not live are not in the list and are never found.
Camera* Camera::main() {
    for (Camera* c : AllCameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return AllCameras();
}

// Brings the list in line with the camera's state and does nothing if they already agree. A camera
// that is listed again gets a new order_ and so goes behind others of its depth: depths 0, -1, 0
// listed in that order sort to -1, first 0, second 0.
void Camera::Sync() {
    bool want = IsLive() && settings_.enabled;
    if (want == listed_) return;
    auto& list = AllCameras();
    if (want) {
        order_ = g_nextOrder++;
        list.push_back(this);
        std::stable_sort(list.begin(), list.end(), [](const Camera* a, const Camera* b) {
            return a->settings_.depth != b->settings_.depth
                       ? a->settings_.depth < b->settings_.depth
                       : a->order_ < b->order_;
        });
    } else {
        std::erase(list, this);
    }
    listed_ = want;
}

void Camera::SetDepth(float d) {
    settings_.depth = d;
    if (listed_) {
        // Sync sorts only when it adds a camera, so the camera is taken out and listed again; with
        // listed_ still true, Sync would return early.
        listed_ = false;
        std::erase(AllCameras(), this);
        Sync();
    }
}

void Camera::SetEnabled(bool on) {
    settings_.enabled = on;
    Sync();
}

void Camera::SetFieldOfView(float degrees) {
    // Keeps the half angle between 0 and 90 degrees, where its tangent is positive and finite.
    settings_.fieldOfView = std::clamp(degrees, 0.01f, 179.0f);
}

int Camera::pixelWidth() const {
    // At least 1, so that aspect() and ScreenToWorldPoint never divide by zero.
    return std::max(1, static_cast<int>(Input::ScreenSize().x));
}
int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(Input::ScreenSize().y));
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    return Matrix4x4::ViewFromCamera(t->position(), t->rotation());
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    return worldToCameraMatrix().Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(settings_.fieldOfView, aspect(), settings_.nearClipPlane,
                                  settings_.farClipPlane);
}

Matrix4x4 Camera::GpuProjectionMatrix(const Matrix4x4& projection, bool) {
    return projection;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
    // Stands in for a w near zero, as for a point level with the camera, to avoid dividing by
    // zero.
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // Maps -1..1 to 0..1, so the centre is 0.5. The camera looks along negative z in view space,
    // so -view.z is the depth in front of it.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

// Undoes WorldToViewportPoint, taking viewport.z as depth. Half the visible height at depth d is d
// * tanHalf: with a 90 degree field of view, aspect 1 and input (1, 0.5, 10), the view point is
// (10, 0, -10).
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float tanHalf = std::tan(settings_.fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float d = viewport.z;
    Vector3 view((viewport.x * 2.0f - 1.0f) * d * tanHalf * aspect(),
                 (viewport.y * 2.0f - 1.0f) * d * tanHalf, -d);
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(Vector3(screen.x / static_cast<float>(pixelWidth()),
                                        screen.y / static_cast<float>(pixelHeight()), screen.z));
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    Vector3 nearPoint = ScreenPointToNearPlane(screen);
    // A second point under the same pixel, one unit deeper than the near plane, gives the ray its
    // direction.
    Vector3 farPoint =
        ScreenToWorldPoint(Vector3(screen.x, screen.y, settings_.nearClipPlane + 1.0f));
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

void Camera::Deserialize(PrefabReader& reader) {
    reader.Read("fieldOfView", settings_.fieldOfView);
    reader.Read("nearClipPlane", settings_.nearClipPlane);
    reader.Read("farClipPlane", settings_.farClipPlane);
    std::string flags;
    if (reader.Read("clearFlags", flags)) {
        if (flags == "Skybox")
            settings_.clearFlags = CameraClearFlags::Skybox;
        else if (flags == "SolidColor")
            settings_.clearFlags = CameraClearFlags::SolidColor;
        else if (flags == "Depth")
            settings_.clearFlags = CameraClearFlags::Depth;
        else if (flags == "Nothing")
            settings_.clearFlags = CameraClearFlags::Nothing;
        else
            reader.Fail("field \"clearFlags\": expected Skybox, SolidColor, Depth or Nothing");
    }
    reader.Read("backgroundColor", settings_.backgroundColor);
    reader.Read("depth", settings_.depth);
    reader.Read("cullingMask", settings_.cullingMask);
    reader.Read("postProcessing", settings_.postProcessing);
    reader.Read("enabled", settings_.enabled);
    // Written as a negation so that NaN, which fails every comparison, is refused as well.
    if (!(settings_.nearClipPlane > 0 && settings_.farClipPlane > settings_.nearClipPlane))
        reader.Fail("needs 0 < nearClipPlane < farClipPlane");
    // Read stores the raw value, so it is passed through the setter to be clamped.
    SetFieldOfView(settings_.fieldOfView);
}

// Empty when no listed camera is tagged MainCamera, so callers must check before using the ray.
std::optional<Ray> MainCameraTapRay(Vector2 screenPos) {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    return cam->ScreenPointToRay(screenPos);
}

}  // namespace engine
