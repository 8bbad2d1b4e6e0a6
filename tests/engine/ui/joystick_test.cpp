// The on-screen joystick: values for drags inside and beyond its radius, after release,
// and from the keyboard; the ring and knob follow the finger.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiLayout.h"
#include "tests/engine/render/TempResources.h"

using namespace engine;

namespace {

struct JoystickTest : ::testing::Test {
    App app{AppConfig{}};
    testsupport::ResourceRoot root{std::string(SINKHOLE_TEST_DATA) + "/ui/Resources"};
    Canvas* canvas = nullptr;
    Joystick* stick = nullptr;

    void SetUp() override {
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->referenceResolution = {720, 1280};
        GameObject* screen =
            Instantiate(Resources::LoadPrefab("UI/TestJoystick"), canvas->transform());
        stick = screen->GetComponent<Joystick>();
        ASSERT_NE(stick, nullptr);
    }
    void TearDown() override { Input::SetScreenSize({720, 1280}); }
    Vector2 RingCentre() const {
        UiSpace s;
        EXPECT_TRUE(UiLayout::Resolve(*stick->background()->gameObject(), s));
        return s.toScreen.Apply(s.rect.center());
    }
    void Key(engine::Key k, bool down) {
        app.QueueInput({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, 0, {}, k});
    }
};

void ExpectValue(const Joystick& j, Vector2 expected, const char* what) {
    EXPECT_NEAR(j.Horizontal(), expected.x, 1e-4f) << what;
    EXPECT_NEAR(j.Vertical(), expected.y, 1e-4f) << what;
}

}  // namespace

TEST_F(JoystickTest, DragsInsideAndBeyondTheRadiusAndRelease) {
    struct Row {
        Vector2 screen;  // screen size; the canvas lays out 720 x 1280 units on it
        Vector2 press;
        Vector2 drag;  // finger offset from the press, in pixels
        Vector2 expected;
    };
    const float d = 0.70710678f;
    const Row rows[] = {
        {{720, 1280}, {200, 300}, {50, 0}, {0.5f, 0}},  // half the radius
        {{720, 1280}, {200, 300}, {0, -100}, {0, -1}},  // exactly the radius
        {{720, 1280}, {500, 100}, {300, 0}, {1, 0}},    // beyond: clamped
        {{720, 1280}, {200, 300}, {100, 100}, {d, d}},  // diagonal beyond: length 1
        {{720, 1280}, {200, 300}, {-30, 40}, {-0.3f, 0.4f}},
        {{1440, 2560}, {400, 600}, {100, 0}, {0.5f, 0}},  // twice the pixels per unit
    };
    const Vector2 home = RingCentre();
    int i = 0;
    for (const Row& row : rows) {
        Input::SetScreenSize(row.screen);
        const Vector2 ringHome = RingCentre();
        app.QueueInput({InputEvent::Type::PointerDown, 0, row.press});
        app.Step();
        EXPECT_TRUE(stick->IsPressed()) << "row " << i;
        ExpectValue(*stick, {0, 0}, "just pressed");
        Vector2 ring = RingCentre();  // the ring jumped under the finger
        EXPECT_NEAR(ring.x, row.press.x, 1e-3f) << "row " << i;
        EXPECT_NEAR(ring.y, row.press.y, 1e-3f) << "row " << i;

        app.QueueInput({InputEvent::Type::PointerMove, 0, row.press + row.drag});
        app.Step();
        ExpectValue(*stick, row.expected, "dragged");
        EXPECT_LE(stick->Direction().Magnitude(), 1.0f + 1e-6f);
        // The knob sits at value x radius from the ring's centre.
        Vector2 knob = stick->handle()->anchoredPosition;
        EXPECT_NEAR(knob.x, row.expected.x * 100, 1e-2f) << "row " << i;
        EXPECT_NEAR(knob.y, row.expected.y * 100, 1e-2f) << "row " << i;

        app.QueueInput({InputEvent::Type::PointerUp, 0, row.press + row.drag});
        app.Step();
        EXPECT_FALSE(stick->IsPressed());
        ExpectValue(*stick, {0, 0}, "released");
        EXPECT_EQ(stick->handle()->anchoredPosition, Vector2(0, 0));
        Vector2 back = RingCentre();
        EXPECT_NEAR(back.x, ringHome.x, 1e-3f) << "row " << i;
        EXPECT_NEAR(back.y, ringHome.y, 1e-3f) << "row " << i;
        ++i;
    }
    Input::SetScreenSize({720, 1280});
    EXPECT_EQ(RingCentre(), home);
}

