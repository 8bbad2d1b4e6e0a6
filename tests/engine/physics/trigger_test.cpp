// Trigger events: what each side hears, step by step, for the ways a contact can begin,
// go on and end. A recorder behaviour on both objects writes every event with the fixed
// step it came in; each case states the sequence both sides must hear.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace physics_test;

struct Event {
    uint64_t step;
    std::string what;  // "enter(B)", "stay(B)", "exit(B)"
};

class TriggerRecorder final : public engine::BehaviourOf<TriggerRecorder> {
public:
    static constexpr const char* kTypeName = "TriggerRecorder";
    void OnTriggerEnter(engine::Collider* other) override { Record("enter", other); }
    void OnTriggerStay(engine::Collider* other) override { Record("stay", other); }
    void OnTriggerExit(engine::Collider* other) override { Record("exit", other); }
    std::vector<Event> events;

private:
    void Record(const char* kind, engine::Collider* other) {
        events.push_back({engine::PhysicsModule::Current()->Stats().steps,
                          std::string(kind) + "(" + other->gameObject()->name() + ")"});
    }
};

// "enter(B) stay(B)* exit(B)": a run of the same event (more than one) becomes "event*".
std::string Summary(const std::vector<Event>& events) {
    std::string out;
    for (size_t i = 0; i < events.size();) {
        size_t j = i;
        while (j < events.size() && events[j].what == events[i].what) ++j;
        if (!out.empty()) out += ' ';
        out += events[i].what;
        if (j - i > 1) out += "*";
        i = j;
    }
    return out;
}

// Enter and the first stay come in the same step; a stay follows in every step after it
// until the exit, which comes alone in the first step without contact.
testing::AssertionResult StaysEveryStep(const std::vector<Event>& events) {
    uint64_t expected = 0;
    for (const Event& e : events) {
        bool stay = e.what.rfind("stay", 0) == 0;
        bool enter = e.what.rfind("enter", 0) == 0;
        if (enter) {
            expected = e.step;
        } else if (e.step != expected) {
            return testing::AssertionFailure()
                   << e.what << " at step " << e.step << ", expected step " << expected;
        }
        if (stay) ++expected;
    }
    return testing::AssertionSuccess();
}

struct Scene {
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

struct TriggerCase {
    const char* name;
    std::function<Scene()> build;
    // Runs before the frame; `frame` counts from 0.
    std::function<void(Scene&, int frame)> drive;
    int frames;
    const char* expectA;                // summaries (see Summary)
    const char* expectB;                // nullptr: not checked
    std::function<void(Scene&)> check;  // optional, after the last frame
};

void PrintTo(const TriggerCase& c, std::ostream* os) {
    *os << c.name;
}

GameObject* Ground() {
    return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, false);
}

// A static trigger zone A around the origin and a box B resting inside it on the ground.
Scene BoxRestingInZone() {
    Ground();
    return {Box("A", {0, 1, 0}, {4, 2, 4}, false, true), Box("B", {0, 0.5f, 0}, {1, 1, 1}, true)};
}

const char* const kEnterStayExitB = "enter(B) stay(B)* exit(B)";
const char* const kEnterStayExitA = "enter(A) stay(A)* exit(A)";
const char* const kEnterStayB = "enter(B) stay(B)*";
const char* const kEnterStayA = "enter(A) stay(A)*";

