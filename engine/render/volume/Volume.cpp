#include "engine/render/volume/Volume.h"

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "engine/render/volume/VolumeManager.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

namespace engine {

Volume::Volume(const Volume& other)
    : BehaviourOf<Volume>(other),
      isGlobal_(other.isGlobal_),
      priority_(other.priority_),
      weight_(other.weight_),
      blendDistance_(other.blendDistance_),
      center_(other.center_),
      size_(other.size_),
      sharedProfile_(other.sharedProfile_),
      inlineProfile_(other.inlineProfile_),
      instance_(other.instance_ ? std::make_unique<VolumeProfile>(*other.instance_) : nullptr) {}

Volume::~Volume() {
    if (registered_) VolumeManager::Unregister(this);
}

void Volume::SetWeight(float weight) {
    weight_ = Mathf::Clamp01(weight);
}

void Volume::SetBlendDistance(float distance) {
    blendDistance_ = Mathf::Max(distance, 0.0f);
}

void Volume::SetSharedProfile(VolumeProfile* profile) {
    sharedProfile_ = profile;
    instance_.reset();
}

VolumeProfile* Volume::profile() {
    if (!instance_)
        instance_ = sharedProfile_ ? std::make_unique<VolumeProfile>(*sharedProfile_)
                                   : std::make_unique<VolumeProfile>();
    return instance_.get();
}

float Volume::WeightAt(const Vector3& point) const {
    if (isGlobal_) return weight_;
    const Transform* t = transform();
    const Vector3 local = t->InverseTransformPoint(point);
    const Vector3 lo = center_ - size_ * 0.5f;
    const Vector3 hi = center_ + size_ * 0.5f;
    if (local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y &&
        local.z >= lo.z && local.z <= hi.z)
        return weight_;
    if (blendDistance_ <= 0.0f) return 0.0f;
    // Measured in world space, so a scaled volume fades over the same world distance.
    const Vector3 closest = t->TransformPoint(Vector3::Max(lo, Vector3::Min(hi, local)));
    const float distance = Vector3::Distance(closest, point);
    if (distance >= blendDistance_) return 0.0f;
    return weight_ * (1.0f - distance / blendDistance_);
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
    reader.Read("isGlobal", isGlobal_);
    reader.Read("priority", priority_);
    float w = weight_;
    if (reader.Read("weight", w)) SetWeight(w);
    float blend = blendDistance_;
    if (reader.Read("blendDistance", blend)) SetBlendDistance(blend);
    reader.Read("center", center_);
    reader.Read("size", size_);
    Json profile;
    if (!reader.Read("profile", profile) || profile.is_null()) return;
    if (profile.is_string()) {
        SetSharedProfile(VolumeProfile::Load(profile.get<std::string>()));
    } else {
        inlineProfile_ =
            std::make_shared<VolumeProfile>(VolumeProfile::FromJson(profile, reader.file()));
        SetSharedProfile(inlineProfile_.get());
    }
}

ENGINE_REGISTER_COMPONENT(Volume)

}  // namespace engine
