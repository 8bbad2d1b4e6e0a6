#pragma once
// BlockNodeQueue: the first-in first-out queue of idle block nodes (MarchingCube's pool).
//
// One contiguous array with a head index: Enqueue appends, Dequeue moves the head on. The
// taken front is dropped when the queue runs empty, and shifted out (one move of the rest)
// when the array is full and at least half of it has been taken, so a reserved capacity is
// used again and again rather than reallocated. The queue does not own the nodes. Main thread only.
#include <cstddef>
#include <vector>

namespace game {

class BlockNode;

class BlockNodeQueue {
public:
    // Reserves room for `capacity` nodes; pages of it that are never filled cost no memory.
    void Reserve(size_t capacity) { items_.reserve(capacity); }
    size_t Count() const { return items_.size() - head_; }
    bool Empty() const { return Count() == 0; }

    void Enqueue(BlockNode* node) {
        // Shifting at least half the array out keeps every operation amortised O(1).
        if (items_.size() == items_.capacity() && head_ > 0 && head_ >= items_.size() / 2) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
        items_.push_back(node);
    }
    // The node at the head; the queue must not be empty.
    BlockNode* Dequeue() {
        BlockNode* node = items_[head_++];
        if (head_ == items_.size()) {
            items_.clear();
            head_ = 0;
        }
        return node;
    }
    // The node at position `index` from the head (0 is the next to be taken).
    BlockNode* Peek(size_t index) const { return items_[head_ + index]; }

private:
    std::vector<BlockNode*> items_;
    size_t head_ = 0;
};

}  // namespace game
