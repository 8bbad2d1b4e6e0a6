// FrameProfiler: frames filed by phase, nearest-rank percentiles, fixed-step share and
// draw calls; and the App's own timing of a frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/App.h"
#include "engine/platform/FrameProfiler.h"

namespace engine {
namespace {

TEST(FrameProfilerTest, FilesFramesByPhaseWithNearestRankFigures) {
    int phase = 0, draws = -1;
    FrameProfiler profiler(
        {"a", "b"}, [&] { return phase; }, [&] { return draws; });
    // Phase a: 100 frames of 1..100 us, the slowest at recorded index 99; 10% in fixed steps.
    for (int i = 1; i <= 100; ++i) profiler.Record({i * 1000, i * 100, 1});
    // Not counted.
    phase = -1;
    profiler.Record({999'000'000, 0, 0});
    // Phase b: three drawn frames.
    phase = 1;
    for (int d : {40, 70, 50}) {
        draws = d;
        profiler.Record({2'000'400, 2'000'400, 2});
    }

    FrameProfiler::Figures a = profiler.PhaseFigures(0);
    EXPECT_EQ(a.frames, 100);
    EXPECT_EQ(a.medianUs, 50);
    EXPECT_EQ(a.p99Us, 99);
    EXPECT_EQ(a.maxUs, 100);
    EXPECT_EQ(a.secondMaxUs, 99);
    EXPECT_EQ(a.maxFrame, 99);
    EXPECT_NEAR(a.fixedShare, 0.1, 1e-9);
    EXPECT_EQ(a.drawCallsMax, -1);

    FrameProfiler::Figures b = profiler.PhaseFigures(1);
    EXPECT_EQ(b.frames, 3);
    EXPECT_EQ(b.medianUs, 2000);
    EXPECT_EQ(b.maxFrame, 101);
    EXPECT_EQ(b.drawCallsMedian, 50);
    EXPECT_EQ(b.drawCallsMax, 70);
    EXPECT_DOUBLE_EQ(b.fixedShare, 1.0);
    EXPECT_EQ(profiler.framesRecorded(), 104);

    nlohmann::json json = profiler.ToJson();
    EXPECT_EQ(json["a"]["cpuUs"]["p99"], 99);
    EXPECT_TRUE(json["a"]["drawCalls"].is_null());
    EXPECT_EQ(json["b"]["drawCalls"]["max"], 70);
    EXPECT_EQ(json["b"]["frames"], 3);
}

TEST(FrameProfilerTest, PhasesWithoutFramesAreLeftOut) {
    FrameProfiler profiler({"only", "never"}, [] { return 0; });
    profiler.Record({5000, 0, 0});
    nlohmann::json json = profiler.ToJson();
    EXPECT_TRUE(json.contains("only"));
    EXPECT_FALSE(json.contains("never"));
    EXPECT_EQ(profiler.PhaseFigures(1).frames, 0);
}

TEST(FrameProfilerTest, AppTimesEveryFrameAndItsFixedSteps) {
    AppConfig config;
    config.frameTime = 0.05;  // two or three 0.02 s steps a frame
    App app(config);
    int phaseCalls = 0;
    FrameProfiler profiler({"all"}, [&] {
        ++phaseCalls;
        return 0;
    });
    app.SetProfiler(&profiler);
    for (int i = 0; i < 4; ++i) app.Step();
    app.SetProfiler(nullptr);
    app.Step();
    EXPECT_EQ(phaseCalls, 4);
    EXPECT_EQ(profiler.PhaseFigures(0).frames, 4);
    const FrameTiming& last = app.lastFrameTiming();
    EXPECT_GE(last.fixedSteps, 2);
    EXPECT_GT(last.cpuNs, 0);
    EXPECT_LE(last.fixedNs, last.cpuNs);
}

}  // namespace
}  // namespace engine
