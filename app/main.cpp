// sinkhole: the game's executable. Parses the command line, sets up the engine, loads the
// main scene and runs the frame loop.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ads/LocalAdSdk.h"
#include "engine/platform/App.h"
#include "engine/platform/WindowError.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ResourceError.h"
#include "game/GameSummary.h"
#include "game/Scripts/Debug/AutoPlay.h"

namespace {

constexpr const char* kUsage =
    "usage: sinkhole [--headless] [--frames N] [--seed S] [--data-dir DIR] [--autoplay]\n"
    "                [--ads-fail] [--window WxH] [--screenshot PATH] [--log] [--summary]";

struct Options {
    engine::AppConfig app;
    bool adsFail = false;  // every ad load fails: no rewarded video is ever ready
    bool summary = false;
    bool autoplay = false;
};

[[noreturn]] void UsageError(const std::string& problem) {
    std::fprintf(stderr, "sinkhole: %s\n%s\n", problem.c_str(), kUsage);
    std::exit(2);
}

long long ParseInteger(const std::string& option, const char* text, long long min) {
    char* end = nullptr;
    long long v = std::strtoll(text, &end, 10);
    if (!*text || *end || v < min)
        UsageError(option + " needs a whole number >= " + std::to_string(min));
    return v;
}

// "WxH" in pixels, each side 64..8192.
void ParseWindowSize(const char* text, engine::AppConfig& app) {
    const std::string t = text;
    const size_t x = t.find('x');
    if (x == std::string::npos) UsageError("--window needs WxH, e.g. 1280x720");
    const std::string w = t.substr(0, x), h = t.substr(x + 1);
    const long long width = ParseInteger("--window width", w.c_str(), 64);
    const long long height = ParseInteger("--window height", h.c_str(), 64);
    if (width > 8192 || height > 8192) UsageError("--window sides are at most 8192");
    app.windowWidth = static_cast<int>(width);
    app.windowHeight = static_cast<int>(height);
}

Options Parse(int argc, char** argv) {
    Options o;
    o.app.headless = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) UsageError(a + " needs a value");
            return argv[++i];
        };
        if (a == "--headless")
            o.app.headless = true;
        else if (a == "--ads-fail")
            o.adsFail = true;
        else if (a == "--frames")
            o.app.frames = ParseInteger(a, value(), 0);
        else if (a == "--seed")
            o.app.seed = static_cast<uint32_t>(ParseInteger(a, value(), 0));
        else if (a == "--data-dir")
            o.app.dataDir = value();
        else if (a == "--screenshot")
            o.app.screenshotPath = value();
        else if (a == "--window")
            ParseWindowSize(value(), o.app);
        else if (a == "--log")
            o.app.log = true;
        else if (a == "--summary")
            o.summary = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--help" || a == "-h") {
            std::printf("%s\n", kUsage);
            std::exit(0);
        } else
            UsageError("unknown option " + a);
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = Parse(argc, argv);
    try {
        engine::App app(options.app);
        // Set before the scene creates the ad manager; its settings file cannot undo it.
        if (options.adsFail) engine::LocalAdSdk::Current()->ForceFailLoads(true);
        engine::PrefabLoader::LoadScene("Scenes/Main");
        if (options.autoplay) game::AutoPlay::Install();
        int64_t frames = app.Run();
        if (options.summary) {
            nlohmann::json summary;
            summary["frames"] = frames;
            game::FillSummary(summary);
            std::printf("%s\n", summary.dump().c_str());
        }
    } catch (const engine::ResourceError& e) {
        std::fprintf(stderr, "sinkhole: %s\n", e.what());
        return 2;
    } catch (const engine::WindowError& e) {
        std::fprintf(stderr, "sinkhole: %s\n", e.what());
        return 2;
    }
    return 0;
}
