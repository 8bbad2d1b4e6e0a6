/*
 * Holds the town's two level data records in memory, changes them one edit at a time and writes
 * them back as text. Loading checks the shape of the data, then reads the table keys and atlas
 * size that edits are judged by. An edit goes through ApplyCheckedEdit, and the patch it returns
 * becomes a step on the done stack; undo and redo revert or apply that patch and move the step
 * between two stacks. Saving rebuilds the hand-edits file from the edits read at load plus the
 * steps now done, so the stacks must stay in step with the data.
 */
#include "game/LevelEdit/LevelDocument.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/platform/FileSystem.h"
#include "engine/resources/JsonRead.h"
#include "engine/resources/ResourceError.h"

namespace game {

namespace {

// The position here is the table number: LoadEditRules fills keys[t] from entry t, and an object's
// configID is looked up under that same index, so reordering the list would rebind existing
// objects.
constexpr const char* kTables[6] = {"Excel/BallsConfig.json",    "Excel/BuildingsConfig.json",
                                    "Excel/NaturesConfig.json",  "Excel/PropsConfig.json",
                                    "Excel/VehiclesConfig.json", "Excel/AnimalConfig.json"};
constexpr const char* kAtlas = "Textures/Ground.png";
// The ground material: its "_Pad" is the border the atlas stores around each tile.
constexpr const char* kGroundMaterial = "MC/Ground.material.json";
constexpr int kTilePixels = 128;

OrderedJson ParseFile(const std::string& path) {
    return engine::ParseOrderedJson(engine::ReadResourceFile(path), path);
}

// Width and height of a PNG from its header.
void PngSize(const std::string& path, int& width, int& height) {
    const std::string bytes = engine::ReadResourceFile(path);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the signature (8), the chunk length (4), the type "IHDR" (4), the width at 16
    // and the height at 20, so the reads below stay inside the string.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        throw engine::ResourceError(path, "not a PNG file");
    // PNG stores numbers with the high byte first. Reading through unsigned char keeps bytes of
    // 0x80 and above from turning negative; 00 00 08 00 gives 2048.
    auto be32 = [&](size_t at) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        return static_cast<int>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) |
                                (uint32_t(p[2]) << 8) | p[3]);
    };
    width = be32(16);
    height = be32(20);
}

}  // namespace

