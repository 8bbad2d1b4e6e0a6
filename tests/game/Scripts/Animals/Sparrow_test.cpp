// Sparrows: taking off when something leaves their trigger or their perch is taken out of
// play, vanishing at the end of the flight, a tap through the real tap path, a second perch,
// a flight cut short by a tap, and the log lines.
#include "game/Scripts/Animals/Sparrow/Sparrow.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "game/Scripts/Animals/AnimalManager.h"
#include "game/Scripts/Animals/Sparrow/State/SparrowLog.h"
#include "game/Scripts/Animals/Sparrow/State/Sparrow_StateFly.h"
#include "tests/game/Scripts/Animals/AnimalTestSupport.h"

namespace game {
namespace {

using engine::Vector3;
using S = AnimalStateEnum;

// Each test starts three frames into GameState with a floor in place. Sparrows are made through
// the manager, so their setup runs as it does in play.
class SparrowTest : public test::AnimalFixture {
protected:
    void SetUp() override {
        AnimalFixture::SetUp();
        AddFloor();
        flow->ChangeState(GameFlowStateEnum::GameState);
        StepFrames(3);
    }
    AnimalManager& manager() { return *framework->animalManager; }
    // A kinematic box the sparrow at `at` sits on.
    engine::GameObject* Perch(Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("Perch");
        // The box is half a unit high, so a centre 0.25 below `at` puts its top face level with
        // the sparrow's feet: for y 20 it spans 19.5 to 20.
        go->transform()->SetPosition(at - Vector3(0, 0.25f, 0));
        go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1, 0.5f, 1));
        // Kinematic, so gravity leaves it hanging and it moves only when a test moves it.
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        return go;
    }
    // Frames until `sparrow` is destroyed (at most `limit`).
    int FramesUntilGone(engine::Ref<engine::GameObject> sparrow, int limit) {
        // Watches through a Ref, which turns false once the object is destroyed; a plain pointer
        // could not be asked. The count starts at 1 for the first frame stepped, and -1 means the
        // sparrow outlived `limit`.
        for (int i = 1; i <= limit; ++i) {
            app->Step();
            if (!sparrow) return i;
        }
        return -1;
    }
};

TEST_F(SparrowTest, APerchMovingAwaySendsItOffAlongTheCurveToAMapCornerWhereItVanishes) {
    const Vector3 at(50, 20, 50);
    engine::GameObject* perch = Perch(at);
    engine::GameObject* go =
        manager().Sparrow_TypeTwo(at, engine::Quaternion::Identity(), Vector3(400, 50, 300));
    engine::Ref<engine::GameObject> ref(go);
    auto* sparrow = go->GetComponent<Sparrow>();
    StepFrames(60);
    EXPECT_EQ(sparrow->currState, S::Idle) << "undisturbed, it sits";
    // The top of the box drops from y 20 to 15, clear of the sparrow.
    perch->transform()->SetPosition(at + Vector3(0, -5, 0));
    StepFrames(2);
    ASSERT_EQ(sparrow->currState, S::Fly);
    EXPECT_EQ(sparrow->animator->CurrentStateName(), "TakeOff");
    StepFrames(30);
    EXPECT_EQ(sparrow->animator->CurrentStateName(), "Fly") << "wings beating once off";
    EXPECT_GT(go->transform()->position().y, at.y + 1) << "it climbs first";
    // Flight time follows the straight distance at 20 units a second, although the path curves:
    // about 431 units give 21.6 s, or some 1294 frames. The 2 and 30 frames already stepped since
    // the perch moved are added back below.
    const float seconds = Vector3::Distance(at, {400, 50, 300}) / 20;
    const int gone = FramesUntilGone(ref, 3000);
    EXPECT_NEAR(gone + 32, seconds * 60, 3);
}

TEST_F(SparrowTest, APerchTakenOutOfPlayCountsAsLeaving) {
    const Vector3 at(60, 20, 50);
    engine::GameObject* perch = Perch(at);
    auto* sparrow = manager()
                        .Sparrow_TypeTwo(at, engine::Quaternion::Identity(), Vector3(400, 50, 300))
                        ->GetComponent<Sparrow>();
    StepFrames(5);
    perch->SetActive(false);  // as the pool does: no leave event
    // With no leave event to react to, the sparrow has to notice for itself that its perch is
    // inactive.
    StepFrames(2);
    EXPECT_EQ(sparrow->currState, S::Fly);
}

