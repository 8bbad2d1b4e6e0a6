// Many short turns in one process, played by the autoplay bot: memory and the block-node
// pool come back to the same level every turn.
//
// Turns are made short through the save, not through a test hook: with turns played far
// below zero, the game's own turn length (90 s + 30 s per turn played) is negative, so the
// timer ends at its first step; every area is open, so no video is watched. What is left of
// a turn is all the per-turn work: entering the town, the pool, the map, loading the area,
// the end screen and GameEnd. Frames are three times as long as usual to keep the test
// short; the fixed steps, and so the physics, are the same.
//
// Memory is the heap in use, not the resident size: under AddressSanitizer freed blocks sit
// in a quarantine of up to 256 MB before they are reused, so the resident size grows for
// hundreds of turns whatever the game does. The allocator's count of bytes in use is exact
// in both builds and is what a growth per turn shows in.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/core/Scene.h"
#include "game/Scripts/Debug/AutoPlay.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "tests/game/GameTestSupport.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SINKHOLE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SINKHOLE_ASAN 1
#endif
#ifdef SINKHOLE_ASAN
// From the sanitizer runtime's allocator interface (its header ships with clang only).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace game {
namespace {

size_t HeapInUse() {
#ifdef SINKHOLE_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

size_t ResidentBytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<size_t>(resident) * 4096;
}

class SoakTest : public test::GameFixture {
protected:
    void SetUp() override {
        test::WriteAll(
            dataDir.File("MyArchive.txt"),
            R"({"maxScore":0,"swallowBuildingCount":0,"swallowVehicleCount":0,"swallowGeckoCount":0,)"
            R"("coins":0,"playCount":-100000,"playADArea":[true,true,true,true]})");
        frameTime = 1.0 / 20.0;  // fewer frames to the second; the fixed steps stay as they are
        GameFixture::SetUp();
    }
};

TEST_F(SoakTest, HundredShortTurnsKeepMemoryAndThePoolLevel) {
    AutoPlay::Install();
    const int kTurns = std::getenv("SOAK_TURNS") ? std::atoi(std::getenv("SOAK_TURNS")) : 100;
    std::vector<size_t> heap, resident;
    std::vector<int> pool;
    GameFlowStateEnum last = State();
    for (int frame = 0; frame < 200000 && static_cast<int>(pool.size()) < kTurns; ++frame) {
        app->Step();
        // The same point of every turn: the frame the end state is entered.
        if (State() != last && State() == GameFlowStateEnum::EndState) {
            pool.push_back(MarchingCube::Instance->blockNodePool.Count());
            heap.push_back(HeapInUse());
            resident.push_back(ResidentBytes());
            if (std::getenv("SOAK_TURNS"))
                std::printf("turn %zu heap %zu objects %zu updates %zu\n", pool.size(), heap.back(),
                            engine::Scene::Current()->ObjectCount(),
                            engine::Scene::Current()->UpdateListSize());
        }
        last = State();
    }
    ASSERT_EQ(static_cast<int>(pool.size()), kTurns);
    for (int t = 1; t < kTurns; ++t) EXPECT_EQ(pool[t], pool[0]) << "turn " << t + 1;
    const double growth =
        static_cast<double>(heap[kTurns - 1]) - static_cast<double>(heap[kTurns / 2 - 1]);
    std::printf(
        "heap in use after turn 50: %zu bytes, after turn 100: %zu (%+.0f); resident %zu -> %zu\n",
        heap[kTurns / 2 - 1], heap[kTurns - 1], growth, resident[kTurns / 2 - 1],
        resident[kTurns - 1]);
    EXPECT_LT(std::abs(growth), 1024.0 * 1024.0);
}

}  // namespace
}  // namespace game
