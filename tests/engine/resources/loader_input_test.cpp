// Broken input at the resource boundary: what stands at a file's place, values of the wrong
// type or range, and paths that would lead out of the resource root. Each gives one
// ResourceError naming the file that is wrong, on one line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/platform/FileSystem.h"
#include "engine/render/Material.h"
#include "engine/resources/JsonRecord.h"
#include "engine/resources/Resources.h"
#include "tests/engine/render/GltfSample.h"
#include "tests/engine/render/TempResources.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// One field for each kind of value the reader must check: text, a 32-bit integer, a float, a
// colour and a vector of integers.
struct Cell {
    std::string name;
    int32_t count = 0;
    float weight = 0;
    Color tint;
    Vector2Int at;
};
ENGINE_JSON_RECORD(Cell, name, count, weight, tint, at)

struct Sheet {
    // The list lets the tests see an index in the error's path, as in `rows[1].count`.
    std::vector<Cell> rows;
};
ENGINE_JSON_RECORD(Sheet, rows)

class LoaderInput : public rendertest::TempResources {
protected:
    // The message of the ResourceError `load` throws; fails the test when none comes.
    static std::string ErrorOf(const std::function<void()>& load) {
        // Only ResourceError is caught; another exception passes through and fails the test.
        try {
            load();
        } catch (const ResourceError& e) {
            std::string m = e.what();
            EXPECT_EQ(m.find('\n'), std::string::npos) << m;
            return m;
        }
        ADD_FAILURE() << "no ResourceError";
        // The empty text also fails the callers' searches for a message, so a missing error never
        // looks like a match.
        return {};
    }
    // The process id keeps test processes that run at the same time out of each other's folder.
    // Tests that need the folder create it themselves.
    fs::path outside_ =
        fs::temp_directory_path() / ("sinkhole_outside_" + std::to_string(getpid()));
    void TearDown() override {
        // remove_all accepts a path that does not exist, so tests that never made the folder need
        // no special case.
        fs::remove_all(outside_);
        rendertest::TempResources::TearDown();
    }
};

TEST_F(LoaderInput, OnlyARegularFileOfBoundedSizeIsRead) {
    fs::create_directories(outside_);
    // The target of the link really exists, so the refusal must come from where it lies and not
    // from a missing file.
    std::ofstream(outside_ / "secret.json") << "{}";
    struct Row {
        const char* what;
        // Puts the row's obstacle at the path it is given; the "missing" row leaves the place
        // empty.
        std::function<void(const fs::path&)> make;
        const char* problem;
    };
    const Row rows[] = {
        {"missing", [](const fs::path&) {}, "not found"},
        {"a folder", [](const fs::path& f) { fs::create_directories(f); }, "is a directory"},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
         "not a regular file"},
        {"a link to a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "leads outside the resource root"},
        {"too large",
         [](const fs::path& f) {
             // The file is created first because resize_file needs an existing one, then grown to
             // a single byte over the limit.
             std::ofstream(f) << "{}";
             fs::resize_file(f, FileSystem::kMaxReadBytes + 1);  // sparse: costs no disk
         },
         "is larger than"},
        {"a link out of the root",
         [this](const fs::path& f) { fs::create_symlink(outside_ / "secret.json", f); },
         "leads outside the resource root"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fs::path file = root_ / "Data" / "Thing.json";
        // Clears what the previous row left. remove_all deletes a symbolic link itself and not its
        // target, so the device and the outside file are untouched.
        fs::remove_all(root_ / "Data");
        fs::create_directories(root_ / "Data");
        row.make(file);
        // The kind of file has to be checked before a plain open: opening a FIFO for reading waits
        // for a writer, and none ever comes here, so the test would hang.
        std::string m = ErrorOf([] { Resources::LoadJsonFile("Data/Thing.json"); });
        // The message must start with the path inside the root, even where that is a link to
        // somewhere else.
        EXPECT_EQ(m.rfind(file.string() + ": ", 0), 0u) << m;
        EXPECT_NE(m.find(row.problem), std::string::npos) << m;
    }
    // Below the root check, the file read itself refuses a device, without reading it.
    std::string problem;
    EXPECT_FALSE(FileSystem::ReadFile("/dev/zero", &problem));
    EXPECT_EQ(problem, "is not a regular file");
}

// Each row spoils one value of a good record. 4294967297 is 2^32 + 1, which would become 1 if cut
// to 32 bits. 1e39 fits a double but not a float, whose limit is about 3.4e38, so it fails at its
// field; 1e400 fits neither and fails as JSON, before there is a field to name.
TEST_F(LoaderInput, EveryValueIsReadWithItsDeclaredTypeAndRange) {
    const std::string good = R"({"name":"a","count":3,"weight":0.5,"tint":"#FF8000","at":[1,2]})";
    struct Row {
        const char* what;
        std::string from, to;  // replaced in the second row
        const char* problem;
    };
    const Row rows[] = {
        {"beyond a double", "0.5", "1e400", "not valid JSON"},
        {"fraction into an integer", "\"count\":3", "\"count\":2.5",
         "rows[1].count: expected a 32-bit integer"},
        {"integer beyond 32 bits", "\"count\":3", "\"count\":4294967297",
         "rows[1].count: expected a 32-bit integer"},
        {"text for a number", "\"count\":3", "\"count\":\"5\"",
         "rows[1].count: expected a 32-bit integer"},
        {"beyond a float", "0.5", "1e39",
         "rows[1].weight: expected a number in the range of a float"},
        {"not a colour", "#FF8000", "#GG0000", "rows[1].tint: expected a colour"},
        {"fraction in a vector", "[1,2]", "[1,2.5]", "rows[1].at[1]: expected a 32-bit integer"},
        {"missing field", ",\"weight\":0.5", "", "rows[1].weight: missing"},
    };
    // The intact sheet is loaded first, so a later failure can be put down to the replaced text.
    Write("Data/Sheet.asset.json", R"({"rows":[)" + good + "," + good + "]}");
    // The hex pair 80 is 128, hence 128 / 255 for green; without an alpha pair the colour is
    // opaque.
    EXPECT_EQ(Resources::LoadDataAsset<Sheet>("Data/Sheet").rows[1].tint,
              Color(1, 128 / 255.0f, 0, 1));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string broken = good;
        // `from` must occur in `good`: otherwise find gives npos and replace throws out_of_range.
        // Only the first occurrence is changed.
        broken.replace(broken.find(row.from), row.from.size(), row.to);
        // The good record stays at index 0 and the broken one goes to index 1, which must then
        // appear in the path. The file name is the same every time, so the test relies on
        // LoadDataAsset reading it anew.
        Write("Data/Sheet.asset.json", R"({"rows":[)" + good + "," + broken + "]}");
        std::string m = ErrorOf([] { Resources::LoadDataAsset<Sheet>("Data/Sheet"); });
        EXPECT_NE(m.find("Data/Sheet.asset.json: "), std::string::npos) << m;
        EXPECT_NE(m.find(row.problem), std::string::npos) << m;
    }
    // Below the root check, the file read itself refuses a device, without reading it.
    std::string problem;
    EXPECT_FALSE(FileSystem::ReadFile("/dev/zero", &problem));
    EXPECT_EQ(problem, "is not a regular file");
}

