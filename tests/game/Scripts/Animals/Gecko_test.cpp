// Geckos: the idle fade, fleeing the hole inside the rectangle, a tap through the real tap
// path, walking under gravity, giving up an unreachable target, and a gecko swallowed
// through the real ground.
#include "game/Scripts/Animals/Gecko/Gecko.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/Scripts/Animals/AnimalManager.h"
#include "game/Scripts/Animals/Gecko/State/Gecko_StateMove.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/MainGame/BottomInspector.h"
#include "tests/game/Scripts/Animals/AnimalTestSupport.h"

namespace game {
namespace {

using engine::Vector3;
using S = AnimalStateEnum;

class GeckoTest : public test::AnimalFixture {
protected:
    void SetUp() override {
        AnimalFixture::SetUp();
        AddFloor();
        EnterArea(0);
        gecko = Live<Gecko>().at(0);
        material = gecko->skinnedMeshRenderer->sharedMaterial().get();
    }
    float Alpha() const { return material->GetFloat("_Alpha"); }
    // Puts the hole (radius `r`) at `at`, its trigger scaled as the hole scales it.
    void PlaceHole(Vector3 at, float r) {
        hole->radius = hole->targetRadius = r;
        hole->transform()->SetLocalScale(Vector3(2 * r + 0.01f, 0.01f, 2 * r + 0.01f));
        hole->pos = at;  // the hole puts itself at `pos` after every frame
        hole->transform()->SetPosition(at);
    }

    Gecko* gecko = nullptr;
    engine::Material* material = nullptr;
};

TEST_F(GeckoTest, EachGeckoFadesItsOwnMaterialToAFifthInAboutEightyFrames) {
    EXPECT_NE(material, Live<Gecko>().at(1)->skinnedMeshRenderer->sharedMaterial().get());
    gecko->ChangeState(S::Idle);
    EXPECT_FLOAT_EQ(Alpha(), 0.99f);  // from opaque, one step at once
    float last = Alpha();
    int frames = 0;
    while (Alpha() != 0.2f && frames < 200) {
        app->Step();
        ++frames;
        EXPECT_LT(Alpha(), last);  // (the last step may dip below a fifth, then it is set)
        last = Alpha();
        if (Alpha() < 0.2f) {
            app->Step();
            ++frames;
        }
    }
    EXPECT_GE(frames, 79);
    EXPECT_LE(frames, 81);
    StepFrames(30);
    EXPECT_EQ(Alpha(), 0.2f);
}

TEST_F(GeckoTest, AGeckoFleesTheHoleVisiblyAndSlidesAlongTheEdgeOfItsRectangle) {
    // Near the rectangle's maximum x, the hole just to its west: it runs east into the edge.
    gecko->Init(Vector3(94, 0.05f, -20), engine::Quaternion::Identity(), gecko->moveBound);
    gecko->ChangeState(S::Idle);
    StepFrames(100);
    ASSERT_EQ(Alpha(), 0.2f);
    PlaceHole(Vector3(93.4f, 0, -20.2f), 0.6f);
    bool fled = false;
    float minZ = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 300; ++i) {
        app->Step();
        fled |= gecko->currState == S::RunAway;
        if (gecko->currState == S::RunAway && i > 2)
            EXPECT_EQ(gecko->animator->CurrentStateName(), "Run");
        const Vector3 p = gecko->transform()->position();
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        EXPECT_GE(p.z, gecko->moveBound.y - 0.05f);
        if (fled && gecko->currState == S::Idle) break;
    }
    ASSERT_TRUE(fled);
    EXPECT_EQ(gecko->currState, S::Idle) << "clear of the rim by now";
    EXPECT_LE(maxX, gecko->moveBound.z + 0.05f);
    const Vector3 p = gecko->transform()->position();
    EXPECT_GE(Vector3::Distance(p, hole->transform()->position()), hole->radius + 1);
    EXPECT_GT(p.z, -20) << "it slid north along the edge";
    EXPECT_GT(Alpha(), 0.9f);  // it turned visible while running (and fades again now)
}

TEST_F(GeckoTest, ATapMakesItFlinchThenWalkToARandomSpotOfItsRectangle) {
    const Vector3 p = gecko->transform()->position();
    LookDownAt(p);
    TapAt(p + Vector3(0, 0.08f, 0));
    EXPECT_EQ(gecko->currState, S::Clicked);
    EXPECT_TRUE(gecko->isRunAway);
    EXPECT_EQ(gecko->animator->CurrentStateName(), "Flinch");
    StepFrames(26);
    ASSERT_EQ(gecko->currState, S::Move);
    StepFrames(1);
    EXPECT_EQ(gecko->animator->CurrentStateName(), "Walk");
    const Vector3 target = static_cast<Gecko_StateMove*>(gecko->State(S::Move))->targetPos;
    const engine::Vector4 b = gecko->moveBound;
    EXPECT_TRUE(target.x >= b.x && target.x <= b.z && target.z >= b.y && target.z <= b.w);
    EXPECT_EQ(target.y, 0);
}

TEST_F(GeckoTest, AWalkingGeckoStillFallsAndAnUnreachableTargetIsGivenUp) {
    // Walking from two units up: gravity keeps its hold.
    gecko->Init(Vector3(88, 2, -20), engine::Quaternion::Identity(), {88, -20, 88, -20});
    gecko->ChangeState(S::Move);
    StepFrames(20);
    EXPECT_LT(gecko->gameObject()->GetComponent<engine::Rigidbody>()->velocity().y, -2);

    // A wall between the gecko and its only target, three units east.
    gecko->Init(Vector3(86, 0.05f, -20), engine::Quaternion::Identity(), {89, -20, 89, -20});
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->transform()->SetPosition(Vector3(87.5f, 0.5f, -20));
    wall->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.2f, 1, 4));
    gecko->ChangeState(S::Move);
    int frames = 0;
    while (gecko->currState == S::Move && frames < 1000) {
        app->Step();
        ++frames;
    }
    EXPECT_EQ(gecko->currState, S::Idle);
    EXPECT_LT(gecko->transform()->position().x, 87.5f);
    EXPECT_NEAR(frames, (3 / 0.5f + 2) * 60, 10) << "the walk's time plus two seconds";
}

