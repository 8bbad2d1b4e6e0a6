// The clouds' switch and mask fade in the running game (main scene, headless): the values
// set per turns played, the fade's frames, the map tags shown only once the fade is over,
// and what happens without cloud settings or with the manager switched off.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Texture3D.h"
#include "engine/render/volume/Volume.h"
#include "game/Scripts/Archive/ArchiveManager.h"
#include "game/Scripts/MyVolumeManager.h"
#include "game/Scripts/VolumeCloud/VolumeCloud.h"
#include "tests/game/Scripts/UI/UiTestSupport.h"

namespace game {
namespace {

class MyVolumeManagerTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        manager = framework->myVolumeManager;
        ASSERT_NE(manager, nullptr);
        clouds = manager->volumeCloud;
        ASSERT_NE(clouds, nullptr);
    }
    void SetPlayCount(int p) { framework->archiveManager->archiveData.playCount = p; }

    MyVolumeManager* manager = nullptr;
    VolumeCloud* clouds = nullptr;
};

TEST_F(MyVolumeManagerTest, InitFindsTheCloudsInTheVolumesOwnProfile) {
    EXPECT_TRUE(manager->isEnable);
    EXPECT_TRUE(manager->gameObject()->activeSelf());
    ASSERT_NE(manager->volume, nullptr);
    EXPECT_TRUE(manager->volume->HasInstantiatedProfile());
    EXPECT_EQ(clouds, manager->volume->profile()->Get<VolumeCloud>());
    EXPECT_NE(clouds, manager->volume->sharedProfile()->Get<VolumeCloud>());
    EXPECT_FLOAT_EQ(manager->fadeSpeed, 0.1f);
    // The start state switched the clouds off; the stored profile is never touched.
    EXPECT_EQ(clouds->intensity.value(), 0.0f);
    manager->VolumeCloud_SetEnable(true);
    EXPECT_EQ(manager->volume->sharedProfile()->Get<VolumeCloud>()->intensity.value(), 0.0f);
    // Its textures came through the renderer's loaders.
    EXPECT_NE(clouds->noise3D.value(), nullptr);
    EXPECT_EQ(clouds->noise3D.value()->depth(), 64);
    EXPECT_NE(clouds->cloudMask2D.value(), nullptr);
}

TEST_F(MyVolumeManagerTest, EnableAndFadeValuesPerTurnsPlayed) {
    struct Row {
        int playCount;
        float enabled, target;
        bool fades;
    };
    const Row rows[] = {
        {0, 0.0f, 0.1f, true},
        {1, 0.1f, 0.2f, true},
        {8, 0.8f, 0.9f, true},
        {9, 0.9f, 0.9f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.playCount);
        SetPlayCount(row.playCount);
        manager->VolumeCloud_SetEnable(true);
        EXPECT_EQ(clouds->intensity.value(), 1.0f);
        EXPECT_FLOAT_EQ(clouds->cloudMask_value.value(), row.enabled);

        int calls = 0;
        manager->VolumeCloud_SetMaskValue([&] { ++calls; });
        if (!row.fades) {
            // At once, without a routine.
            EXPECT_EQ(calls, 1);
            EXPECT_FLOAT_EQ(clouds->cloudMask_value.value(), row.target);
            continue;
        }
        EXPECT_EQ(calls, 0);
        // 0.1 a second at 1/60 s a frame: about 60 frames, rising all the way; the last
        // step overshoots and is set back to the target.
        int frames = 0;
        float last = clouds->cloudMask_value.value();
        while (calls == 0 && frames < 200) {
            StepFrames(1);
            ++frames;
            if (calls == 0) {
                EXPECT_GT(clouds->cloudMask_value.value(), last);
            }
            last = clouds->cloudMask_value.value();
        }
        EXPECT_EQ(calls, 1);
        EXPECT_GE(frames, 59);
        EXPECT_LE(frames, 62);
        EXPECT_EQ(clouds->cloudMask_value.value(), row.target);
        StepFrames(3);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(clouds->cloudMask_value.value(), row.target);
    }
}

TEST_F(MyVolumeManagerTest, SwitchingOffKeepsTheMask) {
    SetPlayCount(4);
    manager->VolumeCloud_SetEnable(true);
    manager->VolumeCloud_SetEnable(false);
    EXPECT_EQ(clouds->intensity.value(), 0.0f);
    EXPECT_FLOAT_EQ(clouds->cloudMask_value.value(), 0.4f);
}

TEST_F(MyVolumeManagerTest, TheMapTagsComeWhenTheFadeIsOver) {
    // A fresh save: entering the game state sets 0; the map waits for the fade to 0.1.
    flow->ChangeState(GameFlowStateEnum::GameState);
    EXPECT_EQ(clouds->intensity.value(), 1.0f);
    EXPECT_EQ(clouds->cloudMask_value.value(), 0.0f);
    int fading = 0;
    for (int i = 0; i < 3000 && !test::FindMap(*framework->uiManager); ++i) {
        StepFrames(1);
        const float v = clouds->cloudMask_value.value();
        fading += v > 0.0f && v < 0.1f;
    }
    ASSERT_NE(test::FindMap(*framework->uiManager), nullptr);
    EXPECT_FLOAT_EQ(clouds->cloudMask_value.value(), 0.1f);
    EXPECT_GE(fading, 58);
}

TEST_F(MyVolumeManagerTest, SwitchedOffTheManagerStillCompletes) {
    manager->Init(false);
    EXPECT_FALSE(manager->gameObject()->activeSelf());
    const float mask = clouds->cloudMask_value.value();
    manager->VolumeCloud_SetEnable(true);
    EXPECT_EQ(clouds->intensity.value(), 0.0f);
    int calls = 0;
    manager->VolumeCloud_SetMaskValue([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clouds->cloudMask_value.value(), mask);
    manager->VolumeCloud_SetMaskValue(nullptr);
}

TEST_F(MyVolumeManagerTest, WithoutCloudSettingsNoCloudsAndOneWarning) {
    engine::Debug::SetEnabled(true);
    test::LogCapture log;
    for (bool withVolume : {true, false}) {
        SCOPED_TRACE(withVolume);
        log.lines.clear();
        engine::GameObject* go = engine::GameObject::Create("NoClouds");
        if (withVolume) go->AddComponent<engine::Volume>();  // an empty profile
        auto* other = go->AddComponent<MyVolumeManager>();
        other->Init(true);
        EXPECT_EQ(other->volumeCloud, nullptr);
        other->VolumeCloud_SetEnable(true);
        int calls = 0;
        other->VolumeCloud_SetMaskValue([&] { ++calls; });
        EXPECT_EQ(calls, 1);
        StepFrames(2);
        // Other parts of the game log too; exactly one line is about the clouds.
        int warnings = 0;
        for (const std::string& line : log.lines)
            warnings += line.find("no VolumeCloud settings on \"NoClouds\"") != std::string::npos;
        EXPECT_EQ(warnings, 1);
        engine::Destroy(go);
    }
}

}  // namespace
}  // namespace game
