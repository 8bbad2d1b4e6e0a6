// Lakes and airplanes drawn for real with OpenGL ES 3.0 on an offscreen window (SDL_VIDEODRIVER
// is "offscreen" under ctest): a lake pouring over the hole's rim during a turn, and an airplane
// over the town. Screenshots for a person to look at, and a few pixels checked.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/MainGame/Airplane.h"
#include "game/Scripts/MainGame/Water.h"
#include "game/Scripts/ObjectPool.h"
#include "game/Scripts/Player/PlayerController.h"
#include "tests/GlDriverLeaks.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/WindowedApp.h"

namespace game {
namespace {

using engine::Vector3;
using Pixel = std::array<int, 3>;

constexpr int kWidth = 720, kHeight = 1280;
constexpr double kFrame = 1.0 / 60.0;

class WaterRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = test::WindowedApp(kWidth, kHeight, dataDir);
        engine::PrefabLoader::LoadScene("Scenes/Main");
        flow = GameFrameWork::instance->gameFlow.get();
        ground = MarchingCube::Instance;
        // The town as a turn has it: the ground built, buildings and props loaded.
        flow->ChangeState(GameFlowStateEnum::GameState);
        for (int i = 0; i < 20; ++i) app->Step(kFrame);  // the surface
        const size_t props = flow->sceneDataSO->sceneData.propsData.size();
        for (int i = 0; i < 300 && flow->props.size() < props; ++i) app->Step(kFrame);  // the town
        engine::GameObject::Find("Main Camera")->GetComponent<engine::Camera>()->SetEnabled(false);
        engine::GameObject::Find("UIRoot")->SetActive(false);  // the home screen's menu
    }
    void TearDown() override { app.reset(); }

    // A camera at `eye` looking at `at`, in place of the scene's.
    void LookFrom(Vector3 eye, Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("TestEye");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(eye);
        go->transform()->SetRotation(engine::Quaternion::LookRotation(at - eye));
        go->AddComponent<engine::Camera>()->SetFieldOfView(40);
    }
    void Frame() {
        auto* render = app->GetModule<engine::RenderModule>();
        render->CaptureNextFrame();
        app->Step(kFrame);
        pixels = render->capturedFrame().rgba;
        ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight * 4));
    }
    void Save(const std::string& name) {
        const std::string path =
            (std::filesystem::temp_directory_path() / ("sinkhole_" + name + ".png")).string();
        ASSERT_TRUE((engine::Bitmap{kWidth, kHeight, pixels}.WritePng(path)));
        std::printf("screenshot: %s\n", path.c_str());
    }
    Pixel At(Vector3 world) const {
        const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        const uint8_t* px = &pixels[static_cast<size_t>((y * kWidth + x) * 4)];
        return {px[0], px[1], px[2]};
    }

    test::TempDir dataDir;
    std::unique_ptr<engine::App> app;
    std::vector<uint8_t> pixels;
    GameFlow* flow = nullptr;
    MarchingCube* ground = nullptr;
};

TEST_F(WaterRenderTest, ALakePoursIntoTheHole) {
    engine::GameObject* lakeGO = engine::GameObject::Find("Lake0");
    ASSERT_NE(lakeGO, nullptr);
    Water* lake = lakeGO->GetComponent<Water>();
    const Vector3 centre = lakeGO->transform()->position();
    const float a = lake->Radius();

    // A hole of radius 6.2 across the lake's southern shore, in stage three.
    auto* hole = ObjectPool::GetObject("PlayerController")->GetComponent<PlayerController>();
    ground->playerController = hole;
    hole->score = 700;
    hole->radius = hole->targetRadius = 6.2f;
    hole->SetScale();
    hole->pos = centre + Vector3(0, 0, -(a + 2));
    hole->transform()->SetPosition(hole->pos);
    hole->canMove = true;
    flow->currState = flow->allState.at(GameFlowStateEnum::GameStateStageThree).get();
    ground->startPlay = true;

    // From the south and above, as the turn's camera follows the hole.
    LookFrom(hole->pos + Vector3(0, 26, -20), centre + Vector3(0, 0, -a));
    for (int i = 0; i < 30; ++i) app->Step(kFrame);
    Frame();
    Save("lake_pouring");
    EXPECT_TRUE(lake->IsDraining());
    EXPECT_GT(hole->score, 700);
    engine::GameObject* curtain = lake->childWater->gameObject();
    ASSERT_TRUE(curtain->activeSelf());

    // Water in the lake, the pour on the rim, the dark pit inside the hole.
    const Pixel water = At(centre + Vector3(0, 0.03f, -a * 0.5f));
    EXPECT_GT(water[2], water[0] + 30) << "the lake is not blue";
    const Pixel pit = At(hole->pos + Vector3(0, 0, -3));
    EXPECT_LT(pit[0] + pit[1] + pit[2], 200) << "the hole is not dark";
    const Pixel pour = At(curtain->transform()->position() + Vector3(0, -1.5f, 0));
    EXPECT_GT(pour[2], pit[2] + 60) << "no water pouring over the rim";
}

TEST_F(WaterRenderTest, AnAirplaneOverTheTown) {
    const Vector3 eye(50, 120, -60), at(50, 0, 9);
    LookFrom(eye, at);
    Frame();
    const Vector3 where = eye + (at - eye) * ((120.0f - 38) / 120);
    const Pixel before = At(where);

    Airplane* plane =
        ObjectPool::GetObject(Airplane::kModel, Airplane::kKey)->GetComponent<Airplane>();
    plane->toPlayer = false;  // no hole: it crosses the town
    plane->dir_self2Player = Vector3(0.96f, 0, 0.28f);
    plane->transform()->SetPosition(where - plane->dir_self2Player * 4);  // one frame's flight
    Frame();
    Save("airplane");
    const Pixel after = At(where);
    EXPECT_GT(std::abs(after[0] - before[0]) + std::abs(after[1] - before[1]) +
                  std::abs(after[2] - before[2]),
              40)
        << "no airplane drawn";
}

}  // namespace
}  // namespace game