TEST_F(SparrowTest, TypeThreeFliesToItsSecondPerchFirstAndOffTheMapWhenDisturbedAgain) {
    const Vector3 at(70, 20, 50), second(80, 21, 50);
    Perch(at);
    Perch(second);
    engine::GameObject* go =
        manager().Sparrow_TypeThree(at, engine::Quaternion::Identity(), second, {-200, 50, -200});
    engine::Ref<engine::GameObject> ref(go);
    auto* sparrow = go->GetComponent<Sparrow>();
    StepFrames(3);
    LookDownAt(at);
    TapAt(at + Vector3(0, 0.12f, 0));
    EXPECT_EQ(sparrow->currState, S::Clicked);
    // The fright lasts 0.417 s, just over 25 frames of 1/60 s, so the switch falls on the 26th.
    StepFrames(26);
    EXPECT_EQ(sparrow->currState, S::Fly);
    // The perches are about 10 units apart, half a second or 30 frames of flight, so 60 frames
    // cover the trip and some rest.
    StepFrames(60);
    EXPECT_EQ(sparrow->currState, S::Idle) << "resting on the second perch";
    // Compared exactly: the flight has to end on the perch point itself, not merely near it.
    EXPECT_EQ(go->transform()->position(), second);
    StepFrames(60);
    EXPECT_EQ(sparrow->currState, S::Idle);
    sparrow->OnTap();
    EXPECT_GT(FramesUntilGone(ref, 3000), 0);
}

TEST_F(SparrowTest, AFlightCutShortByATapGoesOnToTheFirstEndNotTheOrigin) {
    const Vector3 at(90, 20, 50), end(90, 50, 150);
    engine::GameObject* go = manager().Sparrow_TypeTwo(at, engine::Quaternion::Identity(), end);
    engine::Ref<engine::GameObject> ref(go);
    auto* sparrow = go->GetComponent<Sparrow>();
    sparrow->ChangeState(S::Fly);
    StepFrames(20);
    sparrow->OnTap();  // stops in mid-air
    const Vector3 stopped = go->transform()->position();
    // Still inside the 26 frames of fright, so it must hang where it was stopped; the 10 frames
    // after these carry it past the end.
    StepFrames(20);
    EXPECT_EQ(go->transform()->position(), stopped);
    StepFrames(10);
    ASSERT_EQ(sparrow->currState, S::Fly) << "off again after the fright";
    Vector3 last = stopped;
    for (int i = 0; i < 2000 && ref; ++i) {
        // Sampled before the step, because the object may be gone after it. One frame covers about
        // a third of a unit, so the last sample lies within 1 of the true end, while the origin is
        // some 180 units away.
        last = go->transform()->position();
        app->Step();
    }
    EXPECT_FALSE(ref);
    EXPECT_LT(Vector3::Distance(last, end), 1) << "it arrived where it first flew to";
}

TEST_F(SparrowTest, AFlightThatStartsAtItsEndArrivesNextFrame) {
    const Vector3 at(95, 20, 50);
    engine::GameObject* go = manager().Sparrow_TypeTwo(at, engine::Quaternion::Identity(), at);
    engine::Ref<engine::GameObject> ref(go);
    // Start and end coincide, so both the length and the duration of the flight are zero.
    go->GetComponent<Sparrow>()->ChangeState(S::Fly);
    EXPECT_EQ(FramesUntilGone(ref, 5), 1) << "arrived (no division by zero) and gone";
}

TEST_F(SparrowTest, TypeOneHopsInsideItsBoxAndLogsItsStates) {
    test::LogCapture capture;
    engine::Debug::SetEnabled(true);
    const Vector3 lo(30, 20, 30), hi(33, 20, 33);
    auto* sparrow =
        manager()
            .Sparrow_TypeOne({31, 20, 31}, engine::Quaternion::Identity(), lo, hi, {-200, 50, 300})
            ->GetComponent<Sparrow>();
    bool hopped = false;
    // 25 seconds of frames, long enough to see a hop. Nothing disturbs the sparrow, so leaving for
    // the far corner would break the box check.
    for (int i = 0; i < 60 * 25; ++i) {
        app->Step();
        hopped |= sparrow->currState == S::Move;
        const Vector3 p = sparrow->transform()->position();
        // The small margin absorbs float rounding at the edges of the box.
        ASSERT_TRUE(p.x >= lo.x - 1e-3f && p.x <= hi.x + 1e-3f && p.z >= lo.z - 1e-3f &&
                    p.z <= hi.z + 1e-3f);
        EXPECT_FLOAT_EQ(p.y, 20);
    }
    EXPECT_TRUE(hopped);
    bool moveLine = false;
    // Only the fixed part of the line is matched, since the time that follows it varies.
    for (const std::string& line : capture.lines)
        moveLine |= line.find("Sparrow_StateMove,下一状态index:Idle,进入下一状态时间：") !=
                    std::string::npos;
    EXPECT_TRUE(moveLine);
    EXPECT_EQ(SparrowStateLine("Sparrow_StateClicked", S::Fly, 0.417f),
              "Sparrow_StateClicked,下一状态index:Fly,进入下一状态时间：0.417");
}

}  // namespace
}  // namespace game
