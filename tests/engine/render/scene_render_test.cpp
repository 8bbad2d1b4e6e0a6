// Real frames through GLES on the offscreen driver: colours, projection, lighting, shadows
// and alpha fading as they reach the window.
#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/GltfModel.h"
#include "tests/engine/render/GltfSample.h"
#include "tests/engine/render/OffscreenRender.h"

namespace {

using namespace engine;
using rendertest::Near;
using rendertest::Rgb;
using rendertest::ToRgb;

// Renders small scenes into a 64 x 64 window and compares single pixels with colours worked out
// from the scene. A test places a camera and objects, calls Frame, and finds the pixel to read by
// passing a world point through WorldToScreenPoint, which has a test of its own here. Lit scenes
// compare brightness between points, while unlit ones expect a colour within a tolerance. Frame
// hands out a reference to its bitmap, so pixels are read before the next call.
class SceneRender : public rendertest::OffscreenRender {
protected:
    // A camera looking down at a 30 x 30 lit plane that casts no shadow, and a sun down at 45
    // degrees toward +x: a 2-unit cube's shadow reaches 2 units past its +x side.
    void SunOverAGroundPlane() {
        // The camera sits 12 * sqrt(2), about 17 units, from the origin it looks at, so the middle
        // of the scene is well inside this distance.
        RenderSettings::Current().shadowDistance = 40;
        MakeCamera({0, 12, -12}, Vector3(0, -1, 1).Normalized(), 60.0f);
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetRotation(Quaternion::LookRotation(Vector3(1, -1, 0).Normalized()));
        sun->AddComponent<Light>()->SetShadowStrength(0.8f);
        GameObject* ground =
            MakeRenderer(Primitives::Plane(), Material::Load("Materials/Lit"), {0, 0, 0});
        // Keeps the ground out of the shadow draw counts, which then come from the cubes alone.
        ground->GetComponent<MeshRenderer>()->SetCastShadows(false);
        ground->transform()->SetLocalScale({3, 1, 3});
    }
};

TEST_F(SceneRender, ColouredCubeCoversTheCentreAndLeavesTheBackground) {
    MakeCamera({0, 0, 0}, Vector3::Forward(), 60.0f, Color(0.2f, 0.4f, 0.6f));
    MakeRenderer(Primitives::Cube(), Unlit(Color(1.0f, 0.5f, 0.0f)), {0, 0, 4});
    const Bitmap& img = Frame();
    // The size is asserted first because the pixel positions below assume it.
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);
    // The green channel 0.5 falls between two byte values, 0.5 * 255 = 127.5, which the tolerance
    // of Near absorbs.
    EXPECT_TRUE(Near(At(img, 32, 32), {255, 128, 0}));
    // The cube spans about 14 of 64 pixels around the centre at this distance.
    for (auto [x, y] : {std::pair{2, 2}, {61, 2}, {2, 61}, {61, 61}, {32, 5}, {5, 32}})
        EXPECT_TRUE(Near(At(img, x, y), ToRgb(Color(0.2f, 0.4f, 0.6f)))) << x << "," << y;
    // Clearing the background does not count as a draw.
    EXPECT_EQ(module_->stats().drawCalls, 1);
}

TEST_F(SceneRender, BackFacesAreCulledAndFrontFacesDrawn) {
    // Inside a cube only back faces face the camera: nothing of it may show.
    MakeCamera({0, 0, 0}, Vector3::Forward(), 60.0f, Color::Black());
    GameObject* cube = MakeRenderer(Primitives::Cube(), Unlit(Color::Red()), {0, 0, 0});
    cube->transform()->SetLocalScale({10, 10, 10});
    EXPECT_TRUE(Near(At(Frame(), 32, 32), {0, 0, 0}));
    // The same cube now spans z = 15 to 25 in front of the camera. Seeing red here proves that the
    // black before came from culling and not from a cube that was never drawn.
    cube->transform()->SetPosition({0, 0, 20});
    EXPECT_TRUE(Near(At(Frame(), 32, 32), {255, 0, 0}));
}

