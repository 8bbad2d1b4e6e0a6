/*
 * Lets one live component at a time supply the global RenderSettings. Activation copies its
 * settings over the current ones, and g_applied remembers which component did so.
 */
#include "engine/render/RenderEnvironment.h"

#include <algorithm>

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RenderEnvironment)

namespace {
const RenderEnvironment* g_applied = nullptr;
}

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    return settings;
}

void RenderEnvironment::SetSettings(const RenderSettings& s) {
    settings_ = s;
    if (g_applied == this) RenderSettings::Current() = settings_;
}

void RenderEnvironment::OnActivated() {
    g_applied = this;
    RenderSettings::Current() = settings_;
}

void RenderEnvironment::OnDeactivated() {
    // An environment replaced by a later one must not reset the settings that one applied.
    if (g_applied != this) return;
    g_applied = nullptr;
    RenderSettings::Reset();
}

void RenderEnvironment::Deserialize(PrefabReader& reader) {
    reader.Read("ambientSky", settings_.ambientSky);
    reader.Read("ambientGround", settings_.ambientGround);
    reader.Read("skyTop", settings_.skyTop);
    reader.Read("skyHorizon", settings_.skyHorizon);
    reader.Read("skyBottom", settings_.skyBottom);
    reader.Read("shadowDistance", settings_.shadowDistance);
    reader.Read("shadowResolution", settings_.shadowResolution);
    // Reading fills settings_ only; activation or SetSettings publishes it. A resolution of 100
    // becomes 256, and 8000 becomes 4096.
    settings_.shadowResolution = std::clamp(settings_.shadowResolution, 256, 4096);
}

}  // namespace engine
