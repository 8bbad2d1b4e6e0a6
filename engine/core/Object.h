#pragma once
// Base of everything a Ref<T> can point at (GameObject and every Component).
//
// Each live Object owns one slot of a global table: {pointer, generation}. A Ref stores the
// slot index and the generation it saw; when the Object dies the slot's generation moves on,
// so every Ref to it reads as empty from then on (generational handles). A slot costs 16
// bytes and a lookup is one indexed load. Main thread only.
#include <cstdint>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    // Copies are new objects: they take a fresh slot (prefab cloning copies components).
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    uint32_t SlotIndex() const { return slot_; }
    uint32_t SlotGeneration() const;

    // Resolves a slot; nullptr when the generation no longer matches.
    static Object* FromSlot(uint32_t index, uint32_t generation);

private:
    uint32_t slot_;
};

}  // namespace engine
