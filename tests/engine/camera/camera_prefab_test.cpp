/*
 * Writes small prefab files to a scratch resource root, loads them and checks how the camera
 * components read their JSON. One test instantiates a rig twice and compares fields and target
 * references in each copy, another feeds in bad values and expects a load error that names the
 * file. The last one checks how a field of view given along a screen side turns into a vertical
 * one, first for aspect ratios passed in and then for the screen size held by Input.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/FollowFraming.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/resources/Resources.h"
#include "tests/engine/render/TempResources.h"

namespace {

using namespace engine;

// Prefab files in a scratch resource root of their own.
class CameraPrefabTest : public testing::Test {
protected:
    // The path is the resource name as LoadPrefab takes it; the file suffix is added here.
    void Write(const std::string& path, const std::string& text) {
        resources.Write(path + ".prefab.json", text);
    }

    App app;
    testsupport::ScratchResources resources{"camera_prefab_test"};
};

TEST_F(CameraPrefabTest, FieldsLoadAndTargetsPointIntoEachCopy) {
    // "Target" is a sibling of "Cam", so the follow and lookAt paths are resolved from the
    // prefab's root and not from the object that holds the component. Each custom blend leaves out
    // one field, so that the fallback to the default blend gets tested.
    Write("Rig", R"({"name": "Rig",
        "components": [{"type": "CameraBrain", "blendStyle": "Linear", "blendTime": 0.5,
          "customBlends": [{"from": "*", "to": "Cam", "blendStyle": "Cut"}, {"from": "Cam", "to": "*", "blendTime": 3}]}],
        "children": [
          {"name": "Target", "position": [0, 0, 5]},
          {"name": "Cam", "rotation": [30, 0, 0], "components": [
            {"type": "VirtualCamera", "priority": 12, "follow": "Target", "lookAt": "Target", "fieldOfView": 45},
            {"type": "FollowFraming", "cameraDistance": 4, "followOffset": [0, 1, 0], "damping": [0, 0, 0.5]}]}]})");
    GameObject* first = Instantiate(Resources::LoadPrefab("Rig"));
    // A second copy is needed to show that references are remapped: with a single one, a pointer
    // shared between copies could go unnoticed.
    GameObject* second = Instantiate(Resources::LoadPrefab("Rig"));
    for (GameObject* rig : {first, second}) {
        auto* brain = rig->GetComponent<CameraBrain>();
        ASSERT_NE(brain, nullptr);
        EXPECT_EQ(brain->defaultBlend().style, CameraBlendStyle::Linear);
        EXPECT_FLOAT_EQ(brain->defaultBlend().duration, 0.5f);
        ASSERT_EQ(brain->customBlends().size(), 2u);
        EXPECT_EQ(brain->customBlends()[0].to, "Cam");
        // This entry gives a style but no time. It has to count as a cut whatever duration it ends
        // up with.
        EXPECT_TRUE(brain->customBlends()[0].blend.IsCut());
        // What an entry leaves out is the default's.
        EXPECT_EQ(brain->customBlends()[1].blend.style, CameraBlendStyle::Linear);
        EXPECT_FLOAT_EQ(brain->customBlends()[1].blend.duration, 3.0f);
        GameObject* cam = rig->transform()->Find("Cam")->gameObject();
        auto* vc = cam->GetComponent<VirtualCamera>();
        auto* framing = cam->GetComponent<FollowFraming>();
        ASSERT_NE(vc, nullptr);
        ASSERT_NE(framing, nullptr);
        // Looked up inside this copy, so a camera that still pointed at the prefab's or the other
        // copy's Target would fail the comparison.
        Transform* target = rig->transform()->Find("Target");
        EXPECT_EQ(vc->follow(), target);
        EXPECT_EQ(vc->lookAt(), target);
        EXPECT_EQ(vc->priority(), 12);
        EXPECT_FLOAT_EQ(vc->fieldOfView(), 45.0f);
        EXPECT_FLOAT_EQ(framing->cameraDistance(), 4.0f);
        EXPECT_EQ(framing->followOffset(), Vector3(0, 1, 0));
        EXPECT_EQ(framing->damping(), Vector3(0, 0, 0.5f));
    }
    // One for each copy: loading the prefab itself must not add a live camera, or a brain could
    // pick it.
    EXPECT_EQ(VirtualCamera::LiveCameras().size(), 2u);
}

TEST_F(CameraPrefabTest, BadFieldValuesAreErrorsNamingTheFile) {
    struct Case {
        const char* name;
        const char* component;
    };
    // Covers a value outside the known names, a number out of range, a wrong JSON type, a missing
    // required field and a path that leads to no object.
    for (
        const Case& k :
        {Case{"BadStyle", R"({"type": "CameraBrain", "blendStyle": "Smooth"})"},
         Case{"BadTime", R"({"type": "CameraBrain", "blendTime": -1})"},
         Case{
             "BadCustomStyle",
             R"({"type": "CameraBrain", "customBlends": [{"from": "*", "to": "A", "blendStyle": 3}]})"},
         Case{"CustomWithoutTo", R"({"type": "CameraBrain", "customBlends": [{"from": "*"}]})"},
         Case{"CustomNotAList", R"({"type": "CameraBrain", "customBlends": {"from": "*"}})"},
         Case{"BadLensAxis", R"({"type": "VirtualCamera", "fieldOfViewAxis": "Diagonal"})"},
         Case{"BadPriority", R"({"type": "VirtualCamera", "priority": "high"})"},
         Case{"BadFollow", R"({"type": "VirtualCamera", "follow": "Nowhere"})"}}) {
        SCOPED_TRACE(k.name);
        // The object is called "X" in every case, so the name looked for in the message can only
        // come from the file.
        Write(k.name, std::string(R"({"name": "X", "components": [)") + k.component + "]}");
        try {
            Resources::LoadPrefab(k.name);
            // Reached only if the bad prefab loads. This records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string(k.name) + ".prefab.json"),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST_F(CameraPrefabTest, FieldOfViewAlongAScreenSideBecomesVerticalForTheScreen) {
    Write("Lens", R"({"name": "Lens", "children": [
          {"name": "Short", "components": [{"type": "VirtualCamera", "fieldOfView": 90, "fieldOfViewAxis": "ShortSide"}]},
          {"name": "Long", "components": [{"type": "VirtualCamera", "fieldOfView": 90, "fieldOfViewAxis": "LongSide"}]},
          {"name": "Plain", "components": [{"type": "VirtualCamera", "fieldOfView": 90}]}]})");
    GameObject* rig = Instantiate(Resources::LoadPrefab("Lens"));
    auto lens = [&](const char* name) {
        return rig->transform()->Find(name)->gameObject()->GetComponent<VirtualCamera>();
    };
    EXPECT_EQ(lens("Short")->fieldOfViewAxis(), FieldOfViewAxis::ShortSide);
    // 90 degrees across a side of half the other's length: tan(v/2) = 2 or 1/2.
    const float wide = 2 * std::atan(2.0f) * Mathf::Rad2Deg;
    // Half of 90 degrees has a tangent of 1. On a 1:2 portrait screen the short side is the width,
    // so the height needs a tangent of 2, about 126.9 degrees. On a 2:1 landscape screen the long
    // side is the width and the height gets 1/2, about 53.1 degrees.
    const float narrow = 2 * std::atan(0.5f) * Mathf::Rad2Deg;
    struct Case {
        const char* name;
        float portrait, landscape;  // vertical degrees on a 1:2 and a 2:1 screen
    };
    for (const Case& c :
         {Case{"Short", wide, 90}, Case{"Long", 90, narrow}, Case{"Plain", 90, 90}}) {
        SCOPED_TRACE(c.name);
        // The argument is width over height, so 0.5 is portrait and 2 is landscape. "Plain" names
        // no axis; its angle is already vertical and stays 90 in both.
        EXPECT_NEAR(lens(c.name)->VerticalFieldOfView(0.5f), c.portrait, 1e-3);
        EXPECT_NEAR(lens(c.name)->VerticalFieldOfView(2.0f), c.landscape, 1e-3);
    }
    // State() reads the screen's size.
    const Vector2 screen = Input::ScreenSize();
    // 400 / 800 is the same 0.5 aspect as above, so State() must agree with the value computed
    // from the ratio.
    Input::SetScreenSize({400, 800});
    EXPECT_NEAR(lens("Short")->State().fieldOfView, wide, 1e-3);
    Input::SetScreenSize({800, 400});
    EXPECT_NEAR(lens("Short")->State().fieldOfView, 90, 1e-3);
    // The screen size is static state that other tests in the process would see, so it is put
    // back. The checks above are EXPECTs, which do not return early and skip this line.
    Input::SetScreenSize(screen);
}

}  // namespace
