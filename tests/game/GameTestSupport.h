#pragma once
// Shared helpers of the game tests: a temporary folder, and a fixture that runs the main
// scene in a headless App with its persistent folder in a temporary directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/math/Vector3.h"
#include "engine/platform/App.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "game/Scripts/GameFlow/GameFlow.h"
#include "game/Scripts/GameFrameWork.h"

// GoogleTest finds this through ADL, so failures print vectors as values.
namespace engine {
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace engine

namespace game::test {

class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sinkhole-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteAll(const std::string& file, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Collects debug-log lines while the log is on; restores the default sink afterwards.
class LogCapture {
public:
    LogCapture() {
        engine::Debug::SetSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { engine::Debug::SetSink(nullptr); }
    std::vector<std::string> lines;
};

// The game as sinkhole runs it: the main scene loaded into a headless App, so the framework
// has started and the flow sits in its start state.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AppConfig config;
        config.headless = true;
        config.frameTime = frameTime;
        config.dataDir = dataDir.path().string();
        app = std::make_unique<engine::App>(config);
        engine::PrefabLoader::LoadScene("Scenes/Main");
        framework = GameFrameWork::instance;
        ASSERT_NE(framework, nullptr);
        flow = framework->gameFlow.get();
    }
    void TearDown() override {
        app.reset();
        engine::Debug::SetEnabled(true);
    }

    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) app->Step();
    }
    // Until the game state's loading has placed the town's buildings and props (a share per
    // frame); at most `limit` frames.
    void StepUntilTownPlaced(int limit = 300) {
        const size_t props = flow->sceneDataSO->sceneData.propsData.size();
        for (int i = 0; i < limit && flow->props.size() < props; ++i) app->Step();
    }
    GameFlowStateEnum State() const { return flow->currState->state; }

    TempDir dataDir;
    double frameTime = 1.0 / 60.0;  // seconds per frame, set before SetUp
    std::unique_ptr<engine::App> app;
    GameFrameWork* framework = nullptr;
    GameFlow* flow = nullptr;
};

}  // namespace game::test
