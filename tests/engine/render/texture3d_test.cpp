// 3D textures by resource path (slices and sampling from their settings file), the
// renderer's texture loaders for volume profiles, and materials holding textures they do
// not own.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Bitmap.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Texture3D.h"
#include "engine/render/volume/VolumeProfile.h"
#include "engine/resources/ResourceError.h"
#include "tests/engine/render/TempResources.h"
#include "tests/engine/volume/TestSettings.h"

namespace {

using namespace engine;

// Each test writes its images and settings under the temporary root and then loads them by a path
// without extension.
class Textures3D : public rendertest::TempResources {
protected:
    // A 2 x 8 image: four slices of 2 x 2, slice z filled with grey z * 60 + 10.
    void WriteSlices(const std::string& path) {
        Bitmap image;
        image.width = 2;
        image.height = 8;
        image.rgba.resize(2 * 8 * 4);
        // Rows 7 and 6 get z 0 and rows 1 and 0 get z 3, so the greys are 10, 70, 130 and 190.
        // They differ by far more than the tolerance of the tests, so slices in the wrong order
        // would show.
        for (int row = 0; row < 8; ++row) {
            // Bitmap rows run bottom up; slice 0 is the top band of the file.
            const int z = (7 - row) / 2;
            for (int x = 0; x < 2; ++x)
                for (int c = 0; c < 4; ++c)
                    image.rgba[(row * 2 + x) * 4 + c] =
                        static_cast<uint8_t>(c == 3 ? 255 : z * 60 + 10);
        }
        // Succeeds when the folder is already there, which lets one test call WriteSlices twice.
        std::filesystem::create_directories(root_ / "Textures");
        // A failed ASSERT leaves only this helper; the calling test would run on without its
        // image.
        ASSERT_TRUE(image.WritePng(File(path + ".png")));
    }
};

// The settings cut the image into slices: 8 rows at depth 4 leave a height of 2 per slice.
TEST_F(Textures3D, LoadTakesDepthAndSamplingFromTheSettingsFile) {
    WriteSlices("Textures/Noise");
    Write("Textures/Noise.texture.json", R"({"depth": 4, "filter": "point", "wrap": "clamp"})");
    auto t = Texture3D::Load("Textures/Noise");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->depth(), 4);
    // GetPixel gives channels from 0 to 1, so slice 2 should read 130 / 255, about 0.510. The
    // tolerance of 0.001 is below one 8-bit step, about 0.004.
    for (int z = 0; z < 4; ++z) EXPECT_NEAR(t->GetPixel(1, 1, z).r, (z * 60 + 10) / 255.0f, 1e-3);
    EXPECT_EQ(t->filterMode(), FilterMode::Point);
    EXPECT_EQ(t->wrapMode(), WrapMode::Clamp);
    // While `t` is held, a second Load of the path must return the same object, not another copy.
    EXPECT_EQ(Texture3D::Load("Textures/Noise"), t);
}

