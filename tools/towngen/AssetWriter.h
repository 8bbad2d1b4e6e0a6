#pragma once
// Turns the catalogue and the town plan into the files the game loads, under the
// resource root:
//   Excel/<Kind>Config.json                       the six tables
//   Model/<Folder>/<Name>.prefab.json             one prefab per model
//   Meshes/<Name>.gltf                            their meshes
//   LevelMap/SceneOne_SceneDatas.asset.json       the town's level data
//   LevelMap/ObjectDatas_SceneOne_Preview.asset.json   the home screen's strips
//   Textures/Ground.png                           the ground atlas
//   Cutscene/Area<k>.prefab.json                  a camera rig per area
//   Model/Water/Lake.prefab.json, Model/Water/Lakes.prefab.json   a lake, and the town's lakes
//   Model/Airplane/Airplane.prefab.json           the airplane that crosses the sky
#include <utility>

#include "CameraRigs.h"
#include "ComponentEmitter.h"
#include "GroundAtlas.h"
#include "ModelCatalog.h"
#include "OutputTree.h"
#include "PreviewStrips.h"
#include "TownPlan.h"

namespace towngen {

inline constexpr const char* kGenerator = "towngen";
inline constexpr const char* kSceneDataPath = "LevelMap/SceneOne_SceneDatas";
inline constexpr const char* kPreviewPath = "LevelMap/ObjectDatas_SceneOne_Preview";
inline constexpr const char* kAtlasPath = "Textures/Ground";
inline constexpr const char* kLakePath = "Model/Water/Lake";
inline constexpr const char* kLakesPath = "Model/Water/Lakes";
inline constexpr const char* kAirplanePath = "Model/Airplane/Airplane";

class AssetWriter {
public:
    // `handEdits`: the level editor's edits ({"op": ...} objects), replayed on the level
    // data as generated; one that no longer applies is skipped with a warning.
    AssetWriter(OutputTree& out, const ComponentEmitter& emit, const ModelCatalog& catalog,
                const TownPlan& plan, const GroundAtlas& atlas, Json handEdits = Json::array())
        : out_(out),
          emit_(emit),
          catalog_(catalog),
          plan_(plan),
          atlas_(atlas),
          handEdits_(std::move(handEdits)) {}

    void WriteAll();

private:
    void WriteTables();
    void WriteModels();
    // An animated model (ModelDef::rig): the prefab and one mesh per part.
    void WriteRiggedModel(const ModelDef& m);
    Json SceneDataFile() const;
    Json PreviewFile() const;
    void WriteLevelData();
    void WriteRigs();
    void WriteLakes();     // WaterAssets.cpp
    void WriteAirplane();  // AirplaneModel.cpp
    void RemoveStale();

    OutputTree& out_;
    const ComponentEmitter& emit_;
    const ModelCatalog& catalog_;
    const TownPlan& plan_;
    const GroundAtlas& atlas_;
    Json handEdits_;
};

}  // namespace towngen
