#pragma once
// Small builders shared by the physics tests: boxes, ground cells and their meshes.
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/App.h"
#include "engine/render/Mesh.h"

namespace physics_test {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Fills `mesh` with a convex polygon in the x-z plane at height 0 (points as (x, z)),
// fanned from its last point the way the ground cells are.
inline void FillFan(engine::Mesh& mesh, std::initializer_list<Vector2> xz) {
    std::vector<Vector3> vertices;
    for (Vector2 p : xz) vertices.emplace_back(p.x, 0.0f, p.y);
    std::vector<uint32_t> triangles;
    uint32_t hub = static_cast<uint32_t>(vertices.size() - 1);
    for (uint32_t i = 0; i + 2 < vertices.size(); ++i)
        triangles.insert(triangles.end(), {hub, i, i + 1});
    mesh.Clear();
    mesh.SetVertices(vertices);
    mesh.SetTriangles(triangles);
}

// The full square cell [-half, half]^2: two triangles.
inline void FillSquare(engine::Mesh& mesh, float half) {
    FillFan(mesh, {{-half, -half}, {-half, half}, {half, half}, {half, -half}});
}

// A box of edge `size` at `position`; with a Rigidbody when `body`.
inline GameObject* Box(const std::string& name, Vector3 position, Vector3 size, bool body,
                       bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    if (body) go->AddComponent<engine::Rigidbody>();
    return go;
}

// A fixed ground cell showing `mesh`.
inline GameObject* Cell(const std::string& name, engine::Mesh* mesh,
                        Vector3 position = Vector3::Zero()) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* collider = go->AddComponent<engine::MeshCollider>();
    collider->SetGroup(engine::CollisionGroup::Ground);
    collider->SetSharedMesh(mesh);
    return go;
}

// Steps frames until `done` holds (checked after each frame); false if it never did.
inline bool StepUntil(engine::App& app, const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        app.Step();
        if (done()) return true;
    }
    return false;
}

inline void StepFrames(engine::App& app, int frames) {
    for (int i = 0; i < frames; ++i) app.Step();
}

// Runs frames until `steps` more fixed steps have run (a frame runs zero, one or two).
inline void StepPhysics(engine::App& app, int steps) {
    auto* physics = app.GetModule<engine::PhysicsModule>();
    uint64_t target = physics->Stats().steps + static_cast<uint64_t>(steps);
    while (physics->Stats().steps < target) app.Step();
}

}  // namespace physics_test
