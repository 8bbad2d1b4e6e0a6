#pragma once
// Ref<T>: a handle to a GameObject or Component that reads as empty once its target is
// destroyed (at the end of the frame in which Destroy was called). Cheap to copy (8 bytes).
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            index_ = target->SlotIndex();
            generation_ = target->SlotGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // nullptr once the target is gone.
    T* Get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(Object::FromSlot(index_, generation_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0: never set
};

}  // namespace engine
