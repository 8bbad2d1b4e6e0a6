/*
 * Writes volume profiles as JSON into a scratch resource root, loads them back and checks the
 * values, override flags and textures they give, the errors that bad files raise, and how volumes
 * share or copy a profile. The fixture installs the texture loaders before a test and removes them
 * afterwards together with the cached profiles, because both are static state that outlives a
 * test. The last test goes the whole way, from a prefab file through live volumes to a blended
 * stack.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestSettings.h"
#include "engine/platform/App.h"
#include "engine/render/volume/Volume.h"
#include "engine/render/volume/VolumeManager.h"
#include "engine/render/volume/VolumeProfile.h"
#include "engine/resources/Resources.h"
#include "tests/engine/render/TempResources.h"

namespace {

using namespace engine;
using volume_test::FakeTexture2D;
using volume_test::FakeTexture3D;
using volume_test::TestSettings;

// Profile and prefab files in a scratch resource root; texture loaders that know two names.
class VolumeProfileTest : public testing::Test {
protected:
    VolumeProfileTest() {
        VolumeProfile::SetTextureLoaders(
            [](const std::string& path) {
                // A null result stands for an unknown texture, which the profile reports as an
                // error.
                return path == "Textures/Mask" ? FakeTexture2D(1) : nullptr;
            },
            [](const std::string& path) {
                return path == "Textures/Noise" ? FakeTexture3D(1) : nullptr;
            });
    }
    ~VolumeProfileTest() override {
        VolumeProfile::SetTextureLoaders(nullptr, nullptr);
        // Two tests write a different "Clouds" file; without this the later one could be handed
        // the profile cached by the earlier one.
        VolumeProfile::ClearCache();
    }
    void Write(const std::string& file, const std::string& text) { resources.Write(file, text); }
    // Wraps the fields in a single component: "scale": 3 becomes {"components": [{"type":
    // "TestSettings", "scale": 3}]}. Empty fields add no comma, so the JSON stays valid.
    static std::string Settings(const std::string& fields) {
        return R"({"components": [{"type": "TestSettings")" +
               (fields.empty() ? "" : ", " + fields) + "}]}";
    }

    App app;
    testsupport::ScratchResources resources{"volume_profile_test"};
};

TEST_F(VolumeProfileTest, ReadsValuesFlagsAndTextures) {
    // A bare value also switches the override flag on, as for scale. The object form sets value
    // and flag apart: steps takes 4 with the flag off, and enabled gets the flag while its value
    // stays false.
    Write("Clouds.volume.json", Settings(R"(
        "scale": 3, "phase": 1, "steps": {"value": 4, "override": false}, "enabled": {"override": true},
        "radius": [1, 2], "boundsMin": [1, 2, 3], "offsetAndScale": [1, 2, 3, 4], "tint": "#FF000080",
        "mask": "Textures/Mask", "noise": {"value": "Textures/Noise", "override": false})"));
    const TestSettings* s = VolumeProfile::Load("Clouds")->Get<TestSettings>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->active);
    EXPECT_FLOAT_EQ(s->scale.value(), 3.0f);
    EXPECT_TRUE(s->scale.overrideState);
    EXPECT_FLOAT_EQ(s->phase.value(), 0.6f);  // clamped on the way in
    EXPECT_EQ(s->steps.value(), 4);
    EXPECT_FALSE(s->steps.overrideState);
    EXPECT_FALSE(s->enabled.value());
    EXPECT_TRUE(s->enabled.overrideState);
    EXPECT_EQ(s->radius.value(), Vector2(1, 2));
    EXPECT_EQ(s->boundsMin.value(), Vector3(1, 2, 3));
    EXPECT_EQ(s->offsetAndScale.value(), Vector4(1, 2, 3, 4));
    // The last two hex digits are alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(s->tint.value().a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(s->mask.value(), FakeTexture2D(1));
    EXPECT_EQ(s->noise.value(), FakeTexture3D(1));
    // This flag is on when constructed, so the file can also switch a flag off.
    EXPECT_FALSE(s->noise.overrideState);
    EXPECT_FALSE(s->intensity.overrideState);  // left out: as constructed
    // The same pointer both times: a profile is read once and then shared by name.
    EXPECT_EQ(VolumeProfile::Load("Clouds"), VolumeProfile::Load("Clouds"));
}

TEST_F(VolumeProfileTest, MalformedProfilesAreErrorsNamingTheFile) {
    struct Case {
        const char* name;
        std::string text;
        const char* problem;
    };
    for (const Case& k : {
             Case{"UnknownType", R"({"components": [{"type": "Fog"}]})",
                  "unknown volume component type \"Fog\""},
             Case{"UnknownParameter", Settings(R"("density": 1)"), "unknown parameter \"density\""},
             Case{"WrongType", Settings(R"("radius": "wide")"), "field \"radius\""},
             Case{"UnknownTexture", Settings(R"("mask": "Textures/Missing")"), "Textures/Missing"},
             Case{"BadFlagField", Settings(R"("scale": {"value": 1, "overide": true})"),
                  "unknown field \"overide\""},
             Case{"Twice",
                  R"({"components": [{"type": "TestSettings"}, {"type": "TestSettings"}]})",
                  "twice"},
             Case{"NotJson", "{", "malformed JSON"},
         }) {
        SCOPED_TRACE(k.name);
        Write(std::string(k.name) + ".volume.json", k.text);
        try {
            VolumeProfile::Load(k.name);
            // Reached only when Load returns without throwing. An exception of another type is not
            // caught here and fails the test through gtest.
            ADD_FAILURE() << "loaded";
        } catch (const ResourceError& e) {
            const std::string message = e.what();
            // The message must name both the file and the problem, so that a bad asset can be
            // found from the error alone.
            EXPECT_NE(message.find(std::string(k.name) + ".volume.json"), std::string::npos)
                << message;
            EXPECT_NE(message.find(k.problem), std::string::npos) << message;
        }
    }
    // With no loaders set, even a texture name that loads in the first test is an error. The file
    // has a new name, so no cached profile can answer for it.
    VolumeProfile::SetTextureLoaders(nullptr, nullptr);
    Write("NoLoader.volume.json", Settings(R"("mask": "Textures/Mask")"));
    EXPECT_THROW(VolumeProfile::Load("NoLoader"), ResourceError);
}

TEST_F(VolumeProfileTest, VolumeFieldsAndRunTimeCopiesLeaveTheAssetAlone) {
    Write("Clouds.volume.json", Settings(R"("scale": 3)"));
    // Shared refers to a stored profile by name, while Box carries its profile inline and is a
    // local volume.
    Write("Sky.prefab.json", R"({"name": "Sky", "children": [
        {"name": "Shared", "components": [{"type": "Volume", "profile": "Clouds", "priority": 2, "weight": 0.5}]},
        {"name": "Box", "components": [{"type": "Volume", "isGlobal": false, "center": [0, 1, 0],
          "size": [4, 2, 4], "blendDistance": 3, "profile": {"components": [{"type": "TestSettings", "steps": 9}]}}]}]})");
    GameObject* sky = Instantiate(Resources::LoadPrefab("Sky"));
    auto* shared = sky->transform()->Find("Shared")->gameObject()->GetComponent<Volume>();
    auto* box = sky->transform()->Find("Box")->gameObject()->GetComponent<Volume>();
    ASSERT_TRUE(shared && box);
    EXPECT_EQ(shared->sharedProfile(), VolumeProfile::Load("Clouds"));
    EXPECT_FLOAT_EQ(shared->priority(), 2.0f);
    EXPECT_FLOAT_EQ(shared->weight(), 0.5f);
    EXPECT_FALSE(box->isGlobal());
    EXPECT_EQ(box->center(), Vector3(0, 1, 0));
    EXPECT_EQ(box->size(), Vector3(4, 2, 4));
    EXPECT_FLOAT_EQ(box->blendDistance(), 3.0f);
    EXPECT_EQ(box->EffectiveProfile()->Get<TestSettings>()->steps.value(), 9);
    // Two, not four: the volumes of the instance count, those of the loaded prefab do not.
    EXPECT_EQ(VolumeManager::Volumes().size(), 2u);

    // The run-time copy takes the changes; the stored profile keeps its value.
    TestSettings* own = shared->profile()->Get<TestSettings>();
    // The copy keeps the override flag that the file's bare value switched on, so SetValue is
    // enough for the blend below to see 9.
    own->scale.SetValue(9.0f);
    EXPECT_FLOAT_EQ(VolumeProfile::Load("Clouds")->Get<TestSettings>()->scale.value(), 3.0f);
    VolumeStack stack;
    // The null trigger leaves the local Box volume out, so Shared alone feeds this stack.
    VolumeManager::Update(stack, nullptr);
    EXPECT_FLOAT_EQ(stack.Get<TestSettings>()->scale.value(), 5.0f);  // 1 toward 9 at weight 0.5

    // A copy of the volume gets its own copy of the run-time profile.
    GameObject* again = Instantiate(shared->gameObject());
    auto* copy = again->GetComponent<Volume>();
    // Checked before the calls to profile() below, since profile() itself makes a run-time copy
    // when the volume has none.
    ASSERT_TRUE(copy->HasInstantiatedProfile());
    EXPECT_FLOAT_EQ(copy->profile()->Get<TestSettings>()->scale.value(), 9.0f);
    copy->profile()->Get<TestSettings>()->scale.SetValue(4.0f);
    // Still 9 after the copy went to 4, so the two volumes share no parameters.
    EXPECT_FLOAT_EQ(own->scale.value(), 9.0f);
}

}  // namespace
