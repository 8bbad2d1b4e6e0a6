#include "engine/core/Object.h"

#include <memory>

#include "engine/core/ResidentPages.h"

namespace engine {
namespace {

// Slots live in chunks of fixed size that never move: the table grows by one chunk at a
// time and never copies what it holds (a pool fill takes hundreds of thousands of slots in
// a row). A free slot's object entry holds the index of the next free slot instead of a
// pointer.
struct SlotTable {
    static constexpr uint32_t kShift = 14;
    static constexpr uint32_t kChunk = 1u << kShift;
    struct Chunk {
        uintptr_t objects[kChunk];
        uint32_t generations[kChunk];
    };
    std::vector<std::unique_ptr<Chunk>> chunks;
    uint32_t size = 0;
    uint32_t firstFree = UINT32_MAX;

    uintptr_t& ObjectAt(uint32_t index) {
        return chunks[index >> kShift]->objects[index & (kChunk - 1)];
    }
    uint32_t& GenerationAt(uint32_t index) {
        return chunks[index >> kShift]->generations[index & (kChunk - 1)];
    }

    uint32_t Acquire(Object* o) {
        uint32_t index;
        if (firstFree != UINT32_MAX) {
            index = firstFree;
            firstFree = static_cast<uint32_t>(ObjectAt(index) >> 1);
        } else {
            index = size;
            // Left raw until used: a fresh chunk's memory is touched slot by slot.
            if ((index & (kChunk - 1)) == 0)
                chunks.push_back(std::make_unique_for_overwrite<Chunk>());
            ++size;
            GenerationAt(index) = 1;
        }
        ObjectAt(index) = reinterpret_cast<uintptr_t>(o);
        return index;
    }
    void Release(uint32_t index) {
        // Low bit set marks "free" (object pointers are aligned).
        ObjectAt(index) = (static_cast<uintptr_t>(firstFree) << 1) | 1u;
        ++GenerationAt(index);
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
Object::~Object() {
    Slots().Release(slot_);
}

uint32_t Object::SlotGeneration() const {
    return Slots().GenerationAt(slot_);
}

Object* Object::FromSlot(uint32_t index, uint32_t generation) {
    SlotTable& t = Slots();
    if (index >= t.size || t.GenerationAt(index) != generation) return nullptr;
    return reinterpret_cast<Object*>(t.ObjectAt(index));
}

ObjectHeap::~ObjectHeap() {
    for (std::byte* block : blocks_)
        if (block) GiveBackPages(block, kBlockBytes);
}

void ObjectHeap::NewBlock() {
    // What is left of the old block (less than kLargest) stays unused. The block is resident
    // from the start: the objects made next fill it.
    blocks_.push_back(nullptr);
    blocks_.back() = static_cast<std::byte*>(TakeResidentPages(kBlockBytes));
    next_ = blocks_.back();
    end_ = next_ + kBlockBytes;
}

}  // namespace engine
