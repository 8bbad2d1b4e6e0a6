/*
 * Runs a CameraBrain against a small rig of virtual cameras and checks which one is live, how far
 * the blend has got and what pose and lens come out. The shared fixture gives tests an App with a
 * fixed frame time, so counting frames is counting seconds, and a log of camera switches. Changes
 * to priority, activity or targets take effect when the app steps, which is why a test changes the
 * rig, runs frames and then reads the result. Further tests cover follow framing, damping and
 * look-at on a virtual camera, and the last one puts the brain beside a real Camera.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/FollowFraming.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"

namespace {

using namespace engine;

// 1/8 s frames (exact in binary): the default 2 s blend takes 16 frames.
AppConfig EighthSecondFrames() {
    AppConfig config;
    // Being exact in binary matters: sixteen of these add up to exactly 2.0 s, so a blend ends on
    // a predictable frame and not one later through rounding.
    config.frameTime = 0.125;
    return config;
}

class CameraBrainTest : public testing::Test {
protected:
    // The pick is made during a step, so building the rig logs no switch. A starts with the higher
    // priority and wins the first frame.
    CameraBrainTest() : app(EighthSecondFrames()) {
        brain = GameObject::Create("Main Camera")->AddComponent<CameraBrain>();
        brain->cameraActivated.Add([this](VirtualCamera* in, VirtualCamera* out) {
            switches.push_back(Name(in) + "<-" + Name(out));
        });
        a = MakeCamera("A", {0, 0, 0}, 10);
        // B stands 10 units from A along x alone, so in a plain blend from A to B the shown x is
        // ten times B's weight.
        b = MakeCamera("B", {10, 0, 0}, 5);
    }

    VirtualCamera* MakeCamera(const char* name, Vector3 position, int priority, float fov = 60.0f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* vc = go->AddComponent<VirtualCamera>();
        vc->SetPriority(priority);
        vc->SetFieldOfView(fov);
        return vc;
    }
    // Null stands for no camera, which the brain's callback passes on either side, for instance as
    // the outgoing one on the first pick.
    static std::string Name(VirtualCamera* vc) { return vc ? vc->gameObject()->name() : "none"; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step();
    }
    Vector3 Shown() const { return brain->transform()->position(); }

    App app;
    CameraBrain* brain = nullptr;
    VirtualCamera* a = nullptr;
    VirtualCamera* b = nullptr;
    std::vector<std::string> switches;
};

// A scripted run: each row changes the rig, runs some frames, then checks what is shown.
TEST_F(CameraBrainTest, PriorityChangesPickTheLiveCameraAndBlend) {
    // Stays null until a row creates the camera. The lambdas capture it by reference, so later
    // rows see the new camera, and the rows only work in the order given.
    VirtualCamera* c = nullptr;
    struct Row {
        const char* what;
        std::function<void()> change;
        // The frame that switches shows progress 0 and the following ones add 0.125 / 2 = 1/16
        // each. So 1 frame checks the start of a blend, 4 more give 0.25, and 17 are the switch
        // plus a whole 2 s blend.
        int frames;
        const char* active;
        bool blending;
        float progress;
    };
    const std::vector<Row> rows = {
        {"first pick is a cut", [] {}, 1, "A", false, 1.0f},
        {"raising B above A starts a blend", [&] { b->SetPriority(11); }, 1, "B", true, 0.0f},
        {"halfway through", [] {}, 8, "B", true, 0.5f},
        {"blend ends after 2 s", [] {}, 8, "B", false, 1.0f},
        {"A raised to B's priority wins the tie", [&] { a->SetPriority(11); }, 1, "A", true, 0.0f},
        {"setting B's unchanged priority is no new claim", [&] { b->SetPriority(11); }, 4, "A",
         true, 0.25f},
        {"Prioritize wins the tie back mid-blend", [&] { b->Prioritize(); }, 1, "B", true, 0.0f},
        {"a camera going live at the same priority wins",
         [&] {
             c = MakeCamera("C", {0, 10, 0}, 11);
         },
         17, "C", false, 1.0f},
        {"deactivating the shown camera falls back", [&] { c->gameObject()->SetActive(false); }, 1,
         "B", true, 0.0f},
        {"disabling the component counts too", [&] { b->SetEnabled(false); }, 1, "A", true, 0.0f},
        {"lowering below another live camera",
         [&] {
             // Both changes fall before the same step. B still has priority 11 from before it was
             // disabled, so it beats A at -1 as soon as it is enabled again.
             a->SetPriority(-1);
             b->SetEnabled(true);
         },
         17, "B", false, 1.0f},
        {"no live camera at all",
         [&] {
             a->gameObject()->SetActive(false);
             b->gameObject()->SetActive(false);
         },
         1, "none", false, 1.0f},
        {"a camera after none is a cut", [&] { c->gameObject()->SetActive(true); }, 1, "C", false,
         1.0f},
        {"destroying the shown camera leaves none", [&] { Destroy(c->gameObject()); }, 2, "none",
         false, 1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.change();
        Frames(row.frames);
        EXPECT_EQ(Name(brain->ActiveCamera()), row.active);
        EXPECT_EQ(brain->IsBlending(), row.blending);
        EXPECT_NEAR(brain->BlendProgress(), row.progress, 1e-4f);
    }
    // The log catches switches that the final state of a row would hide, and shows that setting an
    // unchanged priority adds no entry. In the last entry the outgoing camera C has been
    // destroyed, so the callback gets null for it and both names read "none".
    EXPECT_EQ(switches,
              (std::vector<std::string>{"A<-none", "B<-A", "A<-B", "B<-A", "C<-B", "B<-C", "A<-B",
                                        "B<-A", "none<-B", "C<-none", "none<-none"}));
    EXPECT_EQ(Shown(), Vector3(0, 10, 0));  // the last pose stays
}

TEST_F(CameraBrainTest, BlendStyleShapesThePoseAndLens) {
    struct Case {
        CameraBlendStyle style;
        float weightAtQuarter;  // of B, 0.5 s into a 2 s blend
    };
    // The cases share one rig, so each must first bring A back to the top. At a quarter of the
    // time the ease gives 3 x 0.0625 - 2 x 0.015625 = 0.15625, which puts x at 1.5625 and the
    // field of view at 56.875.
    for (const Case& k :
         {Case{CameraBlendStyle::EaseInOut, 0.15625f}, Case{CameraBlendStyle::Linear, 0.25f},
          Case{CameraBlendStyle::Cut, 1.0f}}) {
        SCOPED_TRACE(static_cast<int>(k.style));
        brain->SetDefaultBlend({k.style, 2.0f});
        a->SetPriority(10);
        b->SetPriority(5);
        b->SetFieldOfView(40.0f);
        // 25 frames are 3.125 s, longer than the 2 s blend back from B that the previous case
        // leaves behind. Without the wait the next blend would start from a mixed pose.
        Frames(25);  // settle on A
        ASSERT_EQ(brain->ActiveCamera(), a);
        b->SetPriority(11);
        Frames(5);  // the switch frame plus 0.5 s
        EXPECT_NEAR(Shown().x, 10.0f * k.weightAtQuarter, 1e-3f);
        EXPECT_NEAR(brain->FieldOfView(), 60.0f - 20.0f * k.weightAtQuarter, 1e-3f);
    }
}

TEST_F(CameraBrainTest, CustomBlendsOverrideTheDefaultForTheirPairs) {
    VirtualCamera* c = MakeCamera("C", {0, 20, 0}, 1);
    // A "*" matches any camera on its side of the pair, while a name must match the camera's
    // object.
    brain->customBlends() = {{"*", "C", {CameraBlendStyle::Cut, 0}},
                             {"A", "B", {CameraBlendStyle::Linear, 1.0f}}};
    struct Row {
        const char* what;
        VirtualCamera* raise;
        bool blending;
        float progress;  // one frame (1/8 s) after the switch frame
    };
    const Row rows[] = {
        {"A to B: the pair's own linear second", b, true, 0.125f},
        {"B to C: any camera to C cuts", c, false, 1.0f},
        {"C to A: no entry, the default 2 s", a, true, 0.0625f},
    };
    Frames(1);
    // Counts up so that the camera raised in each row outranks those raised before it, and no row
    // depends on how ties are settled.
    int top = 20;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.raise->SetPriority(++top);
        // The switch frame and one more: 0.125 s is 0.125 of the pair's 1 s blend, but 0.0625 of
        // the default 2 s.
        Frames(2);
        EXPECT_EQ(brain->ActiveCamera(), row.raise);
        EXPECT_EQ(brain->IsBlending(), row.blending);
        EXPECT_NEAR(brain->BlendProgress(), row.progress, 1e-4f);
        // 2.5 s lets the longest blend here finish, so the next row starts from a settled camera.
        Frames(20);
    }
}

TEST_F(CameraBrainTest, BlendRotatesAlongTheShorterArc) {
    b->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    Frames(1);
    b->SetPriority(11);
    Frames(9);  // the switch frame plus 1 s: halfway
    EXPECT_NEAR(brain->transform()->eulerAngles().y, 45.0f, 0.01f);
}

// The outgoing camera keeps following its target during the blend.
TEST_F(CameraBrainTest, OutgoingCameraKeepsTrackingWhileBlending) {
    GameObject* target = GameObject::Create("Target");
    auto* framing = a->gameObject()->AddComponent<FollowFraming>();
    // With no distance the framing puts A right on its target, so the target's x can be read as
    // A's x.
    framing->SetCameraDistance(0.0f);
    a->SetFollow(target->transform());
    Frames(1);
    b->SetPriority(11);
    Frames(1);
    target->transform()->SetPosition({-10, 0, 0});
    Frames(8);  // halfway: mid-point of A (now at -10) and B (at 10)
    // A frozen at its old place, x = 0, would give 5 here instead of 0.
    EXPECT_NEAR(Shown().x, 0.0f, 1e-3f);
}

// A new pick during a blend starts from what is on screen, not from either camera.
TEST_F(CameraBrainTest, InterruptedBlendStartsFromTheShownPose) {
    VirtualCamera* c = MakeCamera("C", {0, 10, 0}, 0);
    Frames(1);
    b->SetPriority(11);
    Frames(9);  // shown: (5, 0, 0)
    c->SetPriority(12);
    Frames(1);
    EXPECT_NEAR((Shown() - Vector3(5, 0, 0)).Magnitude(), 0.0f, 1e-3f);
    Frames(8);  // halfway from (5, 0, 0) to C, though A and B are live
    // Half of (5, 0, 0) and half of (0, 10, 0). A blend that started from B's own pose would show
    // (5, 5, 0) instead.
    EXPECT_NEAR((Shown() - Vector3(2.5f, 5, 0)).Magnitude(), 0.0f, 1e-3f);
}

// Takes over the fixture unchanged, only to group the framing tests under a suite name of their
// own.
class FollowFramingTest : public CameraBrainTest {};

TEST_F(FollowFramingTest, StandsCameraDistanceBackAlongTheView) {
    GameObject* target = GameObject::Create("Hole");
    target->transform()->SetPosition({3, 0, 4});
    // B stays below A in priority throughout this test, so it is not the camera shown. Its framing
    // is still expected to update on each frame.
    auto* framing = b->gameObject()->AddComponent<FollowFraming>();
    b->SetFollow(target->transform());
    // The look-at target must not turn the camera while a framing is present: the framing moves
    // the camera to suit its angle and leaves the angle alone.
    b->SetLookAt(target->transform());
    struct Case {
        Vector3 euler;
        float distance;
        Vector3 offset;
    };
    for (const Case& k : {Case{{60, 0, 0}, 10, {0, 0, 0}}, Case{{45, 30, 0}, 2.5f, {0, 0, 0}},
                          Case{{90, 0, 0}, 7, {0, 1, 0}}}) {
        b->transform()->SetEulerAngles(k.euler);
        framing->SetCameraDistance(k.distance);
        framing->SetFollowOffset(k.offset);
        Frames(1);
        // The offset shifts the point being followed, not the camera. In the third case the target
        // at (3, 0, 4) is tracked at (3, 1, 4), and the 7 units are measured from there.
        const Vector3 tracked = target->transform()->position() + k.offset;
        const Vector3 toTracked = tracked - b->transform()->position();
        EXPECT_NEAR(toTracked.Magnitude(), k.distance, 1e-4f);
        EXPECT_NEAR(Vector3::Dot(toTracked.Normalized(), b->transform()->forward()), 1.0f, 1e-5f);
        // The framing keeps the view angle set on the camera.
        EXPECT_NEAR(Quaternion::Angle(b->transform()->rotation(), Quaternion::Euler(k.euler)), 0.0f,
                    0.05f);
    }
    target->transform()->SetPosition({-20, 0, 8});
    Frames(1);
    // Distance 7 and the raised y of 1 are still the settings of the loop's last case.
    EXPECT_NEAR(Vector3::Distance(b->transform()->position(), Vector3(-20, 1, 8)), 7.0f, 1e-4f);
}

TEST_F(FollowFramingTest, DampingCatchesUpInItsTimeAndSnapsOnANewTarget) {
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    second->transform()->SetPosition({50, 0, 0});
    auto* framing = b->gameObject()->AddComponent<FollowFraming>();
    framing->SetCameraDistance(5.0f);
    framing->SetDamping({1.0f, 1.0f, 1.0f});
    b->SetFollow(first->transform());
    Frames(1);  // first update after going live: no damping
    EXPECT_NEAR(Vector3::Distance(b->transform()->position(), Vector3(0, 0, -5)), 0.0f, 1e-4f);
    first->transform()->SetPosition({10, 0, 0});
    Frames(1);  // 1/8 s of a 1 s damping: 1 - 0.01^(1/8) of the gap, per camera axis
    // 0.01^(1/8) is about 0.5623, so 0.4377 of the 10 unit gap is closed, giving 4.377. The jump
    // is along the camera's own x axis, so its depth stays at -5.
    EXPECT_NEAR(b->transform()->position().x, 4.377f, 1e-3f);
    EXPECT_NEAR(b->transform()->position().z, -5.0f, 1e-4f);
    Frames(7);  // one second after the jump: 1% left
    EXPECT_NEAR(b->transform()->position().x, 9.9f, 1e-3f);
    b->SetFollow(second->transform());
    Frames(1);
    // Had the damping carried on from 9.9, one frame would reach only about 27.4. A new follow
    // target drops the old motion and the camera arrives at once.
    EXPECT_NEAR(b->transform()->position().x, 50.0f, 1e-4f);
}

TEST_F(CameraBrainTest, LookAtTurnsACameraWithoutFraming) {
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({20, -10, 0});
    b->SetLookAt(target->transform());
    // B stands at (10, 0, 0), so the direction to the target is (10, -10, 0), which normalises to
    // the expected one.
    Frames(1);
    EXPECT_NEAR(Vector3::Dot(b->transform()->forward(), Vector3(1, -1, 0).Normalized()), 1.0f,
                1e-5f);
}

}  // namespace

// The brain drives the real camera on its object: pose and lens.
TEST(CameraBrainOnCamera, CameraTakesTheLiveVirtualCamerasPoseAndFieldOfView) {
    engine::App app{engine::AppConfig{}};
    engine::GameObject* main = engine::GameObject::Create("Main Camera");
    auto* camera = main->AddComponent<engine::Camera>();
    main->AddComponent<engine::CameraBrain>();
    engine::GameObject* vcam = engine::GameObject::Create("vc");
    vcam->transform()->SetPosition({3, 4, 5});
    auto* vc = vcam->AddComponent<engine::VirtualCamera>();
    vc->SetFieldOfView(35);
    // One step is enough, because the first pick after no camera is a cut and shows the full pose
    // straight away.
    app.Step();
    EXPECT_EQ(main->transform()->position(), engine::Vector3(3, 4, 5));
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 35.0f);
}
