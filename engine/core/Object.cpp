#include "engine/core/Object.h"

namespace engine {
namespace {

// Two parallel arrays (12 bytes a slot). A free slot's object entry holds the index of the
// next free slot instead of a pointer.
struct SlotTable {
    std::vector<uintptr_t> objects;
    std::vector<uint32_t> generations;
    uint32_t firstFree = UINT32_MAX;

    uint32_t Acquire(Object* o) {
        uint32_t index;
        if (firstFree != UINT32_MAX) {
            index = firstFree;
            firstFree = static_cast<uint32_t>(objects[index] >> 1);
        } else {
            index = static_cast<uint32_t>(objects.size());
            objects.push_back(0);
            generations.push_back(1);
        }
        objects[index] = reinterpret_cast<uintptr_t>(o);
        return index;
    }
    void Release(uint32_t index) {
        // Low bit set marks "free" (object pointers are aligned).
        objects[index] = (static_cast<uintptr_t>(firstFree) << 1) | 1u;
        ++generations[index];
        firstFree = index;
    }
};

// Never destroyed: objects owned by other statics (the prefab template cache) release their
// slots during static destruction, after a function-local table would already be gone.
SlotTable& Slots() {
    static SlotTable& table = *new SlotTable;
    return table;
}

}  // namespace

Object::Object() : slot_(Slots().Acquire(this)) {}
Object::Object(const Object&) : slot_(Slots().Acquire(this)) {}
Object::~Object() { Slots().Release(slot_); }

uint32_t Object::SlotGeneration() const { return Slots().generations[slot_]; }

Object* Object::FromSlot(uint32_t index, uint32_t generation) {
    SlotTable& t = Slots();
    if (index >= t.generations.size() || t.generations[index] != generation) return nullptr;
    return reinterpret_cast<Object*>(t.objects[index]);
}

}  // namespace engine
