#pragma once
// PauseManager: stops the game and takes it up again where it stopped.
//
// Paused means: the engine's frame runs no fixed step, Start, Update, timed routine or
// LateUpdate (so the turn timer, physics, the hole, the screens' counts and fades all stand
// still), the game clock stops, every sound stops where it is, and the save is written if
// the record changed since it was last written.
//
// What pauses and what resumes:
//   | event                              | during a turn (HUD up, not the end state)      |
//   elsewhere                  | | focus lost / will enter background | pause with the pause screen
//   | pause without a screen     | | focus gained / did enter foreground| stays paused: the player
//   resumes on the screen | resume                     | | back key (Escape, Android back)    |
//   pause screen: open it, or resume when it is up | nothing                    | | HUD pause
//   button                   | open the pause screen                          | - | | pause
//   screen's resume              | resume                                         | - |
// The pause screen ("PauseUI" on canvasFour) also carries the sound and vibration switches.
// Owned by GameFrameWork. Main thread only.
#include "engine/core/AppEvent.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class GameFrameWork;

class PauseManager {
public:
    explicit PauseManager(GameFrameWork& framework);
    ~PauseManager();
    PauseManager(const PauseManager&) = delete;

    bool paused() const { return paused_; }
    bool screenShown() const { return screen_.Get() != nullptr; }
    // A turn is running: its HUD exists and the end state has not been entered.
    bool TurnRunning() const;
    // Pauses (if not yet paused); with `showScreen`, also opens the pause screen.
    void Pause(bool showScreen);
    // Closes the pause screen and lets the game run on.
    void Resume();
    void OnAppEvent(engine::AppEvent e);

private:
    GameFrameWork& framework_;
    bool paused_ = false;
    bool resumeOnReturn_ = false;  // paused by focus or background outside a turn
    engine::Ref<engine::GameObject> screen_;
};

}  // namespace game
