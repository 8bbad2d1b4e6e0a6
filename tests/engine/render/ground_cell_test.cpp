// The ground cell shader: the square of the atlas that a cell's five values select, in the
// rotation they give, on real frames.
#include <array>
#include <cmath>
#include <map>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/OffscreenRender.h"

namespace {

using namespace engine;
using rendertest::Near;
using rendertest::Rgb;
using rendertest::ToRgb;

constexpr float kCell = 20.0f;  // a top-level cell's side, world units

// The template of a cell of side s, as the ground builds it: corners in the order
// (-,-), (-,+), (+,+), (+,-), uv (0,0) at the first and (1,1) at the third.
std::shared_ptr<Mesh> CellMesh(float s) {
    auto m = std::make_shared<Mesh>("cell");
    m->SetVertices(
        {{-s / 2, 0, -s / 2}, {-s / 2, 0, s / 2}, {s / 2, 0, s / 2}, {s / 2, 0, -s / 2}});
    m->SetTriangles({0, 1, 2, 0, 2, 3});
    m->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    return m;
}

const Color kBottomLeft = Color::Red(), kTopLeft = Color::Green(), kTopRight = Color::Blue(),
            kBottomRight = Color::Yellow();

// Two 128-pixel tiles side by side: tile (0, 0) grey, tile (1, 0) in four coloured quarters.
std::shared_ptr<Texture2D> Atlas() {
    auto t = std::make_shared<Texture2D>(256, 128);
    t->SetFilterMode(FilterMode::Point);
    t->FillRect(0, 0, 128, 128, Color::Gray());
    t->FillRect(128, 0, 64, 64, kBottomLeft);
    t->FillRect(128, 64, 64, 64, kTopLeft);
    t->FillRect(192, 64, 64, 64, kTopRight);
    t->FillRect(192, 0, 64, 64, kBottomRight);
    return t;
}

class GroundCell : public rendertest::OffscreenRender {
protected:
    void SetUp() override {
        OffscreenRender::SetUp();
        // No sun and white ambient light from every side: the atlas colours show as they are.
        RenderSettings::Current().ambientSky = Color::White();
        RenderSettings::Current().ambientGround = Color::White();
        // Straight down on a cell at the origin; x to the right, z up on the screen. The view
        // spans 24 units, the cell 20.
        MakeCamera({0, 30, 0}, Vector3::Down(), 2 * std::atan(12.0f / 30.0f) * Mathf::Rad2Deg,
                   Color::Black(), Vector3::Forward());
        material_ = std::make_shared<Material>(*Material::Load("Materials/Ground"));
        material_->SetTexture("_MainTex", Atlas());
    }

    // A cell placed as the ground places it: begin pixel, span, and the quarter-turn values
    // truncated from single-precision sine and cosine.
    GameObject* Cell(Vector3 pos, float size, Vector2 beginPixel, float span, int rotate) {
        auto& mesh = meshes_[size];
        if (!mesh) mesh = CellMesh(size);
        GameObject* go = MakeRenderer(mesh, material_, pos, "Cell");
        MaterialPropertyBlock block;
        go->GetComponent<MeshRenderer>()->GetPropertyBlock(block);
        float angle = (static_cast<float>(rotate) * Mathf::PI) * 0.5f;
        block.SetFloat("_OffsetX", beginPixel.x);
        block.SetFloat("_OffsetY", beginPixel.y);
        block.SetInt("_Sin", static_cast<int>(std::sin(angle)));
        block.SetInt("_Cos", static_cast<int>(std::cos(angle)));
        block.SetFloat("_Count", span);
        go->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
        return go;
    }

    // Colours at the centres of the cell's four quarters: bottom-left, top-left, top-right,
    // bottom-right as seen from above.
    std::array<Rgb, 4> Quarters(const Bitmap& img) {
        Camera* cam = Camera::main();
        std::array<Rgb, 4> out;
        const Vector3 points[4] = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
        for (int i = 0; i < 4; ++i) {
            Vector3 s = cam->WorldToScreenPoint(points[i]);
            out[i] = At(img, static_cast<int>(s.x), static_cast<int>(s.y));
        }
        return out;
    }

    static void Remove(GameObject* go) {
        go->SetActive(false);  // Destroy takes effect at the end of the frame
        Destroy(go);
    }

