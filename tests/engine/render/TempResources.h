#pragma once
// Resource roots of a test's own: a guard that points the root somewhere and back, a scratch
// root in a temporary folder, and a fixture whose scratch root holds a copy of the real root's
// shaders and materials plus the files a test writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/App.h"
#include "engine/resources/Resources.h"

namespace testsupport {

// Points the resource root at `root` for the guard's lifetime, then back at the one before.
class ResourceRoot {
public:
    explicit ResourceRoot(const std::string& root) : previous_(engine::Resources::Root()) {
        engine::Resources::SetRoot(root);
    }
    ~ResourceRoot() { engine::Resources::SetRoot(previous_); }
    ResourceRoot(const ResourceRoot&) = delete;
    ResourceRoot& operator=(const ResourceRoot&) = delete;

    // The root before this one (in most tests, the shipped one).
    const std::string& previous() const { return previous_; }

private:
    std::string previous_;
};

// An empty folder of the running test's own under the temporary directory, made the resource
// root for the object's lifetime; removed, and the root put back, afterwards.
class ScratchResources {
public:
    explicit ScratchResources(const std::string& prefix)
        : path_(MakeFolder(prefix)), root_(path_.string()) {}
    ~ScratchResources() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchResources(const ScratchResources&) = delete;
    ScratchResources& operator=(const ScratchResources&) = delete;

    // Writes `text` to `relative` under the root, making folders as needed.
    void Write(const std::string& relative, const std::string& text) const {
        auto path = path_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string File(const std::string& relative) const { return (path_ / relative).string(); }
    const std::filesystem::path& path() const { return path_; }
    const std::string& previous() const { return root_.previous(); }

private:
    static std::filesystem::path MakeFolder(const std::string& prefix) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        auto path = std::filesystem::temp_directory_path() /
                    (prefix + "_" + std::to_string(::getpid()) + "_" + (test ? test->name() : ""));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }

    std::filesystem::path path_;  // before root_: made before the root points at it
    ResourceRoot root_;
};

}  // namespace testsupport

namespace rendertest {

class TempResources : public ::testing::Test {
protected:
    void SetUp() override {
        resources_ = std::make_unique<testsupport::ScratchResources>("sinkhole_render");
        original_ = resources_->previous();
        root_ = resources_->path();
        for (const char* dir : {"Shaders", "Materials"})
            std::filesystem::copy(std::filesystem::path(original_) / dir, root_ / dir,
                                  std::filesystem::copy_options::recursive);
        app_ = std::make_unique<engine::App>();
    }
    void TearDown() override {
        app_.reset();
        resources_.reset();
    }

    // Writes `text` to `relative` under the test's root, making folders as needed.
    void Write(const std::string& relative, const std::string& text) {
        resources_->Write(relative, text);
    }
    std::string File(const std::string& relative) const { return resources_->File(relative); }

    std::unique_ptr<testsupport::ScratchResources> resources_;
    std::string original_;
    std::filesystem::path root_;
    std::unique_ptr<engine::App> app_;
};

}  // namespace rendertest
