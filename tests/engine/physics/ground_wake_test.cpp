// A box asleep on a ground cell must react on the step the cell's mesh changes: Bullet does
// not wake a sleeping body whose support goes away, and keeps its old contacts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "PhysicsScene.h"

namespace {

using namespace physics_test;
using engine::Mesh;

struct GroundCase {
    const char* name;
    bool cellShowsOwnMesh;  // the cell starts with its own mesh instead of the template
    // Changes the ground; gets the cell's collider, the template and the cell's own mesh.
    std::function<void(engine::MeshCollider&, Mesh& shared, Mesh& own)> change;
    bool falls;
    bool staysAsleep;
};

// The box rests over corner 2 (+x, +z) of a 4 x 4 cell; the cuts below remove the part of
// the cell beyond a chord near one corner (as the hole cut does).
void CutNearBox(Mesh& m) {
    FillFan(m, {{-2, -2}, {-2, 2}, {-1, 2}, {2, -1}, {2, -2}});
}
void CutFarFromBox(Mesh& m) {
    FillFan(m, {{-2, 1}, {-2, 2}, {2, 2}, {2, -2}, {1, -2}});
}

const GroundCase kCases[] = {
    {"MeshSetToNone", false, [](auto& c, Mesh&, Mesh&) { c.SetSharedMesh(nullptr); }, true, false},
    {"SameMeshSetAgain", false, [](auto& c, Mesh& shared, Mesh&) { c.SetSharedMesh(&shared); },
     false, true},
    {"OtherMeshWithHoleElsewhere", false,
     [](auto& c, Mesh&, Mesh& own) {
         CutFarFromBox(own);
         c.SetSharedMesh(&own);
     },
     false, false},
    {"OtherMeshWithHoleUnderIt", false,
     [](auto& c, Mesh&, Mesh& own) {
         CutNearBox(own);
         c.SetSharedMesh(&own);
     },
     true, false},
    // The cell keeps its mesh and the mesh is refilled in place: only its version says so.
    {"OwnMeshCutInPlaceUnderIt", true, [](auto&, Mesh&, Mesh& own) { CutNearBox(own); }, true,
     false},
    {"OwnMeshCutInPlaceElsewhere", true, [](auto&, Mesh&, Mesh& own) { CutFarFromBox(own); }, false,
     false},
};

void PrintTo(const GroundCase& c, std::ostream* os) {
    *os << c.name;
}

class GroundWakeTest : public testing::TestWithParam<GroundCase> {};

TEST_P(GroundWakeTest, SleepingBoxFollowsTheGround) {
    const GroundCase& c = GetParam();
    engine::App app(engine::AppConfig{});
    Mesh shared("Template"), own("Own");
    FillSquare(shared, 2);
    FillSquare(own, 2);
    GameObject* cell = Cell("Cell", c.cellShowsOwnMesh ? &own : &shared);
    GameObject* box = Box("Box", {1, 0.55f, 1}, {1, 1, 1}, true);
    auto* body = box->GetComponent<engine::Rigidbody>();

    ASSERT_TRUE(StepUntil(
        app, [&] { return body->IsSleeping(); }, 600))
        << "the box never went to sleep";
    float restY = box->transform()->position().y;
    ASSERT_NEAR(restY, 0.5f, 0.05f);

    c.change(*cell->GetComponent<engine::MeshCollider>(), shared, own);
    // A box that lost its support moves down on the first step after the change.
    StepPhysics(app, 1);
    if (c.falls) {
        EXPECT_LT(body->velocity().y, -0.05f) << "not falling on the first step after the change";
    }

    StepPhysics(app, 50);
    float y = box->transform()->position().y;
    if (c.falls) {
        EXPECT_LT(y, restY - 2.0f);
    } else {
        EXPECT_NEAR(y, restY, 0.02f);
    }
    if (c.staysAsleep) {
        EXPECT_TRUE(body->IsSleeping());
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, GroundWakeTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<GroundCase>& info) {
                             return std::string(info.param.name);
                         });

// Many cells showing one template share one shape; a cell's own mesh gets its own, which
// is refilled rather than rebuilt when the cell is cut again.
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
    StepPhysics(app, 1);
    EXPECT_EQ(physics->Stats().meshShapesInUse, 1u);
    EXPECT_EQ(physics->Stats().colliders, 10u);

    for (int i = 0; i < 3; ++i) {
        CutNearBox(*own[i]);
        cells[i]->SetSharedMesh(own[i].get());
    }
    StepPhysics(app, 1);
    EXPECT_EQ(physics->Stats().meshShapesInUse, 4u);
    uint64_t built = physics->Stats().meshShapeBuilds;
    size_t kept = physics->Stats().meshShapes;

    // Back to the template and cut again, frame after frame: the same shapes are refilled.
    for (int frame = 0; frame < 10; ++frame) {
        for (int i = 0; i < 3; ++i) {
            if (frame % 2) {
                cells[i]->SetSharedMesh(&shared);
            } else {
                CutFarFromBox(*own[i]);
                cells[i]->SetSharedMesh(own[i].get());
            }
        }
        StepPhysics(app, 1);
    }
    EXPECT_EQ(physics->Stats().meshShapes, kept);
    EXPECT_EQ(physics->Stats().meshShapeBuilds, built + 3 * 5);  // one refill per cut
    // A mesh without triangles collides with nothing.
    own[0]->Clear();
    cells[0]->SetSharedMesh(own[0].get());
    StepPhysics(app, 1);
    EXPECT_EQ(physics->Stats().colliders, 9u);
}

}  // namespace
