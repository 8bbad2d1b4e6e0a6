// The areas' camera cutscenes: the rig from the pool, the two-second callback, the next
// view, and the reset at the end of a turn.
#include "game/Scripts/CutsceneManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

class CutsceneTest : public test::GameFixture {
protected:
    CutsceneManager& cutscenes() { return *framework->cutsceneManager; }
    engine::CameraBrain* brain() {
        return engine::Camera::main()->gameObject()->GetComponent<engine::CameraBrain>();
    }
};

TEST_F(CutsceneTest, TheCallbackComesTwoSecondsAfterTheCallAndTheRigsViewIsLive) {
    int called = 0;
    cutscenes().LoadCutscene("Cutscene/Area1", [&] { ++called; });
    ASSERT_TRUE(cutscenes().cutsceneRig);
    EXPECT_EQ(cutscenes().cutsceneRig->name(), "Cutscene/Area1");
    ASSERT_GE(cutscenes().vc.size(), 2u);
    EXPECT_EQ(cutscenes().currVCIndex, 0);
    EXPECT_EQ(cutscenes().currVCPriority, cutscenes().vc[0]->priority());

    StepFrames(119);  // 1.98 s at the fixed 1/60 s of a headless frame
    EXPECT_EQ(called, 0);
    StepFrames(1);
    EXPECT_EQ(called, 1);
    StepFrames(120);
    EXPECT_EQ(called, 1);
    // Above vc_main (11 while the game state runs), the rig's first view is shown.
    framework->SetMainPriority(11);
    StepFrames(1);
    EXPECT_EQ(brain()->ActiveCamera(), cutscenes().vc[0]);
}

TEST_F(CutsceneTest, TheNextViewIsOneAboveTheLastAndGameEndPutsItBack) {
    StepFrames(1);  // the home view is shown: later picks blend
    cutscenes().LoadCutscene("Cutscene/Area0", nullptr);
    engine::GameObject* rig = cutscenes().cutsceneRig.Get();
    const int first = cutscenes().vc[0]->priority();
    int called = 0;
    cutscenes().ToNextVC([&] { ++called; });
    EXPECT_EQ(cutscenes().currVCIndex, 1);
    EXPECT_EQ(cutscenes().vc[1]->priority(), first + 1);
    StepFrames(1);
    EXPECT_EQ(brain()->ActiveCamera(), cutscenes().vc[1]);
    EXPECT_TRUE(brain()->IsBlending());
    StepFrames(119);
    EXPECT_EQ(called, 1);

    cutscenes().GameEnd();
    EXPECT_EQ(cutscenes().vc[0]->priority(), first);
    EXPECT_EQ(cutscenes().vc[1]->priority(), 10);
    EXPECT_FALSE(rig->activeSelf());

    // The next turn on the same area takes the same rig, reset.
    cutscenes().LoadCutscene("Cutscene/Area0", nullptr);
    EXPECT_EQ(cutscenes().cutsceneRig.Get(), rig);
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_EQ(cutscenes().vc[1]->priority(), 10);
}

// Every area's rig has a second view for stage two.
TEST_F(CutsceneTest, EveryAreasRigHasAtLeastTwoCameras) {
    const size_t areas = flow->sceneDataSO->sceneData.areasData.size();
    ASSERT_GT(areas, 0u);
    for (size_t i = 0; i < areas; ++i) {
        const std::string path = "Cutscene/Area" + std::to_string(i);
        cutscenes().LoadCutscene(path, nullptr);
        EXPECT_GE(cutscenes().vc.size(), 2u) << path;
        cutscenes().GameEnd();
    }
}

// The stick moves the hole along the world's axes, so every view the player steers in
// (each area's rig and the camera that follows the hole) has world +x to the right of the
// screen and +z up it: a push right or up moves the hole right or up on the screen.
TEST_F(CutsceneTest, EverySteeringViewShowsWorldXToTheRightAndZUp) {
    struct Push {
        const char* name;
        engine::Vector3 world;   // the hole's move for the stick's push
        float screenX, screenY;  // the sign of its move on the screen
    };
    const Push pushes[] = {{"right", {1, 0, 0}, 1, 0},
                           {"up", {0, 0, 1}, 0, 1},
                           {"left", {-1, 0, 0}, -1, 0},
                           {"down", {0, 0, -1}, 0, -1}};
    auto check = [&](engine::VirtualCamera* vc, const std::string& name) {
        SCOPED_TRACE(name);
        const engine::Quaternion rot = vc->transform()->rotation();
        const engine::Vector3 right = rot * engine::Vector3::Right();
        const engine::Vector3 up = rot * engine::Vector3::Up();
        for (const Push& p : pushes) {
            SCOPED_TRACE(p.name);
            const float x = engine::Vector3::Dot(p.world, right);
            const float y = engine::Vector3::Dot(p.world, up);
            if (p.screenX != 0) {
                EXPECT_GT(x * p.screenX, 0.99f);
                EXPECT_NEAR(y, 0, 1e-3);
            } else {
                EXPECT_GT(y * p.screenY, 0.3f);  // foreshortened by the pitch
                EXPECT_NEAR(x, 0, 1e-3);
            }
        }
    };
    const size_t areas = flow->sceneDataSO->sceneData.areasData.size();
    for (size_t i = 0; i < areas; ++i) {
        const std::string path = "Cutscene/Area" + std::to_string(i);
        cutscenes().LoadCutscene(path, nullptr);
        for (size_t k = 0; k < cutscenes().vc.size(); ++k)
            check(cutscenes().vc[k], path + " camera " + std::to_string(k));
        cutscenes().GameEnd();
    }
    check(framework->vc_move.Get(), "vc_move");
}

}  // namespace
}  // namespace game
