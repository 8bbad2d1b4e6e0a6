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
std::vector<VirtualCamera*>& Live() {
    static std::vector<VirtualCamera*> live;
    return live;
}
uint64_t g_recency = 0;
}  // namespace

VirtualCamera::VirtualCamera(const VirtualCamera& other)
    : BehaviourOf<VirtualCamera>(other),
      priority_(other.priority_),
      follow_(other.follow_),
      lookAt_(other.lookAt_),
      fieldOfView_(other.fieldOfView_),
      fieldOfViewAxis_(other.fieldOfViewAxis_) {}

VirtualCamera::~VirtualCamera() {
    Unregister();
}

void VirtualCamera::SetPriority(int priority) {
    if (priority_ == priority) return;
    priority_ = priority;
    Prioritize();
}

void VirtualCamera::Prioritize() {
    recency_ = ++g_recency;
}

void VirtualCamera::SetFieldOfView(float degrees) {
    fieldOfView_ = Mathf::Clamp(degrees, 1.0f, 179.0f);
}

float VirtualCamera::VerticalFieldOfView(float aspect) const {
    if (fieldOfViewAxis_ == FieldOfViewAxis::Vertical || !(aspect > 0.0f)) return fieldOfView_;
    // The short side of a portrait screen and the long side of a landscape one are
    // horizontal; otherwise the given side is the vertical one already.
    const bool horizontal = (fieldOfViewAxis_ == FieldOfViewAxis::ShortSide) == (aspect < 1.0f);
    if (!horizontal) return fieldOfView_;
    const float halfTan = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad) / aspect;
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
        framing->Apply(*self, follow_.Get(), deltaTime);
        return;
    }
    if (Transform* target = lookAt_.Get()) {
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
        if (!best || c->priority_ > best->priority_ ||
            (c->priority_ == best->priority_ && c->recency_ > best->recency_))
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
    if (registered_) return;
    registered_ = true;
    Prioritize();
    updatedFrame_ = -1;
    Live().push_back(this);
}

void VirtualCamera::Unregister() {
    if (!registered_) return;
    registered_ = false;
    std::erase(Live(), this);
}

void VirtualCamera::Deserialize(PrefabReader& reader) {
    reader.Read("priority", priority_);
    float fov = fieldOfView_;
    reader.Read("fieldOfView", fov);
    SetFieldOfView(fov);
    std::string axis;
    if (reader.Read("fieldOfViewAxis", axis)) {
        if (axis == "Vertical")
            fieldOfViewAxis_ = FieldOfViewAxis::Vertical;
        else if (axis == "ShortSide")
            fieldOfViewAxis_ = FieldOfViewAxis::ShortSide;
        else if (axis == "LongSide")
            fieldOfViewAxis_ = FieldOfViewAxis::LongSide;
        else
            reader.Fail(
                "\"fieldOfViewAxis\": expected \"Vertical\", \"ShortSide\" or "
                "\"LongSide\", got \"" +
                axis + "\"");
    }
    if (reader.Has("follow")) follow_ = reader.ReadComponent<Transform>("follow");
    if (reader.Has("lookAt")) lookAt_ = reader.ReadComponent<Transform>("lookAt");
}

void VirtualCamera::RemapReferences(const ObjectRemap& remap) {
    follow_ = remap(follow_);
    lookAt_ = remap(lookAt_);
}

ENGINE_REGISTER_COMPONENT(VirtualCamera)

}  // namespace engine
