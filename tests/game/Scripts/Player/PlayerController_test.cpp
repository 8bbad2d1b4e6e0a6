#include "game/Scripts/Player/PlayerController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/FollowFraming.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/ObjectPool.h"
#include "game/Scripts/Player/PlayerData.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

using engine::Vector3;
using engine::Vector4;

TEST(PlayerCurvesTest, ScoreToRadiusAndRadiusToSpeed) {
    const PlayerData start;
    const struct {
        int32_t score;
        float radius;
    } radii[] = {{0, 0.2f}, {50, 1.3699250f}, {100, 2.2f}, {300, 4.2f}, {700, 6.2f}};
    for (auto c : radii)
        EXPECT_NEAR(PlayerController::Cure_ScoreToRadius(c.score, start.originCircleRadius),
                    c.radius, 1e-5f)
            << "score " << c.score;

    const struct {
        float radius;
        float speed;
    } speeds[] = {{0.2f, 0.296f}, {1.37f, 1.774f}, {2.2f, 2.426f}, {4.2f, 3.480f}, {6.2f, 4.187f}};
    for (auto c : speeds)
        EXPECT_NEAR(PlayerController::Cure_RadiusToMoveSpeed(c.radius, start.originMoveSpeed),
                    c.speed, 1e-3f)
            << "radius " << c.radius;
}

// The hole as the ground manager keeps it, in the running game.
class PlayerTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        hole = ObjectPool::GetObject("PlayerController")->GetComponent<PlayerController>();
        ASSERT_NE(hole, nullptr);
        MarchingCube::Instance->playerController = hole;
        flow->SetCurrAreaIndex(0);
    }
    // The routine has ended: the radius stands at its target and the speed follows it.
    bool Settled() const {
        return hole->radius == hole->targetRadius &&
               hole->moveSpeed == PlayerController::Cure_RadiusToMoveSpeed(hole->radius, 0.3f);
    }
    // Runs frames until the radius routine has ended (or `limit` frames).
    int SettleRadius(int limit = 60) {
        int frames = 0;
        while (!Settled() && frames < limit) {
            app->Step();
            ++frames;
        }
        return frames;
    }

    PlayerController* hole = nullptr;
};

TEST_F(PlayerTest, PrefabIsAThinPlayerTriggerOnAKinematicBody) {
    engine::GameObject* go = hole->gameObject();
    EXPECT_EQ(go->tag(), "Player");
    auto* body = go->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    auto* collider = go->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger());
    EXPECT_TRUE(collider->CompareTag("Player"));
}

struct ClipCase {
    const char* name;
    Vector3 position;
    Vector3 dir;
    Vector3 expected;
};

TEST_F(PlayerTest, DirectionIsClippedAtTheBound) {
    hole->bound = Vector4(0, 0, 10, 20);  // min x, min z, max x, max z
    const ClipCase cases[] = {
        {"inside: unchanged", {5, 0, 5}, {-1, 0, 1}, {-1, 0, 1}},
        {"left edge, left and up: only up", {0, 0, 5}, {-0.7f, 0, 0.7f}, {0, 0, 0.7f}},
        {"past the left edge, right: unchanged", {-1, 0, 5}, {1, 0, 0}, {1, 0, 0}},
        {"right edge, right: stops", {10, 0, 5}, {1, 0, -0.5f}, {0, 0, -0.5f}},
        {"right edge, left: unchanged", {10, 0, 5}, {-1, 0, 0}, {-1, 0, 0}},
        {"bottom edge, down: stops", {5, 0, 0}, {0.3f, 0, -1}, {0.3f, 0, 0}},
        {"top edge, up: stops", {5, 0, 21}, {0.3f, 0, 1}, {0.3f, 0, 0}},
        {"corner, outward: both stop", {10, 0, 20}, {1, 0, 1}, {0, 0, 0}},
        {"corner, inward: unchanged", {0, 0, 0}, {1, 0, 1}, {1, 0, 1}},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        hole->transform()->SetPosition(c.position);
        Vector3 dir = c.dir;
        hole->PlayerMoveDir(dir);
        EXPECT_EQ(dir.x, c.expected.x);
        EXPECT_EQ(dir.y, c.expected.y);
        EXPECT_EQ(dir.z, c.expected.z);
    }
}

