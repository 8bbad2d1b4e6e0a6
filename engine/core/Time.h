#pragma once
// Frame time and the fixed step. Set by engine::App; read anywhere (main thread).
#include <cstdint>

namespace engine {

class Time {
public:
    // Seconds of the current frame; inside FixedUpdate, the fixed step length.
    static float DeltaTime();
    static float FixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }
    // Seconds since start, at the beginning of the current frame.
    static float TimeSinceStart() { return static_cast<float>(time_); }
    static double TimeSinceStartPrecise() { return time_; }
    // Frames begun since start (the first frame is 1).
    static int64_t FrameCount() { return frameCount_; }
    static bool InFixedStep() { return inFixedStep_; }

    // Engine side.
    static void BeginFrame(double deltaSeconds);
    static void SetInFixedStep(bool inFixedStep) { inFixedStep_ = inFixedStep; }
    static void Reset();

private:
    static inline float deltaTime_ = 0;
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
    // The persistent data folder (ends with '/'), set by the App at start.
    static const char* PersistentDataPath();

private:
    static inline int targetFrameRate_ = -1;
    static inline bool quitRequested_ = false;
};

}  // namespace engine
