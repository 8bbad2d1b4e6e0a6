/*
 * Maps game flow hooks, button clicks and settings changes to clips that are loaded once in the
 * constructor and played by id. Swallows and single effects play and are forgotten, while two
 * things carry state: pourUntil_, the deadline that LakePouring extends and OnFixedStep checks,
 * and stateMusic_, the track that OnState picks and OnSettings starts or silences. Every use of
 * the audio module is guarded, so without one the game runs silently.
 */
#include "game/Scripts/Feel/SoundManager.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Archive/SettingsManager.h"
#include "game/Scripts/GameFlow/GameFlow.h"

namespace game {
namespace {

constexpr int kPourSlot = 0;
// Gain of each size class: the larger, the heavier.
constexpr float kSwallowGain[SoundManager::kSizeClasses] = {0.55f, 0.65f, 0.8f, 0.9f, 1.0f};
// Lowest score of classes 1..4 (the tables' IncreaseRadius grows with an object's size).
constexpr int32_t kClassFloor[SoundManager::kSizeClasses - 1] = {5, 15, 40, 100};

engine::AudioModule* Audio() {
    return engine::AudioModule::Current();
}

engine::SoundId Load(const std::string& name) {
    return Audio() ? Audio()->Load("Audio/" + name) : -1;
}

}  // namespace

SoundManager::SoundManager(GameFlow& flow, SettingsManager& settings)
    : flow_(flow), settings_(settings) {
    for (int i = 0; i < kSizeClasses; ++i)
        swallow_[static_cast<size_t>(i)] = Load("swallow_" + std::to_string(i));
    // Same order as the Sfx values, because Play uses the value as the index.
    sfx_ = {Load("tap"), Load("coin"), Load("timeup"), Load("unlock")};
    pour_ = Load("pour");
    homeMusic_ = Load("music_home");
    playMusic_ = Load("music_play");
    flow_.SwallowAction.Add(this, &SoundManager::OnSwallow);
    flow_.StateChangedAction.Add(this, &SoundManager::OnState);
    flow_.GameTimeEnd_ThreeSecondAction.Add(this, &SoundManager::OnTimeEnd);
    flow_.FixedUpdateAction.Add(this, &SoundManager::OnFixedStep);
    engine::Button::AnyClickAction.Add(this, &SoundManager::OnClick);
    settings_.ChangedAction.Add(this, &SoundManager::OnSettings);
    // Applies the stored mute switch now; stateMusic_ is still -1, so no music is chosen until the
    // first state change.
    OnSettings(settings_.settingsData);
}

SoundManager::~SoundManager() {
    flow_.SwallowAction.Remove(this, &SoundManager::OnSwallow);
    flow_.StateChangedAction.Remove(this, &SoundManager::OnState);
    flow_.GameTimeEnd_ThreeSecondAction.Remove(this, &SoundManager::OnTimeEnd);
    flow_.FixedUpdateAction.Remove(this, &SoundManager::OnFixedStep);
    engine::Button::AnyClickAction.Remove(this, &SoundManager::OnClick);
    settings_.ChangedAction.Remove(this, &SoundManager::OnSettings);
    if (Audio()) {
        Audio()->SetLoop(kPourSlot, -1);
        Audio()->PlayMusic(-1, 0.2f);
    }
}

// Counts the floors that the score reaches: 20 passes 5 and 15 but not 40, giving class 2 and a
// gain of 0.8. A score below 5, even a negative one, gives class 0.
int SoundManager::SizeClass(int32_t score) {
    int c = 0;
    while (c < kSizeClasses - 1 && score >= kClassFloor[c]) ++c;
    return c;
}

void SoundManager::Swallow(int32_t score) {
    const auto c = static_cast<size_t>(SizeClass(score));
    if (Audio()) Audio()->Play(swallow_[c], kSwallowGain[c]);
}

void SoundManager::Play(Sfx sfx) {
    if (Audio()) Audio()->Play(sfx_[static_cast<size_t>(sfx)], sfx == Sfx::Tap ? 0.6f : 1.0f);
}

void SoundManager::LakePouring() {
    if (!Audio()) return;
    // Only the first call starts the loop; later ones just move the deadline. Calls at 2.00 and
    // 2.02 s set it to 2.10 and then 2.12, and the first fixed step past 2.12 stops the sound.
    if (pourUntil_ <= 0) Audio()->SetLoop(kPourSlot, pour_, 0.7f);
    pourUntil_ = engine::Time::TimeSinceStart() + kPourHoldSeconds;
}

void SoundManager::OnFixedStep() {
    if (pourUntil_ > 0 && engine::Time::TimeSinceStart() > pourUntil_) {
        pourUntil_ = 0;
        if (Audio()) Audio()->SetLoop(kPourSlot, -1);
    }
}

void SoundManager::OnSwallow(engine::GameObject*, int32_t score) {
    Swallow(score);
}

void SoundManager::OnState(GameFlowStateEnum state) {
    // Remembered even with the music switched off, so that OnSettings can start the right track
    // when it is switched on.
    stateMusic_ = state == GameFlowStateEnum::StartState ? homeMusic_ : playMusic_;
    if (Audio()) Audio()->PlayMusic(settings_.settingsData.music ? stateMusic_ : -1);
}

// The hook fires again on each frame of the end routine, but the signal must sound once. With a
// fixed step of 0.02 s the limit is 0.03: the first call brings 0.02 and plays, the second brings
// 0.04 and does not.
void SoundManager::OnTimeEnd(float elapsed) {
    // The routine's first step carries one fixed step.
    if (elapsed <= engine::Time::FixedDeltaTime() * 1.5f) Play(Sfx::TimeUp);
}

void SoundManager::OnClick(engine::Button*) {
    Play(Sfx::Tap);
}

void SoundManager::OnSettings(const SettingsData& settings) {
    if (!Audio()) return;
    Audio()->SetMuted(!settings.sound);
    Audio()->PlayMusic(settings.music ? stateMusic_ : -1, 0.5f);
}

}  // namespace game
