/*
 * Keeps a shared list of the lights that are live and enabled, and reads a light's settings from a
 * prefab. Activation, deactivation and SetEnabled all go through Sync, which adds or removes the
 * light; Main then returns the front of the list.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light)

namespace {
std::vector<Light*>& AllLights() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

Light::~Light() {
    if (listed_) std::erase(AllLights(), this);
}

// New entries go to the back, so a main light that is disabled and enabled again ends up behind
// the others.
Light* Light::Main() {
    return AllLights().empty() ? nullptr : AllLights().front();
}

void Light::SetEnabled(bool on) {
    settings_.enabled = on;
    Sync();
}

// listed_ mirrors membership in the list, so repeated calls neither add a light twice nor search
// for an absent one.
void Light::Sync() {
    bool want = IsLive() && settings_.enabled;
    if (want == listed_) return;
    if (want)
        AllLights().push_back(this);
    else
        std::erase(AllLights(), this);
    listed_ = want;
}

Vector3 Light::direction() const {
    return transform()->forward().Normalized();
}

void Light::Deserialize(PrefabReader& reader) {
    std::string type;
    if (reader.Read("lightType", type) && type != "Directional")
        reader.Fail("field \"lightType\": only \"Directional\" lights are supported");
    reader.Read("color", settings_.color);
    reader.Read("intensity", settings_.intensity);
    std::string shadows;
    if (reader.Read("shadows", shadows)) {
        if (shadows == "None")
            settings_.shadows = LightShadows::None;
        else if (shadows == "Hard")
            settings_.shadows = LightShadows::Hard;
        else if (shadows == "Soft")
            settings_.shadows = LightShadows::Soft;
        else
            reader.Fail("field \"shadows\": expected None, Hard or Soft");
    }
    reader.Read("shadowStrength", settings_.shadowStrength);
    // A prefab value of 1.4 becomes 1, and -0.2 becomes 0.
    settings_.shadowStrength = std::clamp(settings_.shadowStrength, 0.0f, 1.0f);
    reader.Read("shadowBias", settings_.shadowBias);
    reader.Read("enabled", settings_.enabled);
}

}  // namespace engine
