#pragma once
// Loading by resource path: a path under the resource root without extension
// ("Excel/BallsConfig", "LevelMap/SceneOne_SceneDatas"); the kind of resource picks the
// file: text "<path>.json" or "<path>.txt", data assets "<path>.asset.json", prefabs
// "<path>.prefab.json" (see Prefab.h), scenes "<path>.scene.json".
//
// A missing or malformed resource is a ResourceError naming the file and the problem.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/resources/JsonMath.h"
#include "engine/resources/JsonRead.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/ResourceError.h"

namespace engine {

class Resources {
public:
    // Default: $SINKHOLE_RESOURCES, else the assets/Resources folder of the source tree.
    static const std::string& Root();
    static void SetRoot(std::string folder);
    // Root + path + extension. A path that could lead outside the root (absolute, or with
    // a ".." step) is a ResourceError naming that file.
    static std::string FilePath(const std::string& path, const char* extension);
    // For a resource path read from `holder` (a table, prefab, material ...): ResourceError
    // naming `holder` unless the path stays inside the root: relative, no ".." step, and
    // no symbolic link on the way that leads out.
    static void CheckPath(const std::string& path, const std::string& holder);
    // Whether `file` (a full path) resolves inside the root, symbolic links followed.
    // Files outside the root's folder at all (a system font) are not asked about.
    static bool ResolvesInsideRoot(const std::string& file);

    // Whole text of "<path>.json" or "<path>.txt".
    static std::string LoadText(const std::string& path);
    // nullopt when neither file exists; one that exists but cannot be read is an error.
    static std::optional<std::string> TryLoadText(const std::string& path);
    // Parsed JSON of a file under the root (with its extension); errors name the file.
    static Json LoadJsonFile(const std::string& fileUnderRoot);

    // A data asset read field for field into T (every field must be present): T needs
    // from_json, e.g. through ENGINE_JSON_RECORD (JsonRecord.h).
    template <class T>
    static T LoadDataAsset(const std::string& path) {
        T out{};
        ReadDataAsset(path, [&out](const Json& j) { from_json(j, out); });
        return out;
    }
    // Parses "<path>.asset.json" and hands it to `read`; a JSON error `read` throws becomes
    // a ResourceError naming the file.
    static void ReadDataAsset(const std::string& path,
                              const std::function<void(const Json&)>& read);

    static GameObject* LoadPrefab(const std::string& path) { return PrefabLoader::Load(path); }
};

}  // namespace engine
