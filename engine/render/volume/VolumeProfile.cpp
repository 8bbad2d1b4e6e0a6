/*
 * Builds volume profiles from JSON and keeps each loaded one in a cache that all callers share.
 * Load looks in the cache first, then parses with FromJson, which makes every component through
 * ReadComponent and hands it to Add, where a second one of the same type is refused. Within a
 * component, ReadParameter settles the value and the override flag, and ReadValue picks the C++
 * type from the parameter's kind. Texture values go through process-wide loaders, so
 * SetTextureLoaders must run before a profile that names a texture is read.
 */
#include "engine/render/volume/VolumeProfile.h"

#include <unordered_map>

#include "engine/render/volume/VolumeComponentRegistry.h"
#include "engine/resources/JsonMath.h"
#include "engine/resources/JsonRecord.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

struct TextureLoaders {
    VolumeProfile::Texture2DLoader load2D;
    VolumeProfile::Texture3DLoader load3D;
};

TextureLoaders& Loaders() {
    static TextureLoaders loaders;
    return loaders;
}

// Keyed by full file name, so a change of resource root never serves a stale profile.
std::unordered_map<std::string, std::unique_ptr<VolumeProfile>>& ProfileCache() {
    static std::unordered_map<std::string, std::unique_ptr<VolumeProfile>> cache;
    return cache;
}

// Null is answered before the loader is looked at, so a profile with null textures loads even when
// no loader is installed. A loader that returns nullptr counts as a failure, which keeps a null
// result meaning "none asked for".
template <class Texture, class Loader>
Texture* LoadTexture(const Json& value, const Loader& load, const char* kind) {
    if (value.is_null()) return nullptr;
    if (!value.is_string())
        throw std::invalid_argument(std::string("expected a ") + kind + " texture path or null");
    if (!load)
        throw std::invalid_argument(std::string("no ") + kind + " texture loader is installed");
    Texture* texture = load(value.get<std::string>());
    if (!texture)
        throw std::invalid_argument("no " + std::string(kind) + " texture \"" +
                                    value.get<std::string>() + "\"");
    return texture;
}

// Read strictly: 2.5 or 1e39 for an integer parameter is an error, not a wrapped value.
template <class T>
void Set(VolumeParameterBase& p, const Json& value) {
    // Reading into a local first means a value that fails to read throws before the parameter is
    // touched.
    T v{};
    json_strict::Read(value, v);
    // The cast is unchecked: it is right only while T is the type that goes with p.Kind(), as the
    // switch in ReadValue pairs them.
    static_cast<VolumeParameter<T>&>(p).SetValue(v);
}

// Errors come out as exceptions; the caller adds the file and the parameter's name.
void ReadValue(VolumeParameterBase& p, const Json& value) {
    switch (p.Kind()) {
        case VolumeParameterKind::Float:
            return Set<float>(p, value);
        case VolumeParameterKind::Int:
            return Set<int>(p, value);
        case VolumeParameterKind::Bool:
            return Set<bool>(p, value);
        case VolumeParameterKind::Vector2:
            return Set<Vector2>(p, value);
        case VolumeParameterKind::Vector3:
            return Set<Vector3>(p, value);
        case VolumeParameterKind::Vector4:
            return Set<Vector4>(p, value);
        case VolumeParameterKind::Color:
            return Set<Color>(p, value);
        case VolumeParameterKind::Texture2D:
            return static_cast<VolumeParameter<Texture2D*>&>(p).SetValue(
                LoadTexture<Texture2D>(value, Loaders().load2D, "2D"));
        case VolumeParameterKind::Texture3D:
            return static_cast<VolumeParameter<Texture3D*>&>(p).SetValue(
                LoadTexture<Texture3D>(value, Loaders().load3D, "3D"));
        case VolumeParameterKind::Other:
            throw std::invalid_argument("this parameter cannot be set from a file");
    }
}

void ReadParameter(VolumeParameterBase& p, const Json& entry) {
    // Anything but an object is the short form, so "intensity": 1 sets the value and the flag
    // together.
    if (!entry.is_object()) {
        ReadValue(p, entry);
        p.overrideState = true;
        return;
    }
    // Field names are checked before anything is applied, so a misspelt one leaves the parameter
    // as it was.
    for (auto& [key, v] : entry.items())
        if (key != "value" && key != "override")
            throw std::invalid_argument("unknown field \"" + key + "\"");
    if (entry.contains("value")) ReadValue(p, entry["value"]);
    // {"value": 0.3} sets the flag, {"override": false} clears it and keeps the value already
    // there.
    p.overrideState = entry.contains("override") ? entry["override"].get<bool>() : true;
}

