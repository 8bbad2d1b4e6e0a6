// One frame of the town as the renderer sees it at its busiest: 750 top-level ground cells,
// 20,000 refined cells (every one showing a mesh: 19,960 level templates and 40 cells with
// a mesh of their own, as cut by the hole), and 500 objects of 20 models casting shadows
// under a soft-shadowed sun. Measures the CPU side of building and issuing the frame with
// the null back-end (culling, batching, instance data, passes, command buffers) and
// reports the draw calls; the targets are <= 2 ms and <= 64 draw calls.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"

namespace {

using namespace engine;

// Level sizes of the ground (world units) and their spans in the atlas (pixels).
constexpr float kBlockSize[7] = {20, 10, 5, 2.5f, 1.25f, 0.3125f, 0.15625f};
constexpr float kUvSize[7] = {128, 64, 32, 16, 8, 2, 1};

std::shared_ptr<Mesh> Square(float s, const char* name) {
    auto m = std::make_shared<Mesh>(name);
    m->SetVertices(
        {{-s / 2, 0, -s / 2}, {-s / 2, 0, s / 2}, {s / 2, 0, s / 2}, {s / 2, 0, -s / 2}});
    m->SetTriangles({0, 1, 2, 0, 2, 3});
    m->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    return m;
}

class Town {
public:
    Town() {
        AppConfig config;
        config.headless = true;
        app_ = std::make_unique<App>(config);
        module_ = app_->GetModule<RenderModule>();
        module_->SetDrawHeadless(true);

        auto ground = Material::Load("Materials/Ground");
        std::shared_ptr<Mesh> templates[7];
        for (int l = 0; l < 7; ++l) templates[l] = Square(kBlockSize[l], "template");

        // 30 x 25 top-level cells: a 600 x 500 town.
        for (int i = 0; i < 750; ++i)
            Cell(templates[0], ground, {(i % 30) * 20.0f, 0, (i / 30) * 20.0f}, 0, i);
        // Refined cells spread over levels 1 to 6 under the first cells of the town.
        for (int i = 0; i < 19960; ++i) {
            int level = 1 + i % 6;
            Cell(templates[level], ground,
                 {static_cast<float>((i * 37) % 590), 0.01f, static_cast<float>((i * 91) % 490)},
                 level, i);
        }
        // Cells cut by the hole: each with a five-point mesh of its own.
        for (int i = 0; i < 40; ++i) {
            auto cut = std::make_shared<Mesh>("cut");
            float s = kBlockSize[4];
            cut->SetVertices({{-s / 2, 0, -s / 2},
                              {-s / 2, 0, s / 2},
                              {s / 4, 0, s / 2},
                              {s / 2, 0, s / 4},
                              {s / 2, 0, -s / 2}});
            cut->SetTriangles({4, 0, 1, 4, 1, 2, 4, 2, 3});
            cut->SetUV({{0, 0}, {0, 1}, {0.75f, 1}, {1, 0.75f}, {1, 0}});
            cuts_.push_back(cut);
            float a = static_cast<float>(i) / 40 * 6.2831853f;
            Cell(cut, ground, {300 + std::cos(a) * 8, 0.02f, 250 + std::sin(a) * 8}, 4, i);
        }
        // 500 objects of 20 models, 25 of each, casting shadows.
        auto lit = Material::Load("Materials/Lit");
        const char* shapes[5] = {"Cube", "Sphere", "Cylinder", "Quad", "Plane"};
        for (int m = 0; m < 20; ++m)
            models_.push_back(std::make_shared<Mesh>(*Primitives::Find(shapes[m % 5])));
        for (int i = 0; i < 500; ++i) {
            GameObject* go = GameObject::Create("Object");
            go->transform()->SetPosition({(i % 25) * 24.0f + 5, 1, (i / 25) * 24.0f + 5});
            go->transform()->SetLocalScale({3, 3, 3});
            go->AddComponent<MeshFilter>()->SetSharedMesh(models_[i % 20]);
            go->AddComponent<MeshRenderer>()->SetSharedMaterial(lit);
        }

        // Straight above the middle of the town, seeing all of it (the 720 x 1280 portrait
        // screen is 600 units wide at the ground), with shadows over the whole view: nothing
        // is culled, the worst case.
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({300, 950, 250});
        cam->transform()->SetRotation(
            Quaternion::LookRotation(Vector3::Down(), Vector3::Forward()));
        Camera* c = cam->AddComponent<Camera>();
        c->SetFarClipPlane(2000);
        RenderSettings::Current().shadowDistance = 1100;
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
        sun->AddComponent<Light>()->SetShadows(LightShadows::Soft);
    }

    RenderModule& module() { return *module_; }

private:
    void Cell(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
              Vector3 pos, int level, int i) {
        GameObject* go = GameObject::Create("Block");
        go->transform()->SetPosition(pos);
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(material);
        r->SetCastShadows(false);
        MaterialPropertyBlock b;
        b.SetFloat("_OffsetX", static_cast<float>((i * 7) % 16) * 128);
        b.SetFloat("_OffsetY", static_cast<float>((i * 3) % 16) * 128);
        b.SetInt("_Sin", (i % 4 == 1) - (i % 4 == 3));
        b.SetInt("_Cos", (i % 4 == 0) - (i % 4 == 2));
        b.SetFloat("_Count", kUvSize[level]);
        r->SetPropertyBlock(b);
    }

    std::unique_ptr<App> app_;
    RenderModule* module_ = nullptr;
    std::vector<std::shared_ptr<Mesh>> cuts_, models_;
};

void BM_TownFrame(benchmark::State& state) {
    Town town;
    RenderModule& module = town.module();
    module.Render();  // first frame: lists grow to size
    for (auto _ : state) module.Render();
    const RenderStats& s = module.stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["shadowDrawCalls"] = s.shadowDrawCalls;
    state.counters["instances"] = s.instances;
    if (s.drawCalls > 64) state.SkipWithError("more than 64 draw calls");
}
BENCHMARK(BM_TownFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
