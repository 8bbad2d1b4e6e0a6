/*
 * Works out how strongly a volume applies at a point, which profile it offers, and when it is
 * listed with VolumeManager. Activation registers a live volume, and deactivation or destruction
 * removes it; registered_ keeps those calls paired. The profile is either the shared one or a
 * private copy made lazily by profile(), and setting a new shared profile discards that copy.
 */
#include "engine/render/volume/Volume.h"

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "engine/render/volume/VolumeManager.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

namespace engine {

// Copying settings_ also copies the shared_ptr to an inline profile, so a sharedProfile pointer
// into it stays valid after the source volume is gone.
Volume::Volume(const Volume& other)
    : BehaviourOf<Volume>(other),
      settings_(other.settings_),
      instance_(other.instance_ ? std::make_unique<VolumeProfile>(*other.instance_) : nullptr) {}

Volume::~Volume() {
    // A volume destroyed while registered would leave a dangling pointer in the manager's live
    // list.
    if (registered_) VolumeManager::Unregister(this);
}

void Volume::SetWeight(float weight) {
    settings_.weight = Mathf::Clamp01(weight);
}

void Volume::SetBlendDistance(float distance) {
    settings_.blendDistance = Mathf::Max(distance, 0.0f);
}

void Volume::SetSharedProfile(VolumeProfile* profile) {
    settings_.sharedProfile = profile;
    instance_.reset();
}

VolumeProfile* Volume::profile() {
    if (!instance_)
        instance_ = settings_.sharedProfile
                        ? std::make_unique<VolumeProfile>(*settings_.sharedProfile)
                        : std::make_unique<VolumeProfile>();
    return instance_.get();
}

float Volume::WeightAt(const Vector3& point) const {
    if (settings_.isGlobal) return settings_.weight;
    const Transform* t = transform();
    const Vector3 local = t->InverseTransformPoint(point);
    const Vector3 lo = settings_.center - settings_.size * 0.5f;
    const Vector3 hi = settings_.center + settings_.size * 0.5f;
    // The faces count as inside: with center 0 and size 2, local x from -1 to 1 gets the full
    // weight.
    if (local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y &&
        local.z >= lo.z && local.z <= hi.z)
        return settings_.weight;
    // Without a blend distance the box has a hard edge, and returning here also keeps the division
    // below from dividing by zero.
    if (settings_.blendDistance <= 0.0f) return 0.0f;
    // Measured in world space, so a scaled volume fades over the same world distance.
    const Vector3 closest = t->TransformPoint(Vector3::Max(lo, Vector3::Min(hi, local)));
    const float distance = Vector3::Distance(closest, point);
    if (distance >= settings_.blendDistance) return 0.0f;
    // With weight 0.8, blend distance 4 and distance 1, the result is 0.8 * 0.75 = 0.6.
    return settings_.weight * (1.0f - distance / settings_.blendDistance);
}

void Volume::OnActivated() {
    BehaviourOf<Volume>::OnActivated();
    if (IsLive() && !registered_) {
        registered_ = true;
        VolumeManager::Register(this);
    }
}

void Volume::OnDeactivated() {
    if (registered_) {
        registered_ = false;
        VolumeManager::Unregister(this);
    }
    BehaviourOf<Volume>::OnDeactivated();
}

void Volume::Deserialize(PrefabReader& reader) {
    reader.Read("isGlobal", settings_.isGlobal);
    reader.Read("priority", settings_.priority);
    // Read into a local so that the number reaches settings_ only through the setter, which clamps
    // it: 1.5 is stored as 1.
    float w = settings_.weight;
    if (reader.Read("weight", w)) SetWeight(w);
    float blend = settings_.blendDistance;
    if (reader.Read("blendDistance", blend)) SetBlendDistance(blend);
    reader.Read("center", settings_.center);
    reader.Read("size", settings_.size);
    Json profile;
    if (!reader.Read("profile", profile) || profile.is_null()) return;
    if (profile.is_string()) {
        SetSharedProfile(VolumeProfile::Load(profile.get<std::string>()));
    } else {
        // sharedProfile does not own what it points to, so inlineProfile has to hold the parsed
        // profile for as long as this volume or a copy uses it.
        settings_.inlineProfile =
            std::make_shared<VolumeProfile>(VolumeProfile::FromJson(profile, reader.file()));
        SetSharedProfile(settings_.inlineProfile.get());
    }
}

ENGINE_REGISTER_COMPONENT(Volume)

}  // namespace engine