TEST_F(SceneRender, WorldToScreenPointLandsOnTheRenderedObject) {
    // Off the origin and tilted on two axes, so that a swapped axis or a wrong sign in the
    // projection moves the markers.
    Camera* cam = MakeCamera({3, 4, -6}, Vector3(-0.2f, -0.4f, 1.0f).Normalized(), 50.0f);
    struct Case {
        Vector3 world;
        Color color;
    } cases[] = {
        {{2, 3, 4}, Color::Red()},
        {{5, 0, 8}, Color::Green()},
        {{0, 1, 3}, Color::Blue()},
    };
    for (const Case& c : cases) {
        GameObject* marker = MakeRenderer(Primitives::Cube(), Unlit(c.color), c.world);
        // Small enough that a projected point has to be close to right to hit its marker.
        marker->transform()->SetLocalScale({0.4f, 0.4f, 0.4f});
    }
    const Bitmap& img = Frame();
    for (const Case& c : cases) {
        Vector3 s = cam->WorldToScreenPoint(c.world);
        // Only a point in front of the camera has a usable screen position.
        ASSERT_GT(s.z, 0);
        EXPECT_TRUE(Near(At(img, static_cast<int>(s.x), static_cast<int>(s.y)), ToRgb(c.color)))
            << "marker at screen (" << s.x << ", " << s.y << ")";
    }
}

TEST_F(SceneRender, SunlitFacesAreBrighterThanFacesAwayFromTheSun) {
    // Looking down at a cube's corner: top, front (-z) and left (-x) faces are visible.
    MakeCamera({-3, 4, -3}, Vector3(3, -4, 3).Normalized(), 50.0f);
    GameObject* sun = GameObject::Create("Sun");
    // The direction has a length of about 1.2, so the cosines are about 0.83 for the top, 0.50 for
    // the -z face and 0.25 for the -x face.
    sun->transform()->SetRotation(
        Quaternion::LookRotation(Vector3(0.3f, -1.0f, 0.6f).Normalized()));
    // Without shadows the differences come from the angle of the light alone.
    sun->AddComponent<Light>()->SetShadows(LightShadows::None);
    MakeRenderer(Primitives::Cube(), Material::Load("Materials/Lit"), {0, 0, 0});
    Camera* cam = Camera::main();
    const Bitmap& img = Frame();
    // Adds the three channels, so the result runs from 0 to 765 and the margins below are in that
    // unit.
    auto brightness = [&](Vector3 p) {
        Vector3 s = cam->WorldToScreenPoint(p);
        Rgb c = At(img, static_cast<int>(s.x), static_cast<int>(s.y));
        return c.r + c.g + c.b;
    };
    // The points are the centres of the three visible faces of the unit cube.
    const int top = brightness({0, 0.5f, 0}), front = brightness({0, 0, -0.5f}),
              left = brightness({-0.5f, 0, 0});
    // The sun shines mostly down, then toward +z, then a little toward +x: the top faces it
    // most squarely, the -z face less, the -x face least.
    EXPECT_GT(top, front + 30);
    EXPECT_GT(front, left + 20);
    // Even the dimmest face must not be black.
    EXPECT_GT(left, 0);
}

TEST_F(SceneRender, CubeCastsAShadowOnTheGround) {
    SunOverAGroundPlane();
    // Scaled to 2 and raised by 1, the cube stands on the ground and covers x and z from -1 to 1.
    MakeRenderer(Primitives::Cube(), Unlit(Color::Red()), {0, 1, 0})
        ->transform()
        ->SetLocalScale({2, 2, 2});
    Camera* cam = Camera::main();
    const Bitmap& img = Frame();
    auto groundAt = [&](Vector3 p) {
        Vector3 s = cam->WorldToScreenPoint(p);
        Rgb c = At(img, static_cast<int>(s.x), static_cast<int>(s.y));
        return c.r + c.g + c.b;
    };
    // The shadow covers x = 1 to 3 beside the cube, so 2.2 lies inside it. The point at -2.5 is on
    // the side toward the sun, and the one at z = -4 is past the cube's edge.
    const int shadowed = groundAt({2.2f, 0, 0}), sunSide = groundAt({-2.5f, 0, 0}),
              beside = groundAt({2.2f, 0, -4});
    EXPECT_LT(shadowed, sunSide - 60) << "shadow " << shadowed << ", sun side " << sunSide;
    // A second lit point at the same x, so a brightness that merely changes along x cannot pass
    // for a shadow.
    EXPECT_LT(shadowed, beside - 60) << "shadow " << shadowed << ", beside " << beside;
    EXPECT_GE(module_->stats().shadowDrawCalls, 1);
}

