#pragma once
// UIManager: the registry of screen templates (type name "UIManager"). Init loads every
// template of the registry once; ShowUI makes a fresh copy of one under a canvas.
//
// Scene-set field: "canvas", the canvases' objects in CanvasEnum order.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Scripts/UI/CanvasEnum.h"

namespace game {

class UIManager : public engine::BehaviourOf<UIManager> {
public:
    static constexpr const char* kTypeName = "UIManager";

    // Screen name -> template; an entry is null when its resource does not exist.
    std::unordered_map<std::string, engine::GameObject*> allUITemplate;
    std::vector<engine::Transform*> canvas;  // scene
    // The HUD of the running turn, set by whoever shows it; empty once it is destroyed.
    engine::Ref<engine::Component> gameUI;

    void Deserialize(engine::PrefabReader& reader) override;
    void RemapReferences(const engine::ObjectRemap& remap) override;

    void Init();
    // A new copy of the template `uiName` as a child of canvas `canvasEnum`; its Awake runs
    // before this returns. An unregistered name or a canvas outside the list throws
    // std::logic_error and creates nothing; a registered screen whose template resource
    // does not exist logs an error and gives null.
    engine::GameObject* ShowUI(const std::string& uiName, CanvasEnum canvasEnum);
    // Destroys the HUD if it still exists.
    void GameEnd();
};

}  // namespace game
