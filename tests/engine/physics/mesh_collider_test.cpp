// Mesh colliders: the shapes they share and refill, and the kinds of mesh and scale they
// take (a handful of triangles kept inline, larger meshes in a tree, scaled objects).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsScene.h"

namespace {

using namespace physics_test;
using engine::Mesh;

// A flat grid of n x n squares over [-half, half]^2 (2 n^2 triangles).
void FillGrid(Mesh& mesh, float half, int n) {
    std::vector<Vector3> v;
    std::vector<uint32_t> t;
    float step = 2 * half / static_cast<float>(n);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            v.emplace_back(-half + step * static_cast<float>(i), 0.0f,
                           -half + step * static_cast<float>(j));
    auto at = [n](int i, int j) { return static_cast<uint32_t>(j * (n + 1) + i); };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            t.insert(t.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1),
                               at(i + 1, j)});
    mesh.Clear();
    mesh.SetVertices(v);
    mesh.SetTriangles(t);
}

struct MeshCase {
    const char* name;
    std::function<void(Mesh&)> fill;  // the cell's mesh, in its object's space
    Vector3 cellScale;
    Vector2 spot;  // (x, z) where a box is dropped and a ray is cast
    bool solid;    // whether the cell is there
};

void PrintTo(const MeshCase& c, std::ostream* os) {
    *os << c.name;
}

const MeshCase kCases[] = {
    {"FewTriangles", [](Mesh& m) { FillSquare(m, 2); }, {1, 1, 1}, {1.5f, 1.5f}, true},
    {"OutsideFewTriangles", [](Mesh& m) { FillSquare(m, 2); }, {1, 1, 1}, {3, 3}, false},
    {"ManyTriangles", [](Mesh& m) { FillGrid(m, 2, 8); }, {1, 1, 1}, {1.5f, -1.2f}, true},
    {"OutsideManyTriangles", [](Mesh& m) { FillGrid(m, 2, 8); }, {1, 1, 1}, {-3, 0}, false},
    {"ScaledFewTriangles", [](Mesh& m) { FillSquare(m, 2); }, {2, 1, 2}, {3, 3}, true},
    {"ScaledManyTriangles", [](Mesh& m) { FillGrid(m, 2, 8); }, {2, 1, 2}, {-3, 3.5f}, true},
    {"ScaledOutside", [](Mesh& m) { FillSquare(m, 2); }, {0.5f, 1, 0.5f}, {1.5f, 1.5f}, false},
};

class MeshColliderKindsTest : public testing::TestWithParam<MeshCase> {};

TEST_P(MeshColliderKindsTest, RaysAndBoxesMeetTheScaledMesh) {
    const MeshCase& c = GetParam();
    engine::App app(engine::AppConfig{});
    Mesh mesh;
    c.fill(mesh);
    GameObject* cell = Cell("Cell", &mesh);
    cell->transform()->SetLocalScale(c.cellScale);
    auto hit = app.GetModule<engine::PhysicsModule>()->Raycast(
        engine::Ray({c.spot.x, 10, c.spot.y}, {0, -1, 0}), 100);
    ASSERT_EQ(hit.has_value(), c.solid);
    if (hit) {
        EXPECT_EQ(hit->collider->gameObject(), cell);
        EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
    }

    GameObject* box = Box("Box", {c.spot.x, 0.6f, c.spot.y}, {0.5f, 0.5f, 0.5f}, true);
    StepPhysics(app, 60);
    float y = box->transform()->position().y;
    if (c.solid) {
        EXPECT_NEAR(y, 0.25f, 0.03f);
    } else {
        EXPECT_LT(y, -1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, MeshColliderKindsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MeshCase>& info) {
                             return std::string(info.param.name);
                         });

// Cells showing one template share one shape; a cell's own mesh gets its own, which is
// refilled rather than rebuilt when the cell is cut again.
TEST(MeshColliderShapes, CellsShareTheirTemplateAndRefillTheirOwnMesh) {
    engine::App app(engine::AppConfig{});
    auto* physics = app.GetModule<engine::PhysicsModule>();
    Mesh shared("Template");
    FillSquare(shared, 1);
    std::vector<std::unique_ptr<Mesh>> own;
    std::vector<engine::MeshCollider*> cells;
    for (int i = 0; i < 10; ++i) {
        cells.push_back(Cell("Cell", &shared, {2.0f * static_cast<float>(i), 0, 0})
                            ->GetComponent<engine::MeshCollider>());
        own.push_back(std::make_unique<Mesh>());
    }
    auto cut = [](Mesh& m, float chord) {
        FillFan(m, {{-1, -1}, {-1, 1}, {chord, 1}, {1, chord}, {1, -1}});
    };
    StepPhysics(app, 1);
    EXPECT_EQ(physics->Stats().meshShapesInUse, 1u);
    EXPECT_EQ(physics->Stats().colliders, 10u);

    for (int i = 0; i < 3; ++i) {
        cut(*own[i], 0.5f);
        cells[i]->SetSharedMesh(own[i].get());
    }
    StepPhysics(app, 1);
    EXPECT_EQ(physics->Stats().meshShapesInUse, 4u);
    uint64_t built = physics->Stats().meshShapeBuilds;
    size_t kept = physics->Stats().meshShapes;

    // Back to the template and cut again, step after step: the same shapes are refilled.
    for (int step = 0; step < 10; ++step) {
        for (int i = 0; i < 3; ++i) {
            if (step % 2) {
                cells[i]->SetSharedMesh(&shared);
            } else {
                cut(*own[i], 0.1f * static_cast<float>(step));
                cells[i]->SetSharedMesh(own[i].get());
            }
        }
        StepPhysics(app, 1);
    }
    EXPECT_EQ(physics->Stats().meshShapes, kept);
    EXPECT_EQ(physics->Stats().meshShapeBuilds, built + 3 * 5);  // one refill per cut

    // A mesh without triangles, or a destroyed one, collides with nothing.
    cells[1]->SetSharedMesh(own[1].get());
    StepPhysics(app, 1);
    own[0]->Clear();
    cells[0]->SetSharedMesh(own[0].get());
    own[1].reset();
    StepPhysics(app, 1);
    EXPECT_EQ(physics->Stats().colliders, 8u);
    EXPECT_EQ(cells[1]->sharedMesh(), nullptr);
}

}  // namespace
