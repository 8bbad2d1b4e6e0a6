// The frame order and object lifetime, checked with a recording fixture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"

using namespace engine;

namespace {

// File-scope rather than a Recorder member, so entries written by OnDisable and OnDestroy can
// still be read once the object is gone.
std::vector<std::string> g_log;

// Appends one "tag.Event" line per callback. AddComponent runs Awake and OnEnable before the
// caller gets the pointer, so those two carry the default tag "r" unless activation is delayed.
class Recorder : public BehaviourOf<Recorder> {
public:
    static constexpr const char* kTypeName = "Recorder";
    std::string tag = "r";
    // Silences Update and LateUpdate but not FixedUpdate. With it off, and no other callbacks
    // pending, the log size after a frame equals the number of fixed steps.
    bool recordFrames = true;
    void Awake() override { g_log.push_back(tag + ".Awake"); }
    void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
    void Start() override { g_log.push_back(tag + ".Start"); }
    void FixedUpdate() override { g_log.push_back(tag + ".Fixed"); }
    void Update() override {
        if (recordFrames) g_log.push_back(tag + ".Update");
    }
    void LateUpdate() override {
        if (recordFrames) g_log.push_back(tag + ".Late");
    }
    void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
};

class Spawner : public BehaviourOf<Spawner> {
public:
    static constexpr const char* kTypeName = "Spawner";
    bool spawned = false;
    void Update() override {
        if (spawned) return;
        // Without this flag each later frame would create another Recorder and add its Awake and
        // OnEnable lines to the expected log.
        spawned = true;
        auto* r = GameObject::Create("late")->AddComponent<Recorder>();
        r->tag = "late";
    }
};

// Overrides no callback at all, so there is nothing for the frame loop to call on it.
class Quiet : public BehaviourOf<Quiet> {
public:
    static constexpr const char* kTypeName = "Quiet";
};

struct LifecycleTest : ::testing::Test {
    App app{AppConfig{}};
    // GoogleTest builds a new fixture for each test, but g_log outlives it. Clearing here drops
    // what an earlier test left, including lines logged while its App was torn down.
    void SetUp() override { g_log.clear(); }
    Recorder* Make(const std::string& tag, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(tag, parent);
        auto* r = go->AddComponent<Recorder>();
        r->tag = tag;  // set after Awake/OnEnable, which recorded the default tag
        return r;
    }
};

}  // namespace

TEST_F(LifecycleTest, FrameOrderFromCreationToDestruction) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    // Created inside AddComponent, before it returns.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    r->tag = "a";
    g_log.clear();

    // Frame 1 (1/60 s): no fixed step yet (0.02 s), Start before the first Update.
    app.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.Update", "a.Late"}));
    g_log.clear();

    // Frame 2: the accumulator holds 2/60 s -> one fixed step, before Update.
    app.Step();
    // 2/60 s is 0.0333 s: one step of 0.02 s runs and about 0.0133 s stays for the next frame.
    // Start does not come again.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Fixed", "a.Update", "a.Late"}));
    g_log.clear();

    // Destroy is deferred: the object lives through the rest of the frame.
    Ref<GameObject> ref(go);
    Destroy(go);
    EXPECT_TRUE(ref);
    app.Step();
    // The third frame has 0.0133 + 0.0167 = 0.03 s, hence one more fixed step. The destroy
    // callbacks come after LateUpdate, with OnDisable ahead of OnDestroy.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Fixed", "a.Update", "a.Late", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FixedStepsPerFrameFollowTheAccumulator) {
    Recorder* r = Make("f");
    r->recordFrames = false;
    struct Row {
        double frame;
        int expectedFixed;
    };
    // 0.05 s frames: 2, 3, 2, 3 fixed steps (accumulator 0.01, 0.0 (+eps), 0.01, 0.0).
    const Row rows[] = {{0.05, 2}, {0.05, 3}, {0.05, 2}, {0.05, 3}, {0.001, 0}, {0.5, 25}};
    app.Step(0.0);  // Start: fixed steps only reach started behaviours
    // The rows depend on their order, because each leaves its remainder to the next. The 0.001 s
    // row runs no step but its time is kept, so the last row has 0.501 s and runs 25 steps.
    for (const Row& row : rows) {
        g_log.clear();
        app.Step(row.frame);
        EXPECT_EQ(static_cast<int>(g_log.size()), row.expectedFixed) << "frame of " << row.frame;
    }
}