    std::shared_ptr<Material> material_;
    std::map<float, std::shared_ptr<Mesh>> meshes_;  // one template per cell size
};

struct TurnCase {
    int rotate;
    Color bottomLeft, topLeft, topRight, bottomRight;
};

// A quarter turn counter-clockwise moves the tile's bottom-left quarter to the bottom-right.
const TurnCase kTurns[] = {
    {0, kBottomLeft, kTopLeft, kTopRight, kBottomRight},
    {1, kTopLeft, kTopRight, kBottomRight, kBottomLeft},
    {2, kTopRight, kBottomRight, kBottomLeft, kTopLeft},
    {3, kBottomRight, kBottomLeft, kTopLeft, kTopRight},
};

TEST_F(GroundCell, TopLevelCellShowsItsTileInEachQuarterTurn) {
    GameObject* cell = nullptr;
    for (const TurnCase& c : kTurns) {
        if (cell) Remove(cell);
        cell = Cell({0, 0, 0}, kCell, {128, 0}, 128, c.rotate);
        auto q = Quarters(Frame());
        SCOPED_TRACE("rotate " + std::to_string(c.rotate));
        EXPECT_TRUE(Near(q[0], ToRgb(c.bottomLeft))) << "bottom-left";
        EXPECT_TRUE(Near(q[1], ToRgb(c.topLeft))) << "top-left";
        EXPECT_TRUE(Near(q[2], ToRgb(c.topRight))) << "top-right";
        EXPECT_TRUE(Near(q[3], ToRgb(c.bottomRight))) << "bottom-right";
    }
}

TEST_F(GroundCell, BeginPixelSelectsTheTile) {
    Cell({0, 0, 0}, kCell, {0, 0}, 128, 0);
    for (const Rgb& c : Quarters(Frame())) EXPECT_TRUE(Near(c, ToRgb(Color::Gray())));
}

TEST_F(GroundCell, ChildrenOfATurnedCellTogetherShowTheParentsImage) {
    // Split as refinement splits: child (i, j) at the parent's corner 0 + (i + 1/2, j + 1/2)
    // child sides, its begin pixel moved by (i, j) child spans, the parent's rotation.
    for (const TurnCase& c : kTurns) {
        std::vector<GameObject*> children;
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                children.push_back(Cell(
                    {-kCell / 2 + (i + 0.5f) * kCell / 2, 0, -kCell / 2 + (j + 0.5f) * kCell / 2},
                    kCell / 2, {128.0f + i * 64.0f, 0.0f + j * 64.0f}, 64, c.rotate));
        auto q = Quarters(Frame());
        SCOPED_TRACE("rotate " + std::to_string(c.rotate));
        EXPECT_TRUE(Near(q[0], ToRgb(c.bottomLeft)));
        EXPECT_TRUE(Near(q[1], ToRgb(c.topLeft)));
        EXPECT_TRUE(Near(q[2], ToRgb(c.topRight)));
        EXPECT_TRUE(Near(q[3], ToRgb(c.bottomRight)));
        EXPECT_EQ(module_->stats().drawCalls, 1) << "four cells, one instanced draw";
        for (GameObject* g : children) Remove(g);
    }
}

TEST_F(GroundCell, MergedWithMeshesOfAnotherVertexLayout) {
    // A cell (five values per vertex once merged) and an unlit cube (none) share the buffer of
    // merged vertices; neither one's count of floats is a multiple of the other's stride.
    Cell({0, 0, 0}, kCell, {128, 0}, 128, 0);
    MakeRenderer(Primitives::Cube(), Unlit(Color::White()), {0, 1, 9})
        ->transform()
        ->SetLocalScale({4, 2, 2});
    const Bitmap& img = Frame();
    EXPECT_EQ(module_->stats().drawCalls, 2) << "both merged, one draw per material";
    auto q = Quarters(img);
    EXPECT_TRUE(Near(q[0], ToRgb(kBottomLeft))) << "bottom-left";
    EXPECT_TRUE(Near(q[1], ToRgb(kTopLeft))) << "top-left";
    EXPECT_TRUE(Near(q[2], ToRgb(kTopRight))) << "top-right";
    EXPECT_TRUE(Near(q[3], ToRgb(kBottomRight))) << "bottom-right";
    Vector3 s = Camera::main()->WorldToScreenPoint({0, 2, 9});
    EXPECT_TRUE(Near(At(img, static_cast<int>(s.x), static_cast<int>(s.y)), {255, 255, 255}))
        << "the cube";
}

}  // namespace
