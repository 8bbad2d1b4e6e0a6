#include "game/Scripts/MainGame/BottomInspector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/Excel/ConfigDataManager.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/ObjectPool.h"
#include "game/Scripts/Player/PlayerController.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

using engine::Vector3;

// The detector of the main scene with the hole in place and a recording stage handler.
class BottomInspectorTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::GameObject* go = engine::GameObject::Find("BottomInspector");
        ASSERT_NE(go, nullptr);
        inspector = go->GetComponent<BottomInspector>();
        ASSERT_NE(inspector, nullptr);
        hole = ObjectPool::GetObject("PlayerController")->GetComponent<PlayerController>();
        MarchingCube::Instance->playerController = hole;
        hole->ScoreChangeAction.Add([this](int32_t) { ++scoreChanges; });
        // As the stages do: what falls is taken out of play.
        flow->fallGOAction = [this](engine::GameObject* go) {
            handed.push_back(go);
            go->SetActive(false);
        };
        app->Step();  // the detector takes its tables and position before its first frame
    }

    // A falling box above the detector's middle.
    engine::GameObject* DropBox(const std::string& name, const std::string& tag) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag(tag);
        go->transform()->SetPosition(Vector3(100, -3, 50));
        go->AddComponent<engine::BoxCollider>()->SetCenter(Vector3::Zero());
        go->AddComponent<engine::Rigidbody>();
        return go;
    }
    // Frames until something was handed to the stage (at most `limit`).
    void StepUntilHanded(size_t count, int limit = 300) {
        for (int i = 0; i < limit && handed.size() < count; ++i) app->Step();
    }

    BottomInspector* inspector = nullptr;
    PlayerController* hole = nullptr;
    std::vector<engine::GameObject*> handed;
    int scoreChanges = 0;
};

TEST_F(BottomInspectorTest, ABoxFallingThroughIsScoredOnceWhenItLeaves) {
    EXPECT_FLOAT_EQ(inspector->pos.y, -5.1f);
    ASSERT_EQ(framework->configDataManager->dicBuildingsConfig.at("2001").IncreaseRadius, 40);
    engine::GameObject* box = DropBox("2001", "Buildings");
    auto* body = box->GetComponent<engine::Rigidbody>();

    // Inside the volume it is not scored yet: only on the way out.
    for (int i = 0; i < 300 && box->transform()->position().y > -5.1f; ++i) app->Step();
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(hole->score, 0);

    StepUntilHanded(1);
    ASSERT_EQ(handed, std::vector<engine::GameObject*>{box});
    EXPECT_LT(box->transform()->position().y, -5.6f);  // wholly below the volume
    EXPECT_EQ(hole->score, 40);
    EXPECT_EQ(scoreChanges, 1);
    EXPECT_EQ(body->velocity(), Vector3::Zero());
    // The volume sinks with the hole's new target radius: -(R / 2) - 5.
    const float target = PlayerController::Cure_ScoreToRadius(40, 0.2f);
    EXPECT_FLOAT_EQ(hole->targetRadius, target);
    EXPECT_FLOAT_EQ(inspector->transform()->position().y, -target / 2 - 5);
    EXPECT_FLOAT_EQ(inspector->transform()->position().x, 100);
    EXPECT_EQ(framework->archiveManager->archiveData.swallowBuildingCount, 1);
    EXPECT_EQ(inspector->swallowedCount, 1);
    StepFrames(60);
    EXPECT_EQ(handed.size(), 1u);
}

struct ScoreCase {
    const char* name;
    const char* objectName;
    const char* tag;
    int32_t score;
    int32_t buildings, vehicles, geckos;  // counters afterwards
    bool logged;                          // "==字典里没有"
};

TEST_F(BottomInspectorTest, ScoresByTagAndNameAndCountsWhatTheRecordCounts) {
    const ScoreCase cases[] = {
        {"building in its table", "2001", "Buildings", 40, 1, 0, 0, false},
        {"building not in its table: 0, still counted", "9999", "Buildings", 0, 1, 0, 0, false},
        {"vehicle", "6003", "Vehicle", 25, 0, 1, 0, false},
        {"gecko", "5001", "Animal", 8, 0, 0, 1, false},
        {"other animal: scored, not counted", "5002", "Animal", 3, 0, 0, 0, false},
        {"name of another table under this tag: 0", "2001", "Prop", 0, 0, 0, 0, false},
        {"untagged: 0 and a log line", "2001", "Untagged", 0, 0, 0, 0, true},
    };
    engine::Debug::SetEnabled(true);
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveData& record = framework->archiveManager->archiveData;
        record = ArchiveData();
        hole->score = 0;
        handed.clear();
        scoreChanges = 0;
        test::LogCapture log;

        engine::GameObject* box = DropBox(c.objectName, c.tag);
        StepUntilHanded(1);
        ASSERT_EQ(handed, std::vector<engine::GameObject*>{box});
        EXPECT_EQ(hole->score, c.score);
        EXPECT_EQ(scoreChanges, 1);  // the radius routine restarts even for 0
        EXPECT_EQ(record.swallowBuildingCount, c.buildings);
        EXPECT_EQ(record.swallowVehicleCount, c.vehicles);
        EXPECT_EQ(record.swallowGeckoCount, c.geckos);
        const std::string line = std::string(c.objectName) + "==字典里没有";
        EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), line), c.logged ? 1 : 0);
        engine::Destroy(box);
    }
}