TEST_F(SceneRender, SmallCastersShareOneShadowDrawAndTinyOnesAreLeftOut) {
    SunOverAGroundPlane();
    // Thirty cubes, two of each of fifteen meshes: fifteen instanced draws unless merged.
    auto lit = Material::Load("Materials/Lit");
    std::shared_ptr<Mesh> pair;
    for (int i = 0; i < 30; ++i) {
        // A new mesh object for every second cube: its content is equal, but it cannot be
        // instanced together with the others.
        if (i % 2 == 0) pair = std::make_shared<Mesh>(*Primitives::Cube());
        MakeRenderer(
            pair, lit,
            {static_cast<float>(i % 6) * 1.5f - 12, 0.5f, static_cast<float>(i / 6) * 1.5f + 6});
    }
    MakeRenderer(Primitives::Cube(), Unlit(Color::Red()), {0, 1, 0})
        ->transform()
        ->SetLocalScale({2, 2, 2});
    Camera* cam = Camera::main();
    const Bitmap& img = Frame();
    // Kept by value for the comparison with the second frame.
    const RenderStats many = module_->stats();
    EXPECT_EQ(many.shadowDrawCalls, 1) << "one merged draw for all small casters";
    auto groundAt = [&](Vector3 p) {
        Vector3 s = cam->WorldToScreenPoint(p);
        Rgb c = At(img, static_cast<int>(s.x), static_cast<int>(s.y));
        return c.r + c.g + c.b;
    };
    // Merging must not lose the shadow of the large caster.
    EXPECT_LT(groundAt({2.2f, 0, 0}), groundAt({-2.5f, 0, 0}) - 60) << "the big cube's shadow";

    // A speck far below a shadow-map texel: drawn in the view, not into the shadow map.
    MakeRenderer(Primitives::Cube(), lit, {-3, 0.005f, -2})
        ->transform()
        ->SetLocalScale({0.01f, 0.01f, 0.01f});
    Frame();
    // One more instance than before shows that the speck still reaches the view.
    EXPECT_EQ(module_->stats().instances, many.instances + 1);
    EXPECT_EQ(module_->stats().shadowDrawCalls, 1);
}

