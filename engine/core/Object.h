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
// Blocks are never given back. Requests over kLargest go to the global allocator.
class ObjectHeap {
public:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kLargest = 1024;
    // 256 KiB with the C heap's own header: a block is 64 whole pages.
    static constexpr std::size_t kBlockBytes = 256 * 1024 - 16;

    ObjectHeap() = default;
    ObjectHeap(const ObjectHeap&) = delete;
    ObjectHeap& operator=(const ObjectHeap&) = delete;
    ~ObjectHeap();

    // Room for `size` bytes, aligned to kGrain.
    void* Allocate(std::size_t size);
    // Gives back room from Allocate of the same size.
    void Free(void* p, std::size_t size) noexcept;
    // Bytes of blocks taken so far, and of rooms handed out and not given back (requests
    // over kLargest are the global allocator's and counted in neither).
    std::size_t BlockBytes() const { return blocks_.size() * kBlockBytes; }
    std::size_t BytesInUse() const { return inUse_; }

    // The heap behind Object's `new` (never destroyed: statics free objects late).
    static ObjectHeap& Shared();

private:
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

}  // namespace engine
