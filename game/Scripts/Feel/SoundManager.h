#pragma once
// SoundManager: what the game sounds like. It loads the clips under "Audio/" and plays them
// through the engine's audio module:
//   - a swallow for every scored object (GameFlow::SwallowAction), by the object's size
//     class: a high pop for a ball, a low rumble for a building, louder the larger;
//   - a tap for every button click; the time-up signal on the first step after the time ran
//     out; a coin tick for every coin the end screen counts; the unlock jingle after a
//     rewarded video unlocked an area (Play);
//   - the lakes' pouring while any lake drains into the hole (LakePouring);
//   - the home screen's music in the start state and the play music from the game state on.
// The sound switch mutes it all, the music switch the music only (SettingsManager). Owned by GameFrameWork, made after the
// game flow; it leaves every hook it joined when destroyed. Main thread only.
#include <array>
#include <cstdint>

#include "engine/audio/AudioModule.h"
#include "game/Scripts/GameFlow/GameFlowStateEnum.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class GameFlow;
class SettingsManager;
struct SettingsData;

class SoundManager {
public:
    enum class Sfx { Tap, Coin, TimeUp, Unlock };
    static constexpr int kSizeClasses = 5;
    static constexpr float kPourHoldSeconds = 0.1f;  // the pour stops this long after the last call

    SoundManager(GameFlow& flow, SettingsManager& settings);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;

    // Size class 0 (tiny) .. 4 (huge) of an object that scores `score`.
    static int SizeClass(int32_t score);
    void Swallow(int32_t score);
    void Play(Sfx sfx);
    // Called by a lake on every step it drains into the hole; the pour loop sounds while
    // any lake called within the last kPourHoldSeconds of game time.
    void LakePouring();
    bool pouring() const { return pourUntil_ > 0; }

private:
    void OnSwallow(engine::GameObject* go, int32_t score);
    void OnState(GameFlowStateEnum state);
    void OnTimeEnd(float elapsed);
    void OnClick(engine::Button* button);
    void OnFixedStep();
    void OnSettings(const SettingsData& settings);

    GameFlow& flow_;
    SettingsManager& settings_;
    std::array<engine::SoundId, kSizeClasses> swallow_{};
    std::array<engine::SoundId, 4> sfx_{};
    engine::SoundId pour_ = -1, homeMusic_ = -1, playMusic_ = -1;
    float pourUntil_ = 0;  // game time until which the pour sounds; 0: not pouring
    engine::SoundId stateMusic_ = -1;  // the music of the current state, whether heard or not
};

}  // namespace game
