// The ground drawn for real with OpenGL ES 3.0 on an offscreen window (SDL_VIDEODRIVER is
// "offscreen" under ctest): the town's cells with their atlas squares, and the hole cut out of
// a refined area. A screenshot for a person to look at, and a few pixels checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "tests/GlDriverLeaks.h"
#include "tests/game/Scripts/MC/GroundTestSupport.h"
#include "tests/game/WindowedApp.h"

namespace game {
namespace {

using engine::Vector3;
using Pixel = std::array<int, 3>;

constexpr int kWidth = 720, kHeight = 1280;

class GroundRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = test::WindowedApp(kWidth, kHeight, dataDir);
        engine::PrefabLoader::LoadScene("Scenes/Main");
        flow = GameFrameWork::instance->gameFlow.get();
        ground = MarchingCube::Instance;
        hole = engine::GameObject::Create("Hole")->AddComponent<PlayerController>();
        ground->playerController = hole;
    }
    void TearDown() override { app.reset(); }

    void Frame() {
        auto* render = app->GetModule<engine::RenderModule>();
        render->CaptureNextFrame();
        app->Step();
        const engine::Bitmap& frame = render->capturedFrame();
        ASSERT_EQ(frame.width, kWidth);
        ASSERT_EQ(frame.height, kHeight);
        pixels = frame.rgba;
    }
    void Save(const std::string& name) {
        const std::string path =
            (std::filesystem::temp_directory_path() / ("sinkhole_" + name + ".png")).string();
        ASSERT_TRUE((engine::Bitmap{kWidth, kHeight, pixels}.WritePng(path)));
        std::printf("screenshot: %s\n", path.c_str());
    }
    // The pixel where a world point is drawn (origin bottom-left, as the frame holds them).
    Pixel At(Vector3 world) const {
        const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        const uint8_t* px = &pixels[static_cast<size_t>((y * kWidth + x) * 4)];
        return {px[0], px[1], px[2]};
    }
    // Until the loading has placed the town's objects.
    void StepUntilTownPlaced() {
        const size_t props = flow->sceneDataSO->sceneData.propsData.size();
        for (int i = 0; i < 300 && flow->props.size() < props; ++i) app->Step();
    }
    // The game state builds the surface; area 0 is then refined to full depth. Returns the
    // area's first layer-7 cell.
    BlockNode* RefineAreaZero() {
        flow->ChangeState(GameFlowStateEnum::GameState);
        for (int i = 0; i < 16; ++i) app->Step();  // the surface
        StepUntilTownPlaced();
        flow->SetCurrAreaIndex(0);
        bool refined = false;
        ground->CreateChildCurrArea([&] { refined = true; });
        for (int i = 0; i < 100 && !refined; ++i) app->Step();
        return ground->oneLevel[0].empty() ? nullptr : ground->oneLevel[0][0];
    }
    // A camera of our own in place of the scene's.
    static engine::Camera* Eye(const char* name, Vector3 position, Vector3 angles, float fov) {
        engine::GameObject::Find("Main Camera")->GetComponent<engine::Camera>()->SetEnabled(false);
        engine::GameObject* eye = engine::GameObject::Create(name);
        eye->SetTag("MainCamera");
        eye->transform()->SetPosition(position);
        eye->transform()->SetEulerAngles(angles);
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->SetFieldOfView(fov);
        return camera;
    }
    static int Difference(Pixel a, Pixel b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    }

    test::TempDir dataDir;
    std::unique_ptr<engine::App> app;
    std::vector<uint8_t> pixels;
    GameFlow* flow = nullptr;
    MarchingCube* ground = nullptr;
    PlayerController* hole = nullptr;
};

TEST_F(GroundRenderTest, HoleIsCutOutOfTheDrawnGround) {
    BlockNode* cell = RefineAreaZero();
    ASSERT_NE(cell, nullptr);
    // A camera straight above the area's first layer-7 cell.
    const Vector3 centre = cell->pos + Vector3(2.5f, 0, 1.5f);
    engine::Camera* camera = Eye("GroundEye", centre + Vector3(0, 40, 0), Vector3(90, 0, 0), 40);
    Frame();
    ASSERT_EQ(engine::Camera::main(), camera);
    const Vector3 beside = centre + Vector3(9, 0, 0);
    const Pixel groundBefore = At(centre), besideBefore = At(beside);

    hole->pos = centre;  // the hole puts its transform at pos after every frame
    hole->transform()->SetPosition(centre);
    hole->pos = centre;  // the hole writes its own position back every frame
    hole->radius = 6.2f;
    ground->startPlay = true;
    Frame();
    Frame();
    Save("ground_hole");
    // Where the hole is, the ground is gone; beside it, the ground is drawn as before.
    EXPECT_GT(Difference(At(centre), groundBefore), 60) << "the ground still drawn in the hole";
    EXPECT_LT(Difference(At(beside), besideBefore), 12) << "the ground beside the hole changed";
}

