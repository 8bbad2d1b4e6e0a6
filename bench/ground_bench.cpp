// The ground's costs: the per-frame rebuild around the hole against the bare visit of the same
// cells, the filling of the block-node pool (time and memory per node), and the refinement of
// one top-level cell to full depth.
//
// The town: 750 top-level cells (30 x 25, 20 units each) of which three neighbours, one area,
// are refined to full depth (3 x 20820 nodes); the hole sits over the middle one and moves a
// little on every rebuild, as it does in play.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/App.h"
#include "engine/resources/Prefab.h"
#include "game/Scripts/GameFrameWork.h"
#include "game/Scripts/MC/BlockNode.h"
#include "game/Scripts/MC/MarchingCube.h"
#include "game/Scripts/Player/PlayerController.h"

using engine::Vector2;
using engine::Vector3;
using game::BlockNode;
using game::MarchingCube;

namespace {

// The game as it starts (the ground manager made by the start state), in a headless App with
// its save file in a temporary folder.
class Game {
public:
    Game() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ground-bench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        engine::AppConfig config;
        config.headless = true;
        config.dataDir = dir_;
        app = std::make_unique<engine::App>(config);
        engine::PrefabLoader::LoadScene("Scenes/Main");
        ground = MarchingCube::Instance;
        hole = engine::GameObject::Create("Hole")->AddComponent<game::PlayerController>();
        ground->playerController = hole;
    }
    ~Game() {
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Stops the start-up filling and empties the pool.
    void EmptyPool() {
        ground->StopAllRoutines();
        while (!ground->blockNodePool.Empty()) ground->blockNodePool.Dequeue();
        ground->blockNodePoolIsCreated = false;
    }
    void FillPool(size_t count) {
        while (ground->blockNodePool.Count() < count) ground->SetBlockNode(ground->MakeBlockNode());
    }

    std::unique_ptr<engine::App> app;
    MarchingCube* ground = nullptr;
    game::PlayerController* hole = nullptr;

private:
    std::string dir_;
};

// One town, shared by the rebuild and traversal benchmarks; one App runs at a time, so the
// other benchmarks drop it first.
std::unique_ptr<Game> town;

// Bytes allocated and not freed: the C heap's and the object heap's rooms in use (its freed
// rooms wait for reuse, as free chunks of the C heap do).
size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd + engine::ObjectHeap::Shared().BytesInUse();
}

// -- Pool ------------------------------------------------------------------------------------

// Kernel time (ms) and page faults of this process so far.
double KernelMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(u.ru_stime.tv_usec) / 1e3;
}
long PageFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// The start-up filling: 65657 nodes with their block objects, 100 per frame, frames included.
// Registered first, so that in a full run its first fill meets a fresh heap as the game's
// does: "first_fill_ms" is that fill, with the kernel time and page faults of touching its
// new memory for the first time; the time is the mean over all fills.
void BM_PoolFill(benchmark::State& state) {
    constexpr int kNodes = 65657;
    static bool firstInProcess = true;
    town.reset();
    size_t bytesPerNode = 0;
    for (auto _ : state) {
        auto game = std::make_unique<Game>();
        game->EmptyPool();
        const size_t before = HeapInUse();
        const double kernel = KernelMs();
        const long faults = PageFaults();
        const auto start = std::chrono::steady_clock::now();
        game->ground->AddTenThousandBlockNode(kNodes);
        while (!game->ground->blockNodePoolIsCreated) game->app->Step();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        if (firstInProcess) {
            state.counters["first_fill_ms"] = elapsed.count() * 1000;
            state.counters["first_fill_kernel_ms"] = KernelMs() - kernel;
            state.counters["first_fill_page_faults"] = static_cast<double>(PageFaults() - faults);
        }
        firstInProcess = false;
        bytesPerNode = (HeapInUse() - before) / kNodes;
        if (game->ground->blockNodePool.Count() != kNodes) state.SkipWithError("pool incomplete");
    }
    state.counters["bytes_per_node"] = static_cast<double>(bytesPerNode);
}
BENCHMARK(BM_PoolFill)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

// -- Rebuild ---------------------------------------------------------------------------------

constexpr int kColumns = 30, kRows = 25;  // 750 top-level cells

Game& Town() {
    if (!town) {
        town = std::make_unique<Game>();
        Game* g = town.get();
        g->EmptyPool();
        MarchingCube* ground = g->ground;
        for (int row = 0; row < kRows; ++row) {
            for (int col = 0; col < kColumns; ++col) {
                const float x = static_cast<float>(col - kColumns / 2) * 20;
                const float z = static_cast<float>(row - kRows / 2) * 20;
                const bool area = row == kRows / 2 && std::abs(col - kColumns / 2) <= 1;
                BlockNode* cell = ground->GetBlockNode();
                cell->SetData(Vector3(x, 0, z), 0, Vector2(128.0f * static_cast<float>(col % 4), 0),
                              0, area ? 7 : 1);
                cell->TopShow();
                ground->blockNodeList.push_back(cell);
                if (area) cell->CreateChild(-1);
            }
        }
    }
    return *town;
}

