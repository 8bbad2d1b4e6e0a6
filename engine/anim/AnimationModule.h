#pragma once
// AnimationModule: moves every live Animation on by the frame's time, then lets every live
// Animator take its transitions. It runs at the start of the render phase (its Order is
// the lowest), that is after LateUpdate and before anything is drawn, in headless runs
// as well.
#include "engine/platform/App.h"

namespace engine {

class AnimationModule final : public AppModule {
public:
    static constexpr int kOrder = -2000;

    explicit AnimationModule(App&) {}
    int Order() const override { return kOrder; }
    void Render() override;
};

}  // namespace engine
