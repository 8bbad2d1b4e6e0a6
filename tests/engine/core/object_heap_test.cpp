// The object heap (size classes carved from resident blocks) and the slot table behind Ref,
// past the sizes where each of them grows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace {

using engine::Object;
using engine::ObjectHeap;
using engine::Ref;

struct Room {
    std::byte* at;
    size_t size;
    uint8_t mark;
};

void Fill(const Room& r) {
    std::memset(r.at, r.mark, r.size);
}
bool Intact(const Room& r) {
    return std::all_of(r.at, r.at + r.size, [&](std::byte b) { return b == std::byte{r.mark}; });
}

TEST(ObjectHeapTest, RoomsAreAlignedApartAndReusedBySizeClass) {
    ObjectHeap heap;
    // Sizes on both sides of the class edges, the largest class, and ones for the global heap.
    const size_t sizes[] = {1, 15, 16, 17, 48, 112, 240, 241, 1023, 1024, 1025, 5000};
    auto rounded = [](size_t s) {
        return s > ObjectHeap::kLargest ? 0
                                        : (s + ObjectHeap::kGrain - 1) / ObjectHeap::kGrain * 16;
    };
    std::vector<Room> rooms;
    size_t expectInUse = 0;
    // Enough rooms to take several blocks.
    for (int round = 0; round < 400; ++round) {
        for (size_t s : sizes) {
            Room r{static_cast<std::byte*>(heap.Allocate(s)), s,
                   static_cast<uint8_t>(rooms.size() * 7 + 1)};
            ASSERT_EQ(reinterpret_cast<uintptr_t>(r.at) % ObjectHeap::kGrain, 0u) << s;
            Fill(r);
            rooms.push_back(r);
            expectInUse += rounded(s);
        }
    }
    EXPECT_EQ(heap.BytesInUse(), expectInUse);
    EXPECT_GT(heap.BlockBytes(), ObjectHeap::kBlockBytes);
    for (const Room& r : rooms) ASSERT_TRUE(Intact(r)) << r.size;

    // A freed room goes to the next request of its class, not of another class.
    const Room& a = rooms[3];  // 17 bytes: the 32-byte class
    heap.Free(a.at, a.size);
    expectInUse -= rounded(a.size);
    EXPECT_EQ(heap.BytesInUse(), expectInUse);
    void* other = heap.Allocate(48);
    EXPECT_NE(other, a.at);
    void* same = heap.Allocate(31);
    EXPECT_EQ(same, a.at);
    expectInUse += rounded(48) + rounded(31);
    EXPECT_EQ(heap.BytesInUse(), expectInUse);
    heap.Free(other, 48);
    heap.Free(same, 31);

    // Freeing rooms leaves the others as they were.
    for (size_t i = 4; i < rooms.size(); i += 2) heap.Free(rooms[i].at, rooms[i].size);
    for (size_t i = 5; i < rooms.size(); i += 2) ASSERT_TRUE(Intact(rooms[i])) << i;
    for (size_t i = 5; i < rooms.size(); i += 2) heap.Free(rooms[i].at, rooms[i].size);
    for (size_t i = 0; i < 3; ++i) heap.Free(rooms[i].at, rooms[i].size);
    EXPECT_EQ(heap.BytesInUse(), 0u);
    heap.Free(nullptr, 16);
}

TEST(ObjectHeapTest, RefsStayRightAcrossManySlotsAndTheirReuse) {
    // More objects than one chunk of the slot table holds, freed and made again.
    constexpr size_t kCount = 40000;
    std::vector<std::unique_ptr<Object>> objects;
    std::vector<Ref<Object>> refs;
    for (size_t i = 0; i < kCount; ++i) {
        objects.push_back(std::make_unique<Object>());
        refs.emplace_back(objects.back().get());
    }
    for (size_t i = 0; i < kCount; i += 3) objects[i].reset();
    std::vector<std::unique_ptr<Object>> later;
    for (size_t i = 0; i < kCount; ++i) later.push_back(std::make_unique<Object>());
    for (size_t i = 0; i < kCount; ++i) {
        if (i % 3 == 0)
            ASSERT_EQ(refs[i].Get(), nullptr) << i;
        else
            ASSERT_EQ(refs[i].Get(), objects[i].get()) << i;
    }
    for (const auto& o : later) ASSERT_EQ(Ref<Object>(o.get()).Get(), o.get());
}

}  // namespace
