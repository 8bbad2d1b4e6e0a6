#include "game/Scripts/MainGame/Airplane.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/MainGame/AirplaneManager.h"
#include "game/Scripts/ObjectPool.h"
#include "game/Scripts/Player/PlayerController.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

using engine::Vector3;

class AirplaneTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        hole = ObjectPool::GetObject("PlayerController")->GetComponent<PlayerController>();
        MarchingCube::Instance->playerController = hole;
        PlaceHole(Vector3(100, 0, 50), 0.2f);
    }
    void PlaceHole(Vector3 at, float targetRadius) {
        hole->pos = at;
        hole->transform()->SetPosition(at);
        hole->targetRadius = targetRadius;
    }
    Airplane* Take() {
        return ObjectPool::GetObject(Airplane::kModel, Airplane::kKey)->GetComponent<Airplane>();
    }
    // Flies `plane` from `from` at `fps` until it is back in the pool (or `seconds` pass):
    // its position on every frame, and the seconds until it stopped steering.
    std::vector<Vector3> Track(Airplane& plane, Vector3 from, int fps, float seconds,
                               float& steeredFor) {
        plane.transform()->SetPosition(from);
        plane.toPlayer = true;
        std::vector<Vector3> path{from};
        steeredFor = -1;
        for (int frame = 0; frame < static_cast<int>(seconds * fps); ++frame) {
            plane.Fly(1.0f / fps);
            path.push_back(plane.transform()->position());
            if (!plane.toPlayer && steeredFor < 0) steeredFor = (frame + 1) / float(fps);
            if (!plane.gameObject()->activeSelf()) break;
        }
        return path;
    }

    PlayerController* hole = nullptr;
};

