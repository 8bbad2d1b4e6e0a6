// What a player sees through a turn, drawn for real (OpenGL ES 3.0 on an offscreen window;
// SDL_VIDEODRIVER is "offscreen" under ctest) in portrait phone sizes and in landscape:
// home, map, stage one, stage three and the end screen, as screenshots for a person to look
// at. Checked on the way: the map shows nothing past the world's edge, the arrow keys move
// the hole the same way on the screen in every steering view, the hole's size on the screen
// in stage three, and the end screen's panel over the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/FollowFraming.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/Player/PlayerController.h"
#include "game/Scripts/UI/GameEndUI.h"
#include "game/Scripts/UI/GameUI.h"
#include "game/Scripts/UI/MainUI.h"
#include "game/Scripts/UI/MapTagUI.h"
#include "game/Scripts/UI/UIManager.h"
#include "tests/GlDriverLeaks.h"
#include "tests/game/Scripts/UI/UiTestSupport.h"
#include "tests/game/WindowedApp.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr double kFrame = 1.0 / 60.0;

struct View {
    int width, height;
    int area;
    const char* name;
};
void PrintTo(const View& v, std::ostream* os) {
    *os << v.name;
}

class ViewsRenderTest : public ::testing::TestWithParam<View> {
protected:
    void SetUp() override {
        const View& v = GetParam();
        // Every area open, so the map offers the one the case plays.
        test::WriteAll(dataDir.File("MyArchive.txt"),
                       R"({"maxScore":0,"swallowBuildingCount":0,"swallowVehicleCount":0,)"
                       R"("swallowGeckoCount":0,"coins":12,"playCount":3,)"
                       R"("playADArea":[true,true,true,true]})");
        app = test::WindowedApp(v.width, v.height, dataDir);
        engine::PrefabLoader::LoadScene("Scenes/Main");
        framework = GameFrameWork::instance;
    }
    void TearDown() override { app.reset(); }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) app->Step(kFrame);
    }
    template <class F>
    bool StepUntil(F done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) app->Step(kFrame);
        return done();
    }
    const engine::Bitmap& Shoot(const std::string& what) {
        auto* render = app->GetModule<engine::RenderModule>();
        render->CaptureNextFrame();
        app->Step(kFrame);
        const engine::Bitmap& frame = render->capturedFrame();
        EXPECT_EQ(frame.width, GetParam().width);
        // The whole frame (shadows, town, sky, clouds) within the draw-call budget.
        EXPECT_LE(render->stats().drawCalls, 64) << what;
        const std::string path =
            (std::filesystem::temp_directory_path() /
             ("sinkhole_" + std::string(GetParam().name) + "_" + what + ".png"))
                .string();
        EXPECT_TRUE(frame.WritePng(path));
        std::printf("screenshot: %s\n", path.c_str());
        return frame;
    }
    PlayerController* Hole() const { return MarchingCube::Instance->playerController; }
    engine::CameraBrain* Brain() const {
        return engine::Camera::main()->gameObject()->GetComponent<engine::CameraBrain>();
    }
    Vector2 HoleOnScreen() const {
        const Vector3 p =
            engine::Camera::main()->WorldToScreenPoint(Hole()->transform()->position());
        return {p.x, p.y};
    }
    // Holds `key` for `frames` frames; how far the hole moved on the screen, in pixels.
    Vector2 Push(engine::Key key, int frames) {
        const Vector2 before = HoleOnScreen();
        engine::InputEvent down;
        down.type = engine::InputEvent::Type::KeyDown;
        down.key = key;
        app->QueueInput(down);
        Step(frames);
        engine::InputEvent up = down;
        up.type = engine::InputEvent::Type::KeyUp;
        app->QueueInput(up);
        const Vector2 moved = HoleOnScreen() - before;
        Step(45);  // a following camera catches up
        return moved;
    }
    // Right and up on the stick (the arrow keys feed it) move the hole right and up on the
    // screen, and left and down back again.
    void ExpectStickMatchesScreen(const char* view) {
        SCOPED_TRACE(view);
        struct Case {
            engine::Key key;
            float x, y;  // sign of the on-screen move
        };
        for (const Case& c : {Case{engine::Key::Right, 1, 0}, Case{engine::Key::Up, 0, 1},
                              Case{engine::Key::Left, -1, 0}, Case{engine::Key::Down, 0, -1}}) {
            const Vector2 moved = Push(c.key, 60);
            SCOPED_TRACE(static_cast<int>(c.key));
            if (c.x != 0) {
                EXPECT_GT(moved.x * c.x, 3.0f);
                EXPECT_LT(std::abs(moved.y), std::abs(moved.x) * 0.5f);
            } else {
                EXPECT_GT(moved.y * c.y, 3.0f);
                EXPECT_LT(std::abs(moved.x), std::abs(moved.y) * 0.5f);
            }
        }
    }

    test::TempDir dataDir;
    std::unique_ptr<engine::App> app;
    GameFrameWork* framework = nullptr;
};

