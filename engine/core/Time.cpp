/*
 * Keeps the static frame clock, which BeginFrame moves on and DeltaTime reads, giving the fixed
 * step length while the fixed-step flag is set.
 */
#include "engine/core/Time.h"

#include "engine/platform/FileSystem.h"

namespace engine {

float Time::DeltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }

// A zero deltaSeconds holds the game clock but still counts a frame.
void Time::BeginFrame(double deltaSeconds, double unscaledSeconds) {
    deltaTime_ = static_cast<float>(deltaSeconds);
    unscaledDeltaTime_ = unscaledSeconds;
    time_ += deltaSeconds;
    ++frameCount_;
}

void Time::Reset() {
    deltaTime_ = 0;
    unscaledDeltaTime_ = 0;
    fixedDeltaTime_ = 0.02f;
    time_ = 0;
    frameCount_ = 0;
    inFixedStep_ = false;
}

const char* Application::PersistentDataPath() { return FileSystem::PersistentDataPath().c_str(); }

}  // namespace engine