// A refined cell draws its part of its top-level cell's picture: with the hole opened in a
// layer-7 cell, which then shows children down to level 6 around the hole, the ground
// beside the hole looks as it did while the whole cell showed its top-level square (seen at
// a slant, so several mipmap levels are in play).
TEST_F(GroundRenderTest, RefinedCellsContinueTheirParentsPicture) {
    BlockNode* refined = RefineAreaZero();
    ASSERT_NE(refined, nullptr);
    const Vector3 cell = refined->pos;
    Eye("SlantEye", cell + Vector3(0, 14, -14), Vector3(45, 0, 0), 60);
    engine::GameObject::Find("UIRoot")->SetActive(false);  // the ground alone
    Frame();
    const std::vector<uint8_t> before = pixels;
    const Vector3 centre = cell + Vector3(1.3f, 0, 0.7f);
    const Pixel groundAtCentre = At(centre);

    hole->pos = centre;
    hole->transform()->SetPosition(centre);
    hole->pos = centre;
    hole->radius = 1.0f;
    ground->startPlay = true;
    Frame();
    Frame();
    Save("ground_refined");
    EXPECT_GT(Difference(At(centre), groundAtCentre), 60) << "the hole is not drawn";
    // Every pixel of the cell's square at least two units from the hole's edge.
    const engine::Camera* camera = engine::Camera::main();
    long sum = 0, n = 0;
    int worst = 0;
    for (float x = -9.5f; x <= 9.5f; x += 0.5f)
        for (float z = -9.5f; z <= 9.5f; z += 0.5f) {
            const Vector3 p = cell + Vector3(x, 0, z);
            if ((p - centre).Magnitude() < 3.0f) continue;
            const Vector3 s = camera->WorldToScreenPoint(p);
            if (s.x < 0 || s.y < 0 || s.x >= kWidth || s.y >= kHeight || s.z <= 0) continue;
            const size_t i =
                static_cast<size_t>((static_cast<int>(s.y) * kWidth + static_cast<int>(s.x)) * 4);
            const int d = std::abs(pixels[i] - before[i]) +
                          std::abs(pixels[i + 1] - before[i + 1]) +
                          std::abs(pixels[i + 2] - before[i + 2]);
            sum += d;
            worst = std::max(worst, d);
            ++n;
        }
    ASSERT_GT(n, 500);
    EXPECT_LT(static_cast<double>(sum) / static_cast<double>(n), 3.0) << "a step between levels";
    EXPECT_LT(worst, 40) << "a step between levels";
}

// The town as the game builds it (ground, buildings and props of every turn), from high above:
// a picture for a person to judge, and a check that it is not one flat colour.
TEST_F(GroundRenderTest, TownFromAbove) {
    flow->ChangeState(GameFlowStateEnum::GameState);
    for (int i = 0; i < 20; ++i) app->Step();  // the surface
    StepUntilTownPlaced();
    engine::GameObject::Find("Main Camera")->GetComponent<engine::Camera>()->SetEnabled(false);
    engine::GameObject* eye = engine::GameObject::Create("TownEye");
    eye->SetTag("MainCamera");
    eye->transform()->SetPosition(Vector3(60, 330, -150));
    eye->transform()->SetEulerAngles(Vector3(62, 0, 0));
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetFieldOfView(55);
    camera->SetFarClipPlane(2000);
    Frame();
    Save("town_from_above");
    // Roads, roofs, trees and lawns: many distinct colours across the picture.
    std::set<int> colours;
    for (int y = 0; y < kHeight; y += 16)
        for (int x = 0; x < kWidth; x += 16) {
            const uint8_t* px = &pixels[static_cast<size_t>((y * kWidth + x) * 4)];
            colours.insert((px[0] >> 4) << 8 | (px[1] >> 4) << 4 | (px[2] >> 4));
        }
    EXPECT_GT(colours.size(), 40u);
}

}  // namespace
}  // namespace game
