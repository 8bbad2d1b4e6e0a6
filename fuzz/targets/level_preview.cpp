// The home preview's level data "LevelMap/ObjectDatas_SceneOne_Preview".
#include "engine/resources/Resources.h"
#include "fuzz/FuzzTarget.h"
#include "game/Scripts/LevelCreate/DataAsset/HomeScenePanelAreaPreviewAsset.h"

FUZZ_TARGET(level_preview) {
    const std::string path = "Fuzz/Preview";
    // The file carries the ".asset.json" suffix while the loader gets the bare path; each input
    // replaces the one before.
    fuzz::WriteResource(path + ".asset.json", input);
    engine::Resources::LoadDataAsset<game::HomeScenePanelAreaPreviewAsset>(path);
}
