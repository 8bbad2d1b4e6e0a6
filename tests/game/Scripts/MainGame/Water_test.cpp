#include "game/Scripts/MainGame/Water.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/ObjectPool.h"
#include "game/Scripts/Player/PlayerController.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

using engine::Vector3;

const Vector3 kLakeAt(1000, 0, 1000);  // far from the town's own lakes

// A lake and the hole in a running stage; contact steps are driven by hand.
class WaterTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        hole = ObjectPool::GetObject("PlayerController")->GetComponent<PlayerController>();
        MarchingCube::Instance->playerController = hole;
        Park();
        lakeGO = ObjectPool::GetObject("Model/Water/Lake");
        lakeGO->transform()->SetPosition(kLakeAt);
        lake = lakeGO->GetComponent<Water>();
        ASSERT_NE(lake, nullptr);
        app->Step();  // the lake's first frame: its size is taken
        Play(GameFlowStateEnum::GameStateStageThree);
        hole->ScoreChangeAction.Add([this](int32_t) { ++scoreChanges; });
    }
    void TearDown() override {
        engine::Time::SetFixedDeltaTime(0.02f);
        GameFixture::TearDown();
    }
    // The flow in `state` with the hole free to move, as during a turn (no state entered).
    void Play(GameFlowStateEnum state, bool canMove = true) {
        flow->currState = flow->allState.at(state).get();
        hole->canMove = canMove;
    }
    void Park() {
        hole->pos = Vector3(-5000, 0, -5000);
        hole->transform()->SetPosition(hole->pos);
    }
    // Lake of radius a; hole of radius r whose centre is b away along +x.
    void Place(float a, float r, float b) {
        lakeGO->SetActive(true);
        lakeGO->transform()->SetLocalScale(Vector3(2 * a, 2 * a, 2 * a));
        lake->originScale = 2 * a;
        lake->currReduceScore = 0;
        lake->addToPlayerScore = 0;
        hole->radius = r;
        hole->pos = kLakeAt + Vector3(b, 0, 0);
        hole->transform()->SetPosition(hole->pos);
    }
    engine::GameObject* Curtain() const { return lake->childWater->gameObject(); }

    PlayerController* hole = nullptr;
    engine::GameObject* lakeGO = nullptr;
    Water* lake = nullptr;
    int scoreChanges = 0;
};

struct ContactCase {
    const char* name;
    float a, r, b;
    bool drains;   // a point runs in on this step
    bool curtain;  // the curtain shows
    bool whole;    // the lake is taken at once and goes
    bool logged;   // the "length:" line
};

TEST_F(WaterTest, TheThreeCasesOfAContactStep) {
    const ContactCase cases[] = {
        {"hole inside the lake", 10, 2, 5, true, false, false, false},
        {"hole inside, its rim on the shore", 10, 2, 8, true, false, false, false},
        {"hole as large as the lake, same centre: not larger", 5, 5, 0, true, false, false, false},
        {"hole as large as the lake, overlapping", 5, 5, 3, true, true, false, true},
        {"hole smaller, across the shore", 10, 4, 12, true, true, false, true},
        {"hole only touching the shore", 10, 2, 12, false, false, false, false},
        {"hole beside the lake", 10, 2, 15, false, false, false, false},
        {"lake inside the hole", 2, 6, 3, false, false, true, false},
        {"lake inside the hole, same centre", 2, 6, 0, false, false, true, false},
        {"hole larger, across the shore", 2, 6, 5, true, true, false, false},
        {"hole larger, most of the lake over it", 5, 7, 3, true, true, false, false},
        {"hole larger, the lake's rim on the hole's", 2, 6, 4, true, true, false, false},
        {"hole larger, only touching", 2, 6, 8, false, false, false, false},
    };
    engine::Debug::SetEnabled(true);
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        Place(c.a, c.r, c.b);
        hole->score = 0;
        Curtain()->SetActive(!c.curtain);  // the step sets it either way
        test::LogCapture log;
        lake->ContactStep(*hole);

        EXPECT_EQ(hole->score, c.whole ? 1000 : c.drains ? 1 : 0);
        EXPECT_EQ(lakeGO->activeSelf(), !c.whole);
        EXPECT_EQ(Curtain()->activeSelf(), c.curtain);
        EXPECT_EQ(lake->IsDraining(), c.drains);
        EXPECT_FLOAT_EQ(lake->playerRadius, c.r);
        const bool logged = std::any_of(log.lines.begin(), log.lines.end(),
                                        [](auto& l) { return l.rfind("length:", 0) == 0; });
        EXPECT_EQ(logged, c.logged);
        if (!c.curtain) continue;

        // The curtain lies along the chord: its two ends on both circles, 20 units deep. It
        // was placed before the point ran out, and the lake has since shrunk by a thousandth
        // with it.
        engine::Transform* t = lake->childWater.Get();
        const float shrink = 1 - 1.0f / 1000;
        const Vector3 scale = t->lossyScale() * (1 / shrink);
        const float halfChord = scale.x / 2;
        EXPECT_NEAR(halfChord, Water::HalfChord(c.a, c.r, c.b), 1e-3f);
        EXPECT_NEAR(scale.y, 20, 1e-3f);
        EXPECT_NEAR(scale.z, 2, 1e-3f);
        const Vector3 holeAt = kLakeAt + Vector3(c.b, 0, 0);
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 end = kLakeAt + (t->position() - kLakeAt) * (1 / shrink) +
                                t->right() * (side * halfChord);
            EXPECT_NEAR(Vector3::Distance(end, kLakeAt), c.a, 1e-3f);
            EXPECT_NEAR(Vector3::Distance(end, holeAt), c.r, 1e-3f);
        }
        // It faces away from the hole: the water falls toward it.
        EXPECT_NEAR(Vector3::Dot(t->forward(), Vector3(-1, 0, 0)), 1, 1e-4f);
    }
}

