#pragma once
// Frame time and the fixed step. Set by engine::App; read anywhere (main thread).
#include <cstdint>

#include "engine/core/AppEvent.h"
#include "engine/core/Hook.h"

namespace engine {

class Time {
public:
    // Seconds of the current frame; inside FixedUpdate, the fixed step length. 0 while the
    // app is paused.
    static float DeltaTime();
    // Seconds of the current frame as the clock (or the headless frame time) gave them,
    // also while paused.
    static double UnscaledDeltaTime() { return unscaledDeltaTime_; }
    static float FixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }
    // Seconds since start, at the beginning of the current frame.
    static float TimeSinceStart() { return static_cast<float>(time_); }
    static double TimeSinceStartPrecise() { return time_; }
    // Frames begun since start (the first frame is 1).
    static int64_t FrameCount() { return frameCount_; }
    static bool InFixedStep() { return inFixedStep_; }

    // Engine side.
    // `deltaSeconds` advances the game clock (0 while paused); `unscaledSeconds` is the
    // frame's real length.
    static void BeginFrame(double deltaSeconds, double unscaledSeconds);
    static void BeginFrame(double deltaSeconds) { BeginFrame(deltaSeconds, deltaSeconds); }
    static void SetInFixedStep(bool inFixedStep) { inFixedStep_ = inFixedStep; }
    static void Reset();

private:
    static inline float deltaTime_ = 0;
    static inline double unscaledDeltaTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline double time_ = 0;
    static inline int64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

// Application-wide settings and requests.
class Application {
public:
    static int TargetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Asks the frame loop to stop after the current frame.
    static void Quit() { quitRequested_ = true; }
    static bool QuitRequested() { return quitRequested_; }
    static void ResetQuit() { quitRequested_ = false; }
    // While paused the frame loop still reads input, routes taps to the UI, raises app
    // events and renders, but runs no fixed step (so no physics), no Start, Update, timed
    // routine or LateUpdate, and the game clock stands still (DeltaTime 0; Seconds waits do
    // not run down). A change takes effect from the next step of the frame.
    static void SetPaused(bool paused) { paused_ = paused; }
    static bool Paused() { return paused_; }
    // The app events of each frame (focus, background / foreground, back), raised at step
    // 1, also while paused. Main thread only.
    static inline Hook<AppEvent> AppEventAction;
    // The persistent data folder (ends with '/'), set by the App at start.
    static const char* PersistentDataPath();

private:
    static inline int targetFrameRate_ = -1;
    static inline bool quitRequested_ = false;
    static inline bool paused_ = false;
};

}  // namespace engine
