#pragma once
// The App of the tests that draw for real.
#include <cstdlib>
#include <memory>

#include "engine/platform/App.h"
#include "engine/render/RenderModule.h"
#include "tests/game/GameTestSupport.h"

namespace game::test {

// An App with its own offscreen window of width x height (SDL_VIDEODRIVER is "offscreen" under
// ctest) and its persistent folder in `dataDir`. Only the frames a test captures are drawn:
// the software renderer's time goes on pixels nobody looks at otherwise. SINKHOLE_DRAW_ALL=1
// draws every frame.
inline std::unique_ptr<engine::App> WindowedApp(int width, int height, const TempDir& dataDir) {
    engine::AppConfig config;
    config.headless = false;
    config.windowWidth = width;
    config.windowHeight = height;
    config.dataDir = dataDir.path().string();
    auto app = std::make_unique<engine::App>(config);
    app->GetModule<engine::RenderModule>()->SetDrawOnlyCaptured(std::getenv("SINKHOLE_DRAW_ALL") ==
                                                                nullptr);
    return app;
}

}  // namespace game::test
