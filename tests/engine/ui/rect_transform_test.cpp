// Rectangle layout under a canvas and the screen <-> local conversions, as tables over
// anchors, pivots, canvas scaling and screen sizes.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Checks rectangle layout in both directions: from anchors, pivot, offset and size to screen
// pixels, and from a screen point back to local units. Each test builds rectangles under the
// fixture's canvas, sets the screen size through the static Input, and queries at once. No
// app.Step() comes between, so results must reflect the values as they stand at the call. Screen
// pixels count from the bottom-left corner with y upwards, and local points count from the
// rectangle's pivot.
struct RectTest : ::testing::Test {
    App app{AppConfig{}};
    Canvas* canvas = nullptr;
    void SetUp() override { canvas = GameObject::Create("Canvas")->AddComponent<Canvas>(); }
    // The table tests change the screen size. This puts back the 720 x 1280 that a test without
    // its own SetScreenSize call counts on, such as ZeroScaleMapsNoPoint with its centre point
    // (360, 640).
    void TearDown() override { Input::SetScreenSize({720, 1280}); }

    // The rectangle's size is the anchor span times the parent's size, plus `size`; `pos` moves
    // the pivot away from the anchors. Anchors (0,0) to (1,1) with size (-20,-40) on 720 x 1280
    // give 700 x 1240, which centred runs from (10,20) to (710,1260).
    RectTransform* Make(Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                        Vector2 pos, Vector2 size) {
        auto* rt = GameObject::Create("Rect", parent)->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
};

// Scales such as 1280/720 are not exact in floating point, hence the tolerance. A failure is
// reported at the lines in here, so `what` and `row` are needed to tell which case it was.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what, int row) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what << " x, row " << row;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what << " y, row " << row;
}

}  // namespace

