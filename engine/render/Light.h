#pragma once
// Light: the sun of the scene — one directional light shining along its transform's forward,
// with a soft shadow map over the part of the world the camera sees.
//
// Prefab fields: "lightType": "Directional", "color", "intensity", "shadows": "None" | "Hard" |
// "Soft", "shadowStrength" (0..1: how dark a full shadow is), "shadowBias" (depth units,
// against acne), "enabled". The first live, enabled light is the main light; further
// lights are ignored (a low-poly town has one sun).
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class LightType : uint8_t { Directional };
enum class LightShadows : uint8_t { None, Hard, Soft };

class Light final : public ComponentOf<Light> {
public:
    static constexpr const char* kTypeName = "Light";
    Light() = default;
    // A copy has the settings, not the place in the list of lights.
    Light(const Light& other) : ComponentOf<Light>(other), settings_(other.settings_) {}
    ~Light() override;

    // The first live, enabled light; nullptr if none.
    static Light* Main();

    LightType type() const { return LightType::Directional; }
    const Color& color() const { return settings_.color; }
    void SetColor(const Color& c) { settings_.color = c; }
    float intensity() const { return settings_.intensity; }
    void SetIntensity(float i) { settings_.intensity = i; }
    LightShadows shadows() const { return settings_.shadows; }
    void SetShadows(LightShadows s) { settings_.shadows = s; }
    float shadowStrength() const { return settings_.shadowStrength; }
    void SetShadowStrength(float s) { settings_.shadowStrength = s; }
    float shadowBias() const { return settings_.shadowBias; }
    void SetShadowBias(float b) { settings_.shadowBias = b; }
    bool enabled() const { return settings_.enabled; }
    void SetEnabled(bool on);
    // The direction the light travels (unit).
    Vector3 direction() const;

    void Deserialize(PrefabReader& reader) override;

protected:
    void OnActivated() override { Sync(); }
    void OnDeactivated() override { Sync(); }

private:
    void Sync();

    // The scene-set fields (Deserialize reads them, a copy takes them whole).
    struct Settings {
        Color color{1.0f, 0.95f, 0.86f, 1.0f};
        float intensity = 0.75f;
        LightShadows shadows = LightShadows::Soft;
        float shadowStrength = 0.7f;  // 0..1
        float shadowBias = 0.0015f;
        bool enabled = true;
    };
    Settings settings_;
    // Run-time state: a copy starts without it.
    bool listed_ = false;
};

}  // namespace engine
