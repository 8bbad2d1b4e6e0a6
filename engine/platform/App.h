#pragma once
// engine::App: the frame loop.
//
// One frame:
//   1. input (SDL events, or the scripted events queued for this frame), then the app
//      events among them (Application::AppEventAction)
//   2. taps: each pointer that went down this frame goes to the tap receivers in order
//      (UI first, then the world's colliders); the first that takes it ends its journey
//   3. fixed steps while the accumulator holds one: FixedUpdate of every behaviour, then
//      each module's fixed step (physics, trigger events)
//   4. Start of behaviours that became live since the last frame
//   5. Update   6. timed routines   7. LateUpdate
//   8. render (modules, in order)   9. end of frame: destruction
// While Application::Paused(), steps 3 to 7 are skipped and the game clock stands still.
// Headless runs use a fixed frame time and the null renderer; windowed runs use the real
// clock and sleep to the target frame rate. Tests construct an App and call Step().
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/FrameProfiler.h"
#include "engine/platform/Input.h"

#define ENGINE_REGISTER_MODULE(Type)                                                             \
    namespace {                                                                                  \
    [[maybe_unused]] const bool registeredModule_##Type = ::engine::AppModuleRegistry::Register( \
        [](::engine::App& app) -> std::unique_ptr<::engine::AppModule> {                         \
            return std::make_unique<Type>(app);                                                  \
        });                                                                                      \
    }

namespace engine {

struct AppConfig {
    bool headless = true;
    int64_t frames = -1;            // stop after this many frames; -1: until quit
    uint32_t seed = 1;              // random seed
    double frameTime = 1.0 / 60.0;  // seconds per frame in headless runs
    float fixedDeltaTime = 0.02f;   // seconds per fixed step
    std::string dataDir;            // persistent folder; empty: the platform's
    std::string screenshotPath;     // PNG of the last frame; empty: none
    bool log = false;               // debug log on at start
    int windowWidth = 720, windowHeight = 1280;
};

// An engine subsystem hooked into the frame (physics, renderer, UI).
class AppModule {
public:
    virtual ~AppModule() = default;
    // Lower goes first among tap receivers and renderers.
    virtual int Order() const { return 0; }
    virtual void BeginFrame() {}
    // A pointer went down at `screenPos`; return true to take the tap.
    virtual bool Tap(Vector2 /*screenPos*/) { return false; }
    virtual void FixedStep(float /*dt*/) {}
    virtual void Render() {}
    virtual void EndFrame() {}
};

// Engine subsystems register a factory from their own .cpp, and every App creates one of
// each at construction (so tests get physics and rendering exactly as the game does):
//   ENGINE_REGISTER_MODULE(PhysicsModule)   // needs a constructor taking App&
class AppModuleRegistry {
public:
    using Factory = std::function<std::unique_ptr<AppModule>(class App&)>;
    static bool Register(Factory factory);
    static const std::vector<Factory>& Factories();
};

class App {
public:
    explicit App(AppConfig config = {});
    ~App();
    App(const App&) = delete;

    static App* Current();
    const AppConfig& config() const { return config_; }
    Scene& scene() { return scene_; }

    void AddModule(std::unique_ptr<AppModule> module);
    template <class T>
    T* GetModule() const {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }

    // Queues a scripted input event for the next frame (headless runs and tests).
    void QueueInput(const InputEvent& e) { scripted_.push_back(e); }
    // Source of real events (the window); polled at step 1. Returns false on quit.
    void SetEventPump(std::function<bool()> pump) { pump_ = std::move(pump); }

    // Runs one frame with the configured headless frame time (or the real elapsed time).
    void Step();
    void Step(double frameSeconds);
    // Runs until quit or config.frames; returns the number of frames run.
    int64_t Run();
    int64_t FramesRun() const { return framesRun_; }

    // What the last frame cost (steady clock; measured on every frame).
    const FrameTiming& lastFrameTiming() const { return lastTiming_; }
    // Files every following frame's timing with `profiler` (not owned; nullptr detaches).
    void SetProfiler(FrameProfiler* profiler) { profiler_ = profiler; }

private:
    AppConfig config_;
    Scene scene_;
    std::vector<std::unique_ptr<AppModule>> modules_;
    std::deque<InputEvent> scripted_;
    std::function<bool()> pump_;
    double accumulator_ = 0;
    int64_t framesRun_ = 0;
    uint64_t lastTicks_ = 0;
    FrameTiming lastTiming_;
    FrameProfiler* profiler_ = nullptr;
};

}  // namespace engine
