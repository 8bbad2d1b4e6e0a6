#pragma once
// RenderSettings: the scene-wide look — ambient light, the sky gradient and the reach of the
// sun's shadows. One set at a time; a RenderEnvironment component in the scene sets it.
#include "engine/math/Color.h"

namespace engine {

struct RenderSettings {
    Color ambientSky{0.42f, 0.46f, 0.54f, 1.0f};     // ambient light from above
    Color ambientGround{0.26f, 0.24f, 0.22f, 1.0f};  // ambient light from below
    Color skyTop{0.30f, 0.55f, 0.90f, 1.0f};         // sky straight up
    Color skyHorizon{0.78f, 0.88f, 0.97f, 1.0f};     // sky at the horizon
    Color skyBottom{0.55f, 0.60f, 0.62f, 1.0f};      // below the horizon
    float shadowDistance = 80.0f;                    // world units from the camera
    int shadowResolution = 2048;                     // shadow map side, pixels

    static RenderSettings& Current();
    static void Reset() { Current() = RenderSettings{}; }
};

}  // namespace engine
