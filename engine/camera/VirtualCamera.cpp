/*
 * Keeps the list of live virtual cameras and picks the one to show. Activation registers a camera
 * and gives it a fresh recency from a shared counter, and deactivation or destruction removes it.
 * UpdateState writes the tracked pose into the transform, so State must be read after it to get
 * this frame's pose.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/FollowFraming.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

namespace engine {
namespace {
// The list holds plain pointers and owns nothing, so a camera has to leave it before it is freed.
std::vector<VirtualCamera*>& Live() {
    static std::vector<VirtualCamera*> live;
    return live;
}
uint64_t g_recency = 0;
}  // namespace

// Does nothing if deactivation has already unregistered the camera; otherwise it keeps a dangling
// pointer out of the list.
VirtualCamera::~VirtualCamera() {
    Unregister();
}

void VirtualCamera::SetPriority(int priority) {
    if (settings_.priority == priority) return;
    settings_.priority = priority;
    Prioritize();
}

void VirtualCamera::Prioritize() {
    recency_ = ++g_recency;
}

void VirtualCamera::SetFieldOfView(float degrees) {
    settings_.fieldOfView = Mathf::Clamp(degrees, 1.0f, 179.0f);
}

float VirtualCamera::VerticalFieldOfView(float aspect) const {
    // Written as a negated comparison so that NaN is caught too, along with the 0 that State
    // passes when the screen has no height.
    if (settings_.fieldOfViewAxis == FieldOfViewAxis::Vertical || !(aspect > 0.0f))
        return settings_.fieldOfView;
    // The short side of a portrait screen and the long side of a landscape one are
    // horizontal; otherwise the given side is the vertical one already.
    const bool horizontal =
        (settings_.fieldOfViewAxis == FieldOfViewAxis::ShortSide) == (aspect < 1.0f);
    if (!horizontal) return settings_.fieldOfView;
    // Half-angle tangents scale with the sides of the screen, angles do not. For 60 degrees across
    // a portrait screen of aspect 0.5, tan(30) = 0.577 becomes 1.155, which gives about 98.2
    // degrees vertically.
    const float halfTan = std::tan(settings_.fieldOfView * 0.5f * Mathf::Deg2Rad) / aspect;
    return Mathf::Clamp(2.0f * std::atan(halfTan) * Mathf::Rad2Deg, 1.0f, 179.0f);
}

CameraState VirtualCamera::State() const {
    const Transform* t = transform();
    const Vector2 screen = Input::ScreenSize();
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 0.0f;
    return {t->position(), t->rotation(), VerticalFieldOfView(aspect)};
}

void VirtualCamera::UpdateState(float deltaTime) {
    const int64_t frame = Time::FrameCount();
    if (updatedFrame_ == frame) return;
    updatedFrame_ = frame;
    Transform* self = transform();
    FollowFraming* framing = gameObject()->GetComponent<FollowFraming>();
    if (framing && framing->IsLive()) {
        framing->Apply(*self, settings_.follow.Get(), deltaTime);
        return;
    }
    if (Transform* target = settings_.lookAt.Get()) {
        // A target at the camera's own position gives no direction to face, so the rotation then
        // stays as it was.
        const Vector3 toTarget = target->position() - self->position();
        if (toTarget.SqrMagnitude() > Mathf::VectorEqualSqrEpsilon)
            self->SetRotation(Quaternion::LookRotation(toTarget, Vector3::Up()));
    }
}

const std::vector<VirtualCamera*>& VirtualCamera::LiveCameras() {
    return Live();
}

VirtualCamera* VirtualCamera::HighestPriority() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : Live()) {
        if (!best || c->settings_.priority > best->settings_.priority ||
            (c->settings_.priority == best->settings_.priority && c->recency_ > best->recency_))
            best = c;
    }
    return best;
}

void VirtualCamera::OnActivated() {
    BehaviourOf<VirtualCamera>::OnActivated();
    // Another behaviour's OnEnable may have switched the object off again meanwhile.
    if (IsLive()) Register();
}

void VirtualCamera::OnDeactivated() {
    Unregister();
    BehaviourOf<VirtualCamera>::OnDeactivated();
}

void VirtualCamera::Register() {
    // OnEnable may switch the object off and on again, in which case a nested activation has
    // already registered the camera; the guard prevents a second entry.
    if (registered_) return;
    registered_ = true;
    Prioritize();
    // Lets a camera that went off and on within one frame update again in that frame.
    updatedFrame_ = -1;
    Live().push_back(this);
}

void VirtualCamera::Unregister() {
    if (!registered_) return;
    registered_ = false;
    std::erase(Live(), this);
}

void VirtualCamera::Deserialize(PrefabReader& reader) {
    // Read straight into the field, without Prioritize, because Register assigns the recency when
    // the camera goes live.
    reader.Read("priority", settings_.priority);
    float fov = settings_.fieldOfView;
    reader.Read("fieldOfView", fov);
    SetFieldOfView(fov);
    std::string axis;
    if (reader.Read("fieldOfViewAxis", axis)) {
        if (axis == "Vertical")
            settings_.fieldOfViewAxis = FieldOfViewAxis::Vertical;
        else if (axis == "ShortSide")
            settings_.fieldOfViewAxis = FieldOfViewAxis::ShortSide;
        else if (axis == "LongSide")
            settings_.fieldOfViewAxis = FieldOfViewAxis::LongSide;
        else
            reader.Fail(
                "\"fieldOfViewAxis\": expected \"Vertical\", \"ShortSide\" or "
                "\"LongSide\", got \"" +
                axis + "\"");
    }
    // A missing key leaves the current target alone.
    if (reader.Has("follow")) settings_.follow = reader.ReadComponent<Transform>("follow");
    if (reader.Has("lookAt")) settings_.lookAt = reader.ReadComponent<Transform>("lookAt");
}

void VirtualCamera::RemapReferences(const ObjectRemap& remap) {
    settings_.follow = remap(settings_.follow);
    settings_.lookAt = remap(settings_.lookAt);
}

ENGINE_REGISTER_COMPONENT(VirtualCamera)

}  // namespace engine
