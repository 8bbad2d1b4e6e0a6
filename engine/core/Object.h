#pragma once
// Base of everything a Ref<T> can point at (GameObject and every Component).
//
// Each live Object owns one slot of a global table: {pointer, generation}. A Ref stores the
// slot index and the generation it saw; when the Object dies the slot's generation moves on,
// so every Ref to it reads as empty from then on (generational handles). A slot costs 12
// bytes and a lookup is two indexed loads.
//
// Objects made with `new` (scene objects, their components, prefab templates) come from
// ObjectHeap: size classes of 16 bytes carved from large blocks, with no header per object;
// a freed object's room is reused by the next object of its size class. Main thread only.
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "engine/core/ResidentPages.h"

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

    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(p, align);
    }
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept {}

private:
    uint32_t slot_;
};

// Size-class storage for small objects: a request is rounded up to 16 bytes; each class
// keeps a list of freed rooms and otherwise takes the next room of the current block.
// Blocks come resident from the system (ResidentPages.h) and are never given back.
// Requests over kLargest go to the global allocator.
class ObjectHeap {
public:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kBlockBytes = 256 * 1024;  // 64 pages

    ObjectHeap() = default;
    ObjectHeap(const ObjectHeap&) = delete;
    ObjectHeap& operator=(const ObjectHeap&) = delete;
    ~ObjectHeap();

    // Room for `size` bytes, aligned to kGrain.
    void* Allocate(std::size_t size) {
        if (size > kLargest) return ::operator new(size);
        const std::size_t c = ClassOf(size);
        const std::size_t bytes = (c + 1) * kGrain;
        inUse_ += bytes;
        if (FreeRoom* room = free_[c]) {
            free_[c] = room->next;
            return room;
        }
        if (static_cast<std::size_t>(end_ - next_) < bytes) NewBlock();
        void* p = next_;
        next_ += bytes;
        return p;
    }
    // Gives back room from Allocate of the same size.
    void Free(void* p, std::size_t size) noexcept {
        if (!p) return;
        if (size > kLargest) {
            ::operator delete(p);
            return;
        }
        const std::size_t c = ClassOf(size);
        inUse_ -= (c + 1) * kGrain;
        auto* room = static_cast<FreeRoom*>(p);
        room->next = free_[c];
        free_[c] = room;
    }
    // Bytes of blocks taken so far, and of rooms handed out and not given back (requests
    // over kLargest are the global allocator's and counted in neither).
    std::size_t BlockBytes() const { return blocks_.size() * kBlockBytes; }
    std::size_t BytesInUse() const { return inUse_; }

    // The heap behind Object's `new` (never destroyed: statics free objects late).
    static ObjectHeap& Shared() {
        static ObjectHeap& heap = *new ObjectHeap;
        return heap;
    }

private:
    void NewBlock();

    struct FreeRoom {
        FreeRoom* next;
    };
    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

    FreeRoom* free_[kLargest / kGrain] = {};
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    std::size_t inUse_ = 0;
    std::vector<std::byte*> blocks_;
};

// Under AddressSanitizer every object keeps an allocation of its own, so that a use after
// free or an overflow is still caught where it happens.
#if defined(SINKHOLE_ADDRESS_SANITIZER)
inline void* Object::operator new(std::size_t size) {
    return ::operator new(size);
}
inline void Object::operator delete(void* p, std::size_t) noexcept {
    ::operator delete(p);
}
#else
inline void* Object::operator new(std::size_t size) {
    return ObjectHeap::Shared().Allocate(size);
}
inline void Object::operator delete(void* p, std::size_t size) noexcept {
    ObjectHeap::Shared().Free(p, size);
}
#endif

// Storage from Object's allocation for the lists scene objects keep (their components).
template <class T>
struct ObjectAllocator {
    using value_type = T;
    ObjectAllocator() = default;
    template <class U>
    ObjectAllocator(const ObjectAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(Object::operator new(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Object::operator delete(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const ObjectAllocator<U>&) const {
        return true;
    }
};

}  // namespace engine
