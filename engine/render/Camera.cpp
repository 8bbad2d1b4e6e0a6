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
std::vector<Camera*>& List() {
    static std::vector<Camera*> cameras;
    return cameras;
}
uint64_t g_nextOrder = 0;
}  // namespace

Camera::Camera(const Camera& other)
    : ComponentOf<Camera>(other),
      fieldOfView_(other.fieldOfView_),
      near_(other.near_),
      far_(other.far_),
      clearFlags_(other.clearFlags_),
      background_(other.background_),
      depth_(other.depth_),
      cullingMask_(other.cullingMask_),
      postProcessing_(other.postProcessing_),
      enabled_(other.enabled_) {}

Camera::~Camera() {
    if (listed_) std::erase(List(), this);
}

Camera* Camera::main() {
    for (Camera* c : List())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    return List();
}

void Camera::Sync() {
    bool want = IsLive() && enabled_;
    if (want == listed_) return;
    auto& list = List();
    if (want) {
        order_ = g_nextOrder++;
        list.push_back(this);
        std::stable_sort(list.begin(), list.end(), [](const Camera* a, const Camera* b) {
            return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->order_ < b->order_;
        });
    } else {
        std::erase(list, this);
    }
    listed_ = want;
}

void Camera::SetDepth(float d) {
    depth_ = d;
    if (listed_) {
        listed_ = false;
        std::erase(List(), this);
        Sync();
    }
}

void Camera::SetEnabled(bool on) {
    enabled_ = on;
    Sync();
}

void Camera::SetFieldOfView(float degrees) {
    fieldOfView_ = std::clamp(degrees, 0.01f, 179.0f);
}

int Camera::pixelWidth() const {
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
    return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
}

Matrix4x4 Camera::GpuProjectionMatrix(const Matrix4x4& projection, bool) {
    return projection;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float tanHalf = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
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
    Vector3 farPoint = ScreenToWorldPoint(Vector3(screen.x, screen.y, near_ + 1.0f));
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

void Camera::Deserialize(PrefabReader& reader) {
    reader.Read("fieldOfView", fieldOfView_);
    reader.Read("nearClipPlane", near_);
    reader.Read("farClipPlane", far_);
    std::string flags;
    if (reader.Read("clearFlags", flags)) {
        if (flags == "Skybox")
            clearFlags_ = CameraClearFlags::Skybox;
        else if (flags == "SolidColor")
            clearFlags_ = CameraClearFlags::SolidColor;
        else if (flags == "Depth")
            clearFlags_ = CameraClearFlags::Depth;
        else if (flags == "Nothing")
            clearFlags_ = CameraClearFlags::Nothing;
        else
            reader.Fail("field \"clearFlags\": expected Skybox, SolidColor, Depth or Nothing");
    }
    reader.Read("backgroundColor", background_);
    reader.Read("depth", depth_);
    reader.Read("cullingMask", cullingMask_);
    reader.Read("postProcessing", postProcessing_);
    reader.Read("enabled", enabled_);
    if (!(near_ > 0 && far_ > near_)) reader.Fail("needs 0 < nearClipPlane < farClipPlane");
    SetFieldOfView(fieldOfView_);
}

std::optional<Ray> MainCameraTapRay(Vector2 screenPos) {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    return cam->ScreenPointToRay(screenPos);
}

}  // namespace engine