TEST_F(LifecycleTest, DeactivationDisablesSubtreeAndReactivationDoesNotRepeatAwake) {
    Recorder* parent = Make("p");
    Recorder* child = Make("c", parent->transform());
    // Gets Start out of the way, so that the log below holds just what the activation change
    // causes.
    app.Step();
    g_log.clear();
    parent->gameObject()->SetActive(false);
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    EXPECT_TRUE(child->gameObject()->activeSelf());
    // The callbacks run inside SetActive, parent before child, without waiting for a frame. The
    // child keeps its own active flag and is off only through its parent.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    g_log.clear();
    app.Step();
    EXPECT_TRUE(g_log.empty());  // inactive objects get no events
    parent->gameObject()->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, AwakeWaitsForActivationAndDestroyTakesChildren) {
    GameObject* go = GameObject::Create("dormant");
    // Must come before AddComponent: on an active object Awake would run at once and the empty log
    // below would fail.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    EXPECT_TRUE(g_log.empty());
    GameObject* child = GameObject::Create("child", go->transform());
    Ref<GameObject> childRef(child);
    go->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Ref<Recorder> rref(r);
    // Only the parent is passed to Destroy; childRef going empty shows that the subtree went with
    // it.
    Destroy(go);
    Destroy(go);  // twice: harmless
    app.Step();
    EXPECT_FALSE(rref);
    EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, BehavioursWithoutFrameEventsAreNotVisited) {
    for (int i = 0; i < 100; ++i) GameObject::Create("q")->AddComponent<Quiet>();
    Make("a")->recordFrames = false;
    app.Step();
    app.Step();
    // The 100 Quiet objects are left out of the list. The Recorder counts even with recordFrames
    // off, since membership follows the overridden callbacks and not what they do.
    EXPECT_EQ(app.scene().UpdateListSize(), 1u);
}

TEST_F(LifecycleTest, BehaviourCreatedDuringUpdateStartsNextFrame) {
    GameObject::Create("s")->AddComponent<Spawner>();
    app.Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_log.clear();
    app.Step();
    // This frame also has a fixed step (2/60 s gathered), yet no "late.Fixed" appears, because the
    // step runs before Start has been called.
    EXPECT_EQ(g_log, (std::vector<std::string>{"late.Start", "late.Update", "late.Late"}));
}

TEST_F(LifecycleTest, TransformParentingKeepsWorldOrLocal) {
    GameObject* p = GameObject::Create("p");
    p->transform()->SetPosition({10, 0, 0});
    p->transform()->SetLocalScale({2, 2, 2});
    GameObject* a = GameObject::Create("a");
    a->transform()->SetPosition({12, 0, 0});
    a->transform()->SetParent(p->transform(), true);
    // Passing true keeps the world position and recomputes the local one: (12 - 10) / 2 = 1.
    EXPECT_EQ(a->transform()->position(), Vector3(12, 0, 0));
    EXPECT_EQ(a->transform()->localPosition(), Vector3(1, 0, 0));
    GameObject* b = GameObject::Create("b");
    b->transform()->SetLocalPosition({1, 0, 0});
    b->transform()->SetParent(p->transform(), false);
    // Passing false keeps the local position, so the world one is derived: 10 + 1 * 2 = 12.
    EXPECT_EQ(b->transform()->position(), Vector3(12, 0, 0));
    p->transform()->SetPosition({0, 0, 0});
    // Moving the parent leaves local positions alone: 0 + 1 * 2 = 2.
    EXPECT_EQ(a->transform()->position(), Vector3(2, 0, 0));
    EXPECT_EQ(p->transform()->Find("b"), b->transform());
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1u);
}
