// The audio module: silently closed without a driver, and in headless runs with SDL's disk
// driver a mix in lockstep with the frames that a test can read back sample by sample.
#include "engine/audio/AudioModule.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/App.h"
#include "tests/AudioFile.h"

using namespace engine;

namespace {

constexpr int kSamplesPerFrame = AudioModule::kFrequency / 60;  // 735 at 60 frames a second
constexpr int kBuffer = 512;                                    // the device's buffer, in frames
// Beyond leadInFrames(), the device may write a buffer or two of silence before its first mix.
constexpr int kLeadIn = 3 * kBuffer;

}  // namespace

TEST(AudioModuleTest, WithoutADriverItIsSilentlyClosedAndEveryCallStillWorks) {
    for (const char* driver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        test::ScopedEnv env("SDL_AUDIODRIVER", driver);
        testing::internal::CaptureStderr();
        {
            App app{AppConfig{}};
            AudioModule* audio = AudioModule::Current();
            ASSERT_NE(audio, nullptr);
            EXPECT_FALSE(audio->IsOpen());
            const SoundId tap = audio->Load("Audio/tap");
            EXPECT_GE(tap, 0);  // the ids a device would give
            EXPECT_EQ(audio->Load("Audio/no-such-sound"), -1);
            audio->Play(tap);
            audio->SetLoop(0, 3);
            audio->PlayMusic(-1);
            audio->SetPaused(true);
            app.Step();
            EXPECT_EQ(audio->stats().effectsRequested, 1);
            EXPECT_EQ(audio->stats().effectsStarted, 0);
            EXPECT_EQ(audio->stats().loopsRunning, 1);
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

// A headless run on the disk driver: a single swallow, then a burst of thirty of the
// loudest in one second over the play music. The file holds silence where nothing plays,
// the sound from the first buffer at or after the frame that asked for it, and no sample
// at full scale.
TEST(AudioModuleTest, DiskDriverMixesInLockstepAndNothingClips) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("sinkhole-audio-" + std::to_string(::getpid()) + ".raw"))
                                 .string();
    constexpr int kSingleAt = 31, kMusicAt = 90, kBurstFrom = 100, kFrames = 260;
    AudioStats stats;
    size_t leadIn = 0;
    {
        test::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        test::ScopedEnv out("SDL_DISKAUDIOFILE", file);
        App app{AppConfig{}};
        AudioModule* audio = AudioModule::Current();
        ASSERT_TRUE(audio->IsOpen());
        EXPECT_STREQ(audio->DriverName(), "disk");
        const SoundId big = audio->Load("Audio/swallow_4");
        const SoundId mid = audio->Load("Audio/swallow_3");
        const SoundId music = audio->Load("Audio/music_play");
        ASSERT_GE(big, 0);
        ASSERT_GE(mid, 0);
        EXPECT_EQ(audio->Load("Audio/swallow_4"), big);  // loaded once
        for (int frame = 1; frame <= kFrames; ++frame) {
            if (frame == kSingleAt) audio->Play(mid);
            if (frame == kMusicAt) audio->PlayMusic(music, 0.1f);
            if (frame >= kBurstFrom && frame < kBurstFrom + 60 && (frame - kBurstFrom) % 2 == 0)
                audio->Play(frame % 4 ? big : mid, 1.0f);
            app.Step();
        }
        stats = audio->stats();
        leadIn = static_cast<size_t>(audio->leadInFrames());
    }
    const std::vector<int> f = test::ReadAudioFrames(file);
    std::filesystem::remove(file);

    const size_t end = leadIn + static_cast<size_t>(kFrames) * kSamplesPerFrame;
    EXPECT_GE(f.size() + kBuffer, end);
    EXPECT_LE(f.size(), end + 3 * kBuffer);
    const size_t single = leadIn + static_cast<size_t>(kSingleAt) * kSamplesPerFrame;
    EXPECT_EQ(test::PeakIn(f, 0, single - kBuffer), 0);                    // silence before
    EXPECT_GT(test::PeakIn(f, single - kBuffer, single + kLeadIn), 1000);  // the swallow
    const size_t singleEnd = single + static_cast<size_t>(0.6 * AudioModule::kFrequency) + kLeadIn;
    const size_t music = leadIn + static_cast<size_t>(kMusicAt) * kSamplesPerFrame;
    EXPECT_EQ(test::PeakIn(f, singleEnd, music - kBuffer), 0);  // silence after it
    const size_t burst = leadIn + static_cast<size_t>(kBurstFrom) * kSamplesPerFrame;
    EXPECT_GT(test::PeakIn(f, burst, burst + AudioModule::kFrequency), 10000);  // the burst sounds
    EXPECT_LT(test::PeakIn(f, 0, f.size()), 32767);                             // and never clips
    EXPECT_EQ(stats.effectsRequested, 31);
    EXPECT_EQ(stats.effectsStarted, 31);
    EXPECT_GT(stats.voicesStolen, 0);  // thirty overlapping clips over ten voices
}

// The mixer's post-mix hook is the lockstep module's own: once that App is gone, a later one
// in the same process that is not in lockstep (a window after a headless run) mixes without
// it. Under AddressSanitizer a hook left behind is a use after free on the mixer's thread.
TEST(AudioModuleTest, ALaterAppMixesWithoutTheHookOfTheOneBefore) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("sinkhole-audio-later-" + std::to_string(::getpid()) + ".raw"))
                                 .string();
    test::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    test::ScopedEnv out("SDL_DISKAUDIOFILE", file);
    {
        App app{AppConfig{}};
        ASSERT_TRUE(AudioModule::Current()->IsOpen());
        for (int frame = 0; frame < 10; ++frame) app.Step();
    }
    {
        AppConfig windowed;
        windowed.headless = false;
        App app{windowed};
        ASSERT_TRUE(AudioModule::Current()->IsOpen());
        // The disk driver writes as fast as it mixes; wait for a few buffers of the new mix.
        std::error_code ec;
        for (int wait = 0; wait < 200 && std::filesystem::file_size(file, ec) < 4 * 4 * kBuffer;
             ++wait) {
            app.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_GE(std::filesystem::file_size(file, ec), 4u * 4u * kBuffer);
    }
    std::filesystem::remove(file);
}
