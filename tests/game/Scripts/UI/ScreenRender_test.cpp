// Every screen drawn for real with OpenGL ES 3.0 on an offscreen window (SDL_VIDEODRIVER is
// "offscreen" under ctest), in portrait and in landscape, over a stand-in for the town:
// screenshots for a person to look at, and a few pixels checked where a screen must
// cover, show or leave the scene alone.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>
#include <SDL.h>
#include <cstdlib>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderModule.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/Feel/PauseManager.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/UI/GameEndUI.h"
#include "game/Scripts/UI/GameUI.h"
#include "game/Scripts/UI/MainUI.h"
#include "game/Scripts/UI/PauseUI.h"
#include "game/Scripts/UI/ScorePopup.h"
#include "tests/GlDriverLeaks.h"
#include "tests/game/Scripts/UI/UiTestSupport.h"
#include "tests/game/WindowedApp.h"

namespace game {
namespace {

using Pixel = std::array<int, 4>;

// One of the two screen shapes the suite runs in. The name ends up in the test's name and in the
// screenshot's file name, so it must be unique and hold just letters, digits or underscores, as
// gtest demands of parameter names.
struct Size {
    int width, height;
    const char* name;
};
// gtest finds this by argument-dependent lookup and prints the name in its messages; without it
// the parameter would appear as raw bytes.
void PrintTo(const Size& size, std::ostream* os) {
    *os << size.name;
}

const Size kPortrait{720, 1280, "portrait"};
const Size kLandscape{1280, 720, "landscape"};

// A stand-in for the drawn town (grass, two roads, a few blocks of houses), drawn over the
// renderer's frame and under the canvases, so the screens are judged against a busy picture.
class StandInTown : public engine::AppModule {
public:
    explicit StandInTown(Size size) : size_(size) {}
    int Order() const override { return 500; }  // after the scene (100), before the UI (1000)
    // Paints with scissored clears alone, so it needs no shader or buffer. The first fill covers
    // the whole window opaquely, which hides the 3D scene: samples taken in different frames lie
    // over the same picture, and tests can compare them exactly.
    void Render() override {
        const int w = size_.width, h = size_.height;
        glViewport(0, 0, w, h);
        auto fill = [](int x, int y, int rw, int rh, float r, float g, float b) {
            glScissor(x, y, rw, rh);
            glClearColor(r, g, b, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        };
        glEnable(GL_SCISSOR_TEST);
        fill(0, 0, w, h, 0.42f, 0.66f, 0.36f);
        // Across the screen: in portrait rows 704 to 794 (1280 * 55 / 100, then 1280 / 14 = 91
        // high), in landscape rows 396 to 446.
        fill(0, h * 55 / 100, w, h / 14, 0.62f, 0.64f, 0.68f);
        fill(w * 30 / 100, 0, w / 10, h, 0.62f, 0.64f, 0.68f);
        const float houses[][3] = {{0.93f, 0.55f, 0.45f},
                                   {0.96f, 0.86f, 0.55f},
                                   {0.55f, 0.70f, 0.92f},
                                   {0.98f, 0.98f, 0.96f}};
        for (int i = 0; i < 8; ++i) {
            const float* c = houses[i % 4];
            // The remainders scatter the houses the same way on each run. In portrait, house 1
            // starts at x = 173 % 600 + 20 = 193 and y = 311 % 1120 + 40 = 351. The offsets of 20
            // and 40 keep the bottom left corner plain grass, which the dimming checks sample.
            fill((i * 173) % (w - 120) + 20, (i * 311) % (h - 160) + 40, 110, 90, c[0], c[1], c[2]);
        }
        // Left on, the scissor would clip the canvases drawn next to the last house's rectangle.
        glDisable(GL_SCISSOR_TEST);
    }

private:
    Size size_;
};

// Runs the real main scene in a window of the parameter's size. Tests step the app through Frame
// or Frames and then read the kept pixels with At or write them out with Save.
class ScreenRenderTest : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        size = GetParam();
        app = test::WindowedApp(size.width, size.height, dataDir);
        app->AddModule(std::make_unique<StandInTown>(size));
        // Input's screen size is static state, so it is set to match the window before the scene
        // loads and put back in TearDown for the tests that follow.
        engine::Input::SetScreenSize(
            {static_cast<float>(size.width), static_cast<float>(size.height)});
        engine::PrefabLoader::LoadScene("Scenes/Main");
        framework = GameFrameWork::instance;
        // A fatal failure here makes gtest skip the test body, so the tests can use framework and
        // ui without checking them.
        ASSERT_NE(framework, nullptr);
        ui = framework->uiManager;
    }
    void TearDown() override {
        // The app goes first, while the screen size it ran with is still set; the statics are
        // restored after it.
        app.reset();
        engine::Input::SetScreenSize({720, 1280});
        engine::Debug::SetEnabled(true);
    }

