// A prefab file, built into a template (its components' fields read, references to other
// resources of the shipped tree followed).
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(prefab) {
    fuzz::WriteResource("Fuzz/Input.prefab.json", input);
    engine::PrefabLoader::ClearCache();
    engine::PrefabLoader::Load("Fuzz/Input");
}
