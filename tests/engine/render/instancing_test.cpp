// Instanced drawing: draw calls do not grow with the number of renderers sharing a mesh and
// a material, and renderers without a mesh cost nothing.
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderWorld.h"
#include "tests/engine/render/OffscreenRender.h"

namespace {

using namespace engine;
using rendertest::Near;

// Draws grids of small flat quads offscreen and judges batching by the pipeline's counters and one
// pixel. SetUp builds the one mesh and the one material that the tests hand to their renderers, so
// whether cells share a draw depends on their property blocks. Objects come first, then Frame,
// then module_->stats(), because the counters describe a rendered frame. The tests of registration
// compare RenderWorld::ElementCount with a count taken earlier in the same test.
class Instancing : public rendertest::OffscreenRender {
protected:
    void SetUp() override {
        OffscreenRender::SetUp();
        // The check for a pure white pixel relies on this ambient light, as the fixture adds no
        // light of its own.
        RenderSettings::Current().ambientSky = Color::White();
        RenderSettings::Current().ambientGround = Color::White();
        // The view runs straight down, so the last argument must not be parallel to it; world up
        // would leave the roll of the camera undefined.
        MakeCamera({0, 300, 0}, Vector3::Down(), 60.0f, Color::Black(), Vector3::Forward());
        mesh_ = std::make_shared<Mesh>("cell");
        mesh_->SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
        // Both triangles have their normal toward +y, the side the camera sees.
        mesh_->SetTriangles({0, 1, 2, 0, 2, 3});
        mesh_->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        material_ = Material::Load("Materials/Ground");
    }

    // `n` cells in a square grid, each with its own begin pixel and rotation.
    void Cells(int n) {
        // Rounded up so that n cells fit: 9999 gives a side of 100, with centres from -100 to 98
        // on both axes.
        int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        for (int i = 0; i < n; ++i) {
            GameObject* go = MakeRenderer(
                mesh_, material_, {(i % side - side / 2) * 2.0f, 0, (i / side - side / 2) * 2.0f},
                "Cell");
            MaterialPropertyBlock b;
            // Runs from 0 to 768, so neighbours hold different blocks and must still share a draw.
            b.SetFloat("_OffsetX", static_cast<float>(i % 7) * 128);
            b.SetFloat("_OffsetY", 0);
            b.SetFloat("_Count", 128);
            // The pair alternates between (0, 1) and (1, 0), no turn and a quarter turn.
            b.SetInt("_Sin", i % 2);
            b.SetInt("_Cos", 1 - i % 2);
            go->GetComponent<MeshRenderer>()->SetPropertyBlock(b);
        }
    }

    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
};

TEST_F(Instancing, DrawCallsForOneAndTenThousandCellsAreEqual) {
    Cells(1);
    Frame();
    // Held by value, so that it still describes this frame after the next one.
    const RenderStats one = module_->stats();
    EXPECT_EQ(one.instances, 1);
    // Added to the first cell, which stays in the scene: 1 + 9999 = 10000.
    Cells(9999);
    const Bitmap& img = Frame();
    const RenderStats many = module_->stats();
    EXPECT_EQ(many.instances, 10000);
    EXPECT_EQ(many.drawCalls, one.drawCalls);
    // The grid of 2-unit cells covers the middle of the view.
    EXPECT_TRUE(Near(At(img, 32, 32), {255, 255, 255}));
}

TEST_F(Instancing, ABlockWithAUniformValueGetsADrawOfItsOwn) {
    Cells(3);
    MaterialPropertyBlock b;
    b.SetColor("_Color", Color::Red());  // a uniform of the shader, not an instance input
    GameObject* odd = MakeRenderer(mesh_, material_, {100, 0, 0}, "Odd");
    odd->GetComponent<MeshRenderer>()->SetPropertyBlock(b);
    Frame();
    // The three cells share one draw and the odd renderer takes the second, though mesh and
    // material are the same.
    EXPECT_EQ(module_->stats().drawCalls, 2);
    EXPECT_EQ(module_->stats().instances, 4);
}

TEST_F(Instancing, RenderersWithoutAMeshCostNothing) {
    const size_t before = RenderWorld::ElementCount();
    for (int i = 0; i < 20000; ++i) {
        GameObject* go = GameObject::Create("Idle");
        go->AddComponent<MeshFilter>();
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(material_);
    }
    EXPECT_EQ(RenderWorld::ElementCount(), before);
    Frame();
    EXPECT_EQ(module_->stats().instances, 0);
    EXPECT_EQ(module_->stats().drawCalls, 0);
}

TEST_F(Instancing, RendererJoinsAndLeavesWithItsMeshAndItsObject) {
    GameObject* go = MakeRenderer(mesh_, material_, {0, 0, 0});
    auto* filter = go->GetComponent<MeshFilter>();
    // Taken while the renderer is registered, so each step expects either this count or one less.
    const size_t with = RenderWorld::ElementCount();
    struct Step {
        const char* what;
        std::function<void()> act;
        bool registered;
    } steps[] = {
        {"mesh removed", [&] { filter->SetSharedMesh(nullptr); }, false},
        {"mesh back", [&] { filter->SetSharedMesh(mesh_); }, true},
        {"object inactive", [&] { go->SetActive(false); }, false},
        {"object active", [&] { go->SetActive(true); }, true},
        {"renderer disabled", [&] { go->GetComponent<MeshRenderer>()->SetEnabled(false); }, false},
        {"renderer enabled", [&] { go->GetComponent<MeshRenderer>()->SetEnabled(true); }, true},
    };
    // The order matters: each step that takes the renderer out is followed by the one that brings
    // it back.
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(RenderWorld::ElementCount(), s.registered ? with : with - 1) << s.what;
    }
}

}  // namespace
