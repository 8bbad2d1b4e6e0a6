// The cost of real turns: the three-turn autoplay run of `sinkhole --headless --autoplay
// --seed 1 --frames 26000`, in process, with the game's --profile phases.
//
// BM_ThreeTurns (headless, nothing drawn): "realtime_x" is game seconds per wall second;
// per phase "<phase>_p99_us" and "<phase>_max_us" (CPU frame time). The loading phase's
// slowest frame is normally the one in which the ground's surface build refines every cell
// outside the areas at once: it is reported apart as "surface_build_us", and
// "loading_max_us" is the slowest loading frame but that one. "peak_rss_mb" is the
// process's peak resident memory after the run.
//
// BM_ThreeTurnsDrawn: the same run with every frame built on the null back-end, which
// counts draw calls exactly where the GL back-end issues them: "<phase>_draws_median" and
// "<phase>_draws_max", the whole frame (shadow pass, scene, sky, canvases).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/App.h"
#include "engine/platform/FrameProfiler.h"
#include "engine/render/RenderModule.h"
#include "engine/resources/Prefab.h"
#include "game/GameProfile.h"
#include "game/Scripts/Debug/AutoPlay.h"
#include "game/Scripts/MC/MarchingCube.h"

namespace {

constexpr int64_t kFrames = 26000;

double PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

struct Run {
    double wallSeconds = 0;
    double gameSeconds = 0;
    int64_t surfaceBuildFrame = -1;
    std::unique_ptr<engine::FrameProfiler> profiler;
};

// The autoplay run in a fresh headless App on a fresh save.
Run PlayThreeTurns(bool drawFrames) {
    std::string pattern = (std::filesystem::temp_directory_path() / "turn-bench-XXXXXX").string();
    const std::string dir = mkdtemp(pattern.data());
    Run run;
    {
        engine::AppConfig config;
        config.headless = true;
        config.seed = 1;
        config.dataDir = dir;
        engine::App app(config);
        if (drawFrames) engine::RenderModule::Current()->SetDrawHeadless(true);
        engine::PrefabLoader::LoadScene("Scenes/Main");
        game::AutoPlay::Install();
        run.profiler = game::MakeGameProfiler();
        app.SetProfiler(run.profiler.get());
        const auto start = std::chrono::steady_clock::now();
        for (int64_t frame = 0; frame < kFrames; ++frame) {
            app.Step();
            const game::MarchingCube* ground = game::MarchingCube::Instance;
            if (run.surfaceBuildFrame < 0 && ground && !ground->otherLevel.empty())
                run.surfaceBuildFrame = frame;
        }
        run.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.gameSeconds = static_cast<double>(kFrames) * config.frameTime;
        app.SetProfiler(nullptr);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return run;
}

void BM_ThreeTurns(benchmark::State& state) {
    Run run;
    for (auto _ : state) {
        run = PlayThreeTurns(false);
        state.SetIterationTime(run.wallSeconds);
    }
    state.counters["realtime_x"] = run.gameSeconds / run.wallSeconds;
    const engine::FrameProfiler& p = *run.profiler;
    for (size_t i = 0; i < p.phaseNames().size(); ++i) {
        engine::FrameProfiler::Figures f = p.PhaseFigures(i);
        if (f.frames == 0) continue;
        const std::string& name = p.phaseNames()[i];
        int64_t max = f.maxUs;
        if (f.maxFrame == run.surfaceBuildFrame) {
            state.counters["surface_build_us"] = static_cast<double>(f.maxUs);
            max = f.secondMaxUs;
        }
        state.counters[name + "_frames"] = static_cast<double>(f.frames);
        state.counters[name + "_median_us"] = static_cast<double>(f.medianUs);
        state.counters[name + "_p99_us"] = static_cast<double>(f.p99Us);
        state.counters[name + "_max_us"] = static_cast<double>(max);
        state.counters[name + "_fixed_share"] = f.fixedShare;
    }
    state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_ThreeTurns)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

void BM_ThreeTurnsDrawn(benchmark::State& state) {
    Run run;
    for (auto _ : state) {
        run = PlayThreeTurns(true);
        state.SetIterationTime(run.wallSeconds);
    }
    const engine::FrameProfiler& p = *run.profiler;
    for (size_t i = 0; i < p.phaseNames().size(); ++i) {
        engine::FrameProfiler::Figures f = p.PhaseFigures(i);
        if (f.drawCallsMax < 0) continue;
        const std::string& name = p.phaseNames()[i];
        state.counters[name + "_draws_median"] = f.drawCallsMedian;
        state.counters[name + "_draws_max"] = f.drawCallsMax;
    }
}
BENCHMARK(BM_ThreeTurnsDrawn)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
