// The town's level data "LevelMap/SceneOne_SceneDatas", read and checked against the
// shipped tables as the game flow does at start.
#include "engine/resources/Resources.h"
#include "fuzz/FuzzTarget.h"
#include "game/Scripts/Excel/ConfigDataManager.h"
#include "game/Scripts/LevelCreate/DataAsset/SceneDataAsset.h"
#include "game/Scripts/LevelCreate/LevelDataCheck.h"

FUZZ_TARGET(level_scene) {
    static const game::ConfigDataManager tables = [] {
        game::ConfigDataManager t;
        t.Init();
        return t;
    }();
    const std::string path = "Fuzz/SceneDatas";
    fuzz::WriteResource(path + ".asset.json", input);
    auto asset = engine::Resources::LoadDataAsset<game::SceneDataAsset>(path);
    game::LevelDataCheck::Check(asset.sceneData, tables,
                                engine::Resources::FilePath(path, ".asset.json"));
}