TEST_F(JoystickTest, OnlyItsAreaStartsADragAndOneFingerSteers) {
    // Above the area (the lower half of the screen) a press does nothing.
    app.QueueInput({InputEvent::Type::PointerDown, 0, {360, 900}});
    app.Step();
    EXPECT_FALSE(stick->IsPressed());
    app.QueueInput({InputEvent::Type::PointerMove, 0, {460, 900}});
    app.Step();
    ExpectValue(*stick, {0, 0}, "outside");
    app.QueueInput({InputEvent::Type::PointerUp, 0, {460, 900}});

    // A second finger does not take over; the first one's drag still counts.
    app.QueueInput({InputEvent::Type::PointerDown, 1, {300, 300}});
    app.Step();
    app.QueueInput({InputEvent::Type::PointerDown, 2, {100, 100}});
    app.QueueInput({InputEvent::Type::PointerMove, 1, {300, 350}});
    app.Step();
    app.QueueInput({InputEvent::Type::PointerMove, 2, {200, 100}});
    app.Step();
    ExpectValue(*stick, {0, 0.5f}, "first finger");
    // Leaving the area does not let go: the finger owns the stick until it is lifted.
    app.QueueInput({InputEvent::Type::PointerMove, 1, {300, 1200}});
    app.Step();
    ExpectValue(*stick, {0, 1}, "dragged out of the area");
    app.QueueInput({InputEvent::Type::PointerUp, 1, {300, 1200}});
    app.Step();
    ExpectValue(*stick, {0, 0}, "released");
}

TEST_F(JoystickTest, KeyboardFeedsTheSameValues) {
    struct Row {
        std::vector<engine::Key> held;
        Vector2 expected;
    };
    const float d = 0.70710678f;
    const Row rows[] = {
        {{Key::Right}, {1, 0}},
        {{Key::A}, {-1, 0}},
        {{Key::W}, {0, 1}},
        {{Key::Down}, {0, -1}},
        {{Key::Up, Key::D}, {d, d}},
        {{Key::Left, Key::S}, {-d, -d}},
        {{Key::W, Key::S}, {0, 0}},
        {{Key::Left, Key::Right, Key::Up}, {0, 1}},
        {{Key::Right, Key::D}, {1, 0}},
    };
    int i = 0;
    for (const Row& row : rows) {
        for (engine::Key k : row.held) Key(k, true);
        app.Step();
        EXPECT_NEAR(stick->Horizontal(), row.expected.x, 1e-5f) << "row " << i;
        EXPECT_NEAR(stick->Vertical(), row.expected.y, 1e-5f) << "row " << i;
        for (engine::Key k : row.held) Key(k, false);
        app.Step();
        ExpectValue(*stick, {0, 0}, "keys up");
        ++i;
    }
    // A finger on the stick wins over held keys.
    Key(Key::Right, true);
    app.QueueInput({InputEvent::Type::PointerDown, 0, {200, 300}});
    app.Step();
    app.QueueInput({InputEvent::Type::PointerMove, 0, {200, 250}});
    app.Step();
    ExpectValue(*stick, {0, -0.5f}, "finger over keys");
    app.QueueInput({InputEvent::Type::PointerUp, 0, {200, 250}});
    app.Step();
    app.Step();
    ExpectValue(*stick, {1, 0}, "keys again");
}
