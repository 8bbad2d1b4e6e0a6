#pragma once
// UiInputModule: the UI's place in the frame's input phase. It takes taps before the
// world does (its Order is below physics'), so a tap over a widget never reaches a
// collider behind it. A pointer that went down on a handler is owned by that handler
// until it is lifted: at the start of every frame (AppModule::BeginFrame, right after the
// frame's input) the module sends it the pointer's moves and its release. It also feeds
// the keyboard to live joysticks. Works the same in headless runs (scripted input).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/App.h"

namespace engine {

class UiInputModule final : public AppModule {
public:
    static constexpr int kOrder = -1000;

    explicit UiInputModule(App&) {}
    int Order() const override { return kOrder; }
    void BeginFrame() override;
    bool Tap(Vector2 screenPos) override;

    // Pointers currently owned by a handler (tests, debugging).
    size_t CaptureCount() const { return captures_.size(); }

private:
    struct Capture {
        int pointerId;
        Ref<Component> handler;
        Vector2 lastPosition;
    };
    // Moves and releases for one capture; false once it has ended.
    bool Track(Capture& c, bool releasedByNewPress);

    std::vector<Capture> captures_;
};

}  // namespace engine
