#pragma once
// VolumeProfile: the settings a volume contributes, at most one component of each type.
//
// Profiles are stored as "<path>.volume.json" under the resource root and loaded once per
// path (the cache owns them for the run):
//   { "components": [
//       { "type": "VolumeCloud", "active": true,
//         "intensity": 1,                                  // value, override set
//         "phaseG": { "value": 0.3, "override": false },   // value and flag (default: set)
//         "noise3D": "Textures/CloudNoise" } ] }           // texture by resource path
// A parameter left out keeps its constructed value and flag. Unknown types, parameters or
// fields and values of the wrong type are errors naming the file. Textures are resolved
// through loaders the renderer installs (SetTextureLoaders); null means no texture.
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/volume/VolumeComponent.h"

namespace engine {

class VolumeProfile {
public:
    using Texture2DLoader = std::function<Texture2D*(const std::string& path)>;
    using Texture3DLoader = std::function<Texture3D*(const std::string& path)>;

    VolumeProfile() = default;
    // Deep copies: every component is cloned.
    VolumeProfile(const VolumeProfile& other);
    VolumeProfile& operator=(const VolumeProfile& other);

    // Adds a component of type T at its constructed values and override flags (or with
    // every flag set, if `overrideAll`); if the profile has one already, returns that one.
    template <class T>
    T* Add(bool overrideAll = false) {
        if (T* existing = Get<T>()) return existing;
        auto c = std::make_unique<T>();
        if (overrideAll) c->SetAllOverridesTo(true);
        return static_cast<T*>(Add(std::move(c)));
    }
    // Takes `component`; nullptr (and nothing added) if one of its type is there already.
    VolumeComponent* Add(std::unique_ptr<VolumeComponent> component);
    template <class T>
    T* Get() const {
        return static_cast<T*>(Find(typeid(T)));
    }
    template <class T>
    bool Has() const {
        return Get<T>() != nullptr;
    }
    template <class T>
    void Remove() {
        Remove(typeid(T));
    }
    VolumeComponent* Find(const std::type_info& type) const;
    void Remove(const std::type_info& type);
    const std::vector<std::unique_ptr<VolumeComponent>>& components() const { return components_; }

    // The profile of "<path>.volume.json", loaded on first use; ResourceError if missing or
    // malformed. The returned profile is shared: use a volume's own copy to change values.
    static VolumeProfile* Load(const std::string& path);
    static void ClearCache();
    // Reads a profile from its JSON form; `file` names the source in errors.
    static VolumeProfile FromJson(const nlohmann::json& json, const std::string& file);
    static void SetTextureLoaders(Texture2DLoader load2D, Texture3DLoader load3D);

private:
    std::vector<std::unique_ptr<VolumeComponent>> components_;
};

}  // namespace engine
