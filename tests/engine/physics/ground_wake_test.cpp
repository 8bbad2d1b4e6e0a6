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
    // Changes the ground; gets the cell's collider, the template and the cell's own mesh
    // (and the app, to let steps pass between changes).
    std::function<void(engine::App&, engine::MeshCollider&, Mesh& shared, Mesh& own)> change;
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
    {"MeshSetToNone", false, [](engine::App&, auto& c, Mesh&, Mesh&) { c.SetSharedMesh(nullptr); },
     true, false},
    {"SameMeshSetAgain", false,
     [](engine::App&, auto& c, Mesh& shared, Mesh&) { c.SetSharedMesh(&shared); }, false, true},
    {"OtherMeshWithHoleElsewhere", false,
     [](engine::App&, auto& c, Mesh&, Mesh& own) {
         CutFarFromBox(own);
         c.SetSharedMesh(&own);
     },
     false, false},
    {"OtherMeshWithHoleUnderIt", false,
     [](engine::App&, auto& c, Mesh&, Mesh& own) {
         CutNearBox(own);
         c.SetSharedMesh(&own);
     },
     true, false},
    // The cell keeps its mesh and the mesh is refilled in place: only its version says so.
    {"OwnMeshCutInPlaceUnderIt", true,
     [](engine::App&, auto&, Mesh&, Mesh& own) { CutNearBox(own); }, true, false},
    {"OwnMeshCutInPlaceElsewhere", true,
     [](engine::App&, auto&, Mesh&, Mesh& own) { CutFarFromBox(own); }, false, false},
    // Changed again while still awake from the first change.
    {"CutElsewhereThenUnderIt", false,
     [](engine::App& app, auto& c, Mesh&, Mesh& own) {
         CutFarFromBox(own);
         c.SetSharedMesh(&own);
         StepPhysics(app, 5);
         CutNearBox(own);
     },
     true, false},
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

    c.change(app, *cell->GetComponent<engine::MeshCollider>(), shared, own);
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

}  // namespace
