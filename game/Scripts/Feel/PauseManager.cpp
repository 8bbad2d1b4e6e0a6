/*
 * Folds application events and direct calls into one paused flag, which is passed on to the engine
 * and the audio module. Beside it, resumeOnReturn_ marks a pause that returning focus may lift by
 * itself, and screen_ tells whether the pause screen is up. Pause may be called again while
 * paused, to add the screen to a pause that began without one.
 */
#include "game/Scripts/Feel/PauseManager.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/UI/GameUI.h"
#include "game/Scripts/UI/UIManager.h"

namespace game {

PauseManager::PauseManager(GameFrameWork& framework) : framework_(framework) {
    engine::Application::AppEventAction.Add(this, &PauseManager::OnAppEvent);
}

PauseManager::~PauseManager() {
    engine::Application::AppEventAction.Remove(this, &PauseManager::OnAppEvent);
    if (paused_) engine::Application::SetPaused(false);
}

bool PauseManager::TurnRunning() const {
    const GameFlow* flow = framework_.gameFlow.get();
    return framework_.uiManager->gameUI.Get() && flow && flow->currState &&
           flow->currState->state != GameFlowStateEnum::EndState;
}

void PauseManager::Pause(bool showScreen) {
    if (!paused_) {
        paused_ = true;
        resumeOnReturn_ = false;
        engine::Application::SetPaused(true);
        if (auto* audio = engine::AudioModule::Current()) audio->SetPaused(true);
        framework_.archiveManager->SaveIfChanged();
    }
    if (showScreen && !screenShown()) {
        // Once a screen is up, only Resume ends the pause, so returning focus cannot close the
        // screen under the player.
        resumeOnReturn_ = false;
        screen_ = framework_.uiManager->ShowUI("PauseUI", CanvasEnum::canvasFour);
    }
}

void PauseManager::Resume() {
    if (engine::GameObject* screen = screen_.Get()) engine::Destroy(screen);
    // Cleared at once, so screenShown() is false without waiting for the engine to destroy the
    // object.
    screen_ = nullptr;
    if (!paused_) return;
    paused_ = false;
    resumeOnReturn_ = false;
    engine::Application::SetPaused(false);
    if (auto* audio = engine::AudioModule::Current()) audio->SetPaused(false);
}

void PauseManager::OnAppEvent(engine::AppEvent e) {
    switch (e) {
        case engine::AppEvent::FocusLost:
        case engine::AppEvent::WillEnterBackground: {
            const bool wasPaused = paused_;
            const bool turn = TurnRunning();
            Pause(turn);
            // Set after Pause, which clears the flag. When focus loss and background arrive in a
            // row, the second finds wasPaused true and keeps what the first decided.
            if (!wasPaused && !turn) resumeOnReturn_ = true;
            return;
        }
        case engine::AppEvent::FocusGained:
        case engine::AppEvent::DidEnterForeground:
            if (paused_ && resumeOnReturn_) Resume();
            return;
        case engine::AppEvent::Back:
            if (screenShown())
                Resume();
            else if (TurnRunning())
                Pause(true);
            return;
    }
}

}  // namespace game
