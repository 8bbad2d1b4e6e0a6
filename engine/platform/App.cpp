#include "engine/platform/App.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/FileSystem.h"

namespace engine {
namespace {
App* g_app = nullptr;
// Real-time runs never simulate more than this much per frame (a stall is not replayed).
constexpr double kMaxFrameSeconds = 0.25;

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

bool AppModuleRegistry::Register(Factory factory) {
    const_cast<std::vector<Factory>&>(Factories()).push_back(std::move(factory));
    return true;
}

const std::vector<AppModuleRegistry::Factory>& AppModuleRegistry::Factories() {
    static std::vector<Factory> factories;
    return factories;
}

namespace {

// The heap keeps what is freed instead of handing it back to the system at once, so that a
// frame that makes thousands of small objects after a load (the ground's pool of nodes after
// the town's models) reuses pages already touched rather than faulting fresh ones in. Blocks
// up to 4 MB come from the heap as well, which keeps that from changing with the sizes freed.
void KeepFreedHeap() {
#ifdef __GLIBC__
    static const bool done = [] {
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        mallopt(M_MMAP_THRESHOLD, 4 << 20);
        return true;
    }();
    (void)done;
#endif
}

}  // namespace

App::App(AppConfig config) : config_(std::move(config)) {
    KeepFreedHeap();
    g_app = this;
    scene_.MakeCurrent();
    Time::Reset();
    Time::SetFixedDeltaTime(config_.fixedDeltaTime);
    Input::Reset();
    Application::ResetQuit();
    Application::SetPaused(false);
    Random::InitState(config_.seed);
    Debug::SetEnabled(true);
    Debug::SetForced(config_.log);
    if (!config_.dataDir.empty()) FileSystem::SetPersistentDataPath(config_.dataDir);
    for (auto& factory : AppModuleRegistry::Factories()) AddModule(factory(*this));
}

App::~App() {
    Application::SetPaused(false);
    scene_.Clear();
    modules_.clear();
    if (g_app == this) g_app = nullptr;
}

App* App::Current() {
    return g_app;
}

void App::AddModule(std::unique_ptr<AppModule> module) {
    modules_.push_back(std::move(module));
    std::stable_sort(modules_.begin(), modules_.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

void App::Step() {
    if (config_.headless) {
        Step(config_.frameTime);
        return;
    }
    uint64_t now = SDL_GetPerformanceCounter();
    double dt = lastTicks_ ? static_cast<double>(now - lastTicks_) /
                                 static_cast<double>(SDL_GetPerformanceFrequency())
                           : config_.frameTime;
    lastTicks_ = now;
    Step(std::min(dt, kMaxFrameSeconds));
}

void App::Step(double dt) {
    const int64_t frameBegin = NowNs();
    FrameTiming timing;
    scene_.MakeCurrent();
    const double gameDt = Application::Paused() ? 0.0 : dt;
    Time::BeginFrame(gameDt, dt);

    // 1. Input, then the app events it brought (focus, background, back).
    Input::BeginFrame();
    while (!scripted_.empty()) {
        Input::Apply(scripted_.front());
        scripted_.pop_front();
    }
    if (pump_ && !pump_()) Application::Quit();
    for (AppEvent e : Input::AppEvents()) Application::AppEventAction.Invoke(e);
    for (auto& m : modules_) m->BeginFrame();

    // 2. Taps.
    for (const Pointer& p : Input::Pointers()) {
        if (!p.pressedThisFrame) continue;
        for (auto& m : modules_)
            if (m->Tap(p.startPosition)) break;
    }

    // 3-7 stand still while paused (a tap of this frame may have paused or resumed).
    if (!Application::Paused()) {
        // 3. Fixed steps.
        accumulator_ += gameDt;
        const double fixed = static_cast<double>(Time::FixedDeltaTime());
        while (accumulator_ + 1e-9 >= fixed) {
            const int64_t stepBegin = NowNs();
            Time::SetInFixedStep(true);
            scene_.RunFixedUpdate();
            for (auto& m : modules_) m->FixedStep(Time::FixedDeltaTime());
            Time::SetInFixedStep(false);
            accumulator_ -= fixed;
            timing.fixedNs += NowNs() - stepBegin;
            ++timing.fixedSteps;
        }

        // 4-7. Start, Update, routines, LateUpdate.
        scene_.RunStart();
        scene_.RunUpdate();
        scene_.RunRoutines(Time::FrameCount(), Time::TimeSinceStartPrecise());
        scene_.RunLateUpdate();
    }

    // 8. Render.
    for (auto& m : modules_) m->Render();

    // 9. End of frame.
    scene_.EndOfFrame();
    for (auto& m : modules_) m->EndFrame();
    ++framesRun_;
    timing.cpuNs = NowNs() - frameBegin;
    lastTiming_ = timing;
    if (profiler_) profiler_->Record(timing);
}

int64_t App::Run() {
    while (!Application::QuitRequested() && (config_.frames < 0 || framesRun_ < config_.frames)) {
        uint64_t begin = SDL_GetPerformanceCounter();
        Step();
        if (config_.headless) continue;
        int fps = Application::TargetFrameRate();
        if (fps <= 0) fps = 60;
        double budget = 1.0 / fps;
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - begin) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
        if (spent < budget)
            std::this_thread::sleep_for(std::chrono::duration<double>(budget - spent));
    }
    return framesRun_;
}

}  // namespace engine