// Every ray through the screen meets the ground inside the world's rectangle.
void ExpectNothingPastTheWorldsEdge(const Vector2 screen) {
    const engine::Camera* camera = engine::Camera::main();
    int misses = 0;
    for (float y = 0; y <= screen.y; y += screen.y / 24)
        for (float x = 0; x <= screen.x; x += screen.x / 16) {
            const engine::Ray ray = camera->ScreenPointToRay({x, y});
            const float t = ray.direction.y < 0 ? -ray.origin.y / ray.direction.y : -1;
            const Vector3 hit = ray.origin + ray.direction * t;
            misses += t < 0 || hit.x < -200 || hit.x > 400 || hit.z < -200 || hit.z > 300;
        }
    EXPECT_EQ(misses, 0);
}

TEST_P(ViewsRenderTest, HomeMapStageOneStageThreeAndTheEndScreen) {
    const View& view = GetParam();
    const Vector2 screen = engine::Input::ScreenSize();
    const float shortSide = std::min(screen.x, screen.y);
    Step(40);
    Shoot("home");

    engine::GameObject* menu =
        test::FindScreen(*framework->uiManager, CanvasEnum::canvasTwo, "MainUI");
    ASSERT_NE(menu, nullptr);
    menu->GetComponent<MainUI>()->StartBtnClick();
    ASSERT_TRUE(StepUntil([&] { return test::FindMap(*framework->uiManager) != nullptr; }, 2500));
    Step(40);
    Shoot("map");
    ExpectNothingPastTheWorldsEdge(screen);

    // The area is entered as a tap on its tag does.
    test::FindMap(*framework->uiManager)
        ->mapTagUI_Items.at(static_cast<size_t>(view.area))
        ->BtnOnclick();
    ASSERT_TRUE(StepUntil([&] { return framework->uiManager->gameUI.Get() != nullptr; }, 1500));
    ASSERT_TRUE(StepUntil([&] { return !Brain()->IsBlending(); }, 300));
    Step(20);
    // Stage one: the hole starts in the upper middle, above the thumb on the stick.
    const Vector2 start = HoleOnScreen();
    EXPECT_GT(start.x, screen.x * 0.3f);
    EXPECT_LT(start.x, screen.x * 0.7f);
    EXPECT_GT(start.y, screen.y * 0.5f);
    EXPECT_LT(start.y, screen.y * 0.85f);
    Shoot("stage_one");
    ExpectStickMatchesScreen("stage one");

    // Stage three's view, as the stage sets it, at the radii of a turn: the hole spans a
    // quarter to a third of the screen's short side.
    PlayerController* hole = Hole();
    framework->SetMovePriority(20);
    hole->bound = framework->gameFlow->sceneDataSO->sceneData.playerFreeMoveRange;
    // Scores that give radii of about 0.2, 2, 6 and 12; the second AddRadius sets the
    // camera's distance from the radius the first one grew to.
    for (int32_t score : {0, 87, 646, 5871}) {
        SCOPED_TRACE(score);
        hole->score = score;
        hole->AddRadius(0);
        Step(20);
        hole->AddRadius(0);
        Step(score == 0 ? 150 : 90);  // the blend in, then the framing's damping
        // The radius the camera's distance was set from (the hole may have grown since by
        // what fell in).
        const float r = framework->followFraming->cameraDistance() / 5;
        const engine::Camera* camera = engine::Camera::main();
        const Vector3 c = hole->transform()->position();
        const float span = camera->WorldToScreenPoint(c + Vector3(r, 0, 0)).x -
                           camera->WorldToScreenPoint(c - Vector3(r, 0, 0)).x;
        EXPECT_GE(span / shortSide, 0.24f) << r;
        EXPECT_LE(span / shortSide, 0.36f) << r;
        if (score == 87) {
            // Beside and below the hole the lawn is drawn, every cell of it (the refined cells
            // too); north of it the pavement may begin.
            const engine::Bitmap& frame = Shoot("stage_three");
            for (const Vector3 d : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, -1)}) {
                const Vector3 at = camera->WorldToScreenPoint(c + d * (2.5f * r));
                const size_t i = (static_cast<size_t>(at.y) * static_cast<size_t>(frame.width) +
                                  static_cast<size_t>(at.x)) *
                                 4;
                ASSERT_LT(i + 2, frame.rgba.size());
                EXPECT_GT(frame.rgba[i + 1], frame.rgba[i] + 15)
                    << "no lawn at " << d.x << ", " << d.z;
            }
        }
    }
    ExpectStickMatchesScreen("stage three");

    // Time up: the glow, then the end screen over the HUD.
    framework->gameFlow->gameTime = 0.05f;
    Step(120);
    Shoot("time_up");
    ASSERT_TRUE(StepUntil(
        [&] {
            return test::FindScreen(*framework->uiManager, CanvasEnum::canvasThree, "GameEndUI");
        },
        400));
    Step(90);
    // The end screen lies over the HUD's clock and the stick: where they are, the picture
    // changes when it is shown (covered by the backdrop or the panel).
    GameUI* hud = framework->uiManager->gameUI.Get();
    ASSERT_NE(hud, nullptr);
    engine::GameObject* clock = hud->timeTxt->gameObject();
    engine::GameObject* knob = hole->JoystickUIGO->transform()->Find("Ring/Knob")->gameObject();
    engine::GameObject* endScreen =
        test::FindScreen(*framework->uiManager, CanvasEnum::canvasThree, "GameEndUI");
    // Mean brightness difference of two frames over a widget's rectangle, 0..255.
    auto change = [](const engine::Bitmap& a, const engine::Bitmap& b, engine::GameObject* w) {
        engine::Vector2 c[4];
        w->GetComponent<engine::RectTransform>()->GetScreenCorners(c);
        long sum = 0, n = 0;
        for (int y = std::max(0, static_cast<int>(c[0].y));
             y < std::min(a.height, static_cast<int>(c[2].y)); ++y)
            for (int x = std::max(0, static_cast<int>(c[0].x));
                 x < std::min(a.width, static_cast<int>(c[2].x)); ++x) {
                const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(a.width) +
                                  static_cast<size_t>(x)) *
                                 4;
                auto luma = [&](const engine::Bitmap& f) {
                    return (f.rgba[i] * 3 + f.rgba[i + 1] * 6 + f.rgba[i + 2]) / 10;
                };
                sum += std::abs(luma(a) - luma(b));
                ++n;
            }
        return n ? static_cast<double>(sum) / static_cast<double>(n) : 0.0;
    };
    endScreen->SetActive(false);
    const engine::Bitmap bare = Shoot("end_screen_hidden");
    endScreen->SetActive(true);
    const engine::Bitmap& end = Shoot("end_screen");
    EXPECT_GT(change(bare, end, clock), 40);
    EXPECT_GT(change(bare, end, knob), 40);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ViewsRenderTest,
                         ::testing::Values(View{720, 1280, 0, "portrait_720x1280_area0"},
                                           View{1080, 2400, 2, "portrait_1080x2400_area2"},
                                           View{1280, 720, 0, "landscape_1280x720_area0"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
