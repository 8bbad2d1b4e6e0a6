// A screen template read from its prefab: widgets with their fields, a working button,
// a label whose glyphs are all found, an image's texture and its own material; and the
// load-time errors of UI widget fields.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/App.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTexture.h"
#include "tests/engine/render/TempResources.h"

using namespace engine;

namespace {

struct ScreenTemplateTest : ::testing::Test {
    App app{AppConfig{}};
    testsupport::ResourceRoot root{std::string(SINKHOLE_TEST_DATA) + "/ui/Resources"};
    Canvas* canvas = nullptr;
    void SetUp() override { canvas = GameObject::Create("Canvas")->AddComponent<Canvas>(); }
    template <class T>
    static T* Find(GameObject* root, const char* path) {
        Transform* t = root->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
};

}  // namespace

TEST_F(ScreenTemplateTest, WidgetsComeAliveFromThePrefab) {
    GameObject* screen = Instantiate(Resources::LoadPrefab("UI/TestScreen"), canvas->transform());
    auto* button = Find<Button>(screen, "StartBtn");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->targetGraphic(),
              Find<Image>(screen, "StartBtn"));  // its own image by default
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    // The button spans x 210..510, y 100..220 of the 720 x 1280 screen.
    app.QueueInput({InputEvent::Type::PointerDown, 0, {360, 160}});
    app.Step();
    EXPECT_EQ(button->targetGraphic()->stateTint, Color(0.5f, 0.5f, 0.5f, 1));
    app.QueueInput({InputEvent::Type::PointerUp, 0, {360, 160}});
    app.Step();
    EXPECT_EQ(clicks, 1);

    auto* label = Find<Text>(screen, "StartBtn/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "开始游戏");
    EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
    const TextLayout& layout = label->Layout();
    EXPECT_EQ(layout.missingGlyphs(), 0);
    EXPECT_EQ(layout.glyphs().size(), 4u);
    // Centred in the button's 300 x 120 rectangle (local units, origin at its centre).
    EXPECT_NEAR(layout.glyphs().front().origin.x, -layout.size().x / 2, 1e-3f);
    EXPECT_NEAR(layout.size().x, 160.0f, 1.0f);  // four full-width glyphs of 40

    auto* background = Find<Image>(screen, "Background");
    ASSERT_NE(background->texture(), nullptr);
    EXPECT_EQ(background->texture()->width(), 4);
    EXPECT_EQ(background->texture()->height(), 4);
    // Row 0 is the image's top row: its first texel is the red one.
    const auto& px = background->texture()->pixels();
    EXPECT_EQ((std::vector<uint8_t>(px.begin(), px.begin() + 4)),
              (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(Resources::LoadPrefab("UI/TestScreen"), Resources::LoadPrefab("UI/TestScreen"));

    // Each copy of the screen has its own material values.
    GameObject* other = Instantiate(Resources::LoadPrefab("UI/TestScreen"), canvas->transform());
    auto* mask = Find<Image>(screen, "Mask");
    auto* otherMask = Find<Image>(other, "Mask");
    EXPECT_EQ(mask->material()->GetFloat("_Radius"), -1.0f);
    mask->material()->SetFloat("_Radius", 0.5f);
    EXPECT_EQ(mask->material()->GetFloat("_Radius"), 0.5f);
    EXPECT_EQ(otherMask->material()->GetFloat("_Radius"), -1.0f);
    // The second screen lies over the first: its button takes the next tap.
    app.QueueInput({InputEvent::Type::PointerDown, 0, {360, 160}});
    app.QueueInput({InputEvent::Type::PointerUp, 0, {360, 160}});
    app.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenTemplateTest, BadWidgetFieldsAreReportedAtLoad) {
    struct Row {
        const char* prefab;
        const char* expected;
    };
    const Row rows[] = {
        {"Bad/Texture", "texture \"Textures/Missing\" not found"},
        {"Bad/NotAnImage", "not a readable image"},
        {"Bad/Shader", "shader \"Shaders/UINope\" not found"},
        {"Bad/MaterialField", "unknown material field \"colour\""},
        {"Bad/Alignment", "unknown alignment \"Centre\""},
        {"Bad/TargetGraphic", "has no Image or Text"},
    };
    for (const Row& row : rows) {
        try {
            Resources::LoadPrefab(row.prefab);
            ADD_FAILURE() << row.prefab << " loaded";
        } catch (const ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find(row.expected), std::string::npos)
                << row.prefab << ": " << e.what();
        }
    }
}
