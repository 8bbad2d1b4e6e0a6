/*
 * Gives each test its own App with a visible 64 by 64 window, and destroys it afterwards. A test
 * builds a scene with MakeCamera and MakeRenderer, draws it with Frame, reads pixels from the
 * returned bitmap with At and compares them through Near; ToRgb brings engine colours to the same
 * 0 to 255 scale. RenderSettings is reached through static calls, not through the App, so it is
 * reset before and after each test to keep one test's lighting out of the next.
 */
#pragma once
// Fixture for rendering tests: an App with a real window on the offscreen video driver
// (ctest sets SDL_VIDEODRIVER=offscreen), a camera helper and pixel reads of whole frames.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"

namespace rendertest {

struct Rgb {
    int r, g, b;
    friend std::ostream& operator<<(std::ostream& os, const Rgb& c) {
        return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

inline Rgb ToRgb(const engine::Color& c) {
    auto byte = [](float v) {
        // Clamping comes before scaling, so 1.2 gives 255 and -0.1 gives 0. lround rounds halves
        // away from zero: 0.5 becomes 127.5, then 128.
        return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

inline testing::AssertionResult Near(const Rgb& actual, const Rgb& expected, int tolerance = 3) {
    if (std::abs(actual.r - expected.r) <= tolerance &&
        std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got " << actual << ", expected " << expected;
}

class OffscreenRender : public ::testing::Test {
protected:
    static constexpr int kWidth = 64, kHeight = 64;

    void SetUp() override {
        engine::RenderSettings::Reset();
        engine::AppConfig config;
        config.headless = false;
        config.windowWidth = kWidth;
        config.windowHeight = kHeight;
        app_ = std::make_unique<engine::App>(config);
        module_ = app_->GetModule<engine::RenderModule>();
        // When an ASSERT fails here, gtest skips the test body but still runs TearDown.
        ASSERT_NE(module_, nullptr);
        ASSERT_FALSE(module_->headless());
    }
    void TearDown() override {
        app_.reset();
        engine::RenderSettings::Reset();
    }

    // Runs one frame and returns what reached the window.
    const engine::Bitmap& Frame() {
        // The capture has to be requested before Step, which draws the frame it applies to. The
        // result is a reference into the module, not a copy.
        module_->CaptureNextFrame();
        app_->Step();
        return module_->capturedFrame();
    }

    static Rgb At(const engine::Bitmap& img, int x, int y) {
        // Four bytes a pixel, row by row: in a 64-pixel-wide image (2, 1) starts at byte (64 + 2)
        // * 4 = 264. Alpha is left out, and x and y must lie inside the image.
        const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
        return {p[0], p[1], p[2]};
    }

    // A main camera at `position` looking along `forward`, clearing to `background`.
    engine::Camera* MakeCamera(engine::Vector3 position, engine::Vector3 forward, float fov = 60.0f,
                               engine::Color background = engine::Color::Black(),
                               engine::Vector3 up = engine::Vector3::Up()) {
        engine::GameObject* go = engine::GameObject::Create("Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(position);
        // `up` must not be parallel to `forward`: a camera looking straight down needs another
        // one, such as Vector3::Forward().
        go->transform()->SetRotation(engine::Quaternion::LookRotation(forward, up));
        auto* cam = go->AddComponent<engine::Camera>();
        cam->SetFieldOfView(fov);
        cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(background);
        return cam;
    }

    static engine::GameObject* MakeRenderer(std::shared_ptr<engine::Mesh> mesh,
                                            std::shared_ptr<engine::Material> material,
                                            engine::Vector3 position,
                                            const char* name = "Renderer") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
        return go;
    }

    // A copy of "Materials/Unlit" in `color`.
    static std::shared_ptr<engine::Material> Unlit(const engine::Color& color) {
        // Copied so that SetColor changes this material and not the one Load returned.
        auto m = std::make_shared<engine::Material>(*engine::Material::Load("Materials/Unlit"));
        m->SetColor("_Color", color);
        return m;
    }

    std::unique_ptr<engine::App> app_;
    engine::RenderModule* module_ = nullptr;
};

}  // namespace rendertest
