/*
 * Plays the turn's score out as a falling point count and a rising coin count, then hands the game
 * on. Awake copies the score, compares it with the record and starts AnimationIE, which counts
 * that same copy down frame by frame. Btn_continue does not wait for the count to finish.
 */
#include "game/Scripts/UI/GameEndUI.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/Feel/SoundManager.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/Player/PlayerController.h"
#include "game/Scripts/UI/LoadingUI.h"
#include "game/Scripts/UI/UIManager.h"

namespace game {
namespace {
void ShowNumber(engine::Text* label, int32_t value) {
    // The longest value, -2147483648, needs 12 bytes with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    label->SetText(text);
}
}  // namespace

void GameEndUI::Deserialize(engine::PrefabReader& reader) {
    S = reader.RequireComponent<engine::Text>("S");
    Coin = reader.RequireComponent<engine::Text>("Coin");
    btn_continue = reader.RequireComponent<engine::Button>("btn_continue");
    // These two may be null, so Awake tests them before use.
    best = reader.ReadComponent<engine::Text>("best");
    newRecord = reader.ReadObject("newRecord");
}

void GameEndUI::RemapReferences(const engine::ObjectRemap& remap) {
    S = remap(S);
    Coin = remap(Coin);
    btn_continue = remap(btn_continue);
    best = remap(best);
    newRecord = remap(newRecord);
}

void GameEndUI::Awake() {
    // Runs inside ShowUI, before the end state adds the coins: the score is this turn's.
    score = MarchingCube::Instance->playerController->score;
    ShowNumber(S, score);
    // Runs only as far as its one-second pause here, so `speed`, set below, is ready before the
    // loop reads it.
    StartRoutine(AnimationIE());
    btn_continue->onClick.Add(this, &GameEndUI::Btn_continue);
    fadeTime = 4;
    speed = static_cast<float>(score) * 0.25f;  // fadeTime seconds at any score

    const int32_t previous = GameFrameWork::instance->archiveManager->archiveData.maxScore;
    // Equalling the record does not count as a new one.
    isNewRecord = score > previous;
    bestScore = isNewRecord ? score : previous;
    if (best) best->SetText(BestText(bestScore));
    if (newRecord) newRecord->SetActive(isNewRecord);
}

std::string GameEndUI::BestText(int32_t bestScore) {
    return "最高分 " + std::to_string(bestScore);
}

engine::Routine GameEndUI::AnimationIE() {
    co_await engine::Seconds{1};
    float tempScore = 0;
    float tempCoin = 0;
    do {
        // Fractions carry over: at score 250 speed is 62.5, so a 0.02 s frame adds 1.25, takes off
        // 1 point and keeps 0.25.
        tempScore += engine::Time::DeltaTime() * speed;
        if (tempScore >= 1) {
            const auto a = static_cast<int32_t>(tempScore);
            score = score - a < 0 ? 0 : score - a;
            tempScore -= static_cast<float>(a);
            ShowNumber(S, score);
            // The whole step counts toward the coins, also what the clamp cut off.
            tempCoin += static_cast<float>(a);
            // A score of 250 gives coins near 100 and 200 points and a last one on reaching 0.
            if (tempCoin >= 100 || score == 0) {  // at most one coin per frame
                gainCoin += 1;
                tempCoin -= 100;
                ShowNumber(Coin, gainCoin);
                if (SoundManager* sound = GameFrameWork::instance->soundManager.get())
                    sound->Play(SoundManager::Sfx::Coin);
            }
        }
        co_await engine::NextFrame{};
    } while (score > 0);
}

void GameEndUI::Btn_continue() {
    if (continuing_) return;
    continuing_ = true;
    // The callback runs later, so it holds a Ref to the screen and uses no member of this
    // component.
    engine::Ref<engine::GameObject> screen = gameObject();
    GameFrameWork::instance->uiManager->loadingUI->ShowMask("", [screen] {
        engine::Destroy(screen.Get());
        GameFrameWork::instance->GameEnd();
    });
}

ENGINE_REGISTER_COMPONENT(GameEndUI)

}  // namespace game
