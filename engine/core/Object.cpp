#include "engine/core/Object.h"

#include <memory>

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
            index = size++;
            // Left raw until used: a fresh chunk's memory is touched slot by slot.
            if ((index & (kChunk - 1)) == 0)
                chunks.push_back(std::make_unique_for_overwrite<Chunk>());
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
SlotTable& Table() {
    static SlotTable& table = *new SlotTable;
    return table;
}

}  // namespace

Object::Object() : slot_(Table().Acquire(this)) {}
Object::Object(const Object&) : slot_(Table().Acquire(this)) {}
Object::~Object() {
    Table().Release(slot_);
}

uint32_t Object::SlotGeneration() const {
    return Table().GenerationAt(slot_);
}

Object* Object::FromSlot(uint32_t index, uint32_t generation) {
    SlotTable& t = Table();
    if (index >= t.size || t.GenerationAt(index) != generation) return nullptr;
    return reinterpret_cast<Object*>(t.ObjectAt(index));
}

}  // namespace engine

namespace engine {

ObjectHeap::~ObjectHeap() {
    for (std::byte* block : blocks_) ::operator delete(block);
}

void* ObjectHeap::Allocate(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    const std::size_t bytes = (c + 1) * kGrain;
    inUse_ += bytes;
    if (FreeRoom* room = free_[c]) {
        free_[c] = room->next;
        return room;
    }
    if (static_cast<std::size_t>(end_ - next_) < bytes) {
        // What is left of the old block (less than kLargest) stays unused.
        blocks_.push_back(static_cast<std::byte*>(::operator new(kBlockBytes)));
        next_ = blocks_.back();
        end_ = next_ + kBlockBytes;
    }
    void* p = next_;
    next_ += bytes;
    return p;
}

void ObjectHeap::Free(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size > kLargest) {
        ::operator delete(p);
        return;
    }
    auto* room = static_cast<FreeRoom*>(p);
    const std::size_t c = ClassOf(size);
    inUse_ -= (c + 1) * kGrain;
    room->next = free_[c];
    free_[c] = room;
}

ObjectHeap& ObjectHeap::Shared() {
    static ObjectHeap& heap = *new ObjectHeap;
    return heap;
}

// Under AddressSanitizer every object keeps an allocation of its own, so that a use after
// free or an overflow is still caught where it happens.
#if defined(__SANITIZE_ADDRESS__)
void* Object::operator new(std::size_t size) {
    return ::operator new(size);
}
void Object::operator delete(void* p, std::size_t) noexcept {
    ::operator delete(p);
}
#else
void* Object::operator new(std::size_t size) {
    return ObjectHeap::Shared().Allocate(size);
}
void Object::operator delete(void* p, std::size_t size) noexcept {
    ObjectHeap::Shared().Free(p, size);
}
#endif

}  // namespace engine
