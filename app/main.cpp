// sinkhole: the game's executable. Parses the command line, sets up the engine, loads the
// main scene and runs the frame loop.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/editor/HeadlessEdit.h"
#include "app/editor/LevelEditor.h"
#include "engine/ads/LocalAdSdk.h"
#include "engine/platform/App.h"
#include "engine/platform/WindowError.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"
#include "game/GameProfile.h"
#include "game/GameSummary.h"
#include "game/Scripts/Debug/AutoPlay.h"
#include "game/Scripts/VolumeCloud/VolumeCloudFeature.h"
#include "game/Scripts/GameFrameWork.h"

namespace {

// Printed after the problem on stderr by UsageError, and alone on stdout by --help. Parse doesn't
// read it, so a new option has to be added here as well as there.
constexpr const char* kUsage =
    "usage: sinkhole [--headless] [--frames N] [--seed S] [--data-dir DIR] [--autoplay]\n"
    "                [--ads-fail] [--cloud-res full|half] [--debug] [--window WxH]\n"
    "                [--screenshot PATH] [--log] [--summary] [--profile]\n"
    "       sinkhole --edit [--screenshot PATH] [--frames N]\n"
    "       sinkhole --edit --apply EDITS.json --headless";

// What Parse hands to main: app goes to the engine::App constructor, the other fields are read by
// main itself.
struct Options {
    engine::AppConfig app;
    bool adsFail = false;  // every ad load fails: no rewarded video is ever ready
    bool summary = false;
    bool profile = false;  // per-phase frame figures in the summary line (implies --summary)
    bool autoplay = false;
    bool debug = false;  // the debug overlay is set up instead of switched off
    bool edit = false;   // the level editor instead of the game
    // Empty means not given, so --apply "" counts as no --apply in the checks at the end of Parse.
    std::string apply;   // --edit --headless: the edits to apply
};

// Ends the process with code 2 through std::exit, which doesn't unwind the stack. It is reached
// only from parsing, before main creates the App. Because it never returns, callers need no error
// path of their own.
[[noreturn]] void UsageError(const std::string& problem) {
    std::fprintf(stderr, "sinkhole: %s\n%s\n", problem.c_str(), kUsage);
    std::exit(2);
}

// A whole number in [min, max]; anything else (a fraction, a number beyond the range)
// is a usage error, never a clamped or wrapped value.
long long ParseInteger(const std::string& option, const char* text, long long min, long long max) {
    char* end = nullptr;
    // strtoll sets errno on overflow but doesn't clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    // The *text test refuses "", which would otherwise read as 0. *end refuses leftovers: "12x"
    // stops at the x. ERANGE is needed for --frames, whose maximum is INT64_MAX: a longer number
    // comes back as that very value and would pass v > max.
    if (!*text || *end || errno == ERANGE || v < min || v > max)
        UsageError(option + " needs a whole number from " + std::to_string(min) + " to " +
                   std::to_string(max));
    return v;
}

// Half resolution marches the clouds at a quarter of the pixels; full is the desktop default.
void SetCloudResolution(const std::string& res) {
    if (res != "full" && res != "half") UsageError("--cloud-res needs full or half");
    // Takes effect during parsing; it isn't kept in Options.
    game::VolumeCloudFeature::SetDefaultHalfResolution(res == "half");
}

// "WxH" in pixels, each side 64..8192.
void ParseWindowSize(const char* text, engine::AppConfig& app) {
    const std::string t = text;
    // Splits at the first x: "1280x720" gives "1280" and "720". "1280x720x2" leaves "720x2" and
    // "x720" leaves an empty width, both refused by ParseInteger.
    const size_t x = t.find('x');
    if (x == std::string::npos) UsageError("--window needs WxH, e.g. 1280x720");
    const std::string w = t.substr(0, x), h = t.substr(x + 1);
    const long long width = ParseInteger("--window width", w.c_str(), 64, 8192);
    const long long height = ParseInteger("--window height", h.c_str(), 64, 8192);
    app.windowWidth = static_cast<int>(width);
    app.windowHeight = static_cast<int>(height);
}

// Goes through the arguments once, left to right, so a repeated value option keeps its last value.
// Rules on combinations wait until after the loop, which makes the order of the options irrelevant
// to them.
Options Parse(int argc, char** argv) {
    Options o;
    o.app.headless = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument, whatever it looks like, and moves i past it so that the loop
        // doesn't read it as an option. Call it once per option.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) UsageError(a + " needs a value");
            return argv[++i];
        };
        if (a == "--headless")
            o.app.headless = true;
        else if (a == "--ads-fail")
            o.adsFail = true;
        else if (a == "--cloud-res")
            SetCloudResolution(value());
        else if (a == "--frames")
            o.app.frames = ParseInteger(a, value(), 0, INT64_MAX);
        else if (a == "--seed")
            o.app.seed = static_cast<uint32_t>(ParseInteger(a, value(), 0, UINT32_MAX));
        else if (a == "--data-dir") {
            o.app.dataDir = value();
            if (o.app.dataDir.empty()) UsageError("--data-dir needs a folder");
        } else if (a == "--screenshot")
            o.app.screenshotPath = value();
        else if (a == "--window")
            ParseWindowSize(value(), o.app);
        else if (a == "--log")
            o.app.log = true;
        else if (a == "--summary")
            o.summary = true;
        else if (a == "--profile")
            o.profile = o.summary = true;
        else if (a == "--autoplay")
            o.autoplay = true;
        else if (a == "--debug")
            o.debug = true;
        else if (a == "--edit")
            o.edit = true;
        else if (a == "--apply")
            o.apply = value();
        else if (a == "--help" || a == "-h") {
            std::printf("%s\n", kUsage);
            std::exit(0);
        } else
            UsageError("unknown option " + a);
    }
    if (!o.apply.empty() && !o.edit) UsageError("--apply goes with --edit");
    // With the checks on either side, this leaves two forms of --edit: windowed without --apply,
    // or headless with it.
    if (o.edit && o.app.headless && o.apply.empty())
        UsageError("--edit --headless needs --apply EDITS.json");
    if (o.edit && !o.app.headless && !o.apply.empty()) UsageError("--apply runs with --headless");
    // --profile is covered too, since it sets summary.
    if (o.edit && (o.autoplay || o.summary || o.debug || o.adsFail))
        UsageError("--edit runs the level editor, not the game");
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = Parse(argc, argv);
    // Handled before any App is created here; its result becomes the exit code.
    if (options.edit && options.app.headless)
        return editor::RunHeadlessEdit(engine::Resources::Root(), options.apply);
    if (options.edit) {
        // Set after parsing, so the editor's window has this size even when --window was given.
        options.app.windowWidth = 1280;
        options.app.windowHeight = 800;
    }
    try {
        engine::App app(options.app);
        if (options.edit) {
            auto editor = std::make_unique<editor::LevelEditor>(app, engine::Resources::Root());
            // AddModule takes the ownership, so a plain pointer is kept for the Shutdown call
            // after Run.
            editor::LevelEditor* running = editor.get();
            app.AddModule(std::move(editor));
            app.Run();
            // Has to come before app leaves this block, as the App's destruction takes the
            // renderer and its window first.
            running->Shutdown();
            return 0;
        }
        // Set before the scene creates the ad manager; its settings file cannot undo it.
        if (options.adsFail) engine::LocalAdSdk::Current()->ForceFailLoads(true);
        game::GameFrameWork::debugOverlayOnStart = options.debug;
        engine::PrefabLoader::LoadScene("Scenes/Main");
        if (options.autoplay) game::AutoPlay::Install();
        // Declared outside the if because app uses it by plain pointer all through Run and the
        // summary reads it afterwards.
        std::unique_ptr<engine::FrameProfiler> profiler;
        if (options.profile) app.SetProfiler((profiler = game::MakeGameProfiler()).get());
        int64_t frames = app.Run();
        // Locals go in reverse order, so profiler dies before app; this keeps app from holding a
        // dangling pointer.
        app.SetProfiler(nullptr);
        if (options.summary) {
            nlohmann::json summary;
            summary["frames"] = frames;
            game::FillSummary(summary);
            // Without --profile the pointer is null and the summary has no "profile" key.
            if (profiler) summary["profile"] = profiler->ToJson();
            // dump() without an indent gives the whole object on one line.
            std::printf("%s\n", summary.dump().c_str());
        }
    } catch (const engine::ResourceError& e) {
        std::fprintf(stderr, "sinkhole: %s\n", e.what());
        return 2;
    } catch (const engine::WindowError& e) {
        std::fprintf(stderr, "sinkhole: %s\n", e.what());
        return 2;
    } catch (const std::runtime_error& e) {
        // For the game, the exception leaves main uncaught and ends the process through
        // std::terminate, not with code 2.
        if (!options.edit) throw;
        std::fprintf(stderr, "sinkhole: %s\n", e.what());  // the editor's level data
        return 2;
    }
    return 0;
}