TEST_F(SceneRender, OwnMaterialAlphaFadesOneRendererOnly) {
    MakeCamera({0, 0, 0}, Vector3::Forward(), 60.0f, Color::Black());
    auto fade = Material::Load("Materials/LitFade");
    // The two objects differ only in x and start with the same material, so any difference in the
    // picture comes from the change of alpha.
    auto makeGecko = [&](float x) {
        GameObject* g = GameObject::Create("Gecko");
        g->transform()->SetPosition({x, 0, 5});
        auto* r = g->AddComponent<SkinnedMeshRenderer>();
        r->SetSharedMaterial(fade);
        r->SetSharedMesh(Primitives::Quad());
        return r;
    };
    // White ambient light stands in for a sun, so an opaque quad comes out fully white.
    RenderSettings::Current().ambientSky = Color::White();
    RenderSettings::Current().ambientGround = Color::White();
    SkinnedMeshRenderer* left = makeGecko(-1.0f);
    SkinnedMeshRenderer* right = makeGecko(1.0f);
    // material() gives this renderer its own copy first; writing to the shared one would fade
    // both.
    left->material()->SetFloat("_Alpha", 0.2f);
    const Bitmap& img = Frame();
    Camera* cam = Camera::main();
    auto at = [&](Vector3 p) {
        Vector3 s = cam->WorldToScreenPoint(p);
        return At(img, static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // White over black: the faded one shows 20 % of white, the other all of it.
    EXPECT_TRUE(Near(at({-1, 0, 5}), {51, 51, 51}, 4));
    // The right quad is drawn by the same shader at alpha 1, so nothing of the black background
    // shows through.
    EXPECT_TRUE(Near(at({1, 0, 5}), {255, 255, 255}, 4));
    EXPECT_EQ(right->sharedMaterial(), fade) << "the other renderer keeps the shared material";
    EXPECT_FLOAT_EQ(fade->GetFloat("_Alpha"), 1.0f);
}

TEST_F(SceneRender, SkinnedPartsFollowTheirBones) {
    MakeCamera({0, 0, -10}, Vector3::Forward(), 60.0f, Color::Black());
    GameObject* body = GameObject::Create("Body");
    // Created as a child of the body at the same place, so the part starts at the origin.
    GameObject* tail = GameObject::Create("Tail", body->transform());
    auto* r = body->AddComponent<SkinnedMeshRenderer>();
    r->SetSharedMaterial(Unlit(Color::Green()));
    // The part names its bone by text, which has to match the child object above.
    r->SetParts({{Primitives::Cube(), "Tail"}});
    Camera* cam = Camera::main();
    // Renders a new frame on every call, so a bone moved between two calls shows in the next one.
    auto onScreen = [&](Vector3 p) {
        Vector3 s = cam->WorldToScreenPoint(p);
        return At(Frame(), static_cast<int>(s.x), static_cast<int>(s.y));
    };
    EXPECT_TRUE(Near(onScreen({0, 0, 0}), {0, 255, 0}));
    // Three units are far more than the cube's half width of 0.5, so nothing of it is left at the
    // origin.
    tail->transform()->SetLocalPosition({3, 0, 0});
    EXPECT_TRUE(Near(onScreen({0, 0, 0}), {0, 0, 0})) << "the part left with its bone";
    EXPECT_TRUE(Near(onScreen({3, 0, 0}), {0, 255, 0}));
}

TEST_F(SceneRender, GltfTriangleShowsItsFrontWithItsVertexColours) {
    // Parsed straight from the JSON text; the name given is not opened as a file by this test.
    auto model = GltfModel::Parse("sample.gltf", rendertest::Model().json.dump());
    // Mirrored into the engine, the triangle (-1,0,0), (0,1,0), (0,0,1) faces (-1, 1, 1).
    Camera* cam = MakeCamera({-3, 3, 3}, Vector3(1, -1, -1).Normalized(), 40.0f, Color::Black());
    // White leaves the vertex colours as they are.
    MakeRenderer(model->meshes()[0], Unlit(Color::White()), {0, 0, 0});
    // The mean of the three corners: (-1, 1, 1) / 3.
    const Vector3 centre(-1 / 3.0f, 1 / 3.0f, 1 / 3.0f);
    // Takes the bitmap as an argument because the test looks at two frames, while the screen
    // position follows wherever the camera is at the time of the call.
    auto at = [&](const Bitmap& img, Vector3 p) {
        Vector3 s = cam->WorldToScreenPoint(p);
        return At(img, static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const Bitmap& front = Frame();
    // Four fifths of the way to the corner gives that corner a weight of 0.8 + 0.2 / 3, about
    // 0.87, and the others about 0.07. The sample thus stays inside the triangle and one colour
    // clearly leads.
    const Rgb nearGreen = at(front, centre + (Vector3(0, 1, 0) - centre) * 0.8f);
    EXPECT_GT(nearGreen.g, nearGreen.r + 100) << nearGreen;
    EXPECT_GT(nearGreen.g, nearGreen.b + 100) << nearGreen;
    const Rgb nearRed = at(front, centre + (Vector3(-1, 0, 0) - centre) * 0.8f);
    EXPECT_GT(nearRed.r, nearRed.g + 100) << nearRed;
    // From behind only the back face shows, and back faces are not drawn.
    cam->transform()->SetPosition({3, -3, -3});
    // Turned round as well as moved, so the triangle is still in the middle of the view and only
    // its facing has changed.
    cam->transform()->SetRotation(Quaternion::LookRotation(Vector3(-1, 1, 1).Normalized()));
    EXPECT_TRUE(Near(at(Frame(), centre), {0, 0, 0}));
}

TEST_F(SceneRender, SkyGradientFillsWhatNothingCovers) {
    // Level and 90 degrees high, so the horizon lies in the middle row and the outer rows look
    // about 45 degrees up and down.
    Camera* cam = MakeCamera({0, 1, 0}, Vector3::Forward(), 90.0f);
    cam->SetClearFlags(CameraClearFlags::Skybox);
    RenderSettings& rs = RenderSettings::Current();
    rs.skyTop = Color::Blue();
    rs.skyHorizon = Color::White();
    rs.skyBottom = Color::Green();
    const Bitmap& img = Frame();
    // Row 63 is the top of the picture and row 0 the bottom.
    const Rgb top = At(img, 32, 63), mid = At(img, 32, 32), bottom = At(img, 32, 0);
    EXPECT_GT(mid.r, 190) << "near the horizon: " << mid;
    EXPECT_GT(mid.g, 190) << "near the horizon: " << mid;
    // At 45 degrees the gradient may still hold some of the white horizon, so the test asks for a
    // clear lead of blue, not for pure blue.
    EXPECT_GT(top.b, top.r + 60) << top;
    EXPECT_GT(bottom.g, bottom.r + 60) << bottom;
}

}  // namespace