std::unique_ptr<VolumeComponent> ReadComponent(const Json& entry, const std::string& file) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        throw ResourceError(file, "a volume component entry needs a \"type\"");
    const std::string type = entry["type"].get<std::string>();
    auto component = VolumeComponentRegistry::Create(type);
    if (!component) throw ResourceError(file, "unknown volume component type \"" + type + "\"");
    for (auto& [key, value] : entry.items()) {
        if (key == "type") continue;
        const std::string where = "volume component " + type + ": field \"" + key + "\": ";
        try {
            // Handled ahead of the parameter lookup, so a parameter called "active" could not be
            // reached from a file.
            if (key == "active") {
                component->active = value.get<bool>();
                continue;
            }
            VolumeParameterBase* p = component->FindParameter(key);
            if (!p)
                throw ResourceError(
                    file, "volume component " + type + ": unknown parameter \"" + key + "\"");
            ReadParameter(*p, value);
        } catch (const Json::exception& e) {
            throw ResourceError(file, where + e.what());
        } catch (const std::invalid_argument& e) {
            throw ResourceError(file, where + e.what());
        }
    }
    return component;
}

}  // namespace

VolumeProfile::VolumeProfile(const VolumeProfile& other) {
    *this = other;
}

VolumeProfile& VolumeProfile::operator=(const VolumeProfile& other) {
    // Without this test, clearing components_ would empty the source as well.
    if (this == &other) return *this;
    components_.clear();
    components_.reserve(other.components_.size());
    for (const auto& c : other.components_) components_.push_back(c->Clone());
    return *this;
}

VolumeComponent* VolumeProfile::Add(std::unique_ptr<VolumeComponent> component) {
    // typeid of the dereferenced pointer gives the dynamic type, so a derived component and its
    // base count as different types. A refused component is destroyed with the argument.
    if (!component || Find(typeid(*component))) return nullptr;
    components_.push_back(std::move(component));
    return components_.back().get();
}

VolumeComponent* VolumeProfile::Find(const std::type_info& type) const {
    for (const auto& c : components_)
        if (typeid(*c) == type) return c.get();
    return nullptr;
}

void VolumeProfile::Remove(const std::type_info& type) {
    std::erase_if(components_, [&type](const auto& c) { return typeid(*c) == type; });
}

VolumeProfile* VolumeProfile::Load(const std::string& path) {
    const std::string fileUnderRoot = path + ".volume.json";
    const std::string full = Resources::Root() + "/" + fileUnderRoot;
    auto& cache = ProfileCache();
    if (auto it = cache.find(full); it != cache.end()) return it->second.get();
    Json json = Resources::LoadJsonFile(fileUnderRoot);
    // A parse that throws leaves no cache entry, so the next Load of the path reads the file
    // again.
    auto profile = std::make_unique<VolumeProfile>(FromJson(json, full));
    // The pointer stays good after the move and when the map grows, because the profile itself
    // stays where it is on the heap.
    VolumeProfile* raw = profile.get();
    cache[full] = std::move(profile);
    return raw;
}

void VolumeProfile::ClearCache() {
    // Destroys the cached profiles, so pointers that Load returned earlier must no longer be used.
    ProfileCache().clear();
}

VolumeProfile VolumeProfile::FromJson(const Json& json, const std::string& file) {
    if (!json.is_object()) throw ResourceError(file, "a volume profile must be a JSON object");
    for (auto& [key, value] : json.items())
        if (key != "components")
            throw ResourceError(file, "unknown field \"" + key + "\" in volume profile");
    VolumeProfile profile;
    if (!json.contains("components")) return profile;
    const Json& list = json["components"];
    if (!list.is_array()) throw ResourceError(file, "\"components\" must be an array");
    for (const Json& entry : list) {
        auto component = ReadComponent(entry, file);
        // Copied before the move, because the message below needs the name after the component has
        // been given away.
        const std::string type = component->TypeName();
        if (!profile.Add(std::move(component)))
            throw ResourceError(file, "volume component type \"" + type + "\" appears twice");
    }
    return profile;
}

void VolumeProfile::SetTextureLoaders(Texture2DLoader load2D, Texture3DLoader load3D) {
    // Affects later reads only; profiles already in the cache keep the textures they were given.
    Loaders() = {std::move(load2D), std::move(load3D)};
}

}  // namespace engine
