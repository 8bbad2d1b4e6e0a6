#pragma once
// Removal from an unordered list in O(1): the last entry moves into the gap. The lists of the
// physics keep, in each entry, its index in the list; `moved` is told where the last entry
// went so that it can update that index.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// Removes list[i]; calls moved(list[i], i) when another entry took its place.
template <class T, class Moved>
void SwapRemoveAt(std::vector<T>& list, size_t i, Moved&& moved) {
    if (i + 1 != list.size()) {
        list[i] = std::move(list.back());
        moved(list[i], i);
    }
    list.pop_back();
}

// Removes `item` if it is in the list (a linear search: for short lists without indices).
template <class T>
void SwapRemove(std::vector<T>& list, const T& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        SwapRemoveAt(list, static_cast<size_t>(it - list.begin()), [](T&, size_t) {});
}

}  // namespace engine
