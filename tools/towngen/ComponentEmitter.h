#pragma once
// The one place where the generator names engine component types and their prefab
// fields. Each component type has one function here; when a type or field is renamed in
// the engine, this file is all that changes.
//
// The emitter can be told to leave out component types (the "bare" variant: prefabs
// without components load while the engine lacks some types); a left-out type is simply
// not written.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "JsonText.h"
#include "Vec.h"

namespace towngen {

struct ColliderSpec {
    enum class Shape { Box, Sphere, Capsule, Cylinder };
    Shape shape = Shape::Box;
    Vec3 center;
    Vec3 size;          // box
    double radius = 0;  // sphere, capsule, cylinder
    double height = 0;  // capsule, cylinder (along y; a capsule along `direction`)
    int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
    bool isTrigger = false;
    // Collision group names (the groups it is in, the groups it meets); empty: the
    // engine's default (written only when set).
    std::vector<std::string> group, mask;
};

class ComponentEmitter {
public:
    // Every type is written.
    ComponentEmitter() = default;
    // Only the types named in `only` are written ("none" semantics: an empty set).
    explicit ComponentEmitter(std::set<std::string> only)
        : only_(std::move(only)), filtered_(true) {}

    // Mesh resource path "Meshes/<Name>".
    void MeshFilter(Json& components, const std::string& meshPath) const;
    // Material resource path, e.g. "Materials/Lit".
    void MeshRenderer(Json& components, const std::string& materialPath) const;
    // The same, casting no shadow (water surfaces).
    void MeshRendererNoShadows(Json& components, const std::string& materialPath) const;
    // Mass in kilograms.
    void Rigidbody(Json& components, double mass, bool isKinematic, bool useGravity,
                   bool freezeRotation = false) const;
    void Collider(Json& components, const ColliderSpec& c) const;
    // Vertical field of view in degrees.
    void VirtualCamera(Json& components, int priority, double fieldOfView) const;
    // The game's behaviours that carry no scene-set fields: "Water", "Airplane", "Gecko",
    // "Sparrow".
    void Behaviour(Json& components, const std::string& typeName) const;

    // Rigid parts: (mesh path, bone path below the renderer's object).
    void SkinnedMeshRenderer(Json& components, const std::string& materialPath,
                             const std::vector<std::pair<std::string, std::string>>& parts) const;
    // `controller`: the state machine's "parameters", "states" and "transitions".
    void Animator(Json& components, const Json& controller) const;
    void Animation(Json& components, const Json& clips) const;

    // Every type name this emitter can write (for reports and tests).
    static const std::set<std::string>& AllTypes();

private:
    void Append(Json& components, Json entry) const;

    std::set<std::string> only_;
    bool filtered_ = false;
};

// The vertex-colour material every generated model draws with.
inline constexpr const char* kVertexLitMaterial = "Materials/Lit";

}  // namespace towngen
