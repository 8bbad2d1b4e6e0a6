// The animal state machine: switching with exit and entry, the Timer routine, and a
// switch to a state the animal lacks.
#include "game/Scripts/Animals/Animal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

class TestAnimal : public engine::ComponentOf<TestAnimal, Animal> {
public:
    static constexpr const char* kTypeName = "TestAnimal";
};

// Records its entries and exits; its entry starts Timer with the time it is given.
class RecordingState : public AnimalStateBase {
public:
    RecordingState(Animal* animal, std::vector<std::string>* log, std::string name, float time,
                   AnimalStateEnum next)
        : AnimalStateBase(animal), log_(log), name_(std::move(name)), time_(time), next_(next) {}
    void EnterState(float min, float max) override {
        AnimalStateBase::EnterState(min, max);
        log_->push_back("enter " + name_ + " " + std::to_string(int(min)) + "-" +
                        std::to_string(int(max)));
        if (next_ == AnimalStateEnum::None) return;
        toNextStateTime = time_;
        nextState = next_;
        animal->StartRoutine(Timer());
    }
    void ExitState() override {
        AnimalStateBase::ExitState();
        log_->push_back("exit " + name_);
    }

private:
    std::vector<std::string>* log_;
    std::string name_;
    float time_;
    AnimalStateEnum next_;
};

class AnimalTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AppConfig config;
        config.headless = true;
        config.dataDir = dir.path().string();
        app = std::make_unique<engine::App>(config);
        animal = engine::GameObject::Create("animal")->AddComponent<TestAnimal>();
        app->Step();  // frame time as in every later frame
    }
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) app->Step();
    }
    void Add(AnimalStateEnum id, const char* name, float time = 0,
             AnimalStateEnum next = AnimalStateEnum::None) {
        animal->AddState<RecordingState>(id, &log, name, time, next);
    }
    // Frames until the animal is in `state` (at most `limit`); -1 if it never gets there.
    int FramesUntil(AnimalStateEnum state, int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            app->Step();
            if (animal->currState == state) return i;
        }
        return -1;
    }

    test::TempDir dir;
    std::unique_ptr<engine::App> app;
    TestAnimal* animal = nullptr;
    std::vector<std::string> log;
};

TEST_F(AnimalTest, SwitchingExitsTheCurrentStateAndEntersTheNextWithThreeAndTen) {
    Add(AnimalStateEnum::Idle, "idle");
    Add(AnimalStateEnum::Move, "move");
    EXPECT_EQ(animal->currState, AnimalStateEnum::None);
    animal->ChangeState(AnimalStateEnum::Idle);  // from None: nothing to exit
    animal->ChangeState(AnimalStateEnum::Move);
    animal->ChangeState(AnimalStateEnum::Move);  // the same state again: out and in
    EXPECT_EQ(log, (std::vector<std::string>{"enter idle 3-10", "exit idle", "enter move 3-10",
                                             "exit move", "enter move 3-10"}));
    EXPECT_EQ(animal->currState, AnimalStateEnum::Move);
}

TEST_F(AnimalTest, TimerSwitchesOnTheFirstFrameItsTimeHasGoneBelowZero) {
    const float dt = engine::Time::DeltaTime();
    ASSERT_FLOAT_EQ(dt, 1.0f / 60);
    struct Case {
        float seconds;
        int frames;  // until the switch, at the headless frame time
    };
    // The first subtraction comes before any test: 0 still waits one frame.
    const Case cases[] = {{0, 1}, {dt * 0.5f, 1}, {0.417f, 26}, {0.471f, 29}, {0.99f, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        log.clear();
        Add(AnimalStateEnum::Clicked, "clicked", c.seconds, AnimalStateEnum::Idle);
        Add(AnimalStateEnum::Idle, "idle");
        animal->ChangeState(AnimalStateEnum::Clicked);
        EXPECT_EQ(FramesUntil(AnimalStateEnum::Idle), c.frames);
        EXPECT_EQ(log.back(), "enter idle 3-10");
    }
}

TEST_F(AnimalTest, LeavingAStateStopsItsTimerAndReenteringRestartsIt) {
    Add(AnimalStateEnum::Clicked, "clicked", 0.51f, AnimalStateEnum::Move);
    Add(AnimalStateEnum::Move, "move");
    animal->ChangeState(AnimalStateEnum::Clicked);
    StepFrames(20);
    animal->ChangeState(AnimalStateEnum::Clicked);  // restarts the 0.51 s
    EXPECT_EQ(FramesUntil(AnimalStateEnum::Move), 31);
    // A state left before its time is up never switches.
    animal->ChangeState(AnimalStateEnum::Clicked);
    StepFrames(10);
    Add(AnimalStateEnum::Idle, "idle");
    animal->ChangeState(AnimalStateEnum::Idle);
    EXPECT_EQ(FramesUntil(AnimalStateEnum::Move, 120), -1);
}

TEST_F(AnimalTest, AStateTheAnimalLacksIsLoggedAndTheAnimalStaysWhereItIs) {
    Add(AnimalStateEnum::Idle, "idle");
    animal->ChangeState(AnimalStateEnum::Idle);
    test::LogCapture capture;
    engine::Debug::SetEnabled(true);
    animal->ChangeState(AnimalStateEnum::Fly);
    EXPECT_EQ(animal->currState, AnimalStateEnum::Idle);
    EXPECT_EQ(log, std::vector<std::string>{"enter idle 3-10"});  // no exit either
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_NE(capture.lines[0].find("no state Fly"), std::string::npos) << capture.lines[0];
}

}  // namespace
}  // namespace game
