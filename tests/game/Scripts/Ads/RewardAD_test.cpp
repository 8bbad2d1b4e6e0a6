#include "game/Scripts/Ads/RewardAD.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "tests/game/Scripts/Ads/AdTestSupport.h"

namespace game {
namespace {

struct RewardADTest : test::AdFixture {
    void SetUp() override {
        AdFixture::SetUp();
        manager = std::make_unique<ADManager>(*sdk, settings);
        reward = manager->rewardAD.get();
    }
    // Loads and waits the 1 s load delay.
    void LoadAndWait() {
        reward->loadVideo();
        Frames(60);
        ASSERT_TRUE(reward->HasAdReady());
    }
    std::unique_ptr<ADManager> manager;
    RewardAD* reward = nullptr;
};

TEST_F(RewardADTest, AWatchedVideoPaysOnceAndTheNextOneLoads) {
    reward->loadVideo();
    ASSERT_NE(sdk->RewardedVideoExtras(reward->placementID), nullptr);
    EXPECT_EQ(
        *sdk->RewardedVideoExtras(reward->placementID),
        (engine::AdExtras{{"UserId", "test_user_id"}, {"UserExtraData", "test_user_extra_data"}}));
    Frames(59);
    EXPECT_FALSE(reward->HasAdReady());
    Frames(1);
    ASSERT_TRUE(reward->HasAdReady());

    int paid = 0;
    reward->ShowVideo([&] { ++paid; });
    EXPECT_TRUE(sdk->VideoShowing());
    EXPECT_FALSE(reward->HasAdReady());
    Frames(119);  // 2 s less one frame
    EXPECT_EQ(paid, 0);
    Frames(1);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(sdk->VideoShowing());
    EXPECT_FALSE(reward->OnReward);
    // The close asked for the next video: ready one load delay later, not before.
    EXPECT_FALSE(reward->HasAdReady());
    Frames(59);
    EXPECT_FALSE(reward->HasAdReady());
    Frames(1);
    EXPECT_TRUE(reward->HasAdReady());
    Frames(300);
    EXPECT_EQ(paid, 1);

    reward->ShowVideo([&] { paid += 10; });
    Frames(121);
    EXPECT_EQ(paid, 11);
}

TEST_F(RewardADTest, ClosingEarlyPaysNothingAndLoadsTheNext) {
    LoadAndWait();
    int paid = 0;
    reward->ShowVideo([&] { ++paid; });
    Frames(30);
    ASSERT_NE(sdk->VideoCloseButton(), nullptr);
    TapOn(sdk->VideoCloseButton());
    Frames(200);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(reward->HasAdReady());  // reloaded after the close
    EXPECT_TRUE(reward->OnReward);      // kept until the next ShowVideo replaces it
}

TEST_F(RewardADTest, AVideoThatIsNotReadyFailsAndKeepsTheAction) {
    int paid = 0;
    reward->ShowVideo([&] { ++paid; });  // nothing loaded
    Frames(300);
    EXPECT_FALSE(sdk->VideoShowing());
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(reward->OnReward);
    EXPECT_FALSE(reward->HasAdReady());  // no retry until a close
}

// The reward event runs the action at most once per ShowVideo, however the action
// itself touches the wrapper.
TEST_F(RewardADTest, TheRewardActionRunsAtMostOncePerShow) {
    std::vector<std::string> ran;
    const std::string& p = reward->placementID;

    reward->ShowVideo([&] { ran.push_back("first"); });
    sdk->rewardedVideo.rewardGranted.Invoke(p);
    sdk->rewardedVideo.rewardGranted.Invoke(p);  // a second grant pays nothing
    EXPECT_EQ(ran, std::vector<std::string>{"first"});

    // An action that shows the next video keeps that video's action for its own reward.
    ran.clear();
    reward->ShowVideo([&] {
        ran.push_back("outer");
        reward->ShowVideo([&] { ran.push_back("inner"); });
    });
    sdk->rewardedVideo.rewardGranted.Invoke(p);
    EXPECT_EQ(ran, std::vector<std::string>{"outer"});
    ASSERT_TRUE(reward->OnReward);
    sdk->rewardedVideo.rewardGranted.Invoke(p);
    sdk->rewardedVideo.rewardGranted.Invoke(p);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));

    // An action that replaces OnReward directly keeps the replacement.
    ran.clear();
    reward->ShowVideo([&] { reward->OnReward = [&] { ran.push_back("replacement"); }; });
    reward->onReward();
    reward->onReward();
    EXPECT_EQ(ran, std::vector<std::string>{"replacement"});
    EXPECT_FALSE(reward->OnReward);
}

}  // namespace
}  // namespace game
