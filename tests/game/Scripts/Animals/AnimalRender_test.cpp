// The animals drawn for real (OpenGL ES on the App's offscreen window): area 0's geckos on
// the lawn, one of them running visibly from the hole, and area 1's sparrows on their roof
// with one taking off. Screenshots for a person to look at, and a few pixels checked.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/Scripts/Animals/Gecko/Gecko.h"
#include "game/Scripts/Animals/Sparrow/Sparrow.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/ObjectPool.h"
#include "game/Scripts/Player/PlayerController.h"
#include "tests/GlDriverLeaks.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/WindowedApp.h"

namespace game {
namespace {

using engine::Vector3;

constexpr int kWidth = 720, kHeight = 1280;

class AnimalRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = test::WindowedApp(kWidth, kHeight, dataDir);
        engine::PrefabLoader::LoadScene("Scenes/Main");
        flow = GameFrameWork::instance->gameFlow.get();
        ground = MarchingCube::Instance;
        hole = ObjectPool::GetObject("PlayerController")->GetComponent<PlayerController>();
        ground->playerController = hole;
        hole->pos = Vector3(0, 0, -150);  // the hole puts itself at `pos` after every frame
        hole->transform()->SetPosition(hole->pos);
    }
    void TearDown() override { app.reset(); }

    // The town built, `area` refined, its objects and animals loaded.
    void EnterArea(int area) {
        flow->ChangeState(GameFlowStateEnum::GameState);
        Steps(16);  // the ground's surface
        const size_t props = flow->sceneDataSO->sceneData.propsData.size();
        for (int i = 0; i < 300 && flow->props.size() < props; ++i) Steps(1);  // the town
        flow->SetCurrAreaIndex(area);
        bool refined = false;
        ground->CreateChildCurrArea([&] { refined = true; });
        for (int i = 0; i < 100 && !refined; ++i) Steps(1);
        flow->LoadCurrAreaGOs();
        Steps(static_cast<int>(flow->CurrAreaData().miniAreaDatas.size()) + 2);
    }
    // A camera of our own at `eye`, looking at `target`, and no screens over the scene.
    void Look(Vector3 eye, Vector3 target, float fieldOfView) {
        engine::GameObject::Find("Main Camera")->GetComponent<engine::Camera>()->SetEnabled(false);
        if (!eye_) {
            eye_ = engine::GameObject::Create("AnimalEye");
            eye_->SetTag("MainCamera");
            eye_->AddComponent<engine::Camera>();
        }
        eye_->transform()->SetPosition(eye);
        eye_->transform()->SetRotation(engine::Quaternion::LookRotation(target - eye));
        eye_->GetComponent<engine::Camera>()->SetFieldOfView(fieldOfView);
        for (engine::Canvas* c : Live<engine::Canvas>()) c->gameObject()->SetActive(false);
    }
    // Frames of a fixed 1/60 s (the window would take the real clock's).
    void Steps(int n) {
        for (int i = 0; i < n; ++i) app->Step(1.0 / 60);
    }
    void Frame() {
        auto* render = app->GetModule<engine::RenderModule>();
        render->CaptureNextFrame();
        app->Step(1.0 / 60);
        pixels = render->capturedFrame().rgba;
    }
    void Save(const std::string& name) {
        const std::string path =
            (std::filesystem::temp_directory_path() / ("sinkhole_" + name + ".png")).string();
        ASSERT_TRUE((engine::Bitmap{kWidth, kHeight, pixels}.WritePng(path)));
        std::printf("screenshot: %s\n", path.c_str());
    }
    // Sum of channel differences between the pixel at a world point and the same pixel of
    // `before`.
    int Changed(const std::vector<uint8_t>& before, Vector3 world) const {
        const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        const size_t i =
            static_cast<size_t>((static_cast<int>(s.y) * kWidth + static_cast<int>(s.x)) * 4);
        return std::abs(pixels[i] - before[i]) + std::abs(pixels[i + 1] - before[i + 1]) +
               std::abs(pixels[i + 2] - before[i + 2]);
    }
    template <class T>
    static std::vector<T*> Live() {
        std::vector<T*> out;
        for (const auto& go : engine::Scene::Current()->objects())
            if (go->activeInHierarchy() && !go->IsDestroying())
                if (T* t = go->GetComponent<T>()) out.push_back(t);
        return out;
    }

    test::TempDir dataDir;
    std::unique_ptr<engine::App> app;
    engine::GameObject* eye_ = nullptr;
    std::vector<uint8_t> pixels;
    GameFlow* flow = nullptr;
    MarchingCube* ground = nullptr;
    PlayerController* hole = nullptr;
};

TEST_F(AnimalRenderTest, GeckosOnTheLawn) {
    EnterArea(0);
    const std::vector<Gecko*> geckos = Live<Gecko>();
    ASSERT_EQ(geckos.size(), 5u);
    Look({91, 11, -29}, {91, 0, -20}, 50);
    Steps(100);  // every gecko faded
    Frame();
    Save("geckos_idle");

    // Close to the gecko at (92, -17), then the hole beside it: it turns visible and runs.
    Gecko* runner = nullptr;
    for (Gecko* g : geckos)
        if (Vector3::Distance(g->transform()->position(), {92, 0, -17}) < 0.5f) runner = g;
    ASSERT_NE(runner, nullptr);
    const Vector3 start = runner->transform()->position();
    hole->radius = hole->targetRadius = 0.6f;
    hole->transform()->SetLocalScale(Vector3(1.21f, 0.01f, 1.21f));
    hole->pos = start + Vector3(-0.35f, 0, -0.25f);
    hole->transform()->SetPosition(hole->pos);
    Steps(6);
    ASSERT_EQ(runner->currState, AnimalStateEnum::RunAway);
    // Clear of the rim it calms down: the fade out starts again from opaque.
    for (int i = 0; i < 300 && runner->currState != AnimalStateEnum::Idle; ++i) Steps(1);
    ASSERT_EQ(runner->currState, AnimalStateEnum::Idle);
    const Vector3 now = runner->transform()->position();
    Look(now + Vector3(0, 1.6f, -1.9f), now, 40);
    Frame();
    Save("gecko_after_running");
    EXPECT_GT(runner->skinnedMeshRenderer->sharedMaterial()->GetFloat("_Alpha"), 0.9f);
    const std::vector<uint8_t> shown = pixels;
    Steps(100);
    Frame();
    EXPECT_EQ(runner->skinnedMeshRenderer->sharedMaterial()->GetFloat("_Alpha"), 0.2f);
    EXPECT_GT(Changed(shown, now + Vector3(0, 0.07f, 0)), 30) << "it fades into the lawn again";
}

TEST_F(AnimalRenderTest, SparrowsTakingOff) {
    EnterArea(1);
    ASSERT_EQ(Live<Sparrow>().size(), 5u);
    // The two that sit on the corner office's roof.
    Sparrow* flyer = nullptr;
    for (Sparrow* s : Live<Sparrow>())
        if (Vector3::Distance(s->transform()->position(), {96.5f, 6.9f, 22.5f}) < 0.01f) flyer = s;
    ASSERT_NE(flyer, nullptr);
    Look({96.85f, 9.5f, 15.5f}, {96.85f, 7.6f, 22.5f}, 35);
    Steps(30);
    Frame();
    Save("sparrows_perched");
    flyer->OnTap();
    Steps(26 + 10);  // the fright, then into the air
    ASSERT_EQ(flyer->currState, AnimalStateEnum::Fly);
    ASSERT_GT(flyer->transform()->position().y, 7.2f);
    Frame();
    Save("sparrow_taking_off");
}

}  // namespace
}  // namespace game