TEST_F(WaterTest, DrainsToExactlyAThousandAtFiftyASecondShrinkingAsItGoes) {
    const float steps[] = {0.02f, 1.0f / 60, 0.033f};
    for (float step : steps) {
        SCOPED_TRACE(step);
        engine::Time::SetFixedDeltaTime(step);
        Place(17, 0.1f, 0);
        hole->score = 0;
        scoreChanges = 0;
        lake->timesDrained = 0;
        int contactSteps = 0;
        bool sawHalf = false;
        while (lakeGO->activeSelf() && contactSteps < 2000) {
            hole->radius = 0.1f;  // a small hole in the middle, whatever the score makes of it
            lake->ContactStep(*hole);
            ++contactSteps;
            if (lake->addToPlayerScore == 500) {
                sawHalf = true;
                EXPECT_NEAR(lakeGO->transform()->localScale().x, 17, 0.05f);  // half of 34
            }
            // Whole points only, and never ahead of what has run out.
            EXPECT_LE(lake->addToPlayerScore, lake->currReduceScore);
            EXPECT_EQ(hole->score, lake->addToPlayerScore);
        }
        // 1,000 points in 20 seconds of contact, the lake gone on the step that gave the last
        // (the last few points at once, when what is left of it fits into the hole).
        EXPECT_EQ(hole->score, 1000);
        EXPECT_EQ(lake->addToPlayerScore, 1000);
        EXPECT_NEAR(contactSteps * step, 20, 0.25f);
        EXPECT_LE(scoreChanges, contactSteps);
        EXPECT_FALSE(lakeGO->activeSelf());
        EXPECT_FALSE(Curtain()->activeSelf());
        EXPECT_EQ(lake->timesDrained, 1);
        if (step == 0.02f) EXPECT_TRUE(sawHalf);
    }
}

TEST_F(WaterTest, AZeroLengthStepKeepsAFullLakeAndAnEmptyOneNeverDividesByItsRadius) {
    engine::Time::SetFixedDeltaTime(0);
    Place(10, 2, 5);
    lake->ContactStep(*hole);
    EXPECT_TRUE(lakeGO->activeSelf());
    EXPECT_EQ(hole->score, 0);

    engine::Time::SetFixedDeltaTime(0.02f);
    Place(10, 2, 0);
    lakeGO->transform()->SetLocalScale(Vector3::Zero());
    lake->ContactStep(*hole);
    EXPECT_FALSE(lakeGO->activeSelf());
    const Vector3 s = lake->childWater->localScale();
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z));
}

TEST_F(WaterTest, TakenWholeGivesWhatIsLeftInOneGo) {
    Place(10, 2, 0);
    for (int i = 0; i < 300; ++i) lake->ContactStep(*hole);
    ASSERT_EQ(hole->score, 300);
    scoreChanges = 0;
    Place(2, 6, 1);  // the same lake, now inside a larger hole
    lake->addToPlayerScore = 300;
    lake->currReduceScore = 300;
    lake->ContactStep(*hole);
    EXPECT_EQ(hole->score, 1000);
    EXPECT_EQ(scoreChanges, 1);
    EXPECT_FALSE(lakeGO->activeSelf());
}