// The hole's centre on the k-th rebuild: a slow wobble around the middle of the area.
Vector3 HoleAt(int64_t k) {
    const float a = static_cast<float>(k % 64) * 0.0981748f;  // a full turn every 64 rebuilds
    return Vector3(0.37f * std::cos(a) + 0.05f, 0, 0.37f * std::sin(a) - 0.03f);
}

float RadiusArg(const benchmark::State& state) {
    return static_cast<float>(state.range(0)) / 10.0f;
}

// One rebuild and the collision-shape updates it causes (the physics applies them at its
// next step; Sync applies them at once). "do_us" and "sync_us" split the time between the two;
// "shape_builds" counts the collision shapes refilled per rebuild.
void BM_Rebuild(benchmark::State& state) {
    Game& g = Town();
    const float r = RadiusArg(state);
    g.hole->radius = r;
    engine::PhysicsModule* physics = engine::PhysicsModule::Current();
    int64_t k = 0;
    for (int i = 0; i < 64; ++i) {  // warm: every cut mesh at its largest size
        g.hole->transform()->SetPosition(HoleAt(k++));
        g.ground->Do();
        physics->Sync();
    }
    const uint64_t builds = physics->Stats().meshShapeBuilds;
    size_t cut = 0, shown = 0;
    double tDo = 0, tSync = 0;
    for (auto _ : state) {
        g.hole->transform()->SetPosition(HoleAt(k++));
        auto t0 = std::chrono::steady_clock::now();
        g.ground->Do();
        auto t1 = std::chrono::steady_clock::now();
        physics->Sync();  // the collision shapes the rebuild changed
        auto t2 = std::chrono::steady_clock::now();
        tDo += std::chrono::duration<double, std::micro>(t1 - t0).count();
        tSync += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    state.counters["do_us"] = tDo / static_cast<double>(state.iterations());
    state.counters["sync_us"] = tSync / static_cast<double>(state.iterations());
    state.counters["shape_builds"] =
        benchmark::Counter(static_cast<double>(physics->Stats().meshShapeBuilds - builds),
                           benchmark::Counter::kAvgIterations);
    for (const BlockNode* node : g.ground->oldBlockNode) {
        ++shown;
        cut += node->mf->mesh() == node->mesh.get();
    }
    state.counters["cells_showing"] = static_cast<double>(shown);
    state.counters["cells_cut"] = static_cast<double>(cut);
}

// The bare visit of the cells the rebuild reaches: the four corner tests of each, descending
// where the rebuild descends; no mesh, no collider, no bookkeeping.
int Visit(const BlockNode* node, Vector3 c, float r) {
    const std::array<Vector3, 4> points = node->Corners();
    int m = 0;
    for (const Vector3& p : points) m += r >= Vector3::Distance(p, c);
    if (m == 4) return 1;
    const bool handDown = !node->childs.empty() && 4 * node->size >= r;
    bool descend = m > 0 && handDown;
    if (m == 0 && !node->childs.empty()) {
        const float ex = std::max({points[0].x - c.x, c.x - points[2].x, 0.0f});
        const float ez = std::max({points[0].z - c.z, c.z - points[2].z, 0.0f});
        const bool centreIn = ex == 0 && ez == 0;
        descend = centreIn || (handDown && ex * ex + ez * ez + c.y * c.y < r * r);
    }
    int visited = 1;
    if (descend)
        for (const BlockNode* child : node->childs) visited += Visit(child, c, r);
    return visited;
}

void BM_Traverse(benchmark::State& state) {
    Game& g = Town();
    const float r = RadiusArg(state);
    int64_t k = 64;
    int visited = 0;
    for (auto _ : state) {
        const Vector3 c = HoleAt(k++);
        visited = 0;
        for (const BlockNode* cell : g.ground->blockNodeList) visited += Visit(cell, c, r);
        benchmark::DoNotOptimize(visited);
    }
    state.counters["cells_visited"] = visited;
}

// Hole radius in tenths of a unit: 0.2, 2.2, 6.2, 12.
BENCHMARK(BM_Rebuild)->Arg(2)->Arg(22)->Arg(62)->Arg(120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Traverse)->Arg(2)->Arg(22)->Arg(62)->Arg(120)->Unit(benchmark::kMicrosecond);

// One top-level layer-7 cell from level 2 to level 6: 20800 nodes taken from the pool.
void BM_RefineLayer7Cell(benchmark::State& state) {
    town.reset();
    Game game;
    game.EmptyPool();
    game.FillPool(20820);
    BlockNode* cell = game.ground->GetBlockNode();
    cell->SetData(Vector3(0, 0, 0), 0, Vector2(0, 0), 0, 7);
    cell->CreateChild(3);
    size_t taken = 0;
    for (auto _ : state) {
        const size_t before = game.ground->blockNodePool.Count();
        cell->CreateChild(-1);
        state.PauseTiming();
        taken = before - game.ground->blockNodePool.Count();
        cell->GameEnd();  // levels 3 to 6 back to the pool
        state.ResumeTiming();
    }
    state.counters["nodes_taken"] = static_cast<double>(taken);
}
BENCHMARK(BM_RefineLayer7Cell)->Unit(benchmark::kMillisecond);

}  // namespace

// The town goes before the engine's statics do.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    town.reset();
    benchmark::Shutdown();
    return 0;
}