// A path read from a file must stay inside the root; the error names the file holding it.
TEST_F(LoaderInput, PathsFromDataStayInsideTheResourceRoot) {
    fs::create_directories(outside_ / "Meshes");
    // A valid model, so "Linked/Evil" can be refused only for its location. That path has no `..`
    // step; it leaves the root through the link alone, which a check of the text would miss.
    std::ofstream(outside_ / "Meshes" / "Evil.gltf") << rendertest::Model().json.dump();
    fs::create_directory_symlink(outside_ / "Meshes", root_ / "Linked");
    // Writes a prefab around one component and loads it. The rows share one prefab path, so the
    // cache is emptied each time; otherwise an earlier load could answer.
    auto prefab = [this](const std::string& component) {
        Write("Model/Thing.prefab.json", R"({"name":"Thing","components":[)" + component + "]}");
        PrefabLoader::ClearCache();
        PrefabLoader::Load("Model/Thing");
    };
    struct Row {
        const char* what;
        std::function<void()> load;
        // The file that contains the bad path, which is the one to correct and so the one the
        // error must name, rather than the path's target.
        const char* holder;
    };
    // Steps are counted from the root: in "Materials/../../x" the first `..` only returns to the
    // root and the second leaves it. A nested prefab is a field of the prefab itself and not a
    // component, so that row writes its own file.
    const Row rows[] = {
        {"mesh with .. steps",
         [&] { prefab(R"({"type":"MeshFilter","mesh":"../../../outside/evil"})"); },
         "Model/Thing.prefab.json"},
        {"absolute mesh", [&] { prefab(R"({"type":"MeshFilter","mesh":"/etc/passwd"})"); },
         "Model/Thing.prefab.json"},
        {"mesh through a link out",
         [&] { prefab(R"({"type":"MeshFilter","mesh":"Linked/Evil"})"); },
         "Model/Thing.prefab.json"},
        {"material with .. steps",
         [&] { prefab(R"({"type":"MeshRenderer","material":"Materials/../../x"})"); },
         "Model/Thing.prefab.json"},
        {"nested prefab outside",
         [&] {
             Write("Model/Thing.prefab.json", R"({"name":"Thing","prefab":"../../x"})");
             PrefabLoader::ClearCache();
             PrefabLoader::Load("Model/Thing");
         },
         "Model/Thing.prefab.json"},
        {"material texture outside",
         [this] {
             Write("Materials/Odd.material.json",
                   R"({"shader":"Shaders/Lit","properties":{"_MainTex":"../../../etc/passwd"}})");
             Material::Load("Materials/Odd");
         },
         "Materials/Odd.material.json"},
        {"material shader outside",
         [this] {
             // A separate name from the row before, so nothing kept for Odd can stand in for this
             // material.
             Write("Materials/Odd2.material.json", R"({"shader":"../Shaders/Lit"})");
             Material::Load("Materials/Odd2");
         },
         "Materials/Odd2.material.json"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string m = ErrorOf(row.load);
        EXPECT_EQ(m.rfind(File(row.holder) + ": ", 0), 0u) << m;
        EXPECT_NE(m.find("outside the resource root"), std::string::npos) << m;
    }
}

// The part after `#` in a mesh path picks a mesh of the model by index.
TEST_F(LoaderInput, MeshIndexBeyondTheModelIsNotFoundNotACrash) {
    Write("Meshes/House.gltf", rendertest::Model().json.dump());
    // 1 is the first index past the end. 4294967296 is 2^32, which would turn into the valid index
    // 0 if cut to 32 bits, and the last number does not fit 64 bits either.
    for (const char* index : {"1", "4294967296", "99999999999999999999999"}) {
        std::string m = ErrorOf([&] {
            Write(
                "Model/Thing.prefab.json",
                std::string(
                    R"({"name":"Thing","components":[{"type":"MeshFilter","mesh":"Meshes/House#)") +
                    index + "\"}]}");
            PrefabLoader::ClearCache();
            PrefabLoader::Load("Model/Thing");
        });
        // The index must appear exactly as written, which a number already converted or cut short
        // could not give.
        EXPECT_NE(m.find(std::string("no mesh \"") + index + "\""), std::string::npos) << m;
    }
}

}  // namespace