// The image is good in every table row, so the settings alone cause the error. Its 8 rows cannot
// be cut into 3 slices, and a depth of 0 has to be turned down before anything divides by it.
TEST_F(Textures3D, BrokenSettingsNameTheFileAndTheProblem) {
    WriteSlices("Textures/Noise");
    struct Case {
        const char* json;  // nullptr: no settings file
        const char* message;
    } cases[] = {
        {nullptr, "needs its settings with \"depth\""},
        {R"({"filter": "point"})", "\"depth\" must be a whole number"},
        {R"({"depth": 2.5})", "\"depth\" must be a whole number"},
        {R"({"depth": 3})", "not a multiple of 3 slices"},
        {R"({"depth": 0})", "not a multiple of 0 slices"},
        {R"({"depth": 4, "filter": "cubic"})", "bad \"filter\""},
        {R"({"depth": 4, "wrap": 1})", "Broken6.texture.json"},
        {R"({"depth": 4, "mipmaps": true})", "unknown field \"mipmaps\""},
        {R"([4])", "\"depth\" must be a whole number"},
        {R"({"depth": )", "Broken9.texture.json"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new name per row keeps an earlier load from answering for this one. The number is the
        // row's index, and the messages with Broken6 and Broken9 depend on it: a row inserted
        // above them shifts both names.
        const std::string path = "Textures/Broken" + std::to_string(n++);
        std::filesystem::copy_file(File("Textures/Noise.png"), File(path + ".png"));
        if (c.json) Write(path + ".texture.json", c.json);
        try {
            Texture3D::Load(path);
            // Reached only if Load returned normally. An exception of another type is not caught
            // here and fails the test through gtest.
            ADD_FAILURE() << (c.json ? c.json : "(none)") << ": no error";
        } catch (const ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The reverse of the first row: valid settings, but no image beside them.
    try {
        Write("Textures/Missing.texture.json", R"({"depth": 4})");
        Texture3D::Load("Textures/Missing");
        ADD_FAILURE() << "missing image: no error";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("not found"), std::string::npos) << e.what();
    }
}

// One settings component holds a 3D texture in `noise` and a 2D one in `mask`, so both loaders are
// used. Flat has no settings file, which the 2D load must accept.
TEST_F(Textures3D, ProfilesNameTexturesThroughTheRenderersLoaders) {
    WriteSlices("Textures/Noise");
    Write("Textures/Noise.texture.json", R"({"depth": 4})");
    WriteSlices("Textures/Flat");
    // The App of the fixture made the render module, which installed the loaders.
    const nlohmann::json json = nlohmann::json::parse(R"({"components": [
        {"type": "TestSettings", "noise": "Textures/Noise", "mask": "Textures/Flat"}]})");
    VolumeProfile profile = VolumeProfile::FromJson(json, "inline");
    auto* settings = profile.Get<volume_test::TestSettings>();
    ASSERT_NE(settings, nullptr);
    // Comparing addresses shows that the profile refers to the very texture Load hands out, not to
    // a second one read from the same file.
    EXPECT_EQ(settings->noise.value(), Texture3D::Load("Textures/Noise").get());
    EXPECT_EQ(settings->noise.value()->depth(), 4);
    EXPECT_EQ(settings->mask.value(), Texture2D::Load("Textures/Flat").get());
    // A path with no texture behind it is an error naming it.
    const nlohmann::json missing = nlohmann::json::parse(
        R"({"components": [{"type": "TestSettings", "mask": "Textures/Nowhere"}]})");
    // The profile itself is well formed, so the failure has to come from the texture lookup and
    // must carry the path that was asked for.
    try {
        VolumeProfile::FromJson(missing, "inline");
        ADD_FAILURE() << "no error";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("Textures/Nowhere"), std::string::npos) << e.what();
    }
}

// Ownership stays with `texture`: whoever sets a plain pointer must keep the texture alive for as
// long as a material refers to it.
TEST_F(Textures3D, MaterialsHoldPlainTexturesWithoutOwningThem) {
    auto shader = Shader::Find("Shaders/Blit");
    Material m(shader);
    auto texture = std::make_shared<Texture3D>(2, 2, 2);
    // A weak pointer does not add to use_count, so the count of 1 checked below is `texture`
    // alone, even with two materials referring to it.
    std::weak_ptr<Texture3D> watch = texture;
    m.SetTexture("_Noise", texture.get());
    EXPECT_EQ(m.GetTexture("_Noise"), texture.get());
    // Copying a material copies the reference to the texture, still without taking a share in it.
    Material copy(m);
    EXPECT_EQ(copy.GetTexture("_Noise"), texture.get());
    // The material kept no share of it.
    EXPECT_EQ(texture.use_count(), 1);
    m.SetTexture("_Noise", nullptr);
    EXPECT_EQ(m.GetTexture("_Noise"), nullptr);
    // The null is given once as the nullptr literal and once as a `Texture*` variable, since the
    // two have different types at the call; both must clear the slot.
    Texture* none = nullptr;
    copy.SetTexture("_Noise", none);
    EXPECT_EQ(copy.GetTexture("_Noise"), nullptr);
    EXPECT_FALSE(watch.expired());
}

}  // namespace
