// Pausing the frame loop and the app events that the system sends.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"

using namespace engine;

namespace {

// Counts callbacks instead of logging them, so that paused and running stretches can be compared
// by number. The routine begun in Start measures game time separately from the frame counts.
class Counter : public BehaviourOf<Counter> {
public:
    static constexpr const char* kTypeName = "PauseCounter";
    int fixed = 0, updates = 0, lates = 0, waited = 0;
    void Start() override { StartRoutine(Wait()); }
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lates; }
    Routine Wait() {
        co_await Seconds{0.5f};
        ++waited;
    }
};

InputEvent AppEventInput(AppEvent e) {
    InputEvent in{InputEvent::Type::App};
    in.appEvent = e;
    return in;
}

}  // namespace

TEST(PauseTest, PausedFramesRunNoStepAndTheGameClockStandsStill) {
    App app{AppConfig{}};
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    // 12 frames of 1/60 s make 0.2 s, which is 10 steps of 0.02 s.
    for (int i = 0; i < 12; ++i) app.Step();  // 0.2 s: 10 fixed steps
    const int fixed = c->fixed, updates = c->updates, lates = c->lates;
    const double clock = Time::TimeSinceStartPrecise();
    EXPECT_EQ(fixed, 10);

    Application::SetPaused(true);
    for (int i = 0; i < 120; ++i) app.Step();  // two seconds of frames
    EXPECT_EQ(c->fixed, fixed);
    EXPECT_EQ(c->updates, updates);
    EXPECT_EQ(c->lates, lates);
    EXPECT_EQ(c->waited, 0);  // the 0.5 s wait does not run down
    // Compared exactly, not within a tolerance: a paused frame must add nothing at all to the
    // clock. The unscaled delta below still reports the real frame length.
    EXPECT_EQ(Time::TimeSinceStartPrecise(), clock);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_DOUBLE_EQ(Time::UnscaledDeltaTime(), 1.0 / 60.0);

    Application::SetPaused(false);
    for (int i = 0; i < 12; ++i) app.Step();
    EXPECT_EQ(c->fixed, fixed + 10);  // on from where it stopped
    EXPECT_EQ(c->updates, updates + 12);
    EXPECT_EQ(c->waited, 0);  // 0.4 s of game time so far
    // Started at the first frame (1/60 s), the wait ends on frame 31 of game time.
    for (int i = 0; i < 6; ++i) app.Step();
    // 12 + 12 + 6 = 30 unpaused frames so far. The wait began at 1/60 s and needs 30/60 s more, so
    // it is due at 31/60 s, one frame on.
    EXPECT_EQ(c->waited, 0);
    app.Step();
    EXPECT_EQ(c->waited, 1);
}

TEST(PauseTest, AppEventsArriveAtTheStartOfTheFrameAlsoWhilePaused) {
    App app{AppConfig{}};
    std::vector<AppEvent> seen;
    // The handler holds a reference to the local vector while AppEventAction is static, so it has
    // to be removed before this test returns.
    HookId id = Application::AppEventAction.Add([&](AppEvent e) { seen.push_back(e); });
    app.QueueInput(AppEventInput(AppEvent::FocusLost));
    app.QueueInput(AppEventInput(AppEvent::WillEnterBackground));
    app.Step();
    Application::SetPaused(true);
    app.QueueInput(AppEventInput(AppEvent::DidEnterForeground));
    // Queued behind DidEnterForeground in the same frame; the expected list shows that order kept,
    // with the key press delivered as AppEvent::Back.
    app.QueueInput({InputEvent::Type::KeyDown, 0, {}, Key::Escape});  // the back key
    app.Step();
    app.Step();  // held Escape: no second Back
    app.QueueInput({InputEvent::Type::KeyUp, 0, {}, Key::Escape});
    app.QueueInput(AppEventInput(AppEvent::FocusGained));
    app.Step();
    Application::AppEventAction.Remove(id);
    EXPECT_EQ(seen, (std::vector<AppEvent>{AppEvent::FocusLost, AppEvent::WillEnterBackground,
                                           AppEvent::DidEnterForeground, AppEvent::Back,
                                           AppEvent::FocusGained}));
}

TEST(PauseTest, ANewAppStartsUnpaused) {
    {
        // The inner scope destroys the paused App before the next one is built. The paused state
        // is reached through static functions, so it could otherwise carry over.
        App app{AppConfig{}};
        Application::SetPaused(true);
    }
    App app{AppConfig{}};
    EXPECT_FALSE(Application::Paused());
}
