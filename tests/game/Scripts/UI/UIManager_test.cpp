/*
 * Checks how the UI manager turns registered templates into live screens in the running main
 * scene. ShowUI looks up a template by name and a canvas by its enum value, and puts a new copy
 * under that canvas; the loading mask is a scene object apart from this. The tests change the
 * manager's own template map and canvas list to provoke failures, and compare object counts to
 * show that nothing was left behind. GameEnd works on the HUD held in gameUI, which the test sets
 * itself.
 */
#include "game/Scripts/UI/UIManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "game/Scripts/UI/GameUI.h"
#include "game/Scripts/UI/JoystickUI.h"
#include "tests/game/Scripts/UI/UiTestSupport.h"

namespace game {
namespace {

using UIManagerTest = test::ScreenFixture;

TEST_F(UIManagerTest, RegistryHoldsTheSevenScreensAndThePauseScreen) {
    const char* names[] = {"MainUI", "JoystickUI", "LoadingUI", "PressForBeginGameUI",
                           "GameUI", "GameEndUI",  "MapTagUI",  "PauseUI"};
    // The size together with the check of each name proves that the registry holds these eight and
    // no others.
    EXPECT_EQ(ui()->allUITemplate.size(), 8u);
    for (const char* name : names) {
        SCOPED_TRACE(name);
        ASSERT_EQ(ui()->allUITemplate.count(name), 1u);
        ASSERT_NE(ui()->allUITemplate.at(name), nullptr);
    }
    // The scene's mask is its own object, drawn above every canvas ShowUI uses.
    ASSERT_NE(mask(), nullptr);
    EXPECT_EQ(mask()->gameObject()->scene(), &app->scene());
    auto* maskCanvas = mask()->gameObject()->GetComponentInParent<engine::Canvas>();
    ASSERT_NE(maskCanvas, nullptr);
    for (engine::Transform* t : ui()->canvas) {
        auto* canvas = t->gameObject()->GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr) << t->gameObject()->name();
        // The mask must come after each canvas in draw order, or a screen there would show through
        // while loading.
        EXPECT_TRUE(engine::Canvas::DrawsBefore(canvas, maskCanvas));
    }
}

TEST_F(UIManagerTest, ShowUIMakesAFreshCopyUnderTheCanvasEachTime) {
    engine::Transform* canvas = ui()->canvas[static_cast<size_t>(CanvasEnum::canvasTwo)];
    // The canvas may already hold screens, so the test measures growth rather than an absolute
    // count.
    const size_t before = canvas->children().size();
    engine::GameObject* a = ui()->ShowUI("JoystickUI", CanvasEnum::canvasTwo);
    engine::GameObject* b = ui()->ShowUI("JoystickUI", CanvasEnum::canvasTwo);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a, b);
    EXPECT_EQ(canvas->children().size(), before + 2);
    EXPECT_EQ(a->transform()->parent(), canvas);
    EXPECT_EQ(b->transform()->parent(), canvas);
    // Awake ran inside ShowUI; each copy has its own joystick.
    EXPECT_TRUE(a->GetComponent<JoystickUI>()->IsLive());
    auto* stickA = a->GetComponentInChildren<engine::Joystick>();
    auto* stickB = b->GetComponentInChildren<engine::Joystick>();
    ASSERT_NE(stickA, nullptr);
    EXPECT_NE(stickA, stickB);
    // The copy's joystick must refer to its own background; a reference still pointing into the
    // template would have another parent.
    EXPECT_EQ(stickA->background()->gameObject()->transform()->parent(), a->transform());
}

TEST_F(UIManagerTest, UnknownNameOrCanvasIsAnErrorAndCreatesNothing) {
    const size_t objects = app->scene().ObjectCount();
    EXPECT_THROW(ui()->ShowUI("OptionsUI", CanvasEnum::canvasTwo), std::logic_error);
    // Leaves indexes 0 to 2. GameUI is a registered name, so the error must come from the canvas
    // lookup, and before a copy is made.
    ui()->canvas.resize(3);
    EXPECT_THROW(ui()->ShowUI("GameUI", CanvasEnum::canvasFour), std::logic_error);
    EXPECT_EQ(app->scene().ObjectCount(), objects);
    // A registered screen without its template: an error in the log, and nothing.
    ui()->allUITemplate["MapTagUI"] = nullptr;
    // Unlike an unknown name, this does not throw, so callers must be ready for null.
    EXPECT_EQ(ui()->ShowUI("MapTagUI", CanvasEnum::canvasTwo), nullptr);
    EXPECT_EQ(app->scene().ObjectCount(), objects);
}

TEST_F(UIManagerTest, GameEndDestroysTheHudOnlyWhileItExists) {
    ui()->GameEnd();  // no HUD yet
    PlaceHole(0);
    engine::GameObject* hud = ui()->ShowUI("GameUI", CanvasEnum::canvasThree);
    // A second HUD the manager does not hold, to show that GameEnd goes by its field and not by
    // the screen's name.
    engine::GameObject* other = ui()->ShowUI("GameUI", CanvasEnum::canvasThree);
    ui()->gameUI = hud->GetComponent<GameUI>();
    app->Step();
    ui()->GameEnd();
    app->Step();
    // The field must read as empty once its object is gone; the repeated GameEnd below depends on
    // that.
    EXPECT_FALSE(ui()->gameUI);
    EXPECT_FALSE(other->IsDestroying());  // only the one the manager holds
    ui()->GameEnd();                      // already gone: nothing
    app->Step();
    EXPECT_FALSE(other->IsDestroying());
}

}  // namespace
}  // namespace game
