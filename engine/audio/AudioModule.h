#pragma once
// AudioModule: sound effects, loops and music on SDL_mixer (an AppModule; AudioModule::
// Current() finds the App's). The game plays sounds by id; nothing of SDL shows here.
//
// When a device opens:
//   - windowed runs always try the system's audio; headless runs only when SDL_AUDIODRIVER
//     names a driver other than "dummy" (e.g. "disk", which writes SDL_DISKAUDIOFILE).
//     No driver, or one that fails to open, leaves the module silently closed: every call
//     still works and is counted in stats(), nothing is heard.
//   - headless runs with a device mix in lockstep with the frames: the audio thread mixes
//     a buffer only once the game has run past its end, and every request of a frame takes
//     effect in the buffer that holds the frame's end (at most one buffer early). So a headless run
//     writes the same samples every time, at 44100 frames a second of game time, whatever the speed
//     of the machine.
//
// Mixing: 44100 Hz, 16-bit stereo. Channels: two for music (crossfaded), `kLoopSlots` for
// named loops, `kEffectVoices` for one-shot effects. A new effect when all effect voices
// are busy takes the oldest voice. Every channel's gain is budgeted from the peak of its
// clip: all effects and loops together never exceed `effectBudget` of full scale (the
// requested gains are scaled down together when they would), and music stays under
// `musicVolume`; effectBudget + musicVolume x (music peak) < 1, so no sample ever clips.
// Music is ducked to `duckedMusicVolume` while effects play.
//
// Main thread only (the audio thread stays inside this module).
#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/App.h"

struct Mix_Chunk;

namespace engine {

using SoundId = int32_t;  // index of a loaded clip; -1: none

struct AudioStats {
    int64_t effectsRequested = 0;  // Play calls, also while closed or muted
    int64_t effectsStarted = 0;    // effects that reached a voice
    int64_t voicesStolen = 0;      // effects that cut the oldest voice short
    int loopsRunning = 0;          // loop slots holding a clip
    SoundId music = -1;            // the music asked for last
};

class AudioModule final : public AppModule {
public:
    static constexpr int kEffectVoices = 10;
    static constexpr int kLoopSlots = 2;
    static constexpr float kEffectBudget = 0.66f;       // of full scale, effects + loops
    static constexpr float kMusicVolume = 0.45f;        // gain of music clips
    static constexpr float kDuckedMusicVolume = 0.22f;  // while effects play
    static constexpr int kFrequency = 44100;

    explicit AudioModule(App& app);
    ~AudioModule() override;
    static AudioModule* Current();

    bool IsOpen() const { return open_; }
    // Headless lockstep runs: the samples the device wrote before the game's time began
    // (the game's sample t is the output's sample leadInFrames() + t, give or take the
    // device's own start-up silence of a buffer or two). 0 otherwise.
    int64_t leadInFrames() const { return leadIn_; }
    const char* DriverName() const;

    // Loads "<path>.wav" under the resource root (once; later calls give the same id).
    // -1 when the file cannot be read or decoded (with a line on standard error naming it
    // when a device is open). A closed module gives the same ids and decodes nothing.
    SoundId Load(const std::string& path);

    // A one-shot effect at `gain` (0..1, before the budget).
    void Play(SoundId id, float gain = 1);
    // Loop slot `slot` plays `id` over and over at `gain`; -1 stops it (a short fade).
    // Setting the clip a slot already plays only changes its gain.
    void SetLoop(int slot, SoundId id, float gain = 1);
    // The music loop: a new clip crossfades over `fadeSeconds`; -1 fades the music out.
    void PlayMusic(SoundId id, float fadeSeconds = 1.0f);
    // Muted: nothing is heard and effects are not started; loops and music keep their place.
    void SetMuted(bool muted);
    bool muted() const { return muted_; }
    // Paused: every channel stops where it is and resumes from there.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    const AudioStats& stats() const { return stats_; }

    void EndFrame() override;

private:
    struct Clip;
    struct Command {
        enum class Kind : uint8_t { Play, Loop, Music, Mute, Pause } kind;
        SoundId id = -1;
        float gain = 1;
        int slot = 0;
        bool flag = false;
        float seconds = 0;
        int64_t stamp = 0;  // game sample at the end of the frame that asked
    };

    void Submit(const Command& c);
    void Execute(const Command& c);
    void ExecuteDue(int64_t bufferEnd);
    // Sets every channel's volume; `starting` is an effect channel about to start.
    void Rebalance(int starting = -1);
    int FreeEffectChannel();
    static void PostMix(void* self, uint8_t* stream, int len);
    void OnMixed(int bytes);

    bool open_ = false;
    bool lockstep_ = false;
    bool muted_ = false;
    bool paused_ = false;
    std::vector<std::unique_ptr<Clip>> clips_;
    std::vector<std::string> clipPaths_;
    std::vector<SoundId> clipIds_;
    std::vector<Command> frameCommands_;  // asked this frame
    AudioStats stats_;

    // Channel state, touched where commands execute (the main thread, or in lockstep the
    // audio thread while the main thread waits or runs frames without touching it).
    std::array<SoundId, 32> channelClip_{};
    std::array<float, 32> channelGain_{};
    int musicChannel_ = 0;  // 0 or 1: the one playing the current music
    float musicGain_ = 0;   // current music channel gain (ramps toward its target)
    float musicFadeSeconds_ = 1;
    bool mixMuted_ = false;  // muted_ / paused_ as the mixer has applied them
    bool mixPaused_ = false;

    // Lockstep state, under mutex_.
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<Command> handed_;  // commands waiting for their buffer
    double gameSeconds_ = 0;
    int64_t gameSamples_ = 0;   // samples of game time run so far
    int64_t mixedSamples_ = 0;  // start of the next buffer the audio thread mixes
    bool stopping_ = false;
    bool armed_ = false;  // the mixer waits for the game
    int64_t leadIn_ = 0;  // samples mixed before it did
};

}  // namespace engine