TEST_F(RectTest, ScreenRectangleFollowsAnchorsPivotAndCanvasScale) {
    struct Row {
        // An empty reference turns scaling off, so one unit is one pixel.
        Vector2 screen, reference;
        // Chooses the ratio that scales the canvas: 0 takes the width's, 1 the height's. On 1280 x
        // 720 with a 720 x 1280 reference, 0 gives 1280/720, so 72 units become 128 pixels; 1
        // gives 0.5625, so 100 units become 56.25 pixels and a rectangle in the top-right corner
        // starts at x = 1223.75. At 1080 x 1920 both ratios are 1.5, so 0.5 gives 1.5 too.
        float match;
        // For a strip along the top edge, anchors (0,1) to (1,1), pivot (0.5,1), pos (0,-10) and
        // size (0,100) put the top at 1280 - 10 = 1270 and the bottom at 1170, over the full
        // width.
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        Vector2 bottomLeft, topRight;  // expected, screen pixels
    };
    const Vector2 c{0.5f, 0.5f};
    const Row rows[] = {
        // One unit per pixel on a 720 x 1280 screen.
        {{720, 1280}, {}, 0, c, c, c, {0, 0}, {100, 50}, {310, 615}, {410, 665}},
        {{720, 1280}, {}, 0, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
        {{720, 1280}, {}, 0, {0, 0}, {1, 1}, c, {0, 0}, {-20, -40}, {10, 20}, {710, 1260}},
        {{720, 1280}, {}, 0, {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {665, 1225}, {715, 1275}},
        {{720, 1280}, {}, 0, {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 100}, {0, 1170}, {720, 1270}},
        {{720, 1280}, {}, 0, c, c, {0, 1}, {0, 0}, {100, 50}, {360, 590}, {460, 640}},
        // A 720 x 1280 layout on a screen twice as large: everything doubles.
        {{1440, 2560}, {720, 1280}, 0, c, c, c, {0, 0}, {100, 50}, {620, 1230}, {820, 1330}},
        {{1080, 1920},
         {720, 1280},
         0.5f,
         c,
         c,
         {0, 0},
         {0, 0},
         {100, 100},
         {540, 960},
         {690, 1110}},
        // Landscape screen: matching the width scales by 1280/720, the height by 720/1280.
        {{1280, 720},
         {720, 1280},
         0,
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0},
         {72, 40.5f},
         {0, 0},
         {128, 72}},
        {{1280, 720},
         {720, 1280},
         1,
         {1, 1},
         {1, 1},
         {1, 1},
         {0, 0},
         {100, 100},
         {1223.75f, 663.75f},
         {1280, 720}},
        // Stretched over a scaled canvas: the full screen whatever the scale.
        {{1280, 720}, {720, 1280}, 1, {0, 0}, {1, 1}, c, {0, 0}, {0, 0}, {0, 0}, {1280, 720}},
    };
    int i = 0;
    for (const Row& row : rows) {
        Input::SetScreenSize(row.screen);
        canvas->referenceResolution = row.reference;
        canvas->match = row.match;
        // Rectangles of earlier rows stay under the canvas; the expected corners take no account
        // of siblings.
        RectTransform* rt =
            Make(canvas->transform(), row.anchorMin, row.anchorMax, row.pivot, row.pos, row.size);
        // Index 0 is the bottom-left corner and index 2 the top-right. These two fix an unrotated
        // rectangle, so the others are not compared.
        Vector2 corners[4];
        ASSERT_TRUE(rt->GetScreenCorners(corners));
        ExpectNear(corners[0], row.bottomLeft, "bottom-left", i);
        ExpectNear(corners[2], row.topRight, "top-right", i);
        ++i;
    }
}

TEST_F(RectTest, ChildLaysOutInItsParentIncludingTheParentsScale) {
    RectTransform* parent =
        Make(canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
    RectTransform* child =
        Make(parent->transform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {20, 20});
    Vector2 corners[4];
    ASSERT_TRUE(child->GetScreenCorners(corners));
    // The parent covers 100 to 300 on both axes. The child is centred on its top-right corner, so
    // it reaches 10 to either side of 300.
    ExpectNear(corners[0], {290, 290}, "child bottom-left", 0);
    ExpectNear(corners[2], {310, 310}, "child top-right", 0);

    // Scale applies about the parent's pivot (its bottom-left corner here) and carries down.
    parent->transform()->SetLocalScale({2, 2, 1});
    ASSERT_TRUE(child->GetScreenCorners(corners));
    // The parent's corner moves from 100 + 200 to 100 + 400 = 500, and the child's half size
    // doubles from 10 to 20.
    ExpectNear(corners[0], {480, 480}, "scaled child bottom-left", 1);
    ExpectNear(corners[2], {520, 520}, "scaled child top-right", 1);

    // A plain object between the two adds nothing: it fills its parent.
    GameObject* group = GameObject::Create("Group", parent->transform());
    child->transform()->SetParent(group->transform(), false);
    ASSERT_TRUE(child->GetScreenCorners(corners));
    ExpectNear(corners[0], {480, 480}, "grouped child bottom-left", 2);

    // Not under a canvas: nothing to resolve against.
    RectTransform* loose = GameObject::Create("Loose")->AddComponent<RectTransform>();
    EXPECT_FALSE(loose->GetScreenCorners(corners));
    Vector2 local;
    EXPECT_FALSE(RectTransform::ScreenPointToLocalPointInRectangle(*loose, {0, 0}, local));
}

TEST_F(RectTest, ScreenPointToLocalPointInRectangle) {
    struct Row {
        Vector2 screen, reference;
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        // Divides the pixel distance: with scale 2, the point (460, 690) is (100, 50) pixels from
        // the pivot at (360, 640), which gives local (50, 25).
        float scale;  // the rectangle's own Transform scale
        Vector2 screenPoint, expectedLocal;
        // Separate from the conversion, which succeeds outside the rectangle too. The edge counts
        // as inside: (50, 25) is the very corner of a 100 x 50 rectangle and is true, while (51,
        // 0) is false.
        bool inside;
    };
    const Vector2 c{0.5f, 0.5f};
    const Row rows[] = {
        {{720, 1280}, {}, c, c, c, {0, 0}, {100, 50}, 1, {360, 640}, {0, 0}, true},
        {{720, 1280}, {}, c, c, c, {0, 0}, {100, 50}, 1, {410, 665}, {50, 25}, true},
        {{720, 1280}, {}, c, c, c, {0, 0}, {100, 50}, 1, {411, 640}, {51, 0}, false},
        {{720, 1280}, {}, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, 1, {60, 45}, {50, 25}, true},
        // The whole screen as one rectangle, origin at its centre (map tags use this).
        {{720, 1280}, {}, {0, 0}, {1, 1}, c, {0, 0}, {0, 0}, 1, {0, 0}, {-360, -640}, true},
        {{1440, 2560},
         {720, 1280},
         {0, 0},
         {1, 1},
         c,
         {0, 0},
         {0, 0},
         1,
         {1440, 0},
         {360, -640},
         true},
        {{1440, 2560}, {720, 1280}, c, c, c, {0, 0}, {100, 50}, 1, {820, 1330}, {50, 25}, true},
        // A rectangle scaled by 2: local units are half as many pixels.
        {{720, 1280}, {}, c, c, c, {0, 0}, {100, 50}, 2, {460, 690}, {50, 25}, true},
        {{720, 1280}, {}, c, c, c, {0, 0}, {100, 50}, 2, {460, 691}, {50, 25.5f}, false},
    };
    int i = 0;
    for (const Row& row : rows) {
        Input::SetScreenSize(row.screen);
        // The match factor is left alone, because in the scaled rows width and height both have
        // ratio 2 and any blend gives the same result.
        canvas->referenceResolution = row.reference;
        RectTransform* rt =
            Make(canvas->transform(), row.anchorMin, row.anchorMax, row.pivot, row.pos, row.size);
        rt->transform()->SetLocalScale({row.scale, row.scale, 1});
        Vector2 local;
        ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(*rt, row.screenPoint, local))
            << "row " << i;
        ExpectNear(local, row.expectedLocal, "local point", i);
        EXPECT_EQ(RectTransform::RectangleContainsScreenPoint(*rt, row.screenPoint), row.inside)
            << "row " << i;
        ++i;
    }
}

TEST_F(RectTest, ZeroScaleMapsNoPoint) {
    RectTransform* rt =
        Make(canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    rt->transform()->SetLocalScale({0, 0, 1});  // a closing animation's end pose
    // A recognisable starting value, to prove that a failed conversion leaves the output
    // untouched.
    Vector2 local{7, 7};
    EXPECT_FALSE(RectTransform::ScreenPointToLocalPointInRectangle(*rt, {360, 640}, local));
    EXPECT_EQ(local, Vector2(7, 7));
    // The point is the rectangle's own pivot, which would be inside at scale 1. With scale 0 the
    // mapping has no inverse, so even this point must miss.
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(*rt, {360, 640}));
}