bool ReadTextFile(const std::string& path, std::string& out, std::string& error) {
    std::string problem;
    auto bytes = engine::FileSystem::ReadFile(path, &problem);
    if (!bytes) {
        error = path + ": " + problem;
        return false;
    }
    out = std::move(*bytes);
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = path + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    size_t done = 0;
    bool ok = true;
    // write may take only part of the bytes, so the loop goes on from `done`; an interrupted call
    // is tried again and does not count as a failure.
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    ok = ok && ::fsync(fd) == 0;
    // close may overwrite errno, so the value left by the write or fsync is kept for the message.
    // When only the rename fails, errno is read directly instead.
    const int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        error = path + ": cannot be written (" + std::strerror(ok ? errno : savedErrno) + ")";
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

EditRules LoadEditRules(const std::string& resourceRoot) {
    EditRules rules;
    for (size_t t = 0; t < 6; ++t) {
        const std::string file = resourceRoot + "/" + kTables[t];
        const OrderedJson table = ParseFile(file);
        if (!table.is_object()) throw engine::ResourceError(file, "not a table of rows");
        // Only the row names are kept; edits and problem checks ask whether a key exists, not what
        // its row says.
        for (auto it = table.begin(); it != table.end(); ++it) rules.keys[t].insert(it.key());
    }
    int width = 0, height = 0;
    PngSize(resourceRoot + "/" + kAtlas, width, height);
    const std::string materialFile = resourceRoot + "/" + kGroundMaterial;
    const OrderedJson material =
        std::filesystem::exists(materialFile) ? ParseFile(materialFile) : OrderedJson::object();
    int pad = 0;
    if (material.is_object() && material.contains("properties") &&
        material["properties"].contains("_Pad") && material["properties"]["_Pad"].is_number())
        pad = static_cast<int>(material["properties"]["_Pad"].get<double>());
    // The border lies on both sides of a tile, so it counts twice. With a pad of 4 a slot is 136
    // pixels, and a width of 2048 gives 15 columns, the remainder being dropped. No material file,
    // or no numeric "_Pad", means no border.
    const int slot = kTilePixels + 2 * std::max(pad, 0);
    rules.atlasColumns = width / slot;
    rules.atlasRows = height / slot;
    return rules;
}

std::string LevelDocument::EditsFileOf(const std::string& resourceRoot) {
    // With a trailing slash parent_path would return the root itself, and the file would land
    // inside it: "game/Resources/" must give "game/TownEdits.json".
    std::string root = resourceRoot;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return (std::filesystem::path(root).parent_path() / kEditsName).string();
}

OrderedJson LevelDocument::ReadEdits(const std::string& file, bool mayBeAbsent) {
    if (mayBeAbsent && !engine::FileSystem::Exists(file)) return OrderedJson::array();
    const OrderedJson j = ParseFile(file);
    if (!j.is_object() || !j.contains("edits") || !j["edits"].is_array())
        throw engine::ResourceError(file, "must be {\"edits\": [ ... ]}");
    return j["edits"];
}

LevelDocument::LevelDocument(std::string resourceRoot) : root_(std::move(resourceRoot)) {
    const std::string scenePath = root_ + "/" + kScenePath,
                      previewPath = root_ + "/" + kPreviewPath;
    data_.root["scene"] = ParseFile(scenePath);
    data_.root["preview"] = ParseFile(previewPath);
    const OrderedJson& scene = data_.root["scene"];
    if (!scene.is_object() || !scene.contains("sceneData") || !scene["sceneData"].is_object())
        throw engine::ResourceError(scenePath, "not level data (no \"sceneData\" record)");
    for (const char* list : {"blockNode", "buildingsData", "propsData", "areasData"})
        if (!scene["sceneData"].contains(list) || !scene["sceneData"][list].is_array())
            throw engine::ResourceError(scenePath,
                                        std::string("not level data (no \"") + list + "\" list)");
    const OrderedJson& preview = data_.root["preview"];
    if (!preview.is_object() || !preview.contains("homeScenePanelAreas") ||
        !preview["homeScenePanelAreas"].is_array())
        throw engine::ResourceError(previewPath,
                                    "not level data (no \"homeScenePanelAreas\" list)");
    try {
        (void)FindProblems(data_, EditRules{});
    } catch (const OrderedJson::exception& e) {
        // This pass runs before the rules are loaded, and its findings are dropped. It is there to
        // touch the fields that FindProblems reads, so that one that is absent or of the wrong
        // type fails the load rather than a later edit.
        throw engine::ResourceError(scenePath, std::string("not level data: ") + e.what());
    }
    rules_ = LoadEditRules(root_);
    loadedEdits_ = ReadEdits(EditsFileOf(root_), true);
}

std::string LevelDocument::Apply(const OrderedJson& edit) {
    EditResult result = ApplyCheckedEdit(data_, edit, rules_);
    if (!result.ok()) return result.error;
    if (result.patch.empty()) return {};  // it names the data as it stands: nothing to undo or keep
    // The edit is stored as `applied`, with what was resolved filled in, and takes a fresh id; ids
    // are not handed out twice in a session.
    done_.push_back({std::move(result.applied), std::move(result.patch), nextStep_++});
    undone_.clear();
    return {};
}

bool LevelDocument::Undo() {
    return Move(done_, undone_, false);
}

bool LevelDocument::Redo() {
    return Move(undone_, done_, true);
}

// Patches hold list indices that fit only the data they were made on, so steps are taken strictly
// from the end of a stack.
bool LevelDocument::Move(std::vector<Step>& from, std::vector<Step>& to, bool apply) {
    if (from.empty()) return false;
    if (apply)
        from.back().patch.Apply(data_);
    else
        from.back().patch.Revert(data_);
    to.push_back(std::move(from.back()));
    from.pop_back();
    return true;
}

// Edits 1 and 2 then a save give savedState_ 2. Undo gives 1, which is dirty; a new edit then gets
// 3 and is dirty too, though the stack is again two deep. Undo and redo back to 2 would be clean.
uint64_t LevelDocument::State() const {
    return done_.empty() ? 0 : done_.back().id;
}

bool LevelDocument::Save(std::string& error) {
    // The hand edits as loaded, then this session's: an undo before saving takes its edit
    // out of the file too.
    OrderedJson edits = loadedEdits_;
    // loadedEdits_ stays as read at load and done_ survives a save, so a second save writes the
    // same list and not each edit twice.
    for (const Step& s : done_) edits.push_back(s.edit);
    const std::string editsFile = EditsFileOf(root_);
    const std::pair<std::string, std::string> files[] = {
        {root_ + "/" + kScenePath, PrettyJson(data_.root["scene"])},
        {root_ + "/" + kPreviewPath, PrettyJson(data_.root["preview"])},
        {editsFile, PrettyJson(OrderedJson{{"edits", edits}})},
    };
    for (const auto& [path, bytes] : files) {
        // An empty list does not create the file, but it does overwrite an existing one, which is
        // how undone edits leave it.
        if (path == editsFile && edits.empty() && !std::filesystem::exists(path)) continue;
        std::string old, ignored;
        if (ReadTextFile(path, old, ignored) && old == bytes) continue;
        // A failure stops here with earlier files already written and savedState_ unchanged.
        // Calling Save again skips those whose bytes now match.
        if (!WriteFileAtomically(path, bytes, error)) return false;
    }
    savedState_ = State();
    return true;
}

}  // namespace game
