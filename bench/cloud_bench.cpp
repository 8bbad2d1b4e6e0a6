// The clouds' cost on the real map view: the main scene in an offscreen GLES window of
// 720 x 1280 (Mesa's renderer on a desktop), brought by the autoplay bot to the map of a
// fresh save, where it stays. One iteration is one whole frame read back from the GPU (the
// read-back makes the time the GPU's, not just the time to queue it): with the clouds off,
// on at full resolution, and on at half resolution. Counters: full-screen draws, copies and
// draw calls of the frame. Run with SDL_VIDEODRIVER=offscreen where there is no display;
// with CLOUD_BENCH_SHOTS=DIR each case's last frame is also written there as a PNG.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/App.h"
#include "engine/render/Material.h"
#include "engine/render/RenderModule.h"
#include "engine/resources/Prefab.h"
#include "game/Scripts/Debug/AutoPlay.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/MyVolumeManager.h"
#include "game/Scripts/UI/MapTagUI.h"
#include "game/Scripts/UI/UIManager.h"
#include "game/Scripts/VolumeCloud/VolumeCloud.h"
#include "game/Scripts/VolumeCloud/VolumeCloudFeature.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class MapView {
public:
    MapView() {
        dataDir_ = std::filesystem::temp_directory_path() / "sinkhole_cloud_bench";
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        engine::AppConfig config;
        config.headless = false;
        config.windowWidth = 720;
        config.windowHeight = 1280;
        config.dataDir = dataDir_.string();
        app = std::make_unique<engine::App>(config);
        engine::PrefabLoader::LoadScene("Scenes/Main");
        framework = game::GameFrameWork::instance;
        render = app->GetModule<engine::RenderModule>();
        for (auto& f : render->pipeline().features())
            if (auto* c = dynamic_cast<game::VolumeCloudFeature*>(f.get())) feature = c;
        // The bot taps start and then keeps looking at the map.
        auto* bot = engine::GameObject::Create("AutoPlay")->AddComponent<game::AutoPlay>();
        bot->mapDelay = 1e9f;
        for (int i = 0; i < 3000 && !OnMap(); ++i) app->Step(kFrame);
        if (!OnMap()) std::abort();
    }
    ~MapView() {
        app.reset();
        std::filesystem::remove_all(dataDir_);
    }
    bool OnMap() const {
        for (engine::Transform* t :
             framework->uiManager->canvas.at(static_cast<size_t>(game::CanvasEnum::canvasTwo))
                 ->children())
            if (t->gameObject()->GetComponent<game::MapTagUI>()) return true;
        return false;
    }
    void Frame() {
        render->CaptureNextFrame();
        app->Step(kFrame);
    }

    std::unique_ptr<engine::App> app;
    game::GameFrameWork* framework = nullptr;
    engine::RenderModule* render = nullptr;
    game::VolumeCloudFeature* feature = nullptr;

private:
    std::filesystem::path dataDir_;
};

MapView& View() {
    static MapView view;
    return view;
}

// range(0): 0 clouds off, 1 full resolution, 2 half resolution.
void BM_MapFrame(benchmark::State& state) {
    MapView& v = View();
    game::VolumeCloud* clouds = v.framework->myVolumeManager->volumeCloud;
    clouds->intensity.SetValue(state.range(0) == 0 ? 0.0f : 1.0f);
    v.feature->halfResolution = state.range(0) == 2;
    for (int i = 0; i < 3; ++i) v.Frame();
    for (auto _ : state) v.Frame();
    if (const char* dir = std::getenv("CLOUD_BENCH_SHOTS"))
        v.render->capturedFrame().WritePng(std::string(dir) + "/cloud_bench_" +
                                           std::to_string(state.range(0)) + ".png");
    const engine::RenderStats& s = v.render->stats();
    state.counters["fullScreenDraws"] = s.fullScreenDraws;
    state.counters["copies"] = s.copies;
    state.counters["drawCalls"] = s.drawCalls;
    clouds->intensity.SetValue(1.0f);
}
// The march's work per pixel on the same frame at full resolution, from the shader's cost
// output (steps in red, texture fetches in green): the mean over every pixel of the 3D
// view (the UI drawn over it is left out) and the largest seen.
void BM_MapCostPerPixel(benchmark::State& state) {
    MapView& v = View();
    v.framework->myVolumeManager->volumeCloud->intensity.SetValue(1.0f);
    v.feature->halfResolution = false;
    v.Frame();
    v.feature->mater->SetFloat("_CloudCost", 1.0f);
    for (auto _ : state) v.Frame();
    v.feature->mater->SetFloat("_CloudCost", 0.0f);
    const engine::Bitmap& frame = v.render->capturedFrame();
    double steps = 0, fetches = 0;
    int maxSteps = 0, maxFetches = 0, marched = 0, pixels = 0;
    for (size_t i = 0; i + 3 < frame.rgba.size(); i += 4) {
        const int r = frame.rgba[i], g = frame.rgba[i + 1], b = frame.rgba[i + 2];
        if (b != 255 || r > 24) continue;  // drawn over by the UI
        ++pixels;
        steps += r;
        fetches += g;
        marched += r > 0;
        maxSteps = std::max(maxSteps, r);
        maxFetches = std::max(maxFetches, g);
    }
    state.counters["stepsPerPixel"] = steps / std::max(pixels, 1);
    state.counters["fetchesPerPixel"] = fetches / std::max(pixels, 1);
    state.counters["maxSteps"] = maxSteps;
    state.counters["maxFetches"] = maxFetches;
    state.counters["marchedShare"] = static_cast<double>(marched) / std::max(pixels, 1);
}
BENCHMARK(BM_MapCostPerPixel)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_MapFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