struct MoveCase {
    const char* name;
    float horizontal, vertical;
    Vector4 bound;
    Vector3 expectedStep;  // per frame, in units of moveSpeed * frame time
};

TEST_F(PlayerTest, MovesByDeflectionAndSpeedInsideItsBound) {
    const float k = 1.0f / std::sqrt(2.0f);
    const MoveCase cases[] = {
        {"no bound: moves without limit", 1, 0, Vector4::Zero(), {1, 0, 0}},
        {"diagonal longer than 1: full speed", 1, 1, Vector4::Zero(), {k, 0, k}},
        {"half deflection: half speed", 0, -0.5f, Vector4::Zero(), {0, 0, -0.5f}},
        {"at the left edge, left and up: only up",
         -k,
         k,
         Vector4(1000, -1000, 2000, 1000),
         {0, 0, k}},
    };
    const float dt = static_cast<float>(app->config().frameTime);
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        hole->bound = c.bound;
        hole->canMove = true;
        hole->moveSpeed = 3;
        hole->pos = Vector3(5, 0, 5);
        hole->transform()->SetPosition(hole->pos);
        hole->horizontal = c.horizontal;  // no joystick: the last values stay
        hole->vertical = c.vertical;
        StepFrames(10);
        Vector3 expected = Vector3(5, 0, 5) + c.expectedStep * (3 * dt * 10);
        EXPECT_NEAR(hole->pos.x, expected.x, 1e-4f);
        EXPECT_NEAR(hole->pos.z, expected.z, 1e-4f);
        EXPECT_EQ(hole->pos.y, 0.0f);
        // The transform follows after all per-frame updates.
        EXPECT_EQ(hole->transform()->position(), hole->pos);
    }

    // A centred stick leaves the direction as it was and the hole where it is.
    const Vector3 before = hole->pos;
    const Vector3 dir = hole->moveDir;
    hole->horizontal = 0;
    hole->vertical = 0;
    StepFrames(3);
    EXPECT_EQ(hole->pos, before);
    EXPECT_EQ(hole->moveDir, dir);

    // Stopped: the stick no longer moves it.
    hole->horizontal = 1;
    hole->StopMove();
    StepFrames(3);
    EXPECT_EQ(hole->pos, before);
}

TEST_F(PlayerTest, NewTurnPlacesTheHoleAndGrowsItOverAFifthOfASecond) {
    const AreaData& area = flow->CurrAreaData();
    app->Step();  // a frame has a length from now on
    hole->NewTurn();
    EXPECT_TRUE(hole->canMove);
    EXPECT_EQ(hole->pos, area.initPos);
    EXPECT_EQ(hole->transform()->position(), area.initPos);
    EXPECT_EQ(hole->bound, area.miniAreaDatas[0].playerActivityBound);
    EXPECT_TRUE(hole->radiusRoutine);
    EXPECT_FLOAT_EQ(hole->targetRadius, 0.2f);

    // The first step ran inside NewTurn; then one step per frame at (0.2 - 0.1) / 0.2 per s.
    const float dt = static_cast<float>(app->config().frameTime);
    const float rate = (0.2f - 0.1f) / 0.2f;
    std::vector<float> radii{hole->radius};
    const float speedBefore = hole->moveSpeed;
    while (!Settled() && radii.size() < 60) {
        EXPECT_EQ(hole->moveSpeed, speedBefore);  // the speed changes only at the end
        app->Step();
        radii.push_back(hole->radius);
    }
    ASSERT_EQ(radii.back(), hole->targetRadius);
    EXPECT_NEAR(radii[0], 0.1f + rate * dt, 1e-6f);
    for (size_t i = 1; i + 1 < radii.size(); ++i)
        EXPECT_NEAR(radii[i] - radii[i - 1], rate * dt, 1e-5f);
    // Past the target for exactly one frame, then set to it: about 0.2 s of steps.
    EXPECT_GT(radii[radii.size() - 2], hole->targetRadius);
    EXPECT_LE(radii[radii.size() - 3], hole->targetRadius);
    EXPECT_GE(radii.size(), 13u);
    EXPECT_LE(radii.size(), 14u);
    EXPECT_FLOAT_EQ(hole->moveSpeed, PlayerController::Cure_RadiusToMoveSpeed(0.2f, 0.3f));
    const float across = 2 * hole->radius + 0.01f;
    EXPECT_EQ(hole->transform()->localScale(), Vector3(across, 0.01f, across));
}

