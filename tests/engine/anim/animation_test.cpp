// Clips: length, playback over frames, end state, loops, tracks on children; the
// animator's state machine; and the load-time errors of clip and state-machine data.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/App.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/TempResources.h"

using namespace engine;

namespace {

struct AnimTest : ::testing::Test {
    App app{AppConfig{}};
    testsupport::ResourceRoot root{std::string(SINKHOLE_TEST_DATA) + "/ui/Resources"};
    Canvas* canvas = nullptr;
    void SetUp() override { canvas = GameObject::Create("Canvas")->AddComponent<Canvas>(); }
    GameObject* Tag() {
        return Instantiate(Resources::LoadPrefab("UI/TestTag"), canvas->transform());
    }
    // Frames (1/60 s) until the animation stops; -1 if it plays on past `limit`.
    int FramesUntilStopped(const Animation& a, int limit = 600) {
        for (int n = 1; n <= limit; ++n) {
            app.Step();
            if (!a.IsPlaying()) return n;
        }
        return -1;
    }
};

}  // namespace

TEST_F(AnimTest, ClipHasItsLengthAndEndsInItsEndState) {
    GameObject* tag = Tag();
    auto* anim = tag->GetComponent<Animation>();
    const AnimationClip* out = anim->GetClip("Item_out");
    ASSERT_NE(out, nullptr);
    EXPECT_FLOAT_EQ(out->length(), 0.25f);
    EXPECT_FLOAT_EQ(anim->GetClip("spin")->length(), 1.0f);  // the last key's time
    EXPECT_EQ(anim->GetClip("nope"), nullptr);
    EXPECT_FALSE(anim->Play("nope"));
    EXPECT_FALSE(anim->IsPlaying());

    auto* rect = tag->GetComponent<RectTransform>();
    auto* name = tag->transform()->Find("Frame/Name")->gameObject()->GetComponent<Text>();
    auto* frame = tag->transform()->Find("Frame")->gameObject()->GetComponent<CanvasGroup>();
    rect->anchoredPosition = {7, 7};
    ASSERT_TRUE(anim->Play("Item_out"));
    // The first pose applies at once.
    EXPECT_TRUE(anim->IsPlaying("Item_out"));
    EXPECT_EQ(tag->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(rect->anchoredPosition, Vector2(0, 0));

    // Halfway through the frames of 1/60 s.
    for (int i = 0; i < 6; ++i) app.Step();
    EXPECT_NEAR(anim->time(), 0.1f, 1e-5f);
    EXPECT_NEAR(tag->transform()->localScale().x, 0.6f, 1e-4f);
    EXPECT_NEAR(rect->anchoredPosition.y, 16.0f, 1e-3f);
    EXPECT_NEAR(name->color.a, 1.0f, 1e-5f);
    EXPECT_NEAR(frame->alpha, 0.8f, 1e-4f);  // the group's alpha, not a graphic's

    // 0.25 s is 15 frames (one more if the sum of frame times falls just short).
    int frames = FramesUntilStopped(*anim);
    EXPECT_GE(frames + 6, 15);
    EXPECT_LE(frames + 6, 16);
    // The end pose exactly, and it stays.
    EXPECT_FLOAT_EQ(anim->time(), 0.25f);
    EXPECT_EQ(tag->transform()->localScale(), Vector3(0, 0, 1));
    EXPECT_EQ(rect->anchoredPosition, Vector2(0, 40));
    EXPECT_EQ(name->color.a, 0.0f);
    EXPECT_FLOAT_EQ(frame->alpha, 0.5f);
    rect->anchoredPosition = {1, 2};
    app.Step();
    EXPECT_EQ(rect->anchoredPosition, Vector2(1, 2));

    // Frames that overshoot the end stop it at its length, on the frame that crosses it.
    anim->Play("Item_out");
    app.Step(0.1);
    app.Step(0.1);
    EXPECT_TRUE(anim->IsPlaying());
    app.Step(0.1);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(anim->time(), 0.25f);
    EXPECT_EQ(tag->transform()->localScale(), Vector3(0, 0, 1));
}

TEST_F(AnimTest, LoopsWrapColoursBlendAndCopiesPlayAlone) {
    GameObject* a = Tag();
    GameObject* b = Tag();
    auto* animA = a->GetComponent<Animation>();
    auto* animB = b->GetComponent<Animation>();
    Transform* badgeA = a->transform()->Find("Frame/Badge");
    Transform* badgeB = b->transform()->Find("Frame/Badge");
    animA->Play("spin");
    for (int i = 0; i < 90; ++i) app.Step();  // 1.5 s of a 1 s loop
    EXPECT_TRUE(animA->IsPlaying());
    EXPECT_NEAR(animA->time(), 0.5f, 1e-3f);
    EXPECT_EQ(badgeA->localRotation(), Quaternion::Euler(0, 0, 180));
    EXPECT_FALSE(animB->IsPlaying());
    EXPECT_EQ(badgeB->localRotation(), Quaternion::Identity());

    animB->Play("flash");
    for (int i = 0; i < 30; ++i) app.Step();
    Color c = badgeB->gameObject()->GetComponent<Image>()->color;
    EXPECT_NEAR(c.r, 0.5f, 1e-3f);
    EXPECT_NEAR(c.b, 0.5f, 1e-3f);
    EXPECT_NEAR(c.a, 0.75f, 1e-3f);

    // Deactivating stops playback; a copy of a playing object starts still.
    GameObject* c2 = Instantiate(a, canvas->transform());
    EXPECT_FALSE(c2->GetComponent<Animation>()->IsPlaying());
    a->SetActive(false);
    EXPECT_FALSE(animA->IsPlaying());
}

TEST_F(AnimTest, AnimatorPicksClipsFromStateIdAndTriggers) {
    const int stateId = Animator::StringToHash("stateID");
    const int triggerOne = Animator::StringToHash("triggerOne");
    // Ids are a fixed function of the name (FNV-1a), the same in every build.
    EXPECT_EQ(stateId, -1176816437);
    EXPECT_EQ(triggerOne, -907382783);

    GameObject* critter = Instantiate(Resources::LoadPrefab("Anim/TestCritter"));
    auto* animator = critter->GetComponent<Animator>();
    auto* anim = critter->GetComponent<Animation>();
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_TRUE(anim->IsPlaying("idle"));

    animator->SetInteger(stateId, 1);
    app.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Move");
    EXPECT_TRUE(anim->IsPlaying("move"));

    // A trigger waits until a transition takes it; it moves Move to Hop once.
    animator->SetTrigger(triggerOne);
    EXPECT_TRUE(animator->IsTriggerSet(triggerOne));
    app.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Hop");
    EXPECT_FALSE(animator->IsTriggerSet(triggerOne));
    // The hop clip plays through (0.5 s), then its exit time leads back to Move.
    int frames = 0;
    while (animator->CurrentStateName() == "Hop" && frames < 100) {
        app.Step();
        ++frames;
    }
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);
    EXPECT_EQ(animator->CurrentStateName(), "Move");
    EXPECT_EQ(critter->transform()->Find("Body")->localPosition(), Vector3(0, 0, 0));

    // From any state; it is not entered again while its condition holds.
    animator->SetInteger(stateId, 3);
    for (int i = 0; i < 10; ++i) app.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Fly");
    EXPECT_NEAR(anim->time(), 9.0f / 60.0f, 1e-4f);
    animator->SetInteger(stateId, 7);
    app.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Gone");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);  // a state without a clip is done at once

    // Unknown ids change nothing; reactivating starts over from the defaults.
    animator->SetInteger(Animator::StringToHash("speed"), 5);
    animator->SetTrigger(stateId);  // an int, not a trigger
    EXPECT_EQ(animator->GetInteger(stateId), 7);
    critter->SetActive(false);
    critter->SetActive(true);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(animator->GetInteger(stateId), 0);
}

TEST_F(AnimTest, BadClipAndStateMachineDataIsReportedAtLoad) {
    struct Row {
        const char* prefab;
        const char* expected;  // part of the message
    };
    const Row rows[] = {
        {"Bad/ClipPath", "no object at path \"Nope\""},
        {"Bad/KeyOrder", "ascending"},
        {"Bad/Property", "unknown property \"size\""},
        {"Bad/ColourTarget", "has no Image, Text or CanvasGroup"},
        {"Bad/DefaultClip", "default clip \"b\""},
        {"Bad/StateClip", "no clip \"b\""},
        {"Bad/AnimatorFirst", "list the Animation before the Animator"},
        {"Bad/NoCondition", "needs conditions or an exit time"},
        {"Bad/UnknownParameter", "unknown parameter \"speed\""},
        {"Bad/TriggerMode", "names only its parameter"},
    };
    for (const Row& row : rows) {
        try {
            Resources::LoadPrefab(row.prefab);
            ADD_FAILURE() << row.prefab << " loaded";
        } catch (const ResourceError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(row.expected), std::string::npos) << row.prefab << ": " << what;
            EXPECT_NE(what.find(std::string(row.prefab) + ".prefab.json"), std::string::npos)
                << what;
        }
    }
}