// The real ground, built and refined for area 0.
class GeckoSwallowTest : public test::AnimalFixture {};

TEST_F(GeckoSwallowTest, AGeckoFallsThroughTheCutGroundAndIsCountedOnce) {
    flow->ChangeState(GameFlowStateEnum::GameState);
    MarchingCube* ground = MarchingCube::Instance;
    for (int i = 0; i < 1000 && !(ground->isInit && ground->blockNodePoolIsCreated); ++i)
        app->Step();
    flow->SetCurrAreaIndex(0);
    bool refined = false;
    ground->CreateChildCurrArea([&] { refined = true; });
    for (int i = 0; i < 1000 && !refined; ++i) app->Step();
    ASSERT_TRUE(refined);
    flow->LoadCurrAreaGOs();
    StepFrames(5);
    ground->StartPlayer();
    PlayerController* player = ground->playerController;
    Gecko* gecko = nullptr;
    for (Gecko* g : Live<Gecko>())
        if (g->transform()->position().x > 97) gecko = g;  // the one at (98, -19)
    ASSERT_NE(gecko, nullptr);
    StepFrames(30);
    const Vector3 p = gecko->transform()->position();
    ASSERT_NEAR(p.y, 0, 0.05f) << "the ground holds it";

    auto* inspector = engine::GameObject::Find("BottomInspector")->GetComponent<BottomInspector>();
    const int32_t before = framework->archiveManager->archiveData.swallowGeckoCount;
    // The hole opens right under it, wider than a gecko is long.
    gecko->Init(player->transform()->position() + Vector3(0, 0.05f, 0),
                engine::Quaternion::Identity(), gecko->moveBound);
    StepFrames(2);
    player->AddRadius(150);
    const size_t listed = flow->areasGO[0].size();
    for (int i = 0; i < 600 && gecko->gameObject()->activeInHierarchy(); ++i) app->Step();
    StepFrames(60);
    EXPECT_FALSE(gecko->gameObject()->activeInHierarchy()) << "swallowed and back in the pool";
    EXPECT_EQ(gecko->currState, S::Destroy);
    // Each gecko the hole took (the rim reached some of the others too) counted once.
    const int taken = 5 - static_cast<int>(Live<Gecko>().size());
    EXPECT_GE(taken, 1);
    EXPECT_EQ(framework->archiveManager->archiveData.swallowGeckoCount, before + taken);
    const auto& first = flow->areasGO[0];
    EXPECT_EQ(std::count(first.begin(), first.end(), gecko->gameObject()), 0);
    EXPECT_LE(first.size(), listed - static_cast<size_t>(taken));
    const int swallowed = inspector->swallowedCount;
    StepFrames(60);
    EXPECT_EQ(inspector->swallowedCount, swallowed);
}

}  // namespace
}  // namespace game
