// A volume profile file ("<path>.volume.json"), read into a component with a parameter
// of every kind.
#include <nlohmann/json.hpp>

#include "engine/render/volume/VolumeComponentRegistry.h"
#include "engine/render/volume/VolumeProfile.h"
#include "engine/resources/JsonRead.h"
#include "fuzz/FuzzTarget.h"
#include "tests/engine/volume/TestSettings.h"

// The volume tests' component with a parameter of every kind; registered here because the
// fuzz programs do not link the tests.
namespace volume_test {
ENGINE_REGISTER_VOLUME_COMPONENT(TestSettings)
}  // namespace volume_test

FUZZ_TARGET(volume_profile) {
    const std::string file = fuzz::ScratchRoot() + "/Fuzz.volume.json";
    engine::VolumeProfile::FromJson(engine::ParseJson(input, file), file);
}
