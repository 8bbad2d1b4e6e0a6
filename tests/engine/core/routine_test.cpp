// Timed routines: start, waits, stopping from outside and inside, deactivation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"

using namespace engine;

namespace {

// Each routine logs where it has got to, which makes the moments of suspension visible to the
// tests. A "never" entry marks code behind a wait that a stopped routine must not pass.
struct Host : BehaviourOf<Host> {
    static constexpr const char* kTypeName = "Host";
    std::vector<std::string> log;
    // Set by the test once StartRoutine has returned. StopsItself can rely on it because the first
    // part of the routine, which runs inside StartRoutine, ends at a wait before the handle is
    // read.
    RoutineHandle self;

    Routine Steps() {
        log.push_back("begin");
        co_await NextFrame{};
        log.push_back("frame " + std::to_string(Time::FrameCount()));
        co_await Seconds{0.1f};
        log.push_back("seconds " + std::to_string(Time::FrameCount()));
    }
    Routine StopsItself() {
        log.push_back("a");
        co_await NextFrame{};
        StopRoutine(self);
        log.push_back("b");  // runs on to the next wait, never past it
        co_await NextFrame{};
        log.push_back("never");
    }
    Routine StopsAll() {
        co_await NextFrame{};
        StopAllRoutines();
        co_await NextFrame{};
        log.push_back("never");
    }
    // With n = 0 the loop is skipped, so the routine finishes without suspending once.
    Routine Child(int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back("child " + std::to_string(i));
            co_await NextFrame{};
        }
    }
    Routine Parent() {
        log.push_back("parent");
        co_await Child(2);
        log.push_back("parent after");
        co_await Child(0);  // finishes at once; the parent does not wait a frame
        log.push_back("parent end");
    }
    // Has no end of its own and writes through the pointer on each resume, so the pointed-to int
    // must outlive the routine.
    Routine Counter(int* counter) {
        for (;;) {
            ++*counter;
            co_await NextFrame{};
        }
    }
};

struct RoutineTest : ::testing::Test {
    App app{AppConfig{}};
    // Members are initialised in declaration order, so app has to stay above host: this
    // initialiser creates a GameObject.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step();
    }
};

}  // namespace

TEST_F(RoutineTest, RunsAtOnceThenWaitsFramesAndSeconds) {
    host->StartRoutine(host->Steps());
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
    Frames(1);
    EXPECT_EQ(host->log.back(), "frame 1");
    // 0.1 s from frame 1 (t = 1/60): first frame with t >= 7/60 is frame 7.
    Frames(10);
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin", "frame 1", "seconds 7"}));
    EXPECT_EQ(app.scene().routines().Count(), 0u);
}

TEST_F(RoutineTest, StoppingEndsWithoutResuming) {
    int counter = 0;
    RoutineHandle h = host->StartRoutine(host->Counter(&counter));
    Frames(3);
    // One increment inside StartRoutine plus one for each of the three frames.
    EXPECT_EQ(counter, 4);
    host->StopRoutine(h);
    host->StopRoutine(h);  // again: harmless
    Frames(3);
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(app.scene().routines().Count(), 0u);
}

TEST_F(RoutineTest, StopFromInside) {
    host->self = host->StartRoutine(host->StopsItself());
    int counter = 0;
    host->StartRoutine(host->Counter(&counter));
    Frames(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"a", "b"}));
    // Again 1 + 3: stopping one routine by its handle leaves the others of the same behaviour
    // running.
    EXPECT_EQ(counter, 4);  // the other routine lives on

    host->StartRoutine(host->StopsAll());
    Frames(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"a", "b"}));
    int before = counter;
    Frames(2);
    EXPECT_EQ(counter, before);  // StopAllRoutines took the counter too
    EXPECT_EQ(app.scene().routines().Count(), 0u);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEnd) {
    host->StartRoutine(host->Parent());
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent", "child 0"}));
    Frames(1);
    EXPECT_EQ(host->log.back(), "child 1");
    Frames(1);
    // The second frame ends the child's loop, resumes the parent and passes through Child(0), all
    // without a further frame. Three entries therefore appear at once.
    EXPECT_EQ(host->log, (std::vector<std::string>{"parent", "child 0", "child 1", "parent after", "parent end"}));
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutines) {
    int counter = 0;
    host->StartRoutine(host->Counter(&counter));
    host->gameObject()->SetActive(false);
    Frames(2);
    // The single count comes from StartRoutine itself; no frame resumed the routine after the
    // deactivation.
    EXPECT_EQ(counter, 1);
    host->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(counter, 1);  // not restarted by reactivation
    // Starting again raises the count to 2 at once. The frame in which Destroy takes effect makes
    // it 3.
    host->StartRoutine(host->Counter(&counter));
    Destroy(host->gameObject());
    Frames(3);
    EXPECT_EQ(counter, 3);  // resumed once in the frame of Destroy, then gone
    EXPECT_EQ(app.scene().routines().Count(), 0u);
}

TEST_F(RoutineTest, NotLiveBehaviourCannotStart) {
    host->gameObject()->SetActive(false);
    int counter = 0;
    // The returned handle tests false and the body has not run even up to its first wait, unlike a
    // start on a live behaviour.
    EXPECT_FALSE(host->StartRoutine(host->Counter(&counter)));
    EXPECT_EQ(counter, 0);
}
