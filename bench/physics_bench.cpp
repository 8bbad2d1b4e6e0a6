// The ground under load: 750 fixed cells (2 x 2, showing one shared template), 500 boxes
// asleep on them, and 100 cells changing mesh every fixed step (between the template and a
// cut of their own, as the ground does around the hole). One iteration is what one fixed
// step costs: the mesh swaps, the waking and flushing they cause, and the physics step.
// Target: <= 0.5 ms per iteration, for BM_GroundSwapsFixedBand (the same 100 cells change
// every step; the 67 boxes on them stay awake, the other 433 asleep). BM_GroundSwapsMovingBand
// moves the band across the whole grid, so that about half the boxes are awake at any time:
// it shows what awake bodies cost, beyond the target's case.
//
//   cmake --preset release && cmake --build --preset release --target physics_bench
//   build/release/bench/physics_bench
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/App.h"
#include "engine/render/Mesh.h"

// Counts heap allocations, to show that the steady state allocates nothing. (GCC takes the
// free() in the replaced delete for a mismatch with the replaced new: they are a pair.)
namespace {
std::atomic<uint64_t> g_allocations{0};
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

using engine::GameObject;
using engine::Mesh;
using engine::Vector3;

constexpr int kColumns = 30, kRows = 25;  // 750 cells
constexpr int kBoxes = 500;
constexpr int kChanging = 100;
constexpr float kCell = 2.0f;

void FillFan(Mesh& mesh, std::initializer_list<engine::Vector2> xz, std::vector<Vector3>& v,
             std::vector<uint32_t>& t) {
    v.clear();
    t.clear();
    for (auto p : xz) v.emplace_back(p.x, 0.0f, p.y);
    uint32_t hub = static_cast<uint32_t>(v.size() - 1);
    for (uint32_t i = 0; i + 2 < v.size(); ++i) t.insert(t.end(), {hub, i, i + 1});
    mesh.Clear();
    mesh.SetVertices(v);
    mesh.SetTriangles(t);
}

struct Ground {
    engine::App app{engine::AppConfig{}};
    engine::PhysicsModule* physics = app.GetModule<engine::PhysicsModule>();
    Mesh shape{"Template"};
    std::vector<std::unique_ptr<Mesh>> own;
    std::vector<engine::MeshCollider*> cells;
    std::vector<engine::Rigidbody*> boxes;
    std::vector<Vector3> scratchV;
    std::vector<uint32_t> scratchT;

    Ground() {
        engine::Debug::SetEnabled(false);
        FillFan(shape, {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, scratchV, scratchT);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                GameObject* go = GameObject::Create("Cell");
                go->transform()->SetPosition(
                    {kCell * static_cast<float>(c), 0, kCell * static_cast<float>(r)});
                auto* mc = go->AddComponent<engine::MeshCollider>();
                mc->SetGroup(engine::CollisionGroup::Ground);
                mc->SetSharedMesh(&shape);
                cells.push_back(mc);
                own.push_back(std::make_unique<Mesh>());
            }
        }
        // Boxes on every cell but each third, so that neighbours differ.
        for (int i = 0, placed = 0; placed < kBoxes; ++i) {
            if (i % 3 == 2) continue;
            Vector3 p = cells[static_cast<size_t>(i)]->transform()->position();
            GameObject* go = GameObject::Create("Box");
            go->transform()->SetPosition(p + Vector3(0, 0.31f, 0));
            go->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
            boxes.push_back(go->AddComponent<engine::Rigidbody>());
            ++placed;
        }
        for (int frame = 0; frame < 1200 && Awake() > 0; ++frame) app.Step();
        if (Awake() > 0) {
            std::fprintf(stderr, "%zu boxes never went to sleep\n", Awake());
            std::abort();
        }
    }

    size_t Awake() const {
        size_t n = 0;
        for (auto* b : boxes) n += !b->IsSleeping();
        return n;
    }

    // Cell `i` shows a cut of its own: one of its corners (chosen by `k`) cut away beyond a
    // chord, the middle (where its box stands) kept.
    void Cut(size_t i, int k) {
        Mesh& m = *own[i];
        switch (k & 3) {
            case 0:
                FillFan(m, {{-1, -1}, {-1, 1}, {0.4f, 1}, {1, 0.4f}, {1, -1}}, scratchV, scratchT);
                break;
            case 1:
                FillFan(m, {{-1, 0.4f}, {-1, 1}, {1, 1}, {1, -1}, {0.4f, -1}}, scratchV, scratchT);
                break;
            case 2:
                FillFan(m, {{-1, -1}, {-1, 1}, {1, 1}, {1, -0.4f}, {-0.4f, -1}}, scratchV,
                        scratchT);
                break;
            default:
                FillFan(m, {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, scratchV, scratchT);
                break;
        }
        cells[i]->SetSharedMesh(&m);
    }
};

Ground& World() {
    static Ground ground;
    return ground;
}

// The cells changing in step `step`: a fixed band of 100, or a band that moves one column
// per step across the grid (as the hole travels), waking new boxes all the time.
size_t ChangingCell(int band, int step, int n, bool moving) {
    int start = moving ? (step * kRows) % (kColumns * kRows) : band;
    return static_cast<size_t>((start + n) % (kColumns * kRows));
}

void SwapAndStep(benchmark::State& state, bool moving) {
    Ground& g = World();
    int step = 0;
    uint64_t allocationsBefore = 0;
    for (auto _ : state) {
        if (step == 50) allocationsBefore = g_allocations.load();  // after the warm-up
        for (int n = 0; n < kChanging; ++n) {
            size_t cell = ChangingCell(300, step, n, moving);
            if ((step + n) % 2)
                g.cells[cell]->SetSharedMesh(&g.shape);
            else
                g.Cut(cell, step / 2 + n);
        }
        g.physics->FixedStep(0.02f);
        ++step;
    }
    auto stats = g.physics->Stats();
    state.counters["awakeBoxes"] = static_cast<double>(g.Awake());  // at the end
    state.counters["allocsPer1000Steps"] =
        step > 50
            ? 1000.0 * static_cast<double>(g_allocations.load() - allocationsBefore) / (step - 50)
            : 0.0;
    state.counters["meshShapes"] = static_cast<double>(stats.meshShapes);
    state.counters["pairs"] = static_cast<double>(stats.pairs);
}

void BM_GroundSwapsFixedBand(benchmark::State& state) {
    SwapAndStep(state, false);
}
void BM_GroundSwapsMovingBand(benchmark::State& state) {
    SwapAndStep(state, true);
}

BENCHMARK(BM_GroundSwapsFixedBand)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_GroundSwapsMovingBand)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
