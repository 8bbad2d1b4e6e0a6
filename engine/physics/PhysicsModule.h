#pragma once
// PhysicsModule: the physics simulation in the App's frame (on Bullet, single precision).
//
// Each fixed step of the App runs exactly one simulation step of the fixed length
// (stepSimulation(fixedDelta, 0): the App's accumulator does the timing), after every
// behaviour's FixedUpdate; trigger events follow the step. The same inputs give the same
// results. Taps that the UI did not take are cast into the world along the ray the tap ray
// provider gives (the main camera's), and the nearest tappable collider, triggers
// included, gets OnTap on its object's live behaviours. Main thread only.
#include <functional>
#include <memory>
#include <optional>

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/physics/CollisionGroup.h"
#include "engine/physics/PhysicsStats.h"
#include "engine/physics/RaycastHit.h"
#include "engine/platform/App.h"

namespace engine {

class PhysicsWorld;

class PhysicsModule final : public AppModule {
public:
    // Screen point (pixels, origin bottom-left) -> world ray; nullopt when there is no camera.
    using TapRayProvider = std::function<std::optional<Ray>(Vector2 screenPos)>;

    explicit PhysicsModule(App& app);
    ~PhysicsModule() override;

    // The module of the App being run (nullptr without one).
    static PhysicsModule* Current();

    // Set by the renderer (the main camera); process-wide, so tests that set it clear it
    // again with nullptr. Without a provider, taps pass through the world untaken.
    static void SetTapRayProvider(TapRayProvider provider);

    // Nearest collider along the ray, up to maxDistance (world units), among colliders
    // whose group meets `mask`; triggers included. Sees every change made so far.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                                      uint32_t mask = CollisionGroup::All);

    // Applies every change made since the last step now (shapes rebuilt, bodies woken), as
    // the next step or query would; lets a benchmark count that work with what caused it.
    void Sync();

    // m/s^2, default (0, -9.81, 0).
    Vector3 gravity() const;
    void SetGravity(const Vector3& metresPerSecond2);
    PhysicsStats Stats() const;
    // Broadphase pairs of `collider` (through its body, when it is part of one) with colliders
    // in any of `groups`: the pairs the narrow phase tests. Sees every change made so far.
    size_t PairsWith(const Collider& collider, uint32_t groups);

    // AppModule: after the UI among tap receivers.
    int Order() const override { return 100; }
    // Takes the tap when a tappable collider is hit.
    bool Tap(Vector2 screenPos) override;
    void FixedStep(float dt) override;

private:
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace engine
