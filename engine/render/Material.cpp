/*
 * Builds materials from JSON files and merges their property values with the defaults of their
 * shader. Load looks in a cache and on a miss passes the parsed file to FromJson, which creates
 * the material from its shader and then applies the other fields. ReadProperty picks an int,
 * float, vector, colour or texture by the JSON type of each entry in "properties". Unknown fields
 * and unsupported values end in a ResourceError that names the file.
 */
#include "engine/render/Material.h"

#include <unordered_map>

#include "engine/render/Texture2D.h"
#include "engine/resources/JsonRecord.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

void ReadProperty(Material& m, const std::string& file, const std::string& name, const Json& v) {
    int id = ShaderPropertyId::Get(name);
    // Tested before is_number, which is true for integers as well: 1 is stored as an int, 1.0 as a
    // float.
    if (v.is_number_integer()) {
        m.properties().SetInt(id, json_strict::Get<int32_t>(v));
    } else if (v.is_number()) {
        m.properties().SetFloat(id, json_strict::Get<float>(v));
    } else if (v.is_boolean()) {
        m.properties().SetInt(id, v.get<bool>() ? 1 : 0);
    } else if (v.is_array()) {
        if (v.size() < 2 || v.size() > 4)
            throw ResourceError(file, "property \"" + name + "\": expected 2 to 4 numbers");
        // A missing z stays 0 and a missing w becomes 1, so [2, 3] is stored as (2, 3, 0, 1).
        Vector4 out(0, 0, 0, v.size() == 4 ? 0.0f : 1.0f);
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number())
                throw ResourceError(file, "property \"" + name + "\": expected numbers");
            out[static_cast<int>(i)] = json_strict::Get<float>(v[i]);
        }
        if (v.size() == 4) out.w = json_strict::Get<float>(v[3]);
        m.properties().SetVector(id, out);
    } else if (v.is_string()) {
        std::string s = v.get<std::string>();
        // A leading '#' marks a colour; other strings are taken as the path of a texture, which is
        // loaded right here.
        if (!s.empty() && s[0] == '#') {
            try {
                m.properties().SetColor(id, v.get<Color>());
            } catch (const Json::exception& e) {
                throw ResourceError(file, "property \"" + name + "\": " + e.what());
            }
        } else {
            Resources::CheckPath(s, file);
            m.properties().SetTexture(id, Texture2D::Load(s));
        }
    } else {
        throw ResourceError(file, "property \"" + name + "\": unsupported value " + v.dump());
    }
}

// Reads one field and turns a Json exception, such as the one for a missing key, into a
// ResourceError with the file and field name.
template <class T>
T Field(const Json& j, const char* key, const std::string& file) {
    try {
        return json_strict::Get<T>(j.at(key));
    } catch (const Json::exception& e) {
        throw ResourceError(file, std::string("field \"") + key + "\": " + e.what());
    }
}

}  // namespace

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
    if (!shader_) return;
    name_ = shader_->name();
    props_.Merge(shader_->defaults());
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    shader_ = std::move(shader);
    if (!shader_) return;
    // Values this material already has stay; the new shader's defaults fill the rest.
    PropertySheet merged = shader_->defaults();
    // The merge runs on a copy, so the shader's own defaults stay untouched. With defaults a=1,
    // b=2 and an own a=5, the result is a=5, b=2. props_ also holds the previous shader's
    // defaults, and those win over the new ones too.
    merged.Merge(props_);
    props_ = merged;
}

// Callers that load the same path share one instance, so a change made by one is seen by the
// others.
std::shared_ptr<Material> Material::Load(const std::string& path) {
    // Never destroyed: cached resources hold engine Objects, whose slot table may be gone
    // by the time static destructors run.
    static auto& cache = *new std::unordered_map<std::string, std::shared_ptr<Material>>();
    std::string file = Resources::FilePath(path, ".material.json");
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    auto m = FromJson(Resources::LoadJsonFile(path + ".material.json"), path, file);
    // Reached only when parsing succeeded; after an exception nothing is cached and the next call
    // reads the file again.
    cache[file] = m;
    return m;
}

std::shared_ptr<Material> Material::FromJson(const Json& j, const std::string& path,
                                             const std::string& file) {
    if (!j.is_object()) throw ResourceError(file, "a material must be a JSON object");
    if (!j.contains("shader")) throw ResourceError(file, "missing field \"shader\"");
    // Read ahead of the loop because the constructor fills in the shader's defaults, which the
    // file's properties must then override, wherever "shader" stands in the file.
    std::string shader = Field<std::string>(j, "shader", file);
    Resources::CheckPath(shader, file);
    auto m = std::make_shared<Material>(Shader::Find(shader));
    m->SetName(path);
    for (auto& [key, value] : j.items()) {
        // Already handled above; without this skip it would end in the unknown-field error.
        if (key == "shader") continue;
        if (key == "queue") {
            if (value.is_number_integer()) {
                m->SetRenderQueue(Field<int32_t>(j, "queue", file));
            } else {
                std::string q = Field<std::string>(j, "queue", file);
                if (q == "Opaque")
                    m->SetRenderQueue(kQueueOpaque);
                else if (q == "Transparent")
                    m->SetRenderQueue(kQueueTransparent);
                else
                    throw ResourceError(
                        file, "\"queue\" must be \"Opaque\", \"Transparent\" or a number");
            }
        } else if (key == "blend") {
            std::string b = Field<std::string>(j, "blend", file);
            if (b == "Off")
                m->SetBlend(BlendMode::Off);
            else if (b == "Alpha")
                m->SetBlend(BlendMode::Alpha);
            else if (b == "Additive")
                m->SetBlend(BlendMode::Additive);
            else
                throw ResourceError(file, "\"blend\" must be \"Off\", \"Alpha\" or \"Additive\"");
        } else if (key == "cull") {
            std::string c = Field<std::string>(j, "cull", file);
            if (c == "Back")
                m->SetCull(CullMode::Back);
            else if (c == "Front")
                m->SetCull(CullMode::Front);
            else if (c == "Off")
                m->SetCull(CullMode::Off);
            else
                throw ResourceError(file, "\"cull\" must be \"Back\", \"Front\" or \"Off\"");
        } else if (key == "zWrite") {
            m->SetZWrite(Field<bool>(j, "zWrite", file));
        } else if (key == "zTest") {
            m->SetZTest(Field<bool>(j, "zTest", file));
        } else if (key == "properties") {
            if (!value.is_object()) throw ResourceError(file, "\"properties\" must be an object");
            for (auto& [name, v] : value.items()) {
                try {
                    // Number conversions inside may throw a bare Json exception; the catch adds
                    // the file and the property name.
                    ReadProperty(*m, file, name, v);
                } catch (const Json::exception& e) {
                    throw ResourceError(file, "property \"" + name + "\": " + e.what());
                }
            }
        } else {
            // A misspelt key, such as "zwrite" for "zWrite", stops the load instead of being
            // silently ignored.
            throw ResourceError(file, "unknown field \"" + key + "\"");
        }
    }
    return m;
}

}  // namespace engine
