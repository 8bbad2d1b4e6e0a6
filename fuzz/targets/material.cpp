// A material file ("<path>.material.json"); shaders and textures come from the shipped tree.
#include <nlohmann/json.hpp>

#include "engine/render/Material.h"
#include "engine/resources/JsonRead.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(material) {
    const std::string file = fuzz::ScratchRoot() + "/Materials/Fuzz.material.json";
    engine::Material::FromJson(engine::ParseJson(input, file), "Materials/Fuzz", file);
}
