// Hooks (multicast callbacks) and Ref handles.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/platform/App.h"

using namespace engine;

namespace {
struct Listener {
    std::vector<int>* out;
    int id;
    void On(int v) { out->push_back(id * 100 + v); }
};
}  // namespace

TEST(HookTest, EmptyInvokeAndOrder) {
    Hook<int> hook;
    hook.Invoke(1);  // nothing to call
    std::vector<int> got;
    Listener a{&got, 1}, b{&got, 2};
    hook.Add(&a, &Listener::On);
    hook.Add(&b, &Listener::On);
    hook.Invoke(5);
    EXPECT_EQ(got, (std::vector<int>{105, 205}));
    hook.Remove(&a, &Listener::On);
    hook.Remove(&a, &Listener::On);  // not there any more: nothing
    got.clear();
    hook.Invoke(6);
    EXPECT_EQ(got, (std::vector<int>{206}));
}

TEST(HookTest, RemovedWhileRunningIsNotCalledAfterwards) {
    Hook<> hook;
    std::vector<int> got;
    HookId second = 0;
    hook.Add([&] {
        got.push_back(1);
        hook.Remove(second);
        hook.Add([&] { got.push_back(9); });  // waits for the next Invoke
    });
    second = hook.Add([&] { got.push_back(2); });
    HookId self = 0;
    self = hook.Add([&] {
        got.push_back(3);
        hook.Remove(self);  // a handler may remove itself
    });
    hook.Invoke();
    EXPECT_EQ(got, (std::vector<int>{1, 3}));
    got.clear();
    hook.Invoke();
    EXPECT_EQ(got, (std::vector<int>{1, 9}));
}

TEST(RefTest, EmptyAfterDestructionAndNotConfusedBySlotReuse) {
    App app{AppConfig{}};
    GameObject* go = GameObject::Create("x");
    Ref<GameObject> ref(go);
    Ref<Transform> tref(go->transform());
    Ref<GameObject> none;
    EXPECT_FALSE(none);
    EXPECT_EQ(ref.Get(), go);
    Destroy(go);
    app.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(tref);
    // New objects reuse the freed slots; the old handles must stay empty.
    GameObject* other = GameObject::Create("y");
    GameObject::Create("z");
    EXPECT_FALSE(ref);
    EXPECT_NE(ref.Get(), other);
}
