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
    Light(const Light& other);
    ~Light() override;

    // The first live, enabled light; nullptr if none.
    static Light* Main();

    LightType type() const { return LightType::Directional; }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i; }
    LightShadows shadows() const { return shadows_; }
    void SetShadows(LightShadows s) { shadows_ = s; }
    float shadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float s) { shadowStrength_ = s; }
    float shadowBias() const { return shadowBias_; }
    void SetShadowBias(float b) { shadowBias_ = b; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // The direction the light travels (unit).
    Vector3 direction() const;

    void Deserialize(PrefabReader& reader) override;

protected:
    void OnActivated() override { Sync(); }
    void OnDeactivated() override { Sync(); }

private:
    void Sync();

    Color color_{1.0f, 0.95f, 0.86f, 1.0f};
    float intensity_ = 0.75f;
    LightShadows shadows_ = LightShadows::Soft;
    float shadowStrength_ = 0.7f;
    float shadowBias_ = 0.0015f;
    bool enabled_ = true;
    bool listed_ = false;
};

}  // namespace engine
