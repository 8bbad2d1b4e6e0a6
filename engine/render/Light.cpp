#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light)

namespace {
std::vector<Light*>& List() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

Light::Light(const Light& other)
    : ComponentOf<Light>(other),
      color_(other.color_),
      intensity_(other.intensity_),
      shadows_(other.shadows_),
      shadowStrength_(other.shadowStrength_),
      shadowBias_(other.shadowBias_),
      enabled_(other.enabled_) {}

Light::~Light() {
    if (listed_) std::erase(List(), this);
}

Light* Light::Main() {
    return List().empty() ? nullptr : List().front();
}

void Light::SetEnabled(bool on) {
    enabled_ = on;
    Sync();
}

void Light::Sync() {
    bool want = IsLive() && enabled_;
    if (want == listed_) return;
    if (want)
        List().push_back(this);
    else
        std::erase(List(), this);
    listed_ = want;
}

Vector3 Light::direction() const {
    return transform()->forward().Normalized();
}

void Light::Deserialize(PrefabReader& reader) {
    std::string type;
    if (reader.Read("lightType", type) && type != "Directional")
        reader.Fail("field \"lightType\": only \"Directional\" lights are supported");
    reader.Read("color", color_);
    reader.Read("intensity", intensity_);
    std::string shadows;
    if (reader.Read("shadows", shadows)) {
        if (shadows == "None")
            shadows_ = LightShadows::None;
        else if (shadows == "Hard")
            shadows_ = LightShadows::Hard;
        else if (shadows == "Soft")
            shadows_ = LightShadows::Soft;
        else
            reader.Fail("field \"shadows\": expected None, Hard or Soft");
    }
    reader.Read("shadowStrength", shadowStrength_);
    shadowStrength_ = std::clamp(shadowStrength_, 0.0f, 1.0f);
    reader.Read("shadowBias", shadowBias_);
    reader.Read("enabled", enabled_);
}

}  // namespace engine
