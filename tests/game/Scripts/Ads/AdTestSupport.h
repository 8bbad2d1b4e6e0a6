#pragma once
// Shared fixture of the ad wrapper tests: a headless App (1/60 s frames) whose local SDK
// stand-in answers loads after 1 s and plays videos for 2 s, and the shipped settings.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ads/LocalAdSdk.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Ads/ADManager.h"

namespace game::test {

class AdFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::SetScreenSize({720, 1280});
        sdk = engine::LocalAdSdk::Current();
        ASSERT_NE(sdk, nullptr);
        settings = AdSettings::Load();
        settings.localSdk.loadSeconds = 1.0;
        settings.localSdk.videoSeconds = 2.0;
    }
    void TearDown() override { engine::Input::SetScreenSize({720, 1280}); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step();
    }
    // A player's tap (down and up in one frame) on the middle of a widget.
    void TapOn(const engine::Component* widget) {
        engine::Vector2 c[4];
        ASSERT_TRUE(
            widget->gameObject()->GetComponent<engine::RectTransform>()->GetScreenCorners(c));
        engine::Vector2 p = (c[0] + c[2]) * 0.5f;
        app.QueueInput({engine::InputEvent::Type::PointerDown, 0, p});
        app.QueueInput({engine::InputEvent::Type::PointerUp, 0, p});
        app.Step();
    }

    engine::App app{engine::AppConfig{}};
    engine::LocalAdSdk* sdk = nullptr;
    AdSettings settings;
};

}  // namespace game::test
