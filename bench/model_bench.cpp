// Loading the town's models: every glTF the town generator wrote (Resources/Meshes), read
// from memory into meshes and node trees as a model load does at launch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/GltfModel.h"
#include "engine/resources/JsonRead.h"
#include "engine/resources/Resources.h"

namespace {

// (file, bytes) of every model, read once.
const std::vector<std::pair<std::string, std::string>>& TownModels() {
    static const auto models = [] {
        std::vector<std::pair<std::string, std::string>> list;
        const std::filesystem::path folder =
            std::filesystem::path(engine::Resources::Root()) / "Meshes";
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".gltf" && ext != ".glb") continue;
            const std::string file = entry.path().string();
            list.emplace_back(file, engine::ReadResourceFile(file));
        }
        std::sort(list.begin(), list.end());
        return list;
    }();
    return models;
}

// All models, one after another. "slowest_model_us" is the slowest single model of the last
// pass; "models", "mb" and "vertices" say what a pass reads.
void BM_LoadTownModels(benchmark::State& state) {
    const auto& models = TownModels();
    if (models.empty()) {
        state.SkipWithError("no models under Resources/Meshes");
        return;
    }
    double slowestUs = 0;
    size_t bytes = 0, vertices = 0;
    for (auto _ : state) {
        slowestUs = 0;
        bytes = vertices = 0;
        for (const auto& [file, text] : models) {
            const auto start = std::chrono::steady_clock::now();
            auto model = engine::GltfModel::Parse(file, text);
            const std::chrono::duration<double, std::micro> took =
                std::chrono::steady_clock::now() - start;
            slowestUs = std::max(slowestUs, took.count());
            bytes += text.size();
            for (const auto& mesh : model->meshes()) vertices += mesh->vertices().size();
            benchmark::DoNotOptimize(model);
        }
    }
    state.counters["models"] = static_cast<double>(models.size());
    state.counters["mb"] = static_cast<double>(bytes) / 1e6;
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["slowest_model_us"] = slowestUs;
}
BENCHMARK(BM_LoadTownModels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
