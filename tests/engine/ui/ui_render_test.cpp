// The UI drawn for real with OpenGL ES 3.0 on an offscreen window (SDL_VIDEODRIVER is
// "offscreen" under ctest): pixels read back, and a screenshot written for a person to
// look at.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>
#include <SDL.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawModule.h"
#include "engine/ui/UiTexture.h"
#include "tests/GlDriverLeaks.h"

using namespace engine;

namespace {

constexpr int kWidth = 360, kHeight = 640;

// The canvases are drawn by the UI module over what the renderer drew, in the App's own
// offscreen window; the frame is read back before it is presented.
struct UiRenderTest : ::testing::Test {
    std::unique_ptr<App> app;
    std::vector<uint8_t> pixels;

    void TearDown() override {
        app.reset();  // the UI renderer frees its GL objects while the context is current
        Input::SetScreenSize({720, 1280});
    }
    void MakeApp(bool headless) {
        app.reset();
        AppConfig config;
        config.headless = headless;
        config.windowWidth = kWidth;
        config.windowHeight = kHeight;
        app = std::make_unique<App>(config);
        Input::SetScreenSize({kWidth, kHeight});
        // The 3D scene under the canvases: a camera clearing to grey.
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color(0.2f, 0.2f, 0.2f, 1.0f));
    }
    void Frame() {
        auto* render = app->GetModule<RenderModule>();
        render->CaptureNextFrame();
        app->Step(1.0 / 60.0);
        const engine::Bitmap& img = render->capturedFrame();
        ASSERT_EQ(img.width, kWidth);
        ASSERT_EQ(img.height, kHeight);
        pixels = img.rgba;
    }
    // Pixel at screen position (origin bottom-left, as glReadPixels gives them).
    std::array<int, 4> At(int x, int y) const {
        const uint8_t* p = &pixels[static_cast<size_t>((y * kWidth + x) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }
    static bool Near(std::array<int, 4> a, std::array<int, 4> b, int tolerance = 6) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > tolerance) return false;
        return true;
    }

    Canvas* MakeCanvas() {
        auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->referenceResolution = {720, 1280};  // units are half a pixel on this screen
        return canvas;
    }
    template <class T>
    T* Widget(Canvas* canvas, Vector2 anchorMin, Vector2 anchorMax, Vector2 pos, Vector2 size) {
        GameObject* go = GameObject::Create("Widget", canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return go->AddComponent<T>();
    }
};

}  // namespace