    // Steps once and keeps the picture. The capture has to be requested before the step, as it
    // applies to the next frame drawn. A failed ASSERT leaves this helper, not the calling test,
    // and pixels then still holds the earlier frame.
    void Frame(double dt = 1.0 / 60.0) {
        auto* render = app->GetModule<engine::RenderModule>();
        render->CaptureNextFrame();
        app->Step(dt);
        const engine::Bitmap& frame = render->capturedFrame();
        ASSERT_EQ(frame.width, size.width);
        ASSERT_EQ(frame.height, size.height);
        pixels = frame.rgba;
    }
    // n frames, the last one drawn and kept.
    void Frames(int n) {
        // Starts at 1 because Frame makes the last step: Frames(3) is two plain steps and one
        // captured. Zero steps nothing and leaves pixels as they were.
        for (int i = 1; i < n; ++i) app->Step(1.0 / 60.0);
        if (n > 0) Frame();
    }
    // Writes the picture of the last captured frame, so a change to the screen shows up only after
    // another Frame. The orientation in the name keeps the two runs from overwriting each other.
    void Save(const std::string& screen) {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("sinkhole_" + screen + "_" + size.name + ".png"))
                                     .string();
        // The extra parentheses are needed: the macro would otherwise split its argument at the
        // commas inside the braces.
        ASSERT_TRUE((engine::Bitmap{size.width, size.height, pixels}.WritePng(path)));
        std::printf("screenshot: %s\n", path.c_str());
    }
    // Pixel at screen position (origin bottom-left, as glReadPixels gives them).
    Pixel At(engine::Vector2 p) const {
        // Coordinates are truncated and not range checked, so the point must lie on the screen and
        // a frame must have been captured. At width 720, point (10, 2) starts at byte (2 * 720 +
        // 10) * 4 = 5800.
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        const uint8_t* px = &pixels[static_cast<size_t>((y * size.width + x) * 4)];
        return {px[0], px[1], px[2], px[3]};
    }
    // Compares red, green and blue, each allowed to differ by up to the tolerance inclusive; alpha
    // is ignored.
    static bool Near(Pixel a, Pixel b, int tolerance = 8) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > tolerance) return false;
        return true;
    }
    engine::GameObject* Screen(CanvasEnum canvas, const std::string& name) const {
        return test::FindScreen(*ui, canvas, name);
    }
    PlayerController* PlaceHole(int32_t score) { return test::PlaceHole(score); }
    // Counts on LoadScene having put the main menu on canvasTwo, since tests call this before
    // stepping a frame. The frame afterwards lets the menu go before the test shows its own
    // screen.
    void CloseMenu() {
        engine::Destroy(Screen(CanvasEnum::canvasTwo, "MainUI"));
        Frame();
    }

    // Declared before app, so it outlives the app even without TearDown.
    test::TempDir dataDir;
    Size size{};
    std::unique_ptr<engine::App> app;
    // RGBA bytes of the last captured frame, bottom row first.
    std::vector<uint8_t> pixels;
    GameFrameWork* framework = nullptr;
    UIManager* ui = nullptr;
};