TEST_F(AirplaneTest, TheSamePathAtThirtyAndTwoHundredFortyFramesASecond) {
    const Vector3 holeAt(100, 0, 50);
    const struct {
        const char* name;
        Vector3 from;
        float targetRadius;
    } cases[] = {
        {"from the south-west, a small hole", Vector3(-150, 35, -150), 0.2f},
        {"from the east, a large hole", Vector3(380, 31, 60), 6.2f},
        {"from the north, high", Vector3(120, 40, 290), 2.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceHole(holeAt, c.targetRadius);
        // Across the ground, from the start through the hole and on.
        Vector3 line = holeAt - c.from;
        line.y = 0;
        line = line.Normalized();
        float steered[2];
        int k = 0;
        for (int fps : {30, 240}) {
            SCOPED_TRACE(fps);
            Airplane* plane = Take();
            const auto path = Track(*plane, c.from, fps, 300, steered[k++]);
            ASSERT_FALSE(plane->gameObject()->activeSelf()) << "still flying";
            float nearest = 1e9f, along = -1e9f;
            for (const Vector3& p : path) {
                const Vector3 d(p.x - c.from.x, 0, p.z - c.from.z);
                const float t = Vector3::Dot(d, line);
                ASSERT_LT((d - line * t).Magnitude(), 0.05f) << "off the line";
                ASSERT_GE(t, along - 1e-3f) << "turned back";
                ASSERT_FLOAT_EQ(p.y, c.from.y);  // it keeps its height
                along = t;
                nearest = std::min(nearest, Vector3(p.x - holeAt.x, 0, p.z - holeAt.z).Magnitude());
            }
            EXPECT_LT(nearest, c.targetRadius * 10);  // it flew by the hole
            EXPECT_TRUE(plane->IsOutBound(plane->dir_self2Player));
        }
        // Steering toward the hole takes the same time at either rate.
        EXPECT_NEAR(steered[0], steered[1], 0.1f);
    }
}

TEST_F(AirplaneTest, OutOfBoundOnlyOnTheSideItFliesTo) {
    const struct {
        Vector3 at, dir;
        bool out;
    } cases[] = {
        {Vector3(401, 35, 0), Vector3(1, 0, 0), true},
        {Vector3(401, 35, 1000), Vector3(1, 0, 0), true},  // beyond max x, whatever z
        {Vector3(401, 35, 0), Vector3(-1, 0, 0), false},   // flying back in
        {Vector3(-201, 35, 0), Vector3(-1, 0, 0), true},
        {Vector3(0, 35, 301), Vector3(0, 0, 1), true},
        {Vector3(0, 35, 301), Vector3(0.1f, 0, 1), true},
        {Vector3(0, 35, 299), Vector3(0, 0, 1), false},
        {Vector3(0, 35, -201), Vector3(0, 0, -1), true},
        {Vector3(0, 35, -201), Vector3(0, 0, 1), false},
        {Vector3(0, 35, 0), Vector3(0, 0, 0), false},
    };
    Airplane* plane = Take();
    for (const auto& c : cases) {
        plane->transform()->SetPosition(c.at);
        EXPECT_EQ(plane->IsOutBound(c.dir), c.out)
            << "at (" << c.at.x << ", " << c.at.z << ") flying (" << c.dir.x << ", " << c.dir.z
            << ")";
    }
}

TEST_F(AirplaneTest, RightAboveTheHoleItFliesOnAndLeaves) {
    PlaceHole(Vector3(100, 0, 50), 2.2f);
    Airplane* plane = Take();
    const Vector3 heading = plane->dir_self2Player;
    ASSERT_NEAR(heading.Magnitude(), 1, 1e-4f);
    plane->transform()->SetPosition(Vector3(100, 35, 50));  // straight above the hole
    plane->Fly(1.0f / 60);
    EXPECT_FALSE(plane->toPlayer);  // within range across the ground
    EXPECT_NE(plane->dir_self2Player, Vector3::Zero());
    // Once past, the heading stays, even as the hole moves.
    const Vector3 kept = plane->dir_self2Player;
    PlaceHole(Vector3(-100, 0, -100), 0.2f);
    for (int i = 0; i < 60 * 30 && plane->gameObject()->activeSelf(); ++i) {
        plane->Fly(1.0f / 60);
        ASSERT_EQ(plane->dir_self2Player, kept);
    }
    EXPECT_FALSE(plane->gameObject()->activeSelf()) << "never left";
}

TEST_F(AirplaneTest, EveryFlightStartsAfreshInsideTheMap) {
    std::set<engine::GameObject*> seen;
    for (int i = 0; i < 200; ++i) {
        Airplane* plane = Take();
        seen.insert(plane->gameObject());
        EXPECT_TRUE(plane->toPlayer);
        EXPECT_EQ(plane->player, hole);
        const Vector3 p = plane->transform()->position();
        EXPECT_EQ(p, plane->originPos);
        EXPECT_TRUE(p.x >= -200 && p.x <= 400 && p.z >= -200 && p.z <= 300) << p.x << ", " << p.z;
        EXPECT_TRUE(p.y >= 30 && p.y <= 40) << p.y;
        plane->toPlayer = false;  // as after passing the hole
        ObjectPool::SetObject(plane->gameObject());
    }
    EXPECT_EQ(seen.size(), 1u);  // one copy, recycled
}

TEST_F(AirplaneTest, WithoutAHoleOrAPoolKeyItStillEndsItsFlight) {
    // Before the first turn there is no hole: it crosses the town and leaves.
    MarchingCube::Instance->playerController = nullptr;
    Airplane* plane = Take();
    EXPECT_EQ(plane->player, nullptr);
    for (int i = 0; i < 60 * 30 && plane->gameObject()->activeSelf(); ++i) plane->Fly(1.0f / 60);
    EXPECT_FALSE(plane->gameObject()->activeSelf());
    EXPECT_EQ(ObjectPool::pool.at(Airplane::kKey).size(), 1u);

    // A copy under a name the pool does not know is removed, not left flying.
    MarchingCube::Instance->playerController = hole;
    Airplane* stray = Take();
    stray->gameObject()->SetName("Airplane (copy)");
    stray->toPlayer = false;
    stray->dir_self2Player = Vector3(1, 0, 0);
    stray->transform()->SetPosition(Vector3(399, 35, 0));
    stray->Fly(1.0f / 60);
    EXPECT_TRUE(stray->gameObject()->IsDestroying());
}

// The spawner over a turn: airplanes come, more of them in stage three, and the end of the
// turn puts every one back in the pool, each once.
TEST_F(AirplaneTest, ATurnOfAirplanesLeavesThePoolBalanced) {
    AirplaneManager& planes = *framework->airplaneManager;
    hole->canMove = true;
    hole->radius = 2;
    auto runFor = [&](GameFlowStateEnum state, float seconds) {
        flow->currState = flow->allState.at(state).get();
        const int sentBefore = planes.Sent();
        StepFrames(static_cast<int>(seconds * 60));
        return planes.Sent() - sentBefore;
    };
    const int early = runFor(GameFlowStateEnum::GameState, 60);
    EXPECT_GE(early, 2);
    EXPECT_LE(planes.Aloft(), planes.early.maxAloft);
    const int late = runFor(GameFlowStateEnum::GameStateStageThree, 60);
    EXPECT_GT(late, early);
    EXPECT_GE(planes.Aloft(), 1);

    planes.GameEnd();
    EXPECT_EQ(planes.Aloft(), 0);
    const auto& queue = ObjectPool::pool.at(Airplane::kKey);
    std::set<engine::GameObject*> distinct;
    for (const auto& ref : queue) {
        ASSERT_TRUE(ref);
        EXPECT_FALSE(ref->activeSelf());
        distinct.insert(ref.Get());
    }
    EXPECT_EQ(distinct.size(), queue.size()) << "an airplane queued twice";
    EXPECT_GE(queue.size(), 2u);

    // Between turns none come; the next turn starts quiet again.
    hole->canMove = false;
    EXPECT_EQ(runFor(GameFlowStateEnum::EndState, 30), 0);
    hole->canMove = true;
    EXPECT_EQ(runFor(GameFlowStateEnum::GameState, planes.firstDelaySeconds - 1), 0);
}

}  // namespace
}  // namespace game
