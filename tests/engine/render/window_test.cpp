// Starting the renderer: headless without video, no display without a way around it, and
// the screenshot of the last frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/App.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/WindowError.h"
#include "engine/render/Camera.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderModule.h"
#include "engine/resources/ResourceError.h"

namespace {

using namespace engine;

// Sets or clears environment variables for a scope.
class EnvScope {
public:
    // Saving has to come first, as the old value is gone after unsetenv.
    void Unset(const char* name) {
        Save(name);
        unsetenv(name);
    }
    // Variables that were not set before have no value here and stay unset. That also makes a
    // repeated Unset harmless: its second entry is empty and gets skipped, while the first
    // restores the original.
    ~EnvScope() {
        for (auto& [name, value] : saved_)
            if (value) setenv(name.c_str(), value->c_str(), 1);
    }

private:
    // The value is copied into a string because getenv's pointer need not outlive a change to the
    // environment. An empty optional means "was not set", which differs from set to an empty text.
    void Save(const char* name) {
        const char* v = std::getenv(name);
        saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(RenderStartup, HeadlessUsesNoVideoAndDrawsNothing) {
    AppConfig config;
    config.headless = true;
    App app(config);
    auto* module = app.GetModule<RenderModule>();
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->headless());
    EXPECT_TRUE(module->backend().IsNull());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    // With a camera in the scene, a count of 0 after the first step means the frame was skipped,
    // not that there was nothing to draw.
    GameObject::Create("Camera")->AddComponent<Camera>();
    app.Step();
    EXPECT_EQ(module->stats().cameras, 0) << "headless frames are not built unless asked";
    module->SetDrawHeadless(true);
    app.Step();
    EXPECT_EQ(module->stats().cameras, 1);
}

TEST(RenderStartup, WithoutADisplayTheErrorNamesBothWaysAround) {
    // Declared outside the try, so the variables come back on every way out of the test, the skip
    // included.
    EnvScope env;
    for (const char* v : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) env.Unset(v);
    AppConfig config;
    config.headless = false;
    try {
        App app(config);
        // SDL may still find a driver that needs none of these variables; then there is no error
        // to examine, and the test is skipped instead of failed.
        GTEST_SKIP() << "a display driver started on this machine";
    } catch (const WindowError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << message;
        EXPECT_NE(message.find("--headless"), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
    }
}

TEST(RenderStartup, ScreenshotOfTheLastFrame) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "sinkhole_shot_test.png").string();
    // Clears a leftover of an earlier run, which could otherwise pass for this run's screenshot.
    // The removal at the end is not reached when an ASSERT fails.
    std::filesystem::remove(path);
    AppConfig config;
    config.headless = false;
    config.windowWidth = 48;
    config.windowHeight = 32;
    config.frames = 3;
    config.screenshotPath = path;
    {
        // The inner scope destroys the App before the file is read back, so the checks below see
        // its finished output.
        App app(config);
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->SetClearFlags(CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(Color(1, 0, 0));
        // Setting up must not write the file; it may appear only through Run, which ends by itself
        // after the 3 configured frames.
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(app.Run(), 3);
    }
    auto bytes = FileSystem::ReadFile(path);
    ASSERT_TRUE(bytes);
    Bitmap img;
    std::string error;
    ASSERT_TRUE(Bitmap::Decode(*bytes, img, error)) << error;
    EXPECT_EQ(img.width, 48);
    EXPECT_EQ(img.height, 32);
    // The first two bytes are red and green of one pixel. The camera clears to (1, 0, 0) and
    // nothing else is in the scene, so they must be 255 and 0.
    EXPECT_EQ(img.rgba[0], 255);
    EXPECT_EQ(img.rgba[1], 0);
    std::filesystem::remove(path);
}

TEST(RenderStartup, UnwritableScreenshotIsAnError) {
    AppConfig config;
    config.headless = false;
    config.windowWidth = 16;
    config.windowHeight = 16;
    config.frames = 1;
    config.screenshotPath = "/nonexistent-folder/shot.png";
    // Built outside the EXPECT_THROW, so a failure to start cannot pass for the expected one: the
    // error must come out of Run, when the screenshot cannot be written.
    App app(config);
    GameObject::Create("Camera")->AddComponent<Camera>();
    EXPECT_THROW(app.Run(), ResourceError);
}

}  // namespace
