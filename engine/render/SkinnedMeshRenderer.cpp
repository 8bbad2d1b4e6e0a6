/*
 * Turns a model, one optional mesh plus parts hung on bones, into draw elements registered with
 * RenderWorld. Deserialize and the setters fill model_, and Refresh rebuilds the elements from it.
 * bounds() reads the elements rather than the model, so it covers just what is registered at the
 * time.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SkinnedMeshRenderer)

SkinnedMeshRenderer::~SkinnedMeshRenderer() {
    Unregister();
}

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    model_.mesh = std::move(mesh);
    Refresh();
}

void SkinnedMeshRenderer::SetParts(std::vector<Part> parts) {
    model_.parts = std::move(parts);
    Refresh();
}

// Each element leaves RenderWorld before clear() frees it; the other order would leave the
// registry with dangling pointers.
void SkinnedMeshRenderer::Unregister() {
    for (auto& e : elements_) RenderWorld::Remove(*e);
    elements_.clear();
}

// Starts from nothing each time, so it can be called again after any change without registering a
// mesh twice. When ShouldDraw() is false, the renderer ends up with no elements.
void SkinnedMeshRenderer::Refresh() {
    Unregister();
    if (!ShouldDraw()) return;
    auto add = [&](Mesh* mesh, Transform* t) {
        if (!mesh) return;
        auto e = std::make_unique<DrawElement>();
        e->renderer = this;
        e->transform = t;
        e->mesh = mesh;
        e->material = sharedMaterial().get();
        e->castShadows = castShadows();
        RenderWorld::Add(*e);
        elements_.push_back(std::move(e));
    };
    add(model_.mesh.get(), transform());
    for (const Part& p : model_.parts) {
        // Find runs here and not per frame: the element keeps the Transform pointer, so a bone
        // replaced later is picked up only by another Refresh.
        Transform* bone = p.bone.empty() || p.bone == "." ? transform() : transform()->Find(p.bone);
        if (!bone)
            throw ResourceError(gameObject()->name(),
                                "SkinnedMeshRenderer: no bone \"" + p.bone + "\" below the object");
        add(p.mesh.get(), bone);
    }
}

// The world-space box around all registered elements, using each transform's current matrix, so it
// follows the animation. Boxes spanning x 0 to 1 and 3 to 5 give 0 to 5. With no elements the
// result is a default Bounds.
Bounds SkinnedMeshRenderer::bounds() const {
    bool any = false;
    Bounds out;
    for (const auto& e : elements_) {
        Bounds b = TransformBounds(e->mesh->bounds(), e->transform->localToWorldMatrix());
        // The first box is taken whole; merging it with the default Bounds would mix in values
        // that belong to no mesh.
        if (!any) {
            out = b;
            any = true;
        } else {
            out.min = Vector3(std::min(out.min.x, b.min.x), std::min(out.min.y, b.min.y),
                              std::min(out.min.z, b.min.z));
            out.max = Vector3(std::max(out.max.x, b.max.x), std::max(out.max.y, b.max.y),
                              std::max(out.max.z, b.max.z));
        }
    }
    return out;
}

void SkinnedMeshRenderer::Deserialize(PrefabReader& reader) {
    Renderer::Deserialize(reader);
    std::string path;
    if (reader.Read("mesh", path)) {
        try {
            model_.mesh = MeshFilter::LoadMesh(path);
        } catch (const ResourceError& e) {
            // Reported again through the reader so that the message names the prefab field as well
            // as the resource problem.
            reader.Fail(std::string("field \"mesh\": ") + e.what());
        }
    }
    Json parts;
    if (!reader.Read("parts", parts)) return;
    if (!parts.is_array()) reader.Fail("field \"parts\": expected an array");
    for (const Json& p : parts) {
        if (!p.is_object() || !p.contains("mesh") || !p["mesh"].is_string())
            reader.Fail("field \"parts\": each part needs a \"mesh\" path");
        Part part;
        try {
            part.mesh = MeshFilter::LoadMesh(p["mesh"].get<std::string>());
        } catch (const ResourceError& e) {
            reader.Fail(std::string("field \"parts\": ") + e.what());
        }
        if (p.contains("bone")) {
            if (!p["bone"].is_string()) reader.Fail("field \"parts\": \"bone\" must be a path");
            part.bone = p["bone"].get<std::string>();
        }
        // Rejects misspelled keys: a "bones" entry would otherwise leave the bone path empty and
        // the part would be drawn at the renderer's own transform.
        for (auto& [key, value] : p.items())
            if (key != "mesh" && key != "bone")
                reader.Fail("field \"parts\": unknown field \"" + key + "\"");
        model_.parts.push_back(std::move(part));
    }
}

}  // namespace engine
