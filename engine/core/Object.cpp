#include "engine/core/Object.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = UINT32_MAX;
};

struct SlotTable {
    std::vector<Slot> slots;
    uint32_t firstFree = UINT32_MAX;

    uint32_t Acquire(Object* o) {
        uint32_t index;
        if (firstFree != UINT32_MAX) {
            index = firstFree;
            firstFree = slots[index].nextFree;
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.emplace_back();
        }
        slots[index].object = o;
        return index;
    }
    void Release(uint32_t index) {
        Slot& s = slots[index];
        s.object = nullptr;
        ++s.generation;
        s.nextFree = firstFree;
        firstFree = index;
    }
};

// Never destroyed: objects owned by other statics (the prefab template cache) release their
// slots during static destruction, after a function-local table would already be gone.
SlotTable& Table() {
    static SlotTable& table = *new SlotTable;
    return table;
}

}  // namespace

Object::Object() : slot_(Table().Acquire(this)) {}
Object::Object(const Object&) : slot_(Table().Acquire(this)) {}
Object::~Object() { Table().Release(slot_); }

uint32_t Object::SlotGeneration() const { return Table().slots[slot_].generation; }

Object* Object::FromSlot(uint32_t index, uint32_t generation) {
    auto& slots = Table().slots;
    if (index >= slots.size()) return nullptr;
    const Slot& s = slots[index];
    return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine
