// The autoplay bot in the running game: it plays through the inputs a player has.
#include "game/Scripts/Debug/AutoPlay.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CollisionGroup.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/ObjectPool.h"
#include "game/Scripts/Player/PlayerController.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

using engine::Vector3;

class AutoPlayTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AutoPlay::Install();
    }
    // Frames until `done` holds (at most `limit`); the frames it took.
    template <class F>
    int StepUntil(F done, int limit) {
        int frames = 0;
        while (!done() && frames < limit) {
            app->Step();
            ++frames;
        }
        return frames;
    }
    // A box standing on the floor at (x, z), `size` wide.
    engine::GameObject* Thing(float x, float z, float size) {
        engine::GameObject* go = engine::GameObject::Create("thing");
        go->transform()->SetPosition(Vector3(x, 0, z));
        go->transform()->SetLocalScale(Vector3(size, size, size));
        go->AddComponent<engine::BoxCollider>()->SetCenter(Vector3(0, 0.5f, 0));
        go->AddComponent<engine::Rigidbody>();
        flow->props.push_back(go);
        return go;
    }
};

TEST_F(AutoPlayTest, TapsStartOnTheMainMenu) {
    const int frames = StepUntil([&] { return State() == GameFlowStateEnum::GameState; }, 400);
    EXPECT_EQ(State(), GameFlowStateEnum::GameState);
    // A second of looking at the menu, then the mask closes (about a second) first.
    EXPECT_GT(frames, 100);
}

TEST_F(AutoPlayTest, SteersTowardTheNearestObjectTheHoleCanTakeInsideItsBound) {
    // A floor for things to stand on; the hole does not cut it.
    engine::GameObject* floor = engine::GameObject::Create("floor");
    floor->transform()->SetPosition(Vector3(90, -0.5f, -10));
    auto* box = floor->AddComponent<engine::BoxCollider>();
    box->SetGroup(engine::CollisionGroup::Ground);
    floor->transform()->SetLocalScale(Vector3(60, 1, 60));

    auto* hole = ObjectPool::GetObject("PlayerController")->GetComponent<PlayerController>();
    MarchingCube::Instance->playerController = hole;
    flow->SetCurrAreaIndex(0);  // starts at (90, 0, -5) inside (82, -27, 98, -2)
    hole->NewTurn();
    ASSERT_TRUE(hole->joystick);

    Thing(90.6f, -5.4f, 3);                            // nearest, but far too big
    Thing(90, 0, 0.1f);                                // small, but outside the bound
    engine::GameObject* target = Thing(92, -9, 0.1f);  // small, in reach
    Thing(96, -20, 0.1f);                              // small, further

    float nearest = std::numeric_limits<float>::max();
    const int frames = StepUntil(
        [&] {
            Vector3 d = hole->transform()->position() - target->transform()->position();
            nearest = std::min(nearest, std::sqrt(d.x * d.x + d.z * d.z));
            return nearest < 0.15f;
        },
        2400);
    EXPECT_LT(nearest, 0.15f);
    // Straight there: 4.5 m at the first speed, about 0.3 m/s, is some 900 frames.
    EXPECT_LT(frames, 1000);
    EXPECT_TRUE(hole->joystick->IsPressed());  // a finger on the stick, as a player steers

    // The turn over, the finger is lifted.
    hole->StopMove();
    StepFrames(2);
    EXPECT_FALSE(hole->joystick->IsPressed());
}

TEST_F(AutoPlayTest, TapsContinueOnTheEndScreen) {
    auto* hole = ObjectPool::GetObject("PlayerController")->GetComponent<PlayerController>();
    MarchingCube::Instance->playerController = hole;
    hole->score = 250;
    flow->ChangeState(GameFlowStateEnum::EndState);
    const int frames = StepUntil([&] { return State() == GameFlowStateEnum::GameState; }, 600);
    EXPECT_EQ(State(), GameFlowStateEnum::GameState);
    EXPECT_GT(frames, 180);  // the end screen is watched for three seconds first
    EXPECT_EQ(hole->score, 0);
}

}  // namespace
}  // namespace game
