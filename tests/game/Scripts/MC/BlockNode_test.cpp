#include "game/Scripts/MC/BlockNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/game/Scripts/MC/GroundTestSupport.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

using BlockNodeTest = test::GroundFixture;

void ExpectPoints(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x, expected[i].x, 5e-3);
        EXPECT_NEAR(actual[i].y, expected[i].y, 5e-3);
        EXPECT_NEAR(actual[i].z, expected[i].z, 5e-3);
    }
}

void ExpectUV(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x, expected[i].x, 5e-4);
        EXPECT_NEAR(actual[i].y, expected[i].y, 5e-4);
    }
}

// A fan of triangles (last, i, i + 1) over n points.
std::vector<uint32_t> Fan(uint32_t n) {
    std::vector<uint32_t> t;
    for (uint32_t i = 0; i + 2 < n; ++i) t.insert(t.end(), {n - 1, i, i + 1});
    return t;
}

TEST_F(BlockNodeTest, EachLevelHasOneFullSquareTemplate) {
    const float sizes[] = {20, 10, 5, 2.5f, 1.25f, 0.3125f, 0.15625f};
    for (int32_t level = 0; level < 7; ++level) {
        SCOPED_TRACE(level);
        const engine::Mesh* m = Template(level);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->name(), std::to_string(level));
        const float h = sizes[level] / 2;
        ExpectPoints(m->vertices(), {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}});
        EXPECT_EQ(m->triangles(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
        ExpectUV(m->uv(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        EXPECT_EQ(ground->blockSize[static_cast<size_t>(level)], sizes[level]);
        EXPECT_EQ(ground->uvSize[static_cast<size_t>(level)],
                  128.0f / static_cast<float>(1 << level) / (level >= 5 ? 2.0f : 1.0f));
    }
}

TEST_F(BlockNodeTest, SetDataPlacesTheCellAndSetsItsShaderValues) {
    struct Case {
        int32_t rotate, sin, cos;
    };
    const Case cases[] = {{0, 0, 1}, {1, 1, 0}, {2, 0, -1}, {3, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotate);
        BlockNode* node = ground->GetBlockNode();
        node->SetData(Vector3(40, 3, -20), 4, Vector2(136, 24), c.rotate, 5);
        EXPECT_EQ(node->size, 1.25f);
        EXPECT_EQ(node->childLayerCount, 5);
        EXPECT_EQ(node->GO->transform()->position(), Vector3(40, 3, -20));
        // Corners at ground height whatever the cell's own height, walked clockwise from above.
        const std::array<Vector3, 4> corners = node->Corners();
        ExpectPoints({corners.begin(), corners.end()}, {{39.375f, 0, -20.625f},
                                                        {39.375f, 0, -19.375f},
                                                        {40.625f, 0, -19.375f},
                                                        {40.625f, 0, -20.625f}});
        // The renderer's own values, on top of the shared ground material.
        engine::MaterialPropertyBlock block;
        node->renderer->GetPropertyBlock(block);
        EXPECT_EQ(block.GetFloat("_OffsetX"), 136.0f);
        EXPECT_EQ(block.GetFloat("_OffsetY"), 24.0f);
        EXPECT_EQ(block.GetInt("_Sin"), c.sin);
        EXPECT_EQ(block.GetInt("_Cos"), c.cos);
        EXPECT_EQ(block.GetFloat("_Count"), 8.0f);
        EXPECT_EQ(node->renderer->sharedMaterial(), engine::Material::Load("MC/Ground"));
    }
}

TEST_F(BlockNodeTest, WorkedCutOfOneCornerInside) {
    BlockNode* node = Cell(Vector3(0, 0, 0), 0);
    Decide(node, Vector3(5, 0, 5), 8);
    EXPECT_EQ(node->pointsIsInCircle, (std::array<bool, 4>{false, false, true, false}));
    ASSERT_NE(node->mesh, nullptr);
    EXPECT_EQ(Shows(node), node->mesh.get());
    EXPECT_TRUE(Marked(node));
    const engine::Mesh& m = *node->mesh;
    // The crossing on the top edge lies at x = 7.87 although the circle meets it at -1.24.
    ExpectPoints(m.vertices(),
                 {{-10, 0, -10}, {-10, 0, 10}, {7.874f, 0, 10}, {10, 0, 7.874f}, {10, 0, -10}});
    EXPECT_EQ(m.triangles(), (std::vector<uint32_t>{4, 0, 1, 4, 1, 2, 4, 2, 3}));
    ExpectUV(m.uv(), {{0, 0}, {0, 1}, {0.894f, 1}, {1, 0.894f}, {1, 0}});
}

TEST_F(BlockNodeTest, ACornerExactlyOnTheCircleIsItsOwnCrossingAndIsAddedOnce) {
    // Corner 0 lies exactly one radius from the centre: both crossings next to it are the
    // corner itself, so the cut is the plain square, four points and two triangles.
    BlockNode* node = Cell(Vector3(0, 0, 0), 0);
    Decide(node, Vector3(-16, 0, -2), 10);
    EXPECT_EQ(node->pointsIsInCircle, (std::array<bool, 4>{true, false, false, false}));
    ASSERT_NE(node->mesh, nullptr);
    const engine::Mesh& m = *node->mesh;
    EXPECT_EQ(m.vertices(),
              (std::vector<Vector3>{{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}}));
    EXPECT_EQ(m.triangles(), Fan(4));
    EXPECT_EQ(Shows(node), node->mesh.get());
}

TEST_F(BlockNodeTest, CutShapesKeepTheOutsideCornersAndFanFromTheLastPoint) {
    struct Case {
        const char* name;
        Vector3 centre;
        float r;
        std::array<bool, 4> inside;
        std::vector<Vector3> kept;  // corners outside the hole, all of which stay
        uint32_t points;
    };
    const Case cases[] = {
        {"one corner",
         {5, 0, 5},
         8,
         {false, false, true, false},
         {{-10, 0, -10}, {-10, 0, 10}, {10, 0, -10}},
         5},
        {"two adjacent",
         {0, 0, 10},
         11,
         {false, true, true, false},
         {{-10, 0, -10}, {10, 0, -10}},
         4},
        {"three", {3, 0, 3}, 17, {false, true, true, true}, {{-10, 0, -10}}, 3},
        // An edge crossed without a corner inside is not cut at this level: the full square,
        // as the cell's own mesh.
        {"edge crossed, no corner",
         {0, 0, 13},
         4,
         {false, false, false, false},
         {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockNode* node = Cell(Vector3(0, 0, 0), 0);
        node->TopShow();
        Decide(node, c.centre, c.r);
        EXPECT_EQ(node->pointsIsInCircle, c.inside);
        ASSERT_NE(node->mesh, nullptr);
        EXPECT_EQ(Shows(node), node->mesh.get());
        EXPECT_TRUE(Marked(node));
        const engine::Mesh& m = *node->mesh;
        ASSERT_EQ(m.vertices().size(), c.points);
        EXPECT_EQ(m.triangles(), Fan(c.points));
        for (const Vector3& corner : c.kept)
            EXPECT_NE(std::find(m.vertices().begin(), m.vertices().end(), corner),
                      m.vertices().end());
        // Every point lies on the square's border, with its texture coordinate.
        for (size_t i = 0; i < m.vertices().size(); ++i) {
            const Vector3& v = m.vertices()[i];
            EXPECT_TRUE(std::abs(v.x) == 10 || std::abs(v.z) == 10) << i;
            EXPECT_FLOAT_EQ(m.uv()[i].x, (v.x + 10) / 20);
            EXPECT_FLOAT_EQ(m.uv()[i].y, (v.z + 10) / 20);
        }
    }
}

TEST_F(BlockNodeTest, TwoOppositeCornersInsideGiveSixPointsAndFourTriangles) {
    // No circle holds two opposite corners of a square without a third, so the pattern is
    // given directly.
    BlockNode* node = Cell(Vector3(0, 0, 0), 0);
    PlaceHole(Vector3(1, 0, 1), 14);
    node->pointsIsInCircle = {true, false, true, false};
    BlockNodeTestAccess::Temp(*node);
    const engine::Mesh& m = *node->mesh;
    ASSERT_EQ(m.vertices().size(), 6u);
    EXPECT_EQ(m.vertices()[1], Vector3(-10, 0, 10));  // corner 1, after the crossing on 0-1
    EXPECT_EQ(m.vertices()[4], Vector3(10, 0, -10));  // corner 3
    EXPECT_EQ(m.triangles(), (std::vector<uint32_t>{5, 0, 1, 5, 1, 2, 5, 2, 3, 5, 3, 4}));
    EXPECT_EQ(Shows(node), node->mesh.get());
}

TEST_F(BlockNodeTest, BoundariesOfTheInsideAndCrossingTests) {
    const float justAbove3 = std::nextafter(3.0f, 4.0f);
    struct Case {
        const char* name;
        Vector3 centre;
        float r;
        bool corner0Inside;
        bool ownMesh;  // otherwise the template
        size_t points;
    };
    const Case cases[] = {
        // Corner 0 at distance exactly 5 (3-4-5): inside. Both crossings next to it fall on
        // the corner itself, and the second is not added again.
        {"corner on the circle", {-7, 0, -6}, 5, true, true, 4},
        // The top edge at perpendicular distance exactly r: not crossed.
        {"edge at exactly r", {0, 0, 13}, 3, false, false, 4},
        {"edge just inside r", {0, 0, 13}, justAbove3, false, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockNode* node = Cell(Vector3(0, 0, 0), 0);
        Decide(node, c.centre, c.r);
        EXPECT_EQ(node->pointsIsInCircle[0], c.corner0Inside);
        EXPECT_TRUE(Marked(node));
        if (c.ownMesh) {
            ASSERT_NE(node->mesh, nullptr);
            ASSERT_EQ(Shows(node), node->mesh.get());
            EXPECT_EQ(node->mesh->vertices().size(), c.points);
            EXPECT_EQ(node->mesh->vertices().front(), Vector3(-10, 0, -10));
        } else {
            EXPECT_EQ(Shows(node), Template(0));
        }
    }
}

TEST_F(BlockNodeTest, HoleUpToFourEdgesWideGoesToTheChildrenALargerOneIsCutHere) {
    const float above80 = std::nextafter(80.0f, 81.0f);
    struct Case {
        const char* name;
        Vector3 centre;
        float r;
        bool descends;
    };
    const Case cases[] = {
        {"corners inside, 4 x size = r", {-85, 0, -10}, 80, true},
        {"corners inside, 4 x size < r", {-85, 0, -10}, above80, false},
        {"edge crossed, 4 x size = r", {0, 0, 89.5f}, 80, true},
        {"edge crossed, 4 x size < r", {0, 0, 89.5f}, above80, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockNode* node = Cell(Vector3(0, 0, 0), 0, 2);
        node->CreateChild(-1);
        ASSERT_EQ(node->childs.size(), 4u);
        node->TopShow();
        ground->newBlockNode.clear();
        Decide(node, c.centre, c.r);
        EXPECT_EQ(Marked(node), !c.descends);
        size_t childrenDecided = 0;
        for (BlockNode* child : node->childs)
            if (Marked(child) || child->pointsIsInCircle != std::array<bool, 4>{})
                ++childrenDecided;
        if (c.descends) {
            EXPECT_EQ(Shows(node), nullptr);
            EXPECT_GT(childrenDecided, 0u);
        } else {
            EXPECT_EQ(Shows(node), node->mesh.get());
            EXPECT_EQ(childrenDecided, 0u);
        }
    }
}

TEST_F(BlockNodeTest, CellInsideTheHoleShowsNothingAndAHoleInsideAChildlessCellChangesNothing) {
    BlockNode* node = Cell(Vector3(0, 0, 0), 0);
    node->TopShow();
    Decide(node, Vector3(1, 0, 2), 3);  // wholly inside the cell
    EXPECT_EQ(Shows(node), Template(0));
    EXPECT_FALSE(Marked(node));
    // A centre a hair outside an edge is on the cell's side by the side test's rounding (its
    // angle comes out at 90 degrees), though the circle crosses that edge.
    Decide(node, Vector3(std::nextafter(10.0f, 11.0f), 0, 0), 0.5f);
    EXPECT_EQ(Shows(node), Template(0));
    EXPECT_FALSE(Marked(node));
    Decide(node, Vector3(10.0001f, 0, 0), 0.5f);  // farther out: cut (here, the full square)
    EXPECT_EQ(Shows(node), node->mesh.get());
    EXPECT_TRUE(Marked(node));
    ground->newBlockNode.clear();
    Decide(node, Vector3(1, 0, 2), 40);  // the cell wholly inside the hole
    EXPECT_EQ(Shows(node), nullptr);
    EXPECT_FALSE(Marked(node));
    EXPECT_EQ(node->pointsIsInCircle, (std::array<bool, 4>{true, true, true, true}));
}

TEST_F(BlockNodeTest, FewerThanThreePointsLeaveTheOwnMeshEmptyAndTheShownMeshAsItWas) {
    BlockNode* node = Cell(Vector3(0, 0, 0), 0);
    node->TopShow();
    // Three corners inside for the decision, while the hole the crossings are placed by sits
    // exactly one radius from the outside corner: both crossings fall on that corner.
    PlaceHole(Vector3(-7, 0, -6), 5);
    node->CreateMesh(Vector3(3, 0, 3), 17);
    EXPECT_EQ(node->pointsIsInCircle, (std::array<bool, 4>{false, true, true, true}));
    ASSERT_NE(node->mesh, nullptr);
    EXPECT_TRUE(node->mesh->vertices().empty());
    EXPECT_TRUE(node->mesh->triangles().empty());
    EXPECT_EQ(Shows(node), Template(0));
    EXPECT_TRUE(Marked(node));
}

TEST_F(BlockNodeTest, ARepeatedCutLeavesTheMeshUntouched) {
    BlockNode* node = Cell(Vector3(0, 0, 0), 0);
    Decide(node, Vector3(5, 0, 5), 8);
    const uint32_t version = node->mesh->Version();
    Decide(node, Vector3(5, 0, 5), 8);
    EXPECT_EQ(node->mesh->Version(), version);
    Decide(node, Vector3(5, 0, 5.5f), 8);
    EXPECT_NE(node->mesh->Version(), version);
    EXPECT_EQ(Shows(node), node->mesh.get());
}

// The side test's angle in degrees, literally: arc cosine of the clamped normalised dot
// product in single precision, times 57.29578.
float LiteralAngle(float cosine) {
    return static_cast<float>(std::acos(static_cast<double>(cosine))) * 57.29578f;
}

TEST(BlockNodeSideTest, RightAngleCosineSplitsTheAnglesAtNinetyDegrees) {
    const float t = BlockNode::RightAngleCosine();
    EXPECT_GE(t, 0.0f);  // a zero dot product (centre on the edge's line) counts as inside
    EXPECT_LT(t, 1e-6f);
    EXPECT_GE(LiteralAngle(t), 90.0f);
    EXPECT_LT(LiteralAngle(std::nextafter(t, 1.0f)), 90.0f);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> any(-1, 1);
    for (int i = 0; i < 20000; ++i) {
        const float c = i % 2 ? any(rng) : t * any(rng) * 4;
        ASSERT_EQ(c <= t, LiteralAngle(c) >= 90.0f) << c;
    }
}

// What a childless cell does for a hole, by the tests written out literally.
enum class Outcome { Clear, Nothing, Cut, Template };

Outcome LiteralDecision(const BlockNode& n, Vector3 c, float r, std::array<bool, 4>& inside) {
    int m = 0;
    for (size_t k = 0; k < 4; ++k) {
        inside[k] = r >= Vector3::Distance(n.Corners()[k], c);
        m += inside[k];
    }
    if (m == 4) return Outcome::Clear;
    if (m > 0) return Outcome::Cut;
    bool allRight = true, anyCross = false;
    for (size_t k = 0; k < 4; ++k) {
        const Vector3 a = n.Corners()[k], b = n.Corners()[(k + 1) % 4];
        Vector3 dir = b - a, pointDir = c - a;
        dir.y = pointDir.y = 0;
        const Vector3 normal(-dir.z, 0, dir.x);
        const float q = std::sqrt(pointDir.SqrMagnitude() * normal.SqrMagnitude());
        const bool right =
            q >= 1e-15f &&
            LiteralAngle(std::clamp(Vector3::Dot(pointDir, normal) / q, -1.0f, 1.0f)) >= 90.0f;
        allRight = allRight && right;
        const Vector3 d = a - b;  // from corner k + 1 to corner k
        const float t = (Vector3::Dot(d, c - b) / d.Magnitude()) / d.Magnitude();
        const Vector3 foot = b + t * d;
        anyCross = anyCross || ((c - foot).Magnitude() < r && t > 0 && t < 1);
    }
    if (allRight) return Outcome::Nothing;
    return anyCross ? Outcome::Cut : Outcome::Template;
}

TEST_F(BlockNodeTest, DecisionsMatchTheTestsWrittenOutLiterally) {
    // Holes all around cells of every level, near and far, at town and at parking distance;
    // a quarter of them exactly touching an edge or a corner.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(0, 1);
    const Vector3 places[] = {{0, 0, 0}, {-130, 0, 70}, {190.5f, 0, -210.25f}};
    int outcomes[4] = {};
    for (int i = 0; i < 12000; ++i) {
        const int32_t level = i % 7;
        BlockNode* node = Cell(places[i % 3], level);
        const float s = node->size;
        Vector3 c =
            node->pos + Vector3((unit(rng) * 4 - 2) * s, (unit(rng) < 0.2f ? unit(rng) * s : 0),
                                (unit(rng) * 4 - 2) * s);
        float r = unit(rng) * 1.5f * s;
        switch (i % 8) {
            case 0:  // exactly on a corner's circle
                r = Vector3::Distance(node->Corners()[static_cast<size_t>((i / 8) % 4)], c);
                break;
            case 1:  // exactly at an edge's distance
                r = std::abs(c.z - node->Corners()[1].z);
                break;
            case 5:  // a few float steps either side of a corner's distance
            case 6:  // ... or of an edge's
                r = i % 8 == 5
                        ? Vector3::Distance(node->Corners()[static_cast<size_t>((i / 8) % 4)], c)
                        : std::abs(c.z - node->Corners()[1].z);
                for (int steps = static_cast<int>(unit(rng) * 8) - 4; steps != 0;
                     steps += steps > 0 ? -1 : 1)
                    r = std::nextafter(r, steps > 0 ? 1e9f : -1e9f);
                break;
            case 2:  // a large hole, sometimes far away
                r = unit(rng) * 30 * s;
                if (i % 16 == 2) c = Vector3(100000, 100000, 100000), r = 0;
                break;
            case 4:  // a centre within a few float steps of an edge's line
                c.x = node->Corners()[2].x;
                for (int steps = static_cast<int>(unit(rng) * 8) - 4; steps != 0;
                     steps += steps > 0 ? -1 : 1)
                    c.x = std::nextafter(c.x, steps > 0 ? 1e9f : -1e9f);
                r = unit(rng) * 0.5f * s;
                break;
            case 3:  // a small hole in or near the cell
                c = node->pos +
                    Vector3((unit(rng) - 0.5f) * 1.2f * s, 0, (unit(rng) - 0.5f) * 1.2f * s);
                r = unit(rng) * 0.2f * s;
                break;
            default:
                break;
        }
        SCOPED_TRACE(testing::Message() << "level " << level << " centre (" << c.x << ", " << c.y
                                        << ", " << c.z << ") r " << r);
        std::array<bool, 4> inside{};
        const Outcome expected = LiteralDecision(*node, c, r, inside);
        ++outcomes[static_cast<int>(expected)];
        node->TopShow();
        ground->newBlockNode.clear();
        Decide(node, c, r);
        ASSERT_EQ(node->pointsIsInCircle, inside);
        switch (expected) {
            case Outcome::Clear:
                ASSERT_EQ(Shows(node), nullptr);
                ASSERT_FALSE(Marked(node));
                break;
            case Outcome::Nothing:
                ASSERT_EQ(Shows(node), Template(level));
                ASSERT_FALSE(Marked(node));
                break;
            case Outcome::Cut:
                // Crossings that fall on a corner can leave fewer than three points: then
                // the own mesh is empty and the template stays shown.
                ASSERT_NE(node->mesh, nullptr);
                ASSERT_EQ(Shows(node),
                          node->mesh->vertices().empty() ? Template(level) : node->mesh.get());
                ASSERT_TRUE(Marked(node));
                break;
            case Outcome::Template:
                ASSERT_EQ(Shows(node), Template(level));
                ASSERT_TRUE(Marked(node));
                break;
        }
        node->Destroy();
    }
    for (int k = 0; k < 4; ++k) EXPECT_GT(outcomes[k], 100) << k;  // every outcome was seen
}

// -- Splitting -------------------------------------------------------------------------------

TEST_F(BlockNodeTest, SplitsTakeTheNodesOfEveryLevelDownToTheirDepth) {
    struct Case {
        const char* name;
        int32_t level, childLayer, first, then;  // then: a second request, 0 for none
        size_t taken;
    };
    const Case cases[] = {
        {"level 0 to 2", 0, 7, 3, 0, 20},
        {"then level 2 to 6", 0, 7, 3, -1, 20 + 20800},
        {"level 0 to 6 at once", 0, 7, -1, 0, 20820},
        {"own depth 0", 0, 0, -1, 0, 0},
        {"own depth 1", 0, 1, -1, 0, 0},
        {"depth 2: four children, no grandchildren", 0, 7, 2, 0, 4},
        {"a split cell passes a request on", 0, 7, 2, 3, 20},
        {"a shallower request makes nothing", 0, 7, 3, 2, 20},
        {"level 4: sixteen children", 4, 2, -1, 0, 16},
        {"level 5: four children", 5, 7, -1, 0, 4},
        {"level 6 is never split", 6, 7, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockNode* node = Cell(Vector3(0, 0, 0), c.level, c.childLayer);
        const size_t inUse = NodesInUse();
        node->CreateChild(c.first);
        if (c.then != 0) node->CreateChild(c.then);
        EXPECT_EQ(NodesInUse() - inUse, c.taken);
        EXPECT_EQ(DescendantCount(node), c.taken);
        ForEachDescendant(node, [&](BlockNode* d) {
            EXPECT_EQ(d->size, ground->blockSize[static_cast<size_t>(d->blockLayerIndex)]);
        });
    }
}

TEST_F(BlockNodeTest, ChildrenCoverTheirSquaresOfTheParentAndItsTexture) {
    struct Case {
        int32_t level;
        std::vector<Vector3> positions;  // list order: i along x (outer), j along z (inner)
        float span;                      // texture pixels per child
    };
    const Case cases[] = {
        {0, {{-5, 2, -5}, {-5, 2, 5}, {5, 2, -5}, {5, 2, 5}}, 64},
        {4,
         {{-0.46875f, 2, -0.46875f},
          {-0.46875f, 2, -0.15625f},
          {-0.46875f, 2, 0.15625f},
          {-0.46875f, 2, 0.46875f},
          {-0.15625f, 2, -0.46875f}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        BlockNode* node = ground->GetBlockNode();
        node->SetData(Vector3(0, 2, 0), c.level, Vector2(256, 128), 3, 2);
        node->CreateChild(-1);
        const int n = c.level == 4 ? 4 : 2;
        ASSERT_EQ(node->childs.size(), static_cast<size_t>(n * n));
        for (size_t k = 0; k < c.positions.size(); ++k) {
            SCOPED_TRACE(k);
            const BlockNode* child = node->childs[k];
            EXPECT_EQ(child->pos, c.positions[k]);
            EXPECT_EQ(child->GO->transform()->position(), c.positions[k]);
            EXPECT_EQ(child->blockLayerIndex, c.level + 1);
            EXPECT_EQ(child->rotate, 3);
            EXPECT_EQ(child->childLayerCount, 1);
            const float i = static_cast<float>(k / static_cast<size_t>(n));
            const float j = static_cast<float>(k % static_cast<size_t>(n));
            EXPECT_EQ(child->beginPixel.x, 256 + i * c.span);
            EXPECT_EQ(child->beginPixel.y, 128 + j * c.span);
            engine::MaterialPropertyBlock block;
            child->renderer->GetPropertyBlock(block);
            EXPECT_EQ(block.GetFloat("_OffsetX"), child->beginPixel.x);
            EXPECT_EQ(block.GetFloat("_OffsetY"), child->beginPixel.y);
            EXPECT_EQ(block.GetFloat("_Count"), c.span);
            EXPECT_EQ(block.GetInt("_Sin"), -1);
        }
    }
}

}  // namespace
}  // namespace game
