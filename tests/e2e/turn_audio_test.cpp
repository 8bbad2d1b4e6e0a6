// A turn heard through SDL's disk audio driver: the bot plays, the game writes its mix to a
// file, and the test reads it back sample by sample.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioModule.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Debug/AutoPlay.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "tests/AudioFile.h"
#include "tests/e2e/RunSinkhole.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

constexpr int kPerFrame = engine::AudioModule::kFrequency / 60;  // 735
constexpr size_t kBuffer = 512;
constexpr size_t kSlack = 3 * kBuffer;  // a buffer early, a buffer or two of device start-up
constexpr size_t kLongestSwallow = engine::AudioModule::kFrequency * 11 / 10;  // 1.1 s
constexpr size_t kTap = engine::AudioModule::kFrequency / 20;                  // 0.05 s

std::string AudioFile(const char* name) {
    return (std::filesystem::temp_directory_path() /
            (std::string("sinkhole-") + name + "-" + std::to_string(::getpid()) + ".raw"))
        .string();
}

// The bot's first thirty swallows with the music switched off: every swallow sounds from
// the buffer of its frame, the taps of the bot's buttons sound, and everything else is
// exact silence. Nothing clips.
TEST(TurnAudioTest, EachSwallowSoundsAtItsFrameAndTheRestIsSilence) {
    const std::string file = AudioFile("turn");
    test::TempDir data;
    test::WriteAll(data.File("MySettings.txt"), R"({"sound":true,"music":false,"vibration":true})");
    std::vector<int64_t> swallows, taps;  // frames
    size_t leadIn = 0;
    {
        ::test::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ::test::ScopedEnv out("SDL_DISKAUDIOFILE", file);
        engine::AppConfig config;
        config.dataDir = data.path().string();
        engine::App app(config);
        engine::PrefabLoader::LoadScene("Scenes/Main");
        ASSERT_TRUE(engine::AudioModule::Current()->IsOpen());
        AutoPlay::Install();
        GameFlow& flow = *GameFrameWork::instance->gameFlow;
        flow.SwallowAction.Add(
            [&](engine::GameObject*, int32_t) { swallows.push_back(engine::Time::FrameCount()); });
        const engine::HookId tapHook = engine::Button::AnyClickAction.Add(
            [&](engine::Button*) { taps.push_back(engine::Time::FrameCount()); });
        for (int frame = 0; frame < 6000 && swallows.size() < 30; ++frame) app.Step();
        for (int frame = 0; frame < 6; ++frame) app.Step();  // the last swallow's buffer
        engine::Button::AnyClickAction.Remove(tapHook);
        leadIn = static_cast<size_t>(engine::AudioModule::Current()->leadInFrames());
    }
    const std::vector<int> f = ::test::ReadAudioFrames(file);
    std::filesystem::remove(file);
    ASSERT_GE(swallows.size(), 30u);
    ASSERT_FALSE(taps.empty());  // the start button at least

    auto at = [&](int64_t frame) { return leadIn + static_cast<size_t>(frame) * kPerFrame; };
    std::vector<std::pair<size_t, size_t>> sounding;  // where sound may be
    for (int64_t s : swallows) {
        SCOPED_TRACE(s);
        if (at(s) + kSlack <= f.size())
            EXPECT_GT(::test::PeakIn(f, at(s) - kBuffer, at(s) + kSlack), 300);
        sounding.emplace_back(at(s) - kBuffer, at(s) + kLongestSwallow + kSlack);
    }
    for (int64_t t : taps) sounding.emplace_back(at(t) - kBuffer, at(t) + kTap + kSlack);
    std::sort(sounding.begin(), sounding.end());
    size_t quietFrom = 0, quietFrames = 0;
    for (const auto& [begin, end] : sounding) {
        if (begin > quietFrom) {
            EXPECT_EQ(::test::PeakIn(f, quietFrom, begin), 0)
                << "between " << quietFrom << " and " << begin;
            quietFrames += begin - quietFrom;
        }
        quietFrom = std::max(quietFrom, end);
    }
    EXPECT_GT(quietFrames, f.size() / 4);  // the check covered a good part of the run
    EXPECT_LT(::test::PeakIn(f, 0, f.size()), 32767);
}

// The binary, headless, a whole turn with the music: the file lasts as long as the run and
// never clips.
TEST(TurnAudioTest, AHeadlessAutoplayTurnWritesItsMix) {
    const std::string file = AudioFile("run");
    test::TempDir data;
    const int frames = 7000;  // the map, a 90-second turn and its end screen
    RunResult r = RunSinkhole("--headless --autoplay --seed 1 --frames " + std::to_string(frames) +
                                  " --data-dir '" + data.path().string() + "' --summary",
                              "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + file + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<int> f = ::test::ReadAudioFrames(file);
    std::filesystem::remove(file);
    const size_t length = static_cast<size_t>(frames) * kPerFrame;
    EXPECT_GE(f.size() + kBuffer, length);
    // Beyond the game's time: the device's lead-in and what it mixes while it shuts down.
    EXPECT_LT(f.size(), length + engine::AudioModule::kFrequency);
    EXPECT_LT(::test::PeakIn(f, 0, f.size()), 32767);
    const auto heard = std::count_if(f.begin(), f.end(), [](int v) { return v > 0; });
    EXPECT_GT(heard, static_cast<std::ptrdiff_t>(f.size() / 2));  // music all through
}

}  // namespace
}  // namespace game
