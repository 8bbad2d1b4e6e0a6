#pragma once
// Hook<Args...>: a multicast list of callbacks.
//
//   Hook<GameObject*> fell;
//   HookId id = fell.Add([](GameObject* g) { ... });   // remove later by id
//   fell.Add(this, &Stage::OnFall);                      // remove later by the same pair
//   fell.Invoke(go);                                     // empty hook: does nothing
//
// Callbacks run in the order they were added. A callback removed while the hook runs is
// not called afterwards; one added while it runs waits for the next Invoke. Entries are
// heap-stable, so a callback may remove itself or add others while it runs. A single
// callback slot is a plain std::function<...> field, not a Hook. Main thread only.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using HookId = uint64_t;

template <class... Args>
class Hook {
public:
    using Fn = std::function<void(Args...)>;

    Hook() = default;
    Hook(const Hook&) {}  // a copied owner starts with no listeners
    Hook& operator=(const Hook&) { return *this; }

    HookId Add(Fn fn) {
        auto e = std::make_unique<Entry>();
        e->id = nextId_;
        e->fn = std::move(fn);
        entries_.push_back(std::move(e));
        return nextId_++;
    }
    // Member-function form; Remove(obj, method) takes it off again.
    template <class T>
    HookId Add(T* obj, void (T::*method)(Args...)) {
        HookId id = Add([obj, method](Args... a) { (obj->*method)(a...); });
        Entry& e = *entries_.back();
        e.target = obj;
        static_assert(sizeof(method) <= sizeof(e.method));
        std::memcpy(e.method, &method, sizeof(method));
        return id;
    }
    void Remove(HookId id) {
        for (auto& e : entries_)
            if (e->id == id && e->alive) return Kill(*e);
    }
    template <class T>
    void Remove(T* obj, void (T::*method)(Args...)) {
        char key[sizeof(Entry::method)] = {};
        std::memcpy(key, &method, sizeof(method));
        // The most recent matching entry goes, as with delegate subtraction.
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            Entry& e = **it;
            if (e.alive && e.target == obj && std::memcmp(e.method, key, sizeof(key)) == 0)
                return Kill(e);
        }
    }
    void Clear() {
        for (auto& e : entries_) e->alive = false;
        Sweep();
    }
    bool Empty() const { return Count() == 0; }
    size_t Count() const {
        size_t n = 0;
        for (auto& e : entries_) n += e->alive ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        ++depth_;
        size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            Entry* e = entries_[i].get();
            if (e->alive) e->fn(args...);
        }
        --depth_;
        Sweep();
    }

private:
    struct Entry {
        HookId id = 0;
        Fn fn;
        bool alive = true;
        const void* target = nullptr;
        char method[2 * sizeof(void*)] = {};
    };
    void Kill(Entry& e) {
        e.alive = false;
        Sweep();
    }
    void Sweep() {
        if (depth_ == 0) std::erase_if(entries_, [](const auto& e) { return !e->alive; });
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    HookId nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