TEST_F(UiRenderTest, CanvasWithImagesAndAChineseLabel) {
    MakeApp(false);
    Canvas* canvas = MakeCanvas();
    const Vector2 c{0.5f, 0.5f};
    // A blue panel along the bottom: 720 x 400 units -> y 0..200 pixels.
    Image* panel = Widget<Image>(canvas, {0, 0}, {1, 0}, {0, 200}, {0, 400});
    panel->color = Color(0.1f, 0.3f, 0.8f, 1.0f);
    // A 2 x 2 texture, top-left red, top-right green, bottom-left blue, bottom-right white,
    // stretched over 200 x 200 units at the top-left corner (pixels x 10..110, y 530..630).
    UiTexture quads(2, 2, UiTexture::Format::Rgba8);
    quads.pixels() = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    Image* picture = Widget<Image>(canvas, {0, 1}, {0, 1}, {120, -120}, {200, 200});
    picture->SetTexture(&quads);
    // The label, white on the grey "scene", across the middle.
    Text* label = Widget<Text>(canvas, {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 120});
    label->SetText("正在进入小镇... 2:05 得分 1234");
    label->SetFontSize(40);
    label->SetAlignment(TextAnchor::MiddleCenter);
    // The loading mask half closed over a 300 x 300 square at the top right
    // (pixels x 200..350, y 480..630): open in the middle, covered at the corners.
    Image* mask = Widget<Image>(canvas, {1, 1}, {1, 1}, {-170, -170}, {300, 300});
    mask->color = Color::Black();
    mask->material()->SetShader(Shader::Find("UI/Shaders/UILoadingMask"));
    mask->material()->SetFloat("_Radius", 0.5f);
    // The HUD's end-of-time glow over the whole screen: a red band along the edges.
    Image* glow = Widget<Image>(canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    glow->color = Color(1, 0, 0, 0.8f);
    glow->material()->SetShader(Shader::Find("Shaders/UIEdgeGlow"));
    glow->material()->SetFloat("_Width", 1.0f);  // 4% of 360 pixels: 14 pixels, soft
    glow->raycastTarget = false;

    Frame();
    const std::string path =
        (std::filesystem::temp_directory_path() / "sinkhole_ui_screenshot.png").string();
    ASSERT_TRUE((engine::Bitmap{kWidth, kHeight, pixels}.WritePng(path)));
    std::printf("screenshot: %s\n", path.c_str());

    // One draw per texture or material: every glyph of the label in one batch.
    EXPECT_EQ(app->GetModule<UiDrawModule>()->drawList().commands().size(), 5u);

    EXPECT_TRUE(Near(At(180, 100), {26, 77, 204, 255})) << "panel";
    EXPECT_TRUE(Near(At(35, 605), {255, 0, 0, 255}, 40)) << "texture top-left";
    EXPECT_TRUE(Near(At(85, 605), {0, 255, 0, 255}, 40)) << "texture top-right";
    EXPECT_TRUE(Near(At(35, 555), {0, 0, 255, 255}, 40)) << "texture bottom-left";
    EXPECT_TRUE(Near(At(275, 555), {51, 51, 51, 255})) << "mask centre: open";
    EXPECT_TRUE(Near(At(204, 484), {0, 0, 0, 255})) << "mask corner: covered";
    EXPECT_TRUE(Near(At(180, 300), {51, 51, 51, 255})) << "nothing drawn here";
    auto edge = At(0, 300);
    EXPECT_GT(edge[0], 150) << "glow at the edge";
    EXPECT_LT(edge[1], 60) << "glow at the edge";
    // Soft: half way into the band the glow has mostly faded.
    EXPECT_LT(At(7, 300)[0], At(2, 300)[0]);
    EXPECT_LT(At(7, 300)[0], 120) << "a soft glow";

    // The label: bright glyph pixels inside its band (y 290..350), none above or below it.
    int inside = 0, outside = 0;
    for (int y = 220; y < 420; ++y)
        for (int x = 30; x < 330; ++x) {
            bool bright = At(x, y)[0] > 200 && At(x, y)[1] > 200 && At(x, y)[2] > 200;
            (y >= 290 && y < 350 ? inside : outside) += bright;
        }
    EXPECT_GT(inside, 400);
    EXPECT_EQ(outside, 0);

    // The mask opens fully at -1: the square shows the scene again.
    mask->material()->SetFloat("_Radius", -1.0f);
    Frame();
    EXPECT_TRUE(Near(At(204, 484), {51, 51, 51, 255})) << "mask open";
    mask->material()->SetFloat("_Radius", 1.0f);
    Frame();
    EXPECT_TRUE(Near(At(275, 555), {0, 0, 0, 255})) << "mask closed";
}

TEST_F(UiRenderTest, SortOrderAndHeadlessRuns) {
    MakeApp(false);
    Canvas* low = MakeCanvas();
    Canvas* high = MakeCanvas();
    high->sortOrder = 1;
    Widget<Image>(high, {0, 0}, {1, 1}, {0, 0}, {0, 0})->color = Color::Green();
    Widget<Image>(low, {0, 0}, {1, 1}, {0, 0}, {0, 0})->color = Color::Red();
    Frame();
    EXPECT_TRUE(Near(At(180, 320), {0, 255, 0, 255})) << "the higher sort order draws last";
    high->sortOrder = -1;
    Frame();
    EXPECT_TRUE(Near(At(180, 320), {255, 0, 0, 255}));

    // Headless: the same scene lays out, but there is nothing to draw on.
    MakeApp(true);
    Widget<Image>(MakeCanvas(), {0, 0}, {1, 1}, {0, 0}, {0, 0})->color = Color::Red();
    app->Step(1.0 / 60.0);
    EXPECT_EQ(app->GetModule<RenderModule>()->stats().drawCalls, 0);
}

TEST_F(UiRenderTest, ChangedTexturesUploadAgainAndFreedOnesAreDeleted) {
    MakeApp(false);
    Canvas* canvas = MakeCanvas();
    // An untextured corner first, so the white texel is uploaded before anything is freed
    // (a name given back could otherwise be handed out again at once).
    Widget<Image>(canvas, {0, 0}, {0, 0}, {20, 20}, {40, 40})->color = Color::Green();
    auto texture = std::make_unique<UiTexture>(1, 1, UiTexture::Format::Rgba8);
    texture->pixels() = {255, 0, 0, 255};
    Image* image = Widget<Image>(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    image->SetTexture(texture.get());
    Frame();
    EXPECT_TRUE(Near(At(180, 320), {255, 0, 0, 255}));
    texture->pixels() = {0, 0, 255, 255};
    texture->MarkDirty();
    Frame();
    EXPECT_TRUE(Near(At(180, 320), {0, 0, 255, 255})) << "changed pixels upload again";
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);  // the last UI draw's: this texture
    ASSERT_NE(name, 0);
    EXPECT_TRUE(glIsTexture(static_cast<GLuint>(name)));

    image->SetTexture(nullptr);
    texture.reset();
    Frame();
    EXPECT_TRUE(Near(At(180, 320), {255, 255, 255, 255})) << "untextured: white";
    EXPECT_FALSE(glIsTexture(static_cast<GLuint>(name))) << "deleted at the next frame";
}
