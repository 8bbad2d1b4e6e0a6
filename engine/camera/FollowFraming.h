#pragma once
// FollowFraming: the body of a virtual camera that keeps its follow target in view from a
// fixed angle. The camera keeps its own rotation and stands `cameraDistance` back along its
// forward axis from the tracked point (the follow target's position plus `followOffset`),
// so the tracked point sits at the centre of the view at that distance.
//
// Damping smooths the camera's motion per axis of the camera (x right, y up, z along the
// view): the time in seconds after which 99% of a sudden move of the target has been
// caught up; 0 follows rigidly. The camera jumps without damping on its first update after
// going live and whenever the follow target changes.
//
// Lives on the virtual camera's object; the virtual camera calls Apply once per frame.
//
// Prefab fields: "cameraDistance" (world units, default 10), "followOffset" ([x, y, z]),
// "damping" ([x, y, z] seconds).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class FollowFraming final : public ComponentOf<FollowFraming> {
public:
    static constexpr const char* kTypeName = "FollowFraming";

    // World units from the tracked point back to the camera; never negative.
    float cameraDistance() const { return cameraDistance_; }
    void SetCameraDistance(float distance);
    // World-space offset from the follow target to the tracked point.
    const Vector3& followOffset() const { return followOffset_; }
    void SetFollowOffset(const Vector3& offset) { followOffset_ = offset; }
    // Seconds per camera axis; negative values count as 0.
    const Vector3& damping() const { return damping_; }
    void SetDamping(const Vector3& seconds);

    // The next Apply puts the camera where it belongs at once.
    void Snap() { snapNext_ = true; }

    // Where the camera belongs for a target at `targetPosition` seen with `rotation`.
    Vector3 DesiredPosition(const Vector3& targetPosition, const Quaternion& rotation) const;
    // Moves `camera` after `target` (nothing happens without a target).
    void Apply(Transform& camera, Transform* target, float deltaTime);

    void Deserialize(PrefabReader& reader) override;

protected:
    void OnActivated() override { snapNext_ = true; }

private:
    float cameraDistance_ = 10.0f;
    Vector3 followOffset_ = Vector3::Zero();
    Vector3 damping_ = Vector3::Zero();
    Ref<Transform> lastTarget_;
    bool snapNext_ = true;
};

}  // namespace engine
