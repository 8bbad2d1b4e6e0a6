#include "game/Scripts/UI/LoadingUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "tests/game/Scripts/UI/UiTestSupport.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60.0;
const std::string kEntering = "正在进入小镇...";

class LoadingUITest : public test::ScreenFixture {
protected:
    struct Trace {
        float radiusAtStart = 0;    // right after the call, before any frame
        std::vector<float> radius;  // after each frame
        int calls = 0;
        double seconds = 0;  // frames until the completion action, times the frame time
        float radiusAtCall = 0, alphaAtCall = 0;
        std::string textAtCall;
    };
    // Starts a mask operation between two frames of `dt` and runs frames until its
    // completion action has been called (and a few more, to see it is called once).
    Trace Run(const std::function<void(std::function<void()>)>& start, double dt) {
        app->Step(dt);  // the first step of a routine uses the frame time of the last frame
        Trace t;
        start([this, &t] {
            ++t.calls;
            t.radiusAtCall = MaskRadius();
            t.alphaAtCall = LabelAlpha();
            t.textAtCall = mask()->loadingShowText->text();
        });
        t.radiusAtStart = MaskRadius();
        int frames = 0;
        while (t.calls == 0 && frames < 1000) {
            app->Step(dt);
            ++frames;
            t.radius.push_back(MaskRadius());
        }
        t.seconds = frames * dt;
        for (int i = 0; i < 5; ++i) app->Step(dt);
        return t;
    }
    Trace Show(const std::string& text, double dt = kFrame) {
        return Run([&](std::function<void()> done) { mask()->ShowMask(text, std::move(done)); },
                   dt);
    }
    Trace Hide(double dt = kFrame) {
        return Run([&](std::function<void()> done) { mask()->HideMask(std::move(done)); }, dt);
    }
};

TEST_F(LoadingUITest, RunStartsWithTheMaskOpenAndTheLabelEmpty) {
    EXPECT_EQ(MaskRadius(), -1.0f);
    EXPECT_EQ(mask()->loadingShowText->text(), "");
    EXPECT_EQ(mask()->speed, 2.0f);
    EXPECT_EQ(mask()->hideValue, 1.0f);
    EXPECT_EQ(mask()->showValue, -1.0f);
}

enum class Before { Nothing, ShownWithText, ShownEmpty };
enum class Op { ShowText, ShowEmpty, Hide };
struct TimingRow {
    const char* name;
    Before before;
    Op op;
    double dt;
    double seconds;  // exact duration, before rounding up to whole frames
    float radius;    // "_Radius" when the completion action runs
    const char* text;
    float alpha;
};

void PrintTo(const TimingRow& row, std::ostream* os) {
    *os << row.name;
}

class MaskTimingTest : public LoadingUITest, public ::testing::WithParamInterface<TimingRow> {};

// Durations are whole frames: at most one frame more than the exact time. The completion
// action runs once, with the end values already set.
TEST_P(MaskTimingTest, TakesItsTimeAndEndsExactly) {
    const TimingRow& row = GetParam();
    if (row.before == Before::ShownWithText) {
        ASSERT_EQ(Show(kEntering).calls, 1);
    } else if (row.before == Before::ShownEmpty) {
        ASSERT_EQ(Show("").calls, 1);
    }

    Trace t =
        row.op == Op::Hide ? Hide(row.dt) : Show(row.op == Op::ShowText ? kEntering : "", row.dt);
    EXPECT_EQ(t.calls, 1);
    const double whole = std::ceil(row.seconds / row.dt - 1e-3) * row.dt;
    EXPECT_GE(t.seconds, whole - 1e-6);
    EXPECT_LE(t.seconds, whole + row.dt + 1e-6);
    EXPECT_EQ(t.radiusAtCall, row.radius);
    EXPECT_EQ(t.textAtCall, row.text);
    EXPECT_EQ(t.alphaAtCall, row.alpha);
    EXPECT_EQ(MaskRadius(), row.radius);  // nothing moves after the call
    // The mask moves one way until it reaches or passes its end value; the last step may
    // pass it (by a rounding error, or far at long frames) before the exact value is set.
    const float sign = row.op == Op::Hide ? -1.0f : 1.0f;
    auto reached =
        std::find_if(t.radius.begin(), t.radius.end(), [&](float r) { return r * sign >= 1.0f; });
    ASSERT_NE(reached, t.radius.end());
    for (auto it = t.radius.begin(); it != reached; ++it)
        EXPECT_LE(it[0] * sign, it[1] * sign) << "frame " << (it - t.radius.begin());
    if (row.op != Op::Hide) {
        // Closing starts from 0, not from the open -1.
        EXPECT_FLOAT_EQ(t.radiusAtStart, static_cast<float>(row.dt) * 2);
    }
    if (row.dt > 0.1) {
        EXPECT_GT(*reached * sign, 1.1f);
    }
}

const TimingRow kTimingRows[] = {
    {"CloseWithoutText", Before::Nothing, Op::ShowEmpty, kFrame, 0.5, 1, "", 0},
    {"CloseThenFadeTextIn", Before::Nothing, Op::ShowText, kFrame, 1.0, 1, "正在进入小镇...", 1},
    {"FadeTextOutThenOpen", Before::ShownWithText, Op::Hide, kFrame, 1.5, -1, "正在进入小镇...", 0},
    {"OpenAtOnceAfterNoText", Before::ShownEmpty, Op::Hide, kFrame, 1.0, -1, "", 0},
    {"CloseAtLongFrames", Before::Nothing, Op::ShowEmpty, 0.4, 0.5, 1, "", 0},
    {"OpenAtLongFrames", Before::ShownEmpty, Op::Hide, 0.4, 1.0, -1, "", 0},
};
INSTANTIATE_TEST_SUITE_P(Rows, MaskTimingTest, ::testing::ValuesIn(kTimingRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingUITest, TextAppearsOnlyOnTheClosedMaskAndStaysThroughTheFadeOut) {
    mask()->loadingShowText->color = engine::Color(1, 0, 0, 1);
    app->Step();
    mask()->ShowMask(kEntering, nullptr);  // an empty action is allowed
    EXPECT_EQ(mask()->loadingShowText->color, engine::Color(1, 1, 1, 0));
    // While the mask closes the label shows nothing new; once closed the text fades in.
    bool textBeforeClosed = false;
    float lastAlpha = 0;
    for (int i = 0; i < 80; ++i) {
        app->Step();
        if (MaskRadius() < 1 && !mask()->loadingShowText->text().empty()) textBeforeClosed = true;
        EXPECT_GE(LabelAlpha(), lastAlpha);
        lastAlpha = LabelAlpha();
    }
    EXPECT_FALSE(textBeforeClosed);
    EXPECT_EQ(mask()->loadingShowText->text(), kEntering);
    EXPECT_EQ(LabelAlpha(), 1.0f);

    // Opening: the mask stays closed while the text fades out.
    mask()->HideMask(nullptr);
    for (int i = 0; i < 25; ++i) {
        app->Step();
        EXPECT_EQ(MaskRadius(), 1.0f);
    }
    EXPECT_LT(LabelAlpha(), 0.25f);
    for (int i = 0; i < 80; ++i) app->Step();
    EXPECT_EQ(MaskRadius(), -1.0f);
    EXPECT_EQ(mask()->loadingShowText->text(), kEntering);
}

}  // namespace
}  // namespace game
