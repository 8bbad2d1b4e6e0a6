// Scene-model costs: creating objects, their memory, an idle frame over them, and routines.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/App.h"

using namespace engine;

namespace {

struct Tag : ComponentOf<Tag> {
    static constexpr const char* kTypeName = "BenchTag";
    int value = 0;
};
struct Data : ComponentOf<Data> {
    static constexpr const char* kTypeName = "BenchData";
    float a = 0, b = 0, c = 0;
};
// A behaviour with no per-frame events (as a pooled ground cell's).
struct Idle : BehaviourOf<Idle> {
    static constexpr const char* kTypeName = "BenchIdle";
};
// The few behaviours that do work every frame.
struct Ticker : BehaviourOf<Ticker> {
    static constexpr const char* kTypeName = "BenchTicker";
    int ticks = 0;
    void Update() override { ++ticks; }
};

void MakeObjects(int n) {
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("Block");
        go->AddComponent<Tag>();
        go->AddComponent<Data>();
        go->AddComponent<Idle>();
    }
}

constexpr int kObjects = 100000;

void BM_Create100kObjects3Components(benchmark::State& state) {
    size_t bytesPerObject = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<App>(AppConfig{});
        size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        MakeObjects(kObjects);
        state.PauseTiming();
        bytesPerObject = (mallinfo2().uordblks - before) / kObjects;
        app.reset();
        state.ResumeTiming();
    }
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(kObjects) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytes_per_object"] = static_cast<double>(bytesPerObject);
}
BENCHMARK(BM_Create100kObjects3Components)->Unit(benchmark::kMillisecond)->Iterations(5);

// An idle frame: its cost must not grow with objects that have no frame events.
void BM_IdleFrame(benchmark::State& state) {
    App app{AppConfig{}};
    MakeObjects(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) GameObject::Create("ticker")->AddComponent<Ticker>();
    app.Step();
    for (auto _ : state) app.Step();
}
BENCHMARK(BM_IdleFrame)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A behaviour whose routines wait a frame, for ever.
struct Waiter : BehaviourOf<Waiter> {
    static constexpr const char* kTypeName = "BenchWaiter";
    int64_t resumes = 0;
    Routine EveryFrame() {
        for (;;) {
            ++resumes;
            co_await NextFrame{};
        }
    }
};

// One scheduler tick with every routine ready: its cost per routine must not grow with the
// number of routines.
void BM_RoutineTickAllReady(benchmark::State& state) {
    App app{AppConfig{}};
    auto* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
    for (int64_t i = 0; i < state.range(0); ++i) waiter->StartRoutine(waiter->EveryFrame());
    RoutineScheduler& routines = app.scene().routines();
    int64_t frame = 1;
    for (auto _ : state) routines.Tick(frame++, 0);
    state.counters["ns_per_routine"] = benchmark::Counter(
        static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineTickAllReady)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Starting and stopping one routine among many others.
void BM_RoutineStartStop(benchmark::State& state) {
    App app{AppConfig{}};
    auto* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
    for (int64_t i = 0; i < state.range(0); ++i) waiter->StartRoutine(waiter->EveryFrame());
    for (auto _ : state) waiter->StopRoutine(waiter->StartRoutine(waiter->EveryFrame()));
}
BENCHMARK(BM_RoutineStartStop)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
