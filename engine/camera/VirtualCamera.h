#pragma once
// VirtualCamera: one candidate view for the real camera. It has a priority, its own pose
// (its object's transform), a lens, and optional follow and look-at targets; the camera
// brain on the main camera shows the live virtual camera of highest priority and blends
// when that changes.
//
// Live means the object is active and the component enabled. Among live cameras of equal
// priority the one most recently made live, or given a new priority, wins (`Prioritize`
// does the same on purpose).
//
// Each frame the brain calls `UpdateState` on every live camera (at most once per frame,
// however many brains there are), so cameras waiting in the background keep tracking their
// targets and a blend toward one starts from where it really is:
//  - a FollowFraming on the same object moves the camera after its follow target and keeps
//    the camera's rotation (the framing owns the view angle; the look-at target is not
//    used for aiming then);
//  - otherwise, with a look-at target, the camera turns to face it from where it stands.
// The result is written into the camera's own transform and read back as `State()`.
//
// The lens's field of view is given along one side of the screen ("fieldOfViewAxis"): the
// vertical side (the real camera's own convention), or the screen's short or long side, so
// one rig frames the same ground in portrait and in landscape. State() turns it into the
// vertical field of view for the current screen size (engine::Input::ScreenSize()).
//
// Prefab fields: "priority" (int, default 10), "follow" and "lookAt" (paths of objects in
// the same file), "fieldOfView" (degrees, default 60), "fieldOfViewAxis": "Vertical"
// (default) | "ShortSide" | "LongSide".
//
// Main thread only.
#include <cstdint>
#include <vector>

#include "engine/camera/CameraState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class FollowFraming;

// The side of the screen along which a virtual camera's field of view is measured.
enum class FieldOfViewAxis : uint8_t { Vertical, ShortSide, LongSide };

class VirtualCamera final : public BehaviourOf<VirtualCamera> {
public:
    static constexpr const char* kTypeName = "VirtualCamera";

    VirtualCamera() = default;
    // A copy has the settings (targets remapped into the copied tree), not the registration,
    // the recency or the last update.
    VirtualCamera(const VirtualCamera& other)
        : BehaviourOf<VirtualCamera>(other), settings_(other.settings_) {}
    ~VirtualCamera() override;

    int priority() const { return settings_.priority; }
    // A different value also makes this camera the most recent among its new equals.
    void SetPriority(int priority);
    // Makes this camera the most recent among cameras of its priority.
    void Prioritize();

    Transform* follow() const { return settings_.follow.Get(); }
    void SetFollow(Transform* target) { settings_.follow = target; }
    Transform* lookAt() const { return settings_.lookAt.Get(); }
    void SetLookAt(Transform* target) { settings_.lookAt = target; }

    // Field of view along `fieldOfViewAxis()`, degrees; clamped to [1, 179].
    float fieldOfView() const { return settings_.fieldOfView; }
    void SetFieldOfView(float degrees);
    FieldOfViewAxis fieldOfViewAxis() const { return settings_.fieldOfViewAxis; }
    void SetFieldOfViewAxis(FieldOfViewAxis axis) { settings_.fieldOfViewAxis = axis; }
    // The vertical field of view, degrees, on a screen of `aspect` (width / height).
    float VerticalFieldOfView(float aspect) const;

    // The pose and lens after the last update (the transform's pose if never updated).
    CameraState State() const;
    // Moves and turns the camera after its targets; does nothing if already run this frame.
    void UpdateState(float deltaTime);

    // Every live virtual camera, in the order they became live.
    static const std::vector<VirtualCamera*>& LiveCameras();
    // The live camera of highest priority (ties: the most recent); nullptr if none.
    static VirtualCamera* HighestPriority();

    void Deserialize(PrefabReader& reader) override;
    void RemapReferences(const ObjectRemap& remap) override;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void Register();
    void Unregister();

    // The scene-set fields (Deserialize reads them, a copy takes them whole).
    struct Settings {
        int priority = 10;
        Ref<Transform> follow;
        Ref<Transform> lookAt;
        float fieldOfView = 60.0f;  // degrees along fieldOfViewAxis
        FieldOfViewAxis fieldOfViewAxis = FieldOfViewAxis::Vertical;
    };
    Settings settings_;
    // Run-time state: a copy starts without it.
    // Order among equal priorities: higher is more recent.
    uint64_t recency_ = 0;
    int64_t updatedFrame_ = -1;
    bool registered_ = false;
};

}  // namespace engine
