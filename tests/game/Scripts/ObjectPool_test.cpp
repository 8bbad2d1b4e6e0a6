/*
 * Checks a static object pool that hands out game objects by model path and string key, and also
 * shares loaded data assets by path. GetObject takes an idle object from the key's queue or makes
 * a new copy named after the key; SetObject deactivates an object and queues it under its current
 * name. The pool's state is static, so Init runs before each test to clear what the previous one
 * left.
 */
#include "game/Scripts/ObjectPool.h"

#include <gtest/gtest.h>

#include "engine/platform/App.h"
#include "game/Scripts/LevelCreate/DataAsset/HomeScenePanelAreaPreviewAsset.h"
#include "game/Scripts/LevelCreate/DataAsset/SceneDataAsset.h"

namespace game {
namespace {

constexpr const char* kRed = "Model/Balls/Ball_Marble_Red";
constexpr const char* kBlue = "Model/Balls/Ball_Marble_Blue";

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override { ObjectPool::Init(); }
    // at() throws for a key that has no queue, so a result of 0 means the queue exists and is
    // empty.
    size_t Queued(const std::string& key) { return ObjectPool::pool.at(key).size(); }

    // Built with the fixture, before SetUp, so Init already runs with an app in place.
    engine::App app;
};

TEST_F(ObjectPoolTest, KeysNameTheCopiesAndKeepSeparateQueues) {
    engine::GameObject* a = ObjectPool::GetObject(kRed, "1001");
    engine::GameObject* b = ObjectPool::GetObject(kRed, "1002");
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "1001");
    EXPECT_EQ(b->name(), "1002");
    EXPECT_TRUE(a->activeSelf());

    ObjectPool::SetObject(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(Queued("1001"), 1u);
    // GetObject made this queue although b was never returned; otherwise at() would throw here.
    EXPECT_EQ(Queued("1002"), 0u);

    // The next request of the key takes the idle object back, active again.
    EXPECT_EQ(ObjectPool::GetObject(kRed, "1001"), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(Queued("1001"), 0u);
    EXPECT_NE(ObjectPool::GetObject(kRed, "1001"), a);  // none idle: a fresh copy
}

TEST_F(ObjectPoolTest, OneKeyForTwoModelsSharesOneQueue) {
    engine::GameObject* red = ObjectPool::GetObject(kRed, "shared");
    ObjectPool::SetObject(red);
    // Asking for the other model under the same key hands out the idle red copy.
    EXPECT_EQ(ObjectPool::GetObject(kBlue, "shared"), red);
    EXPECT_EQ(ObjectPool::pool.count(kBlue), 0u);
}

TEST_F(ObjectPoolTest, EmptyKeyIsNoKey) {
    // The cast gives both entries one type, which the braced list needs to compile.
    for (const char* key : {"", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(key ? "empty key" : "no key");
        // Starts each round with no queues, so the count below can't come from the round before.
        ObjectPool::Init();
        engine::GameObject* go =
            key ? ObjectPool::GetObject(kRed, key) : ObjectPool::GetObject(kRed);
        // The queue is the model's, but the copy keeps the engine's copy name, which is no
        // pool key: returning it leaves it alone.
        EXPECT_EQ(go->name(), "Ball_Marble_Red(Clone)");
        ASSERT_EQ(ObjectPool::pool.count(kRed), 1u);
        ObjectPool::SetObject(go);
        EXPECT_TRUE(go->activeSelf());
        EXPECT_EQ(Queued(kRed), 0u);
    }
}

TEST_F(ObjectPoolTest, ReturnedTwiceStandsTwice) {
    engine::GameObject* go = ObjectPool::GetObject(kRed, "1001");
    ObjectPool::SetObject(go);
    ObjectPool::SetObject(go);
    // SetObject doesn't look for an entry already queued, so one object fills two places and both
    // requests below get the same pointer. Callers must return an object once per request.
    EXPECT_EQ(Queued("1001"), 2u);
    EXPECT_EQ(ObjectPool::GetObject(kRed, "1001"), go);
    EXPECT_EQ(ObjectPool::GetObject(kRed, "1001"), go);
}

TEST_F(ObjectPoolTest, RenamedObjectGoesBackUnderItsNewName) {
    engine::GameObject* a = ObjectPool::GetObject(kRed, "first");
    ObjectPool::GetObject(kRed, "second");  // makes the queue "second"
    // The name is the only link to a queue: after this, "first" stays at 0 and "second" goes to 1.
    a->SetName("second");
    ObjectPool::SetObject(a);
    EXPECT_EQ(Queued("first"), 0u);
    EXPECT_EQ(Queued("second"), 1u);
    EXPECT_EQ(ObjectPool::GetObject(kBlue, "second"), a);
}

TEST_F(ObjectPoolTest, ObjectWithoutQueueIsLeftAsItIs) {
    engine::GameObject* loose = engine::GameObject::Create("loose");
    engine::GameObject* hidden = engine::GameObject::Create("hidden");
    // Inactive beforehand, so the pair shows that SetObject changes neither an active nor an
    // inactive stranger.
    hidden->SetActive(false);
    ObjectPool::SetObject(loose);
    ObjectPool::SetObject(hidden);
    ObjectPool::SetObject(nullptr);
    EXPECT_TRUE(loose->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    // Returning an object never creates a queue; only a request does.
    EXPECT_TRUE(ObjectPool::pool.empty());
}

TEST_F(ObjectPoolTest, MissingModelIsAResourceErrorNamingIt) {
    try {
        ObjectPool::GetObject("Model/Balls/NoSuchBall", "x");
        // Reached only if nothing was thrown; another exception type would escape the catch and
        // fail the test too.
        FAIL() << "expected a ResourceError";
    } catch (const engine::ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("Model/Balls/NoSuchBall.prefab.json"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(ObjectPoolTest, DataAssetIsLoadedOnceAndShared) {
    auto* first = ObjectPool::GetDataAsset<SceneDataAsset>("LevelMap/SceneOne_SceneDatas");
    ASSERT_NE(first, nullptr);
    // Writes into the shared instance, so the second request must see the change.
    first->sceneData.areasData[0].areaName = "changed";
    auto* second = ObjectPool::GetDataAsset<SceneDataAsset>("LevelMap/SceneOne_SceneDatas");
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->sceneData.areasData[0].areaName, "changed");
    // A path already loaded as another record type gives nothing.
    EXPECT_EQ(
        ObjectPool::GetDataAsset<HomeScenePanelAreaPreviewAsset>("LevelMap/SceneOne_SceneDatas"),
        nullptr);

    // The resource itself was never touched: a fresh pool reads it as authored.
    ObjectPool::Init();
    EXPECT_NE(ObjectPool::GetDataAsset<SceneDataAsset>("LevelMap/SceneOne_SceneDatas")
                  ->sceneData.areasData[0]
                  .areaName,
              "changed");
}

}  // namespace
}  // namespace game
