#pragma once
// RenderEnvironment: a scene component that sets RenderSettings while it is live (the last
// one to go live wins; when it stops being live, the defaults come back).
//
// Prefab fields: "ambientSky", "ambientGround", "skyTop", "skyHorizon", "skyBottom"
// (colours), "shadowDistance" (world units), "shadowResolution" (pixels, 256..4096).
#include "engine/core/Component.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class RenderEnvironment final : public ComponentOf<RenderEnvironment> {
public:
    static constexpr const char* kTypeName = "RenderEnvironment";

    const RenderSettings& settings() const { return settings_; }
    // Applies at once when this environment is the live one.
    void SetSettings(const RenderSettings& s);

    void Deserialize(PrefabReader& reader) override;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    RenderSettings settings_;
};

}  // namespace engine
