#pragma once
// Fixture: a resource root of the test's own in a temporary folder, holding a copy of the
// real root's shaders and materials plus the files a test writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/App.h"
#include "engine/resources/Resources.h"

namespace rendertest {

class TempResources : public ::testing::Test {
protected:
    void SetUp() override {
        original_ = engine::Resources::Root();
        root_ = std::filesystem::temp_directory_path() /
                ("sinkhole_render_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        for (const char* dir : {"Shaders", "Materials"})
            std::filesystem::copy(std::filesystem::path(original_) / dir, root_ / dir,
                                  std::filesystem::copy_options::recursive);
        engine::Resources::SetRoot(root_.string());
        app_ = std::make_unique<engine::App>();
    }
    void TearDown() override {
        app_.reset();
        engine::Resources::SetRoot(original_);
        std::filesystem::remove_all(root_);
    }

    // Writes `text` to `relative` under the test's root, making folders as needed.
    void Write(const std::string& relative, const std::string& text) {
        auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string File(const std::string& relative) const { return (root_ / relative).string(); }

    std::string original_;
    std::filesystem::path root_;
    std::unique_ptr<engine::App> app_;
};

}  // namespace rendertest