TEST_F(PlayerTest, AddRadiusRestartsTheRoutineAndReportsTheNewScore) {
    app->Step();
    hole->NewTurn();
    SettleRadius();
    std::vector<int32_t> reported;
    hole->ScoreChangeAction.Add([&](int32_t s) {
        EXPECT_EQ(hole->score, s);  // invoked after the change
        reported.push_back(s);
    });

    // AddRadius(0): the same score is reported and a routine runs toward the same radius,
    // which it never leaves, so it runs until the next score.
    const float settledSpeed = hole->moveSpeed;
    hole->AddRadius(0);
    EXPECT_EQ(reported, std::vector<int32_t>{0});
    EXPECT_TRUE(hole->radiusRoutine);
    const size_t routines = app->scene().routines().Count();
    StepFrames(30);
    EXPECT_EQ(hole->radius, hole->targetRadius);
    EXPECT_EQ(app->scene().routines().Count(), routines);
    EXPECT_EQ(hole->moveSpeed, settledSpeed);

    // A real score: the camera distance takes the radius reached so far, the radius grows
    // to the new target from where it stands, and the old routine is gone.
    hole->AddRadius(100);
    EXPECT_EQ(reported, (std::vector<int32_t>{0, 100}));
    EXPECT_FLOAT_EQ(framework->followFraming->cameraDistance(), 0.2f * 5);
    EXPECT_FLOAT_EQ(hole->targetRadius, 2.2f);
    StepFrames(5);
    EXPECT_GT(hole->radius, 0.2f);
    EXPECT_LT(hole->radius, 2.2f);
    // A second score mid-way starts again from there and again takes about 0.2 s.
    const float midway = hole->radius;
    hole->AddRadius(200);
    EXPECT_FLOAT_EQ(framework->followFraming->cameraDistance(), midway * 5);
    const int frames = SettleRadius();
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 13);
    EXPECT_FLOAT_EQ(hole->radius, 4.2f);
    EXPECT_NEAR(hole->moveSpeed, 3.480f, 1e-3f);
    EXPECT_EQ(app->scene().routines().Count(), routines - 1);
}

TEST_F(PlayerTest, GameEndParksTheHoleWithoutAHoleInTheGround) {
    app->Step();
    hole->NewTurn();
    MarchingCube::Instance->startPlay = true;
    hole->AddRadius(120);
    SettleRadius();
    ASSERT_TRUE(hole->joystick);
    engine::GameObject* screen = hole->JoystickUIGO.Get();
    const Vector3 at = hole->pos;

    hole->GameEnd();
    EXPECT_EQ(hole->score, 0);
    EXPECT_EQ(hole->radius, 0.0f);
    EXPECT_EQ(hole->transform()->localScale(), Vector3(0.01f, 0.01f, 0.01f));
    EXPECT_EQ(hole->transform()->position(), Vector3(100000, 100000, 100000));
    EXPECT_EQ(hole->pos, at);
    EXPECT_FALSE(hole->joystick);  // no joystick is read from now on
    EXPECT_FALSE(MarchingCube::Instance->startPlay);
    EXPECT_EQ(MarchingCube::Instance->radius, 0.0f);  // the last rebuild saw no hole
    EXPECT_TRUE(screen->IsDestroying());

    // The placement after the next frame's updates puts the transform back at pos.
    app->Step();
    EXPECT_EQ(hole->transform()->position(), at);
    EXPECT_FALSE(hole->JoystickUIGO);
}

}  // namespace
}  // namespace game