TEST_P(ScreenRenderTest, MainMenu) {
    Frames(3);
    Save("MainUI");
    auto* menu = Screen(CanvasEnum::canvasTwo, "MainUI")->GetComponent<MainUI>();
    engine::Vector2 start = test::ScreenCentre(menu->startBtn->gameObject());
    // The sample is taken 150 pixels left of the centre, on the button's face rather than where
    // the caption's glyphs may be.
    EXPECT_TRUE(Near(At(start - engine::Vector2{150, 0}), {255, 138, 42, 255})) << "start button";
    // The title sits near the top, clear of the buttons.
    engine::Vector2 title = test::ScreenCentre(
        test::FindIn<engine::RectTransform>(menu->gameObject(), "Title")->gameObject());
    // Screen y grows upwards, so the title must be more than 200 pixels above the start button's
    // centre.
    EXPECT_GT(title.y, start.y + 200);
}

TEST_P(ScreenRenderTest, JoystickHeldOffCentre) {
    CloseMenu();
    engine::GameObject* stick = ui->ShowUI("JoystickUI", CanvasEnum::canvasTwo);
    Frame();
    Save("JoystickUI_idle");
    // In portrait this is (432, 256), in landscape (768, 144). The press and the move go in
    // separate frames, so the stick first settles under the finger and is then pulled right and
    // up.
    const engine::Vector2 down{size.width * 0.6f, size.height * 0.2f};
    app->QueueInput({engine::InputEvent::Type::PointerDown, 0, down});
    Frame();
    app->QueueInput({engine::InputEvent::Type::PointerMove, 0, down + engine::Vector2{60, 50}});
    Frame();
    Save("JoystickUI_held");
    auto* joystick = stick->GetComponentInChildren<engine::Joystick>();
    EXPECT_GT(joystick->Horizontal(), 0.5f);
    EXPECT_GT(joystick->Vertical(), 0.4f);
    // The knob is drawn where the finger pulled it.
    engine::Vector2 knob = test::ScreenCentre(joystick->handle()->gameObject());
    // Red and blue both high means a near white knob; the grass beneath would read about 107 and
    // 92.
    EXPECT_GT(At(knob)[0], 220);
    EXPECT_GT(At(knob)[2], 220);
}

TEST_P(ScreenRenderTest, TurnHud) {
    CloseMenu();
    PlaceHole(0);
    ui->ShowUI("JoystickUI", CanvasEnum::canvasTwo);
    auto* hud = ui->ShowUI("GameUI", CanvasEnum::canvasThree)->GetComponent<GameUI>();
    Frames(2);
    // Even with two frames taken off the clock, 85.4 - 2/60 is about 85.37, which still shows as
    // 1:25.
    framework->gameFlow->gameTime = 85.4f;
    hud->ScoreChange(1340);
    Frames(2);
    EXPECT_EQ(hud->timeTxt->text(), "1:25");
    Save("GameUI");
    // The middle band of the screen is left to the town: the same pixels as without the HUD.
    std::vector<Pixel> withHud, town;
    auto band = [&](std::vector<Pixel>& out) {
        // Ten columns by four heights, 40 points. They are compared exactly, so even a faint tint
        // from the HUD fails the test.
        for (float x = 0.05f; x < 1; x += 0.1f)
            for (float y : {0.45f, 0.55f, 0.65f, 0.75f})
                out.push_back(At({size.width * x, size.height * y}));
    };
    band(withHud);
    hud->gameObject()->SetActive(false);
    Frame();
    band(town);
    // Shown again because the closing glow tested next belongs to it.
    hud->gameObject()->SetActive(true);
    EXPECT_EQ(withHud, town);
    hud->GameTimeEnd_ThreeSecondAction(2.0f);
    Frame();
    Save("GameUI_timeEnding");
    auto edge = At({3, size.height * 0.62f});
    // Without the glow this point lies on the horizontal road, whose red is about 158.
    EXPECT_GT(edge[0], 200) << "the closing glow at the edge";
}

