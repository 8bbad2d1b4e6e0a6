// The spawner: what each area gets, where, in which state, and that a turn's sparrows are
// gone when the turn ends.
#include "game/Scripts/Animals/AnimalManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "engine/core/Random.h"
#include "game/Scripts/Animals/Gecko/State/Gecko_StateMove.h"
#include "game/Scripts/Animals/Sparrow/State/Sparrow_StateFly.h"
#include "game/Scripts/Animals/Sparrow/State/Sparrow_StateMove.h"
#include "tests/game/Scripts/Animals/AnimalTestSupport.h"

namespace game {
namespace {

using engine::Vector3;
using S = AnimalStateEnum;

class AnimalManagerTest : public test::AnimalFixture {
protected:
    // The scene's own manager, the one the game flow works with, so the tests see the animals it
    // spawned.
    AnimalManager& manager() { return *framework->animalManager; }
};

TEST_F(AnimalManagerTest, AreaZeroGetsFiveIdleGeckosCountedInItsFirstSubArea) {
    EnterArea(0);
    const std::vector<Gecko*> geckos = Live<Gecko>();
    ASSERT_EQ(geckos.size(), 5u);
    EXPECT_TRUE(Live<Sparrow>().empty());
    // Expected places in spawn order. Only x and z are compared below, each within 0.05.
    const Vector3 spots[] = {
        {98, 0.2f, -19}, {92, 0.2f, -17}, {93, 0.2f, -24}, {84, 0.2f, -22}, {88.7f, 0.2f, -19.8f}};
    const std::vector<engine::GameObject*>& first = flow->areasGO.at(0);
    // The sub-area's other objects come first in the list, so the geckos are counted from its end:
    // in a list of 12 they sit at 7 to 11.
    for (size_t i = 0; i < 5; ++i) {
        // In spawn order at the end of the first list.
        engine::GameObject* go = first[first.size() - 5 + i];
        Gecko* gecko = go->GetComponent<Gecko>();
        ASSERT_NE(gecko, nullptr);
        EXPECT_EQ(go->name(), "5001");
        EXPECT_EQ(go->tag(), "Animal");
        EXPECT_EQ(gecko->currState, S::Idle);
        // Lowest x and z, then highest x and z, of the rectangle for walking.
        EXPECT_EQ(gecko->moveBound, engine::Vector4(83.6f, -25, 94.5f, -14));
        const Vector3 p = go->transform()->position();
        EXPECT_NEAR(p.x, spots[i].x, 0.05f);
        EXPECT_NEAR(p.z, spots[i].z, 0.05f);
    }
    EXPECT_EQ(manager().AliveCount(), 5);
}

TEST_F(AnimalManagerTest, AreaOneGetsFiveSparrowsOfTheThreeSetUpsAndOtherAreasNothing) {
    EnterArea(1);
    const std::vector<Sparrow*> sparrows = Live<Sparrow>();
    ASSERT_EQ(sparrows.size(), 5u);
    EXPECT_TRUE(Live<Gecko>().empty());
    int one = 0, two = 0, three = 0;
    // The set-up is read from the states a sparrow has. One with a Move state is the first kind;
    // without it, a zero twoBezierPointEnd marks the second kind and anything else the third. Each
    // kind then has its own place and allowed switches checked.
    for (Sparrow* s : sparrows) {
        EXPECT_EQ(s->currState, S::Idle);
        const Vector3 p = s->transform()->position();
        auto* fly = static_cast<Sparrow_StateFly*>(s->State(S::Fly));
        ASSERT_NE(fly, nullptr);
        if (s->State(S::Move)) {
            ++one;
            EXPECT_TRUE(p.x >= 101 && p.x <= 108 && p.z >= 26 && p.z <= 35) << p.x << "," << p.z;
            EXPECT_FLOAT_EQ(p.y, 4.76f);
            // From Idle this kind can only go on to Move, while a click can also send it flying.
            EXPECT_EQ(s->State(S::Idle)->state_canSwitch, std::vector<S>{S::Move});
            EXPECT_EQ(s->State(S::Clicked)->state_canSwitch, (std::vector<S>{S::Move, S::Fly}));
        } else if (fly->twoBezierPointEnd == Vector3::Zero()) {
            ++two;
            EXPECT_FLOAT_EQ(p.y, 6.9f);
            // With no Move state, Idle has nowhere to switch to by itself.
            EXPECT_TRUE(s->State(S::Idle)->state_canSwitch.empty());
        } else {
            ++three;
            EXPECT_EQ(p, Vector3(84.8f, 4.1f, 33.4f));
            EXPECT_EQ(fly->oneBezierPointEnd, Vector3(100, 5, 34));
            EXPECT_EQ(fly->state_canSwitch, (std::vector<S>{S::Idle, S::Destroy}));
        }
    }
    // Compares the three counts in one go; 2 + 2 + 1 also accounts for the five sparrows found.
    EXPECT_EQ(std::tie(one, two, three), std::make_tuple(2, 2, 1));

    for (int area : {2, 3}) {
        SCOPED_TRACE(area);
        // Only the lists are emptied. The sparrows of area one stay in the scene, so the count
        // below must remain five: more would mean that area 2 or 3 spawned some.
        flow->areasGO.clear();
        flow->SetCurrAreaIndex(area);
        manager().CreateAnim();
        EXPECT_EQ(Live<Sparrow>().size(), 5u);
        EXPECT_TRUE(Live<Gecko>().empty());
    }
}

TEST_F(AnimalManagerTest, FlyEndPosIsAlwaysAMapCorner) {
    std::set<std::tuple<float, float, float>> seen;
    // With even odds for the four corners, the chance that 200 draws miss one of them is about 4 *
    // 0.75^200, far too small to matter.
    for (int i = 0; i < 200; ++i) {
        const Vector3 p = manager().FlyEndPos(50);
        // The set drops repeats, so equality below says two things: no point other than a corner
        // came up, and each corner did. The argument 50 returns as the height.
        seen.insert({p.x, p.y, p.z});
    }
    EXPECT_EQ(seen, (std::set<std::tuple<float, float, float>>{
                        {-200, 50, -200}, {-200, 50, 300}, {400, 50, -200}, {400, 50, 300}}));
}

TEST_F(AnimalManagerTest, TwoVisitsToAreaOneLeaveFiveSparrowsNotTen) {
    EnterArea(1);
    ASSERT_EQ(Live<Sparrow>().size(), 5u);
    framework->GameEnd();  // as continue on the end screen does
    // Gives the end of the turn two frames to take effect before the sparrows are counted.
    StepFrames(2);
    EXPECT_TRUE(Live<Sparrow>().empty());
    EXPECT_EQ(manager().AliveCount(), 0);
    flow->areasGO.clear();
    flow->LoadCurrAreaGOs();
    // The same wait as in EnterArea, one frame per sub-area and two more: three sub-areas would
    // make five frames.
    StepFrames(static_cast<int>(flow->CurrAreaData().miniAreaDatas.size()) + 2);
    EXPECT_EQ(Live<Sparrow>().size(), 5u);
    // The manager's own count has to start again from zero too; carried over from the first visit
    // it would read ten.
    EXPECT_EQ(manager().AliveCount(), 5);
}

TEST_F(AnimalManagerTest, ARecycledGeckoWalksInsideTheRectangleItIsGivenNow) {
    EnterArea(0);
    Gecko* gecko = Live<Gecko>().front();
    // Handing the gecko back to the pool is what puts it in the Destroy state, and the next use
    // has to bring it out again.
    ObjectPool::SetObject(gecko->gameObject());
    EXPECT_EQ(gecko->currState, S::Destroy);
    // The same gecko handed out again, for the second sub-area's wider rectangle.
    manager().AreaZero_MiniTwo();
    // The old pointer is active again, which shows that the pool gave out this gecko and not a new
    // one.
    EXPECT_TRUE(gecko->gameObject()->activeInHierarchy());
    EXPECT_EQ(gecko->moveBound, engine::Vector4(71, -32, 110, -10));
    auto* move = static_cast<Gecko_StateMove*>(gecko->State(S::Move));
    // The move state holds a moveBound of its own. If only the gecko's were renewed, the state
    // would still have the rectangle of the earlier use.
    EXPECT_EQ(move->moveBound, engine::Vector4(71, -32, 110, -10));
    EXPECT_EQ(gecko->currState, S::Idle);
}

}  // namespace
}  // namespace game
