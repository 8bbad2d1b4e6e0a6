#pragma once
// Volume: a scene component that contributes a profile of settings to the volume stack.
//
// A global volume applies everywhere with its `weight`. A local volume is a box (`center`,
// `size` in the object's local space, so the transform moves, turns and scales it) that
// applies with full weight while the stack's trigger point (normally the camera) is inside
// and fades out linearly over `blendDistance` world units outside; without a trigger point
// local volumes do not apply. Live volumes are applied in ascending `priority` (ties: the
// order they went live), so a higher priority blends over a lower one.
//
// Profiles: `sharedProfile` is a stored profile (loaded asset, not owned) that many volumes
// may use; `profile()` gives this volume's own run-time copy, made from the shared one on
// first use, so changing it never touches the asset. Once the copy exists, blending uses it.
//
// Prefab fields: "isGlobal" (bool, default true), "priority" (number), "weight" (0..1),
// "blendDistance" (world units), "center", "size" ([x, y, z]), "profile" (a resource path
// of a "<path>.volume.json", or the profile's JSON inline).
//
// Main thread only.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/render/volume/VolumeProfile.h"

namespace engine {

class Volume final : public BehaviourOf<Volume> {
public:
    static constexpr const char* kTypeName = "Volume";

    Volume() = default;
    // A copy has the settings and a copy of the run-time profile, not the registration.
    Volume(const Volume& other);
    ~Volume() override;

    bool isGlobal() const { return settings_.isGlobal; }
    void SetGlobal(bool global) { settings_.isGlobal = global; }
    float priority() const { return settings_.priority; }
    void SetPriority(float priority) { settings_.priority = priority; }
    // 0..1; stored clamped.
    float weight() const { return settings_.weight; }
    void SetWeight(float weight);
    // World units outside the box over which a local volume fades out; never negative.
    float blendDistance() const { return settings_.blendDistance; }
    void SetBlendDistance(float distance);
    // The local box, in the object's local space.
    const Vector3& center() const { return settings_.center; }
    void SetCenter(const Vector3& center) { settings_.center = center; }
    const Vector3& size() const { return settings_.size; }
    void SetSize(const Vector3& size) { settings_.size = size; }

    VolumeProfile* sharedProfile() const { return settings_.sharedProfile; }
    // Not owned; must outlive the volume (loaded profiles live for the run). Drops the
    // run-time copy, so the new profile takes effect.
    void SetSharedProfile(VolumeProfile* profile);
    // This volume's own copy of the shared profile, made on first call (an empty profile
    // if there is no shared one).
    VolumeProfile* profile();
    bool HasInstantiatedProfile() const { return instance_ != nullptr; }
    // What blending reads: the run-time copy if made, else the shared profile (may be null).
    const VolumeProfile* EffectiveProfile() const {
        return instance_ ? instance_.get() : settings_.sharedProfile;
    }

    // Weight of this volume for a trigger at `point` (world space), 0..1.
    float WeightAt(const Vector3& point) const;

    void Deserialize(PrefabReader& reader) override;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    // The scene-set fields (Deserialize reads them, a copy takes them whole).
    struct Settings {
        bool isGlobal = true;
        float priority = 0.0f;
        float weight = 1.0f;         // 0..1
        float blendDistance = 0.0f;  // world units, >= 0
        Vector3 center = Vector3::Zero();
        Vector3 size = Vector3::One();
        VolumeProfile* sharedProfile = nullptr;  // not owned
        // An inline profile from a prefab: shared by the template and its copies.
        std::shared_ptr<VolumeProfile> inlineProfile;
    };
    Settings settings_;
    // The run-time profile (profile()); a copy gets a copy of its own.
    std::unique_ptr<VolumeProfile> instance_;
    // Run-time state: a copy starts without it.
    bool registered_ = false;
};

}  // namespace engine
