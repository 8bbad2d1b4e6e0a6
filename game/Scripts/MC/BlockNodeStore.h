#pragma once
// BlockNodeStore: every node the ground manager makes, built in place in blocks of 1024, so a
// node's address never changes and a pool of 65,657 nodes costs 65 allocations, not one per
// two nodes, and no bytes between nodes. Nodes are destroyed with the store, first made first.
// Main thread only.
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "game/Scripts/MC/BlockNode.h"

namespace game {

class BlockNodeStore {
public:
    BlockNodeStore() = default;
    BlockNodeStore(const BlockNodeStore&) = delete;
    BlockNodeStore& operator=(const BlockNodeStore&) = delete;
    ~BlockNodeStore() {
        for (size_t i = 0; i < count_; ++i) At(i)->~BlockNode();
    }

    BlockNode& emplace_back() {
        if (count_ == blocks_.size() * kBlock)
            blocks_.push_back(std::make_unique_for_overwrite<Slot[]>(kBlock));
        BlockNode* node = new (Place(count_)) BlockNode();
        ++count_;
        return *node;
    }
    size_t size() const { return count_; }

private:
    static constexpr size_t kBlock = 1024;
    // Room for one node, left raw until a node is built in it.
    struct alignas(BlockNode) Slot {
        std::byte bytes[sizeof(BlockNode)];
    };

    void* Place(size_t i) const { return blocks_[i / kBlock][i % kBlock].bytes; }
    BlockNode* At(size_t i) const { return std::launder(static_cast<BlockNode*>(Place(i))); }

    std::vector<std::unique_ptr<Slot[]>> blocks_;
    size_t count_ = 0;
};

}  // namespace game
