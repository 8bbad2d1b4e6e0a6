/*
 * Checks how live volumes are blended into a stack. Tests create volumes through MakeVolume, set
 * parameters and volume fields, then call Blend, which rebuilds the fixture's stack and returns
 * its TestSettings to compare with worked-out values. They cover which parameters apply, priority
 * and weight, bounds on writes, and distance fading for local volumes. The last test steps the app
 * instead and reads the manager's global stack.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TestSettings.h"
#include "engine/core/GameObject.h"
#include "engine/platform/App.h"
#include "engine/render/volume/Volume.h"
#include "engine/render/volume/VolumeManager.h"
#include "engine/render/volume/VolumeProfile.h"
#include "engine/render/volume/VolumeStack.h"

namespace {

using namespace engine;
using volume_test::FakeTexture2D;
using volume_test::TestSettings;

// Members are destroyed in reverse order, so the stack goes before the App.
class VolumeStackTest : public testing::Test {
protected:
    // A live global volume whose own profile holds one TestSettings, nothing overridden
    // but the two textures (as constructed).
    TestSettings* MakeVolume(const char* name, Volume** out = nullptr) {
        auto* volume = GameObject::Create(name)->AddComponent<Volume>();
        // Wanted by tests that go on to change the volume itself, such as its weight or priority.
        if (out) *out = volume;
        return volume->profile()->Add<TestSettings>();
    }
    // Rebuilds the stack from the volumes live at this moment, so changes made to them show up
    // only after another call. Without a trigger, local volumes do not apply.
    TestSettings* Blend(const Vector3* trigger = nullptr) {
        VolumeManager::Update(stack, trigger);
        return stack.Get<TestSettings>();
    }

    App app;
    VolumeStack stack;
};

TEST_F(VolumeStackTest, OnlyOverriddenParametersOfActiveComponentsApply) {
    Volume* volume = nullptr;
    TestSettings* s = MakeVolume("Clouds", &volume);
    // Override stores the value and switches the flag on; SetValue stores the value and leaves the
    // flag as it was.
    s->scale.Override(5.0f);
    s->phase.SetValue(0.3f);  // value without the flag: ignored
    // Enough for the mask, whose flag is on from construction.
    s->mask.SetValue(FakeTexture2D(1));

    TestSettings* out = Blend();
    EXPECT_FLOAT_EQ(out->scale.value(), 5.0f);
    // The flag in the stack shows that a volume wrote the parameter; phase below keeps its default
    // and a flag that is off.
    EXPECT_TRUE(out->scale.overrideState);
    EXPECT_FLOAT_EQ(out->phase.value(), 0.0f);
    EXPECT_FALSE(out->phase.overrideState);
    EXPECT_EQ(out->mask.value(), FakeTexture2D(1));

    // Each rebuild starts from the defaults, so nothing lingers once a volume stops applying.
    for (const auto& off : std::vector<std::function<void()>>{
             [&] { s->active = false; }, [&] { volume->SetWeight(0.0f); },
             [&] { volume->SetEnabled(false); }, [&] { volume->gameObject()->SetActive(false); }}) {
        // Undoes the switch thrown in the previous round, so each of the four ways of turning off
        // is tested alone.
        s->active = true;
        volume->SetWeight(1.0f);
        volume->SetEnabled(true);
        volume->gameObject()->SetActive(true);
        // Proves the volume applied just before the switch; otherwise the defaults below could
        // pass for the wrong reason.
        ASSERT_FLOAT_EQ(Blend()->scale.value(), 5.0f);
        off();
        out = Blend();
        EXPECT_FLOAT_EQ(out->scale.value(), 1.0f);
        EXPECT_FALSE(out->scale.overrideState);
        EXPECT_EQ(out->mask.value(), nullptr);
        EXPECT_TRUE(out->mask.overrideState);  // the constructed flag comes back too
    }
}

TEST_F(VolumeStackTest, TwoVolumesBlendInPriorityOrderByWeight) {
    Volume* pv = nullptr;
    Volume* qv = nullptr;
    TestSettings* p = MakeVolume("P", &pv);
    TestSettings* q = MakeVolume("Q", &qv);
    p->scale.Override(2.0f);
    p->steps.Override(2);
    p->enabled.Override(true);
    p->tint.Override(Color::Red());
    // P overrides enabled and leaves radius alone, Q the reverse, so each result for those two
    // comes from one volume.
    p->mask.SetValue(FakeTexture2D(1));
    q->scale.Override(6.0f);
    q->steps.Override(10);
    q->tint.Override(Color::Blue());
    q->radius.Override({0, 0});
    q->mask.SetValue(FakeTexture2D(2));

    // The four inputs come first, then the expected results; mask is the index passed to
    // FakeTexture2D.
    struct Case {
        const char* what;
        float pPriority, pWeight, qPriority, qWeight;
        float scale;
        int steps;
        Color tint;
        Vector2 radius;
        int mask;
    };
    const Color red = Color::Red();
    const Color blue = Color::Blue();
    // Volumes apply from low to high priority, each moving the result so far toward its own value
    // by its weight. With P over Q, Q first takes scale to 2.25, then P at weight 1 replaces that
    // with 2; radius keeps Q's blend because P does not override it.
    for (const Case& k : {
             // Scale goes from 1 to 2 through P, then a quarter of the way to 6, giving 3. Steps
             // go from 2 a quarter of the way to 10, giving 4, and radius from (10, 20) a quarter
             // of the way to zero.
             Case{
                 "Q over P", 0, 1, 1, 0.25f, 3.0f, 4, Color::Lerp(red, blue, 0.25f), {7.5f, 15}, 2},
             Case{"P over Q", 1, 1, 0, 0.25f, 2.0f, 2, red, {7.5f, 15}, 1},
             Case{"equal priority: the order they went live",
                  5,
                  1,
                  5,
                  0.25f,
                  3.0f,
                  4,
                  Color::Lerp(red, blue, 0.25f),
                  {7.5f, 15},
                  2},
             Case{"P alone at half weight blends from the defaults",
                  0,
                  0.5f,
                  1,
                  0,
                  1.5f,
                  2,
                  Color(0.5f, 0, 0, 1),
                  {10, 20},
                  1},
         }) {
        SCOPED_TRACE(k.what);
        // The rows reuse the same two volumes, so all four fields are set each time. The
        // equal-priority row follows one where P came last, so it would give scale 2 if ties kept
        // the previous order.
        pv->SetPriority(k.pPriority);
        pv->SetWeight(k.pWeight);
        qv->SetPriority(k.qPriority);
        qv->SetWeight(k.qWeight);
        TestSettings* out = Blend();
        EXPECT_FLOAT_EQ(out->scale.value(), k.scale);
        EXPECT_EQ(out->steps.value(), k.steps);
        EXPECT_EQ(out->tint.value(), k.tint);
        EXPECT_EQ(out->radius.value(), k.radius);
        EXPECT_TRUE(out->enabled.value());  // switches at any weight above 0
        // Textures cannot be mixed: the last volume applied with a weight above 0 wins, even at
        // 0.25.
        EXPECT_EQ(out->mask.value(), FakeTexture2D(k.mask));
    }
}

TEST_F(VolumeStackTest, BoundedParametersHoldTheirBoundsOnEveryWrite) {
    // A bare component with no volume or stack: the bounds belong to the parameters themselves.
    TestSettings s;
    struct Case {
        const char* what;
        // Makes one write and returns what was stored, as a float so that int parameters fit the
        // same table.
        std::function<float()> write;
        float stored;
    };
    for (const Case& k : std::vector<Case>{
             {"clamped above",
              [&] {
                  s.phase.SetValue(1.0f);
                  return s.phase.value();
              },
              0.6f},
             {"clamped below",
              [&] {
                  // Override passes through the same clamp as SetValue: -1 is stored as -0.6.
                  s.phase.Override(-1.0f);
                  return s.phase.value();
              },
              -0.6f},
             {"clamped inside",
              [&] {
                  s.phase.SetValue(0.25f);
                  return s.phase.value();
              },
              0.25f},
             {"minimum",
              [&] {
                  s.intensity.SetValue(-2.0f);
                  return s.intensity.value();
              },
              0.0f},
             {"minimum passes larger",
              [&] {
                  s.intensity.SetValue(7.0f);
                  return s.intensity.value();
              },
              7.0f},
             {"clamped int",
              [&] {
                  s.level.SetValue(9);
                  return float(s.level.value());
              },
              5.0f},
             {"plain is not bounded",
              [&] {
                  s.scale.SetValue(-100.0f);
                  return s.scale.value();
              },
              -100.0f},
             {"constructed out of range",
              [] { return ClampedFloatParameter(2.0f, 0.0f, 1.0f).value(); }, 1.0f},
             {"constructed below the minimum",
              [] { return MinFloatParameter(-1.0f, 0.5f).value(); }, 0.5f},
         }) {
        SCOPED_TRACE(k.what);
        // The write runs here, not when the table is built. Cases share one TestSettings, but each
        // reads back only what it has just written.
        EXPECT_FLOAT_EQ(k.write(), k.stored);
    }
}

TEST_F(VolumeStackTest, LocalVolumeWeighsByDistanceFromTheTrigger) {
    Volume* volume = nullptr;
    TestSettings* s = MakeVolume("Box", &volume);
    s->scale.Override(5.0f);
    // Needed for the trigger to matter, since MakeVolume gives a global volume.
    volume->SetGlobal(false);
    volume->SetSize({2, 2, 2});
    volume->SetBlendDistance(4.0f);
    // With size 2 the box spans x from 9 to 11. A trigger at 13 is 2 units outside, half the blend
    // distance of 4, so the weight is 0.5 and scale is 1 + 4 * 0.5 = 3.
    volume->transform()->SetPosition({10, 0, 0});
    struct Case {
        const char* what;
        float objectScale;
        Vector3 trigger;
        float scale;  // blended from the default 1 toward 5
    };
    for (const Case& k : {Case{"inside", 1, {10.5f, 0.5f, -0.5f}, 5.0f},
                          Case{"halfway out the blend distance", 1, {13, 0, 0}, 3.0f},
                          Case{"beyond the blend distance", 1, {15.5f, 0, 0}, 1.0f},
                          Case{"a scaled box is bigger", 3, {12.5f, 0, 0}, 5.0f},
                          Case{"fading is in world units", 3, {15, 0, 0}, 3.0f}}) {
        SCOPED_TRACE(k.what);
        // At scale 3 the box spans x from 7 to 13, so 12.5 is inside. The trigger at 15 is again 2
        // units out and gives 3; a blend distance that grew with the object would give more.
        volume->transform()->SetLocalScale({k.objectScale, k.objectScale, k.objectScale});
        EXPECT_FLOAT_EQ(Blend(&k.trigger)->scale.value(), k.scale);
    }
    EXPECT_FLOAT_EQ(Blend(nullptr)->scale.value(), 1.0f);  // no trigger: only global volumes
}

// The app rebuilds the global stack every frame before rendering, in place.
TEST_F(VolumeStackTest, GlobalStackFollowsTheVolumesEveryFrame) {
    Volume* volume = nullptr;
    TestSettings* s = MakeVolume("Clouds", &volume);
    // Fetched once before the first step and read after every later one, so it relies on rebuilds
    // keeping the same object; the last check confirms that.
    TestSettings* global = VolumeManager::Stack().Get<TestSettings>();
    s->intensity.Override(1.0f);
    app.Step();
    EXPECT_FLOAT_EQ(global->intensity.value(), 1.0f);
    // The flag set by Override stays on, so the volume goes on writing intensity, now as 0.
    s->intensity.SetValue(0.0f);
    s->phase.Override(0.4f);
    app.Step();
    EXPECT_FLOAT_EQ(global->intensity.value(), 0.0f);
    EXPECT_FLOAT_EQ(global->phase.value(), 0.4f);
    volume->gameObject()->SetActive(false);
    app.Step();
    // With its only volume inactive, the stack is back at the default, not at the last blended
    // 0.4.
    EXPECT_FLOAT_EQ(global->phase.value(), 0.0f);
    EXPECT_EQ(VolumeManager::Stack().Get<TestSettings>(), global);
}

}  // namespace