const TriggerCase kCases[] = {
    {"BoxFallsThroughZone",
     [] {
         return Scene{Box("A", {0, 0, 0}, {4, 1, 4}, false, true),
                      Box("B", {0, 3, 0}, {1, 1, 1}, true)};
     },
     nullptr, 120, kEnterStayExitB, kEnterStayExitA, nullptr},
    // The box falls asleep inside: the pair still stays, every step.
    {"SleepingInside", BoxRestingInZone, nullptr, 300, kEnterStayB, kEnterStayA,
     [](Scene& s) {
         EXPECT_TRUE(s.b->GetComponent<engine::Rigidbody>()->IsSleeping());
         auto& events = s.a->GetComponent<TriggerRecorder>()->events;
         ASSERT_FALSE(events.empty());
         EXPECT_EQ(events.back().step, engine::PhysicsModule::Current()->Stats().steps);
     }},
    // Switched off or destroyed inside: the contact is dropped without an exit on either side.
    {"DeactivatedInside", BoxRestingInZone,
     [](Scene& s, int frame) {
         if (frame == 60) s.b->SetActive(false);
     },
     120, kEnterStayB, kEnterStayA, nullptr},
    {"DestroyedInside", BoxRestingInZone,
     [](Scene& s, int frame) {
         if (frame == 60) engine::Destroy(s.b);
     },
     120, kEnterStayB, nullptr, nullptr},
    {"ReactivatedInsideEntersAgain", BoxRestingInZone,
     [](Scene& s, int frame) {
         if (frame == 30) s.b->SetActive(false);
         if (frame == 60) s.b->SetActive(true);
     },
     90, "enter(B) stay(B)* enter(B) stay(B)*", "enter(A) stay(A)* enter(A) stay(A)*", nullptr},
    // A kinematic trigger carried through a fixed trigger by a script.
    {"TriggerThroughTriggerOnKinematicBody",
     [] {
         GameObject* b = Box("B", {-5, 0, 0}, {1, 1, 1}, true, true);
         b->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
         GameObject* a = GameObject::Create("A");
         a->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
         return Scene{a, b};
     },
     [](Scene& s, int frame) {
         s.b->transform()->SetPosition({-5.0f + 0.1f * static_cast<float>(frame), 0, 0});
     },
     100, kEnterStayExitB, kEnterStayExitA, nullptr},
    // A trigger without a body moved by a script across a box asleep on the ground; the
    // box is not disturbed.
    {"TriggerMovedByScriptOverSleepingBox",
     [] {
         Ground();
         GameObject* b = Box("B", {0, 0.5f, 0}, {1, 1, 1}, true);
         return Scene{Box("A", {-6, 1, 0}, {2, 2, 2}, false, true), b};
     },
     [](Scene& s, int frame) {
         if (frame >= 200)
             s.a->transform()->SetPosition({-6.0f + 0.1f * static_cast<float>(frame - 200), 1, 0});
     },
     330, kEnterStayExitB, kEnterStayExitA,
     [](Scene& s) { EXPECT_TRUE(s.b->GetComponent<engine::Rigidbody>()->IsSleeping()); }},
    // Neither side has a body: fixed geometry in a fixed trigger reports nothing.
    {"NoBodyNoEvents",
     [] {
         return Scene{Box("A", {0, 0, 0}, {4, 4, 4}, false, true),
                      Box("B", {0, 0, 0}, {1, 1, 1}, false)};
     },
     nullptr, 30, "", "", nullptr},
};

class TriggerEventsTest : public testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerEventsTest, BothSidesHearTheContact) {
    const TriggerCase& c = GetParam();
    engine::App app(engine::AppConfig{});
    Scene scene = c.build();
    auto* recA = scene.a->AddComponent<TriggerRecorder>();
    auto* recB = scene.b->AddComponent<TriggerRecorder>();
    engine::Ref<TriggerRecorder> refB = recB;
    std::vector<Event> eventsB;
    for (int frame = 0; frame < c.frames; ++frame) {
        if (c.drive) c.drive(scene, frame);
        app.Step();
        if (refB) eventsB = refB->events;  // B may be destroyed on the way
    }
    std::string a = Summary(recA->events), b = Summary(eventsB);
    EXPECT_EQ(a, c.expectA);
    if (c.expectB) {
        EXPECT_EQ(b, c.expectB);
    }
    EXPECT_TRUE(StaysEveryStep(recA->events)) << "A heard: " << a;
    EXPECT_TRUE(StaysEveryStep(eventsB)) << "B heard: " << b;
    if (c.check) c.check(scene);
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerEventsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TriggerCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