TEST_P(ScreenRenderTest, EndOfTurnScreen) {
    CloseMenu();
    PlaceHole(250);
    ui->gameUI = ui->ShowUI("GameUI", CanvasEnum::canvasThree)->GetComponent<GameUI>();
    Frames(2);
    // Puts the clock where a finished turn leaves it before the end state is entered.
    framework->gameFlow->beginTime = false;
    framework->gameFlow->gameTime = 0;
    framework->gameFlow->ChangeState(GameFlowStateEnum::EndState);
    Frames(60 * 3);  // part of the way through the count
    auto* end = Screen(CanvasEnum::canvasThree, "GameEndUI")->GetComponent<GameEndUI>();
    EXPECT_GT(end->score, 0);
    EXPECT_LT(end->score, 250);
    Save("GameEndUI");
    engine::Vector2 button = test::ScreenCentre(end->btn_continue->gameObject());
    EXPECT_TRUE(Near(At(button - engine::Vector2{110, 0}), {53, 196, 106, 255})) << "continue";
    // The town behind is dimmed.
    Pixel corner = At({4, 4});
    // Undimmed grass has a green of about 168 here, so the screen must take off at least two
    // fifths.
    EXPECT_LT(corner[1], 100);
}

TEST_P(ScreenRenderTest, LoadingMaskClosingAndClosed) {
    // The menu is left open on purpose, so the mask has to cover a screen as well as the town.
    ui->loadingUI->ShowMask("正在进入小镇...", nullptr);
    Frames(12);
    Save("LoadingUI_closing");
    // Covered at the corners, open in the middle.
    EXPECT_TRUE(Near(At({2, 2}), {20, 26, 41, 255}));
    // After 12 frames, 0.2 s, the corner is covered and the centre is not: the mask closes from
    // the outside in.
    EXPECT_FALSE(Near(At({size.width / 2.0f, size.height / 2.0f}), {20, 26, 41, 255}));
    Frames(60);
    Save("LoadingUI_closed");
    // Sampled at a fifth of the height, away from the text that crosses the middle.
    EXPECT_TRUE(Near(At({size.width / 2.0f + 0, size.height * 0.2f}), {20, 26, 41, 255}));
    int bright = 0;  // the text's glyphs across the middle
    for (int x = 0; x < size.width; ++x)
        bright += At({static_cast<float>(x), size.height / 2.0f})[0] > 200;
    EXPECT_GT(bright, 20);
}

TEST_P(ScreenRenderTest, PressToBegin) {
    CloseMenu();
    engine::GameObject* screen = ui->ShowUI("PressForBeginGameUI", CanvasEnum::canvasTwo);
    Frames(3);
    Save("PressForBeginGameUI");
    // The prompt near the bottom: white glyphs across its middle.
    int bright = 0;
    // The 460 columns around the centre: 130 to 589 in portrait, 410 to 869 in landscape.
    for (int x = size.width / 2 - 230; x < size.width / 2 + 230; ++x)
        bright += At({static_cast<float>(x), 200})[0] > 200;
    EXPECT_GT(bright, 20);
    // The full-screen tap target dims the town everywhere: darker than without the screen.
    std::vector<Pixel> dimmed, town;
    auto grid = [&](std::vector<Pixel>& out) {  // the upper two thirds, clear of the prompt
        // Seven columns by five heights, 35 points, read once with the screen shown and once with
        // it hidden.
        for (float x = 0.05f; x < 1; x += 0.15f)
            for (float y = 0.35f; y < 1; y += 0.15f)
                out.push_back(At({size.width * x, size.height * y}));
    };
    grid(dimmed);
    screen->SetActive(false);
    Frame();
    grid(town);
    for (size_t i = 0; i < town.size(); ++i)
        for (int c = 0; c < 3; ++c) EXPECT_LT(dimmed[i][c], town[i][c] - 10) << "point " << i;
}

