/*
 * Sets up one tag of the map and carries a tap on it through to a running turn. The constructor
 * checks the template copy, binds the button and decides what is visible. BtnOnclick enters an
 * open area directly and a locked one by way of a video; EnterGame then chains the ground, the
 * cutscene, the player and the HUD through callbacks. The screen can go before that chain ends, so
 * the callbacks hold a Ref or copied values, not this item.
 */
#include "game/Scripts/UI/MapTagUI_Item.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/resources/ResourceError.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Ads/ADManager.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/CutsceneManager.h"
#include "game/Scripts/Feel/SoundManager.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/UI/GameUI.h"
#include "game/Scripts/UI/MapTagUI.h"
#include "game/Scripts/UI/UIManager.h"

namespace game {
namespace {

// The folder of the areas' camera rigs; a rig is "Area" and the area index inside it.
constexpr const char* kCutsceneFolder = "Cutscene/";

// Does not return, so the code after each check can use the parts it tested.
[[noreturn]] void BadTemplate(const std::string& problem) {
    throw engine::ResourceError("UI/MapTagUI", "the tag template " + problem);
}

}  // namespace

MapTagUI_Item::MapTagUI_Item(MapTagUI* mapTagUI, engine::GameObject* GO, int32_t areaIndex,
                             const AreaData& areaData)
    : mapTagUI(mapTagUI), GO(GO), areaIndex(areaIndex), areaData(&areaData) {
    btn = GO->GetComponent<engine::Button>();
    rectTrans = GO->GetComponent<engine::RectTransform>();
    animation = GO->GetComponent<engine::Animation>();
    engine::Transform* body =
        GO->transform()->childCount() > 0 ? GO->transform()->GetChild(0) : nullptr;
    // The order of the checks matters: the animation is tested before its clip is looked up, and
    // the children are counted before they are fetched.
    if (!btn || !rectTrans || !animation)
        BadTemplate("needs a Button, a RectTransform and an Animation");
    if (!animation->GetClip("Item_out")) BadTemplate("has no clip \"Item_out\"");
    if (!body || body->childCount() < 2) BadTemplate("needs a first child with two children");
    ADFrame = body->GetChild(0)->gameObject();
    text = body->GetChild(1)->gameObject()->GetComponent<engine::Text>();
    if (!text) BadTemplate("has no Text on the second child of its first child");

    btn->onClick.Add(this, &MapTagUI_Item::BtnOnclick);
    text->SetText(areaData.areaName);
    rectTrans->anchoredPosition = GetUIPos(areaData.initPos);

    const GameFrameWork& framework = *GameFrameWork::instance;
    const bool unlocked = Unlocked();
    const bool ready = framework.adManager->rewardAD->HasAdReady();  // asked for every tag
    // An open area is shown in any case. A locked one needs both enough plays and a ready video:
    // area 3 appears from a playCount of 3, and stays hidden at 2.
    GO->SetActive(unlocked ||
                  (framework.archiveManager->archiveData.playCount >= areaIndex && ready));
    ADFrame->SetActive(!unlocked);
}

bool MapTagUI_Item::Unlocked() const {
    const std::vector<bool>& open = GameFrameWork::instance->archiveManager->archiveData.playADArea;
    // An index beyond the end of the list counts as locked; the size test must come first to keep
    // the access in range.
    return static_cast<size_t>(areaIndex) < open.size() && open[static_cast<size_t>(areaIndex)];
}

engine::Vector2 MapTagUI_Item::GetUIPos(engine::Vector3 worldPos) const {
    const engine::Camera* camera = engine::Camera::main();
    engine::Vector2 local;
    if (!camera || !mapTagUI->rectTrans) return local;
    const engine::Vector3 screen = camera->WorldToScreenPoint(worldPos);
    engine::RectTransform::ScreenPointToLocalPointInRectangle(
        *mapTagUI->rectTrans, engine::Vector2(screen.x, screen.y), local);
    return local;
}

void MapTagUI_Item::BtnOnclick() {
    if (mapTagUI->entering) return;
    if (Unlocked()) {
        EnterGame();
        return;
    }
    // The reward may come after the screen is gone (it never does while the video covers
    // the screen, but the action outlives a video that failed to play).
    engine::Ref<MapTagUI> screen = mapTagUI;
    const size_t index = static_cast<size_t>(areaIndex);
    GameFrameWork::instance->adManager->rewardAD->ShowVideo([screen, index] {
        MapTagUI* live = screen.Get();
        // Tested again because another tag may have been entered since the video was asked for.
        // The item is found by index through the live screen, as the action does not keep the item
        // itself.
        if (live && !live->entering && index < live->mapTagUI_Items.size())
            live->mapTagUI_Items[index]->EnterGame();
    });
}

void MapTagUI_Item::EnterGame() {
    // Set before any other step: the tags stay on the screen until the ground is done, and a
    // second tap in that time must find the flag.
    mapTagUI->entering = true;
    GameFrameWork& framework = *GameFrameWork::instance;
    // Coming from BtnOnclick, an area still locked here has just earned its reward; an open one
    // skips the archive call and the sound.
    if (!Unlocked()) {
        framework.archiveManager->PlayADArea(areaIndex);
        if (SoundManager* sound = framework.soundManager.get())
            sound->Play(SoundManager::Sfx::Unlock);
    }
    GameFlow& flow = *framework.gameFlow;
    // Comes before CreateChildCurrArea and LoadCurrAreaGOs, neither of which is passed an index.
    flow.SetCurrAreaIndex(areaIndex);
    flow.RecordPlayedArea(areaIndex);
    engine::Ref<MapTagUI> screen = mapTagUI;
    // Area 2 gives "Cutscene/Area2".
    const std::string cutscene = kCutsceneFolder + std::string("Area") + std::to_string(areaIndex);
    MarchingCube::Instance->CreateChildCurrArea([screen, cutscene] {
        // If the screen is already gone only its closing is skipped; the entry into the area goes
        // on.
        if (MapTagUI* live = screen.Get()) live->HideItem();
        GameFrameWork* fw = GameFrameWork::instance;
        fw->cutsceneManager->LoadCutscene(cutscene, [] {
            // Before ShowUI, because GameUI::Start joins the score action only if the player
            // controller is already there.
            MarchingCube::Instance->StartPlayer();
            UIManager& ui = *GameFrameWork::instance->uiManager;
            engine::GameObject* hud = ui.ShowUI("GameUI", CanvasEnum::canvasThree);
            // Without a HUD object this becomes null, so no pointer to an earlier HUD is left.
            ui.gameUI = hud ? hud->GetComponent<GameUI>() : nullptr;
        });
        fw->gameFlow->LoadCurrAreaGOs();
    });
}

float MapTagUI_Item::PlayHideAnim() {
    const engine::AnimationClip* clip = animation->GetClip("Item_out");
    // A hidden tag has nothing to play, but the clip is there in either case, as the constructor
    // refuses a template without it.
    if (GO->activeSelf()) animation->Play("Item_out");
    return clip->length();
}

}  // namespace game