TEST_F(WaterTest, DrainsOnlyWhileATurnIsPlayed) {
    const struct {
        const char* name;
        GameFlowStateEnum state;
        bool canMove;
        bool drains;
    } cases[] = {
        {"stage one", GameFlowStateEnum::GameState, true, true},
        {"stage two", GameFlowStateEnum::GameStateStageTwo, true, true},
        {"stage three", GameFlowStateEnum::GameStateStageThree, true, true},
        {"end screen", GameFlowStateEnum::EndState, false, false},
        {"end state, hole still movable", GameFlowStateEnum::EndState, true, false},
        {"map between turns: the hole waits", GameFlowStateEnum::GameState, false, false},
        {"home screen", GameFlowStateEnum::StartState, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Place(10, 4, 12);
        hole->score = 0;
        Play(c.state, c.canMove);
        for (int i = 0; i < 10; ++i) {
            hole->radius = 4;  // held, whatever the score makes of it
            lake->ContactStep(*hole);
        }
        EXPECT_EQ(hole->score, c.drains ? 10 : 0);
        EXPECT_EQ(lake->addToPlayerScore, c.drains ? 10 : 0);
        EXPECT_EQ(Curtain()->activeSelf(), c.drains);
    }
}

// Through the physics: the lake's trigger hears the hole and nothing else.
TEST_F(WaterTest, TheTriggerHearsOnlyTheHole) {
    Place(10, 2, 0);
    Park();
    engine::Collider* trigger = lakeGO->GetComponent<engine::Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->mask(), engine::CollisionGroup::Triggers);

    // A box falling through the water and a piece of ground under it: nothing runs out.
    engine::GameObject* ground = engine::GameObject::Create("GroundPiece");
    ground->transform()->SetPosition(kLakeAt + Vector3(0, -0.5f, 0));
    ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(30, 1, 30));
    ground->GetComponent<engine::BoxCollider>()->SetGroup(engine::CollisionGroup::Ground);
    engine::GameObject* box = engine::GameObject::Create("2001");
    box->SetTag("Player");  // even a solid body tagged as the hole is not heard
    box->transform()->SetPosition(kLakeAt + Vector3(2, 3, 0));
    box->AddComponent<engine::BoxCollider>();
    box->AddComponent<engine::Rigidbody>();
    StepFrames(90);
    EXPECT_LT(box->transform()->position().y, 1.0f);
    EXPECT_EQ(lake->addToPlayerScore, 0);
    EXPECT_FALSE(Curtain()->activeSelf());

    // The hole over the water: it runs in, one point a fixed step.
    engine::Destroy(box);
    hole->pos = kLakeAt + Vector3(3, 0, 0);
    hole->score = 0;
    StepFrames(60);
    EXPECT_GT(lake->addToPlayerScore, 40);
    EXPECT_EQ(hole->score, lake->addToPlayerScore);
    EXPECT_TRUE(Water::AnyDraining());
    // Across the (shrunken) shore: the curtain pours; away again: it goes.
    ASSERT_GT(lake->Radius(), 9);
    hole->pos = kLakeAt + Vector3(lake->Radius(), 0, 0);
    StepFrames(5);
    EXPECT_TRUE(Curtain()->activeSelf());
    Park();
    StepFrames(5);
    EXPECT_FALSE(Curtain()->activeSelf());
    EXPECT_FALSE(lake->IsDraining());
}

TEST_F(WaterTest, EveryLakeIsFullAgainForTheNextTurn) {
    Place(10, 2, 0);
    for (int i = 0; i < 200; ++i) lake->ContactStep(*hole);
    engine::GameObject* lake0 = engine::GameObject::Find("Lake0");
    ASSERT_NE(lake0, nullptr);
    Water* sceneLake = lake0->GetComponent<Water>();
    const float full = sceneLake->originScale;
    ASSERT_GT(full, 0);
    Place(2, 6, 0);  // taken whole
    lake->ContactStep(*hole);
    ASSERT_FALSE(lakeGO->activeSelf());
    const int64_t drained = Water::LakesDrained();
    EXPECT_GE(drained, 1);

    Water::GameEnd();
    EXPECT_TRUE(lakeGO->activeSelf());
    EXPECT_EQ(lake->addToPlayerScore, 0);
    EXPECT_EQ(lake->currReduceScore, 0);
    EXPECT_FLOAT_EQ(lakeGO->transform()->localScale().x, lake->originScale);
    EXPECT_FALSE(Curtain()->activeSelf());
    EXPECT_TRUE(lake0->activeSelf());
    EXPECT_FLOAT_EQ(lake0->transform()->localScale().x, full);
    EXPECT_EQ(Water::LakesDrained(), drained);  // the run's count stays
}

}  // namespace
}  // namespace game
