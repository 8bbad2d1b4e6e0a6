/*
 * Gives the volume tests known defaults and bounds to check against, and fake texture pointers
 * that can be compared but must not be dereferenced. The constructor ties each field to the name
 * that profile JSON uses for it.
 */
#pragma once
// A volume component with one parameter of every kind, for the volume tests.
#include "engine/render/volume/ClampedParameter.h"
#include "engine/render/volume/MinParameter.h"
#include "engine/render/volume/VolumeComponent.h"

namespace volume_test {

using namespace engine;

class TestSettings : public VolumeComponentOf<TestSettings> {
public:
    static constexpr const char* kTypeName = "TestSettings";
    FloatParameter scale{1.0f};
    // Starts at 0 and holds values from -0.6 to 0.6, so writing 1 stores 0.6.
    ClampedFloatParameter phase{0.0f, -0.6f, 0.6f};
    MinFloatParameter intensity{0.0f, 0.0f};
    IntParameter steps{2};
    ClampedIntParameter level{3, 0, 5};
    BoolParameter enabled{false};
    Vector2Parameter radius{{10, 20}};
    Vector3Parameter boundsMin{{0, 0, 0}};
    Vector4Parameter offsetAndScale{{0, 0, 0, 0}};
    ColorParameter tint{Color(0, 0, 0, 1)};
    // Constructed with the override flag on, unlike the fields above, so SetValue alone is enough
    // for a texture to take part in blending.
    VolumeParameter<Texture2D*> mask{nullptr, true};
    VolumeParameter<Texture3D*> noise{nullptr, true};

    TestSettings() {
        AddParameters({{"scale", &scale},
                       {"phase", &phase},
                       {"intensity", &intensity},
                       {"steps", &steps},
                       {"level", &level},
                       {"enabled", &enabled},
                       {"radius", &radius},
                       {"boundsMin", &boundsMin},
                       {"offsetAndScale", &offsetAndScale},
                       {"tint", &tint},
                       {"mask", &mask},
                       {"noise", &noise}});
    }
};

// Stand-ins for textures: only their addresses matter to the volume framework.
inline Texture2D* FakeTexture2D(int i) {
    // One array for the whole program, so an index gives the same pointer in both test sources;
    // the index must be 0 to 3.
    static char storage[4];
    return reinterpret_cast<Texture2D*>(&storage[i]);
}
inline Texture3D* FakeTexture3D(int i) {
    static char storage[4];
    return reinterpret_cast<Texture3D*>(&storage[i]);
}

}  // namespace volume_test
