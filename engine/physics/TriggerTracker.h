#pragma once
// Trigger contacts from one fixed step to the next. The world adds the collider pairs found
// touching after a step; Deliver compares them with the previous step's and raises, in pair
// order, exit (pair gone), enter followed by stay (new pair) or stay (pair kept), to the
// live behaviours of both objects. A collider that stops being live is dropped from the
// pairs, so neither side hears an exit for it. Internal to physics; main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Collider;
struct ColliderState;

class TriggerTracker {
public:
    // Starts collecting this step's contacts.
    void Begin() { current_.clear(); }
    // Either order; the same pair may be added more than once.
    void Add(ColliderState* a, ColliderState* b);
    // Raises the events. Handlers may change the scene, including dropping colliders.
    void Deliver();
    // Forgets every pair of `c` without events.
    void Drop(const ColliderState* c);
    size_t PairCount() const { return previous_.size(); }

private:
    struct Pair {
        uint64_t idA, idB;  // idA < idB
        ColliderState* a;
        ColliderState* b;
        bool operator<(const Pair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
        bool operator==(const Pair& o) const { return idA == o.idA && idB == o.idB; }
    };
    enum class Kind : uint8_t { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        Ref<Collider> a, b;
    };

    std::vector<Pair> previous_, current_;
    std::vector<Event> events_;
};

}  // namespace engine