TEST_F(BottomInspectorTest, AfterTheTurnObjectsStillGrowTheHoleOnceEach) {
    flow->fallGOAction = nullptr;  // as after the end state was entered
    // Worth so much that the volume sinks past the object it has just let go: the object
    // then falls into it a second time and must not be scored again.
    framework->configDataManager->dicBuildingsConfig.at("2001").IncreaseRadius = 300;
    engine::GameObject* box = DropBox("2001", "Buildings");
    for (int i = 0; i < 300 && hole->score == 0; ++i) app->Step();
    EXPECT_EQ(hole->score, 300);
    EXPECT_TRUE(box->activeSelf());  // no stage took it out of play
    StepFrames(120);
    EXPECT_LT(box->transform()->position().y, inspector->transform()->position().y - 1);
    EXPECT_EQ(hole->score, 300);
    EXPECT_EQ(inspector->swallowedCount, 1);
    EXPECT_EQ(framework->archiveManager->archiveData.swallowBuildingCount, 1);

    // Once a turn runs again, objects that fall are scored as ever.
    flow->fallGOAction = [this](engine::GameObject* go) {
        handed.push_back(go);
        go->SetActive(false);
    };
    box->transform()->SetPosition(Vector3(100, -3, 50));
    box->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3::Zero());
    StepUntilHanded(1);
    EXPECT_EQ(handed, std::vector<engine::GameObject*>{box});
    EXPECT_EQ(hole->score, 600);
}

// The real ground: the town built, the area refined, the hole cut into it.
class SwallowTest : public test::GameFixture {};

TEST_F(SwallowTest, ABoxOverTheHoleFallsThroughTheGroundAndIsScoredOnce) {
    flow->ChangeState(GameFlowStateEnum::GameState);
    MarchingCube* ground = MarchingCube::Instance;
    for (int i = 0; i < 1000 && !(ground->isInit && ground->blockNodePoolIsCreated); ++i)
        app->Step();
    ASSERT_TRUE(ground->isInit);
    flow->SetCurrAreaIndex(0);
    bool refined = false;
    ground->CreateChildCurrArea([&] { refined = true; });
    for (int i = 0; i < 1000 && !refined; ++i) app->Step();
    ASSERT_TRUE(refined);

    // A box standing on the ground at the area's start, where the hole will open.
    const Vector3 start = flow->CurrAreaData().initPos;
    engine::GameObject* box = engine::GameObject::Create("2001");
    box->SetTag("Buildings");
    box->transform()->SetPosition(start);
    box->transform()->SetLocalScale(Vector3(0.25f, 0.25f, 0.25f));
    box->AddComponent<engine::BoxCollider>()->SetCenter(Vector3(0, 0.5f, 0));
    box->AddComponent<engine::Rigidbody>();
    StepFrames(30);
    ASSERT_NEAR(box->transform()->position().y, 0, 0.01f);  // the ground holds it
    EXPECT_TRUE(box->GetComponent<engine::Rigidbody>()->IsSleeping()) << "placed at rest";

    std::vector<engine::GameObject*> handed;
    flow->fallGOAction = [&](engine::GameObject* go) {
        handed.push_back(go);
        go->SetActive(false);
    };
    auto* inspector = engine::GameObject::Find("BottomInspector")->GetComponent<BottomInspector>();
    const int32_t buildings = framework->archiveManager->archiveData.swallowBuildingCount;
    MarchingCube::Instance->StartPlayer();
    PlayerController* hole = ground->playerController;
    // The hole's trigger only hears objects: the cells it stands on, cut or whole, never
    // reach the narrow phase with it; the box, the one object around, does.
    auto* physics = engine::PhysicsModule::Current();
    const auto* trigger = hole->gameObject()->GetComponent<engine::CylinderCollider>();
    ASSERT_NE(trigger, nullptr);
    constexpr uint32_t kSolid = engine::CollisionGroup::Ground | engine::CollisionGroup::Objects;
    size_t mostSolidPairs = 0;
    for (int i = 0; i < 300 && std::count(handed.begin(), handed.end(), box) == 0; ++i) {
        app->Step();
        mostSolidPairs = std::max(mostSolidPairs, physics->PairsWith(*trigger, kSolid));
    }
    EXPECT_EQ(mostSolidPairs, 1u) << "the box and no ground cell";
    ASSERT_EQ(std::count(handed.begin(), handed.end(), box), 1);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_GE(hole->score, 40);
    EXPECT_GE(framework->archiveManager->archiveData.swallowBuildingCount, buildings + 1);
    EXPECT_FLOAT_EQ(inspector->transform()->position().y, hole->targetRadius * -0.5f - 5);
    StepFrames(60);
    EXPECT_EQ(std::count(handed.begin(), handed.end(), box), 1);
}

}  // namespace
}  // namespace game
