/*
 * Keeps a table from screen name to template and makes screens from it on request. Init has to run
 * before ShowUI, since until then the table is empty and every name is refused.
 */
#include "game/Scripts/UI/UIManager.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "game/Scripts/UI/GameUI.h"
#include "game/Scripts/UI/LoadingUI.h"

namespace game {
namespace {
struct Registration {
    const char* name;
    const char* path;
};
constexpr Registration kScreens[] = {
    {"MainUI", "UI/MainUI"},       {"JoystickUI", "UI/JoystickUI"},
    {"LoadingUI", "UI/LoadingUI"}, {"PressForBeginGameUI", "UI/PressForBeginGameUI"},
    {"GameUI", "UI/GameUI"},       {"GameEndUI", "UI/GameEndUI"},
    {"MapTagUI", "UI/MapTagUI"},   {"PauseUI", "UI/PauseUI"},
};
}  // namespace

void UIManager::Deserialize(engine::PrefabReader& reader) {
    canvas.clear();
    for (engine::GameObject* go : reader.ReadObjects("canvas")) canvas.push_back(go->transform());
    loadingUI = reader.ReadComponent<LoadingUI>("loadingUI");
}

void UIManager::RemapReferences(const engine::ObjectRemap& remap) {
    // The loop variable is a reference to the pointer, so the list itself is updated.
    for (engine::Transform*& t : canvas) t = remap(t);
    loadingUI = remap(loadingUI);
}

void UIManager::Init() {
    allUITemplate.clear();
    // A template that fails to load still gets its entry, as null, which lets ShowUI tell a
    // missing resource from an unknown name.
    for (const Registration& screen : kScreens)
        allUITemplate[screen.name] = engine::PrefabLoader::TryLoad(screen.path);
}

engine::GameObject* UIManager::ShowUI(const std::string& uiName, CanvasEnum canvasEnum) {
    auto it = allUITemplate.find(uiName);
    if (it == allUITemplate.end())
        throw std::logic_error("ShowUI: no screen named \"" + uiName + "\"");
    size_t index = static_cast<size_t>(canvasEnum);
    // With three canvases the valid indices are 0 to 2. This check comes before the template
    // check, so a bad canvas throws even when the template is null.
    if (index >= canvas.size())
        throw std::logic_error("ShowUI: no canvas " + std::to_string(index));
    if (!it->second) {
        engine::Debug::LogError("ShowUI: the template of \"" + uiName + "\" does not exist");
        return nullptr;
    }
    return engine::Instantiate(it->second, canvas[index]);
}

void UIManager::GameEnd() {
    // The reference needs no reset here, as it reads empty once the HUD is gone.
    if (GameUI* hud = gameUI.Get()) engine::Destroy(hud->gameObject());
}

ENGINE_REGISTER_COMPONENT(UIManager)

}  // namespace game
