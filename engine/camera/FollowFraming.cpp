/*
 * Places a camera behind its follow target and eases it there frame by frame. Apply works out the
 * goal with DesiredPosition, then either jumps to it or closes a share of the gap given by
 * DampFraction. The setters hold distance and damping at zero or above, and Deserialize goes
 * through them so prefab values obey the same limits.
 */
#include "engine/camera/FollowFraming.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

namespace engine {
namespace {
// ln(0.01): after `damping` seconds 1% of the gap is left.
constexpr float kLogResidual = -4.605170186f;

// The exponential makes the result independent of frame rate: with 1 s damping, a 0.5 s step
// closes 90% of the gap, and two such steps leave 1%, just as a single 1 s step does.
float DampFraction(float dampingSeconds, float deltaTime) {
    if (dampingSeconds <= 0.0f || deltaTime <= 0.0f) return dampingSeconds <= 0.0f ? 1.0f : 0.0f;
    return 1.0f - std::exp(kLogResidual * deltaTime / dampingSeconds);
}
}  // namespace

void FollowFraming::SetCameraDistance(float distance) {
    cameraDistance_ = Mathf::Max(distance, 0.0f);
}

void FollowFraming::SetDamping(const Vector3& seconds) {
    damping_ = {Mathf::Max(seconds.x, 0.0f), Mathf::Max(seconds.y, 0.0f),
                Mathf::Max(seconds.z, 0.0f)};
}

Vector3 FollowFraming::DesiredPosition(const Vector3& targetPosition,
                                       const Quaternion& rotation) const {
    return targetPosition + followOffset_ - (rotation * Vector3::Forward()) * cameraDistance_;
}

void FollowFraming::Apply(Transform& camera, Transform* target, float deltaTime) {
    // Returning before the snap flag is read keeps a pending jump until there is a target.
    if (!target) return;
    const Quaternion rotation = camera.rotation();
    const Vector3 desired = DesiredPosition(target->position(), rotation);
    if (snapNext_ || lastTarget_.Get() != target) {
        snapNext_ = false;
        lastTarget_ = target;
        camera.SetPosition(desired);
        return;
    }
    const Vector3 current = camera.position();
    Vector3 gap = rotation.Inverse() * (desired - current);  // in camera axes
    gap.x *= DampFraction(damping_.x, deltaTime);
    gap.y *= DampFraction(damping_.y, deltaTime);
    gap.z *= DampFraction(damping_.z, deltaTime);
    camera.SetPosition(current + rotation * gap);
}

void FollowFraming::Deserialize(PrefabReader& reader) {
    float distance = cameraDistance_;
    reader.Read("cameraDistance", distance);
    SetCameraDistance(distance);
    reader.Read("followOffset", followOffset_);
    Vector3 damping = damping_;
    reader.Read("damping", damping);
    SetDamping(damping);
}

ENGINE_REGISTER_COMPONENT(FollowFraming)

}  // namespace engine
