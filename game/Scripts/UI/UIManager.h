#pragma once
// UIManager: the registry of screen templates (type name "UIManager", on an object of the
// main scene; GameFrameWork::uiManager). Init loads the seven templates of the registry
// once, directly (not through the object pool); ShowUI makes a fresh copy of one under a
// canvas. It also holds the two screens other code reaches directly: the loading mask that
// stands in the scene for the whole run, and the HUD of the running turn.
//
// Registry, in order: "MainUI", "JoystickUI", "LoadingUI", "PressForBeginGameUI", "GameUI",
// "GameEndUI", "MapTagUI", then the pause screen "PauseUI", each from "UI/<name>". "LoadingUI" and
// "PressForBeginGameUI" are registered although no flow shows them through ShowUI.
//
// Screens close by destroying their own object (at the end of the frame).
//
// Scene-set fields: "canvas" (the canvases' objects in CanvasEnum order, at least three),
// "loadingUI" (path of the object with the scene's LoadingUI). Main thread only.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Scripts/UI/CanvasEnum.h"

namespace game {

class GameUI;
class LoadingUI;

class UIManager : public engine::BehaviourOf<UIManager> {
public:
    static constexpr const char* kTypeName = "UIManager";

    // Screen name -> template; an entry is null when its resource does not exist.
    std::unordered_map<std::string, engine::GameObject*> allUITemplate;
    std::vector<engine::Transform*> canvas;  // scene
    LoadingUI* loadingUI = nullptr;          // scene; lives as long as the scene
    // The HUD of the running turn, stored by whoever shows it; empty once it is destroyed.
    engine::Ref<GameUI> gameUI;

    void Deserialize(engine::PrefabReader& reader) override;
    void RemapReferences(const engine::ObjectRemap& remap) override;

    void Init();
    // A new copy of the template `uiName` as a child of canvas `canvasEnum` (the template's
    // local position, rotation and scale kept, now relative to the canvas); its Awake runs
    // before this returns, its Start before the next frame's Update. An unregistered name
    // or a canvas outside the list throws std::logic_error and creates nothing; a
    // registered screen whose template resource does not exist logs an error and gives null.
    engine::GameObject* ShowUI(const std::string& uiName, CanvasEnum canvasEnum);
    // Destroys the HUD if it still exists.
    void GameEnd();
};

}  // namespace game