TEST_P(ScreenRenderTest, ScorePopupsOverTheHole) {
    CloseMenu();
    PlayerController* hole = PlaceHole(0);
    hole->radius = 2;
    ui->gameUI = ui->ShowUI("GameUI", CanvasEnum::canvasThree)->GetComponent<GameUI>();
    Frames(2);
    engine::GameObject* ball = engine::GameObject::Create("1001");
    for (int32_t score : {3, 40, 120}) {
        framework->gameFlow->SwallowAction.Invoke(ball, score);
        hole->AddRadius(score);
        // Spaces the popups 0.2 s apart, so the oldest is 0.6 s old when they are counted and must
        // still be alive.
        Frames(12);
    }
    Save("ScorePopup");
    std::vector<ScorePopup*> popups =
        ui->gameUI->gameObject()->GetComponentsInChildren<ScorePopup>();
    ASSERT_EQ(popups.size(), 3u);  // the template is inactive
    // Relies on the popups being listed in the order they were made, the newest last.
    EXPECT_EQ(popups.back()->gameObject()->GetComponentInChildren<engine::Text>()->text(), "+120");
    // The newest is still near its start, drawn in its gold.
    const engine::Vector2 at = test::ScreenCentre(popups.back()->gameObject());
    bool gold = false;
    // Searches a 120 by 40 pixel box in steps of two, since the exact centre may fall between
    // glyphs, and stops at the first hit. The town's yellow houses cannot pass for the gold: their
    // blue is about 140, above the limit of 120.
    for (float dx = -60; dx <= 60 && !gold; dx += 2)
        for (float dy = -20; dy <= 20 && !gold; dy += 2) {
            const Pixel p = At(at + engine::Vector2{dx, dy});
            gold = p[0] > 230 && p[1] > 180 && p[2] < 120;
        }
    EXPECT_TRUE(gold);
}

TEST_P(ScreenRenderTest, PauseScreen) {
    CloseMenu();
    PlaceHole(80);
    ui->gameUI = ui->ShowUI("GameUI", CanvasEnum::canvasThree)->GetComponent<GameUI>();
    Frames(2);
    framework->pauseManager->Pause(true);
    Frames(2);
    Save("PauseUI");
    engine::GameObject* screen = Screen(CanvasEnum::canvasFour, "PauseUI");
    ASSERT_NE(screen, nullptr);
    auto* pause = screen->GetComponent<PauseUI>();
    const engine::Vector2 resume = test::ScreenCentre(pause->resumeBtn->gameObject());
    EXPECT_TRUE(Near(At(resume - engine::Vector2{130, 0}), {53, 196, 106, 255})) << "resume";
    EXPECT_LT(At({4, 4})[1], 100);  // the game behind is dimmed
    // Ends the pause before TearDown takes the app down.
    framework->pauseManager->Resume();
}

TEST_P(ScreenRenderTest, EndOfTurnScreenWithANewRecord) {
    CloseMenu();
    // Set before the end state is entered, so the turn's 250 beats the stored 180 and the best
    // score must already show the new value.
    framework->archiveManager->archiveData.maxScore = 180;
    PlaceHole(250);
    ui->gameUI = ui->ShowUI("GameUI", CanvasEnum::canvasThree)->GetComponent<GameUI>();
    Frames(2);
    framework->gameFlow->beginTime = false;
    framework->gameFlow->gameTime = 0;
    framework->gameFlow->ChangeState(GameFlowStateEnum::EndState);
    Frames(20);
    auto* end = Screen(CanvasEnum::canvasThree, "GameEndUI")->GetComponent<GameEndUI>();
    EXPECT_EQ(end->best->text(), "最高分 250");
    ASSERT_NE(end->newRecord, nullptr);
    EXPECT_TRUE(end->newRecord->activeInHierarchy());
    Save("GameEndUI_new_record");
    const engine::Vector2 badge = test::ScreenCentre(end->newRecord);
    // The badge gets a wider tolerance than the other colour checks, 20 instead of 8 per channel.
    EXPECT_TRUE(Near(At(badge - engine::Vector2{80, 0}), {255, 79, 94, 255}, 20)) << "badge";
}

// Runs each test once per shape, under names such as
// Orientations/ScreenRenderTest.MainMenu/portrait.
INSTANTIATE_TEST_SUITE_P(Orientations, ScreenRenderTest, ::testing::Values(kPortrait, kLandscape),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
