// A volume profile file ("<path>.volume.json"), read into a component with a parameter
// of every kind.
#include <nlohmann/json.hpp>

#include "engine/render/volume/ClampedParameter.h"
#include "engine/render/volume/MinParameter.h"
#include "engine/render/volume/VolumeComponentRegistry.h"
#include "engine/render/volume/VolumeProfile.h"
#include "engine/resources/JsonRead.h"
#include "fuzz/FuzzTarget.h"

namespace {

using namespace engine;

class FuzzSettings : public VolumeComponentOf<FuzzSettings> {
public:
    static constexpr const char* kTypeName = "FuzzSettings";
    FloatParameter scale{1.0f};
    ClampedFloatParameter phase{0.0f, -0.6f, 0.6f};
    MinFloatParameter intensity{0.0f, 0.0f};
    IntParameter steps{2};
    ClampedIntParameter level{3, 0, 5};
    BoolParameter enabled{false};
    Vector2Parameter radius{{10, 20}};
    Vector3Parameter boundsMin{{0, 0, 0}};
    Vector4Parameter offsetAndScale{{0, 0, 0, 0}};
    ColorParameter tint{Color(0, 0, 0, 1)};
    VolumeParameter<Texture2D*> mask{nullptr, true};
    VolumeParameter<Texture3D*> noise{nullptr, true};

    FuzzSettings() {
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

ENGINE_REGISTER_VOLUME_COMPONENT(FuzzSettings)

}  // namespace

FUZZ_TARGET(volume_profile) {
    const std::string file = fuzz::ScratchRoot() + "/Fuzz.volume.json";
    engine::VolumeProfile::FromJson(engine::ParseJson(input, file), file);
}
