/*
 * Turns the touching pairs of a step into enter, stay and exit calls. Add collects pairs, Deliver
 * sorts them, merges them against the previous step's sorted list and swaps the two lists. Begin
 * must run before the next Add, because the swap leaves the older pairs in current_. Handlers are
 * called only after the merge, from events_, so a Drop made by one cannot disturb the walk.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/ColliderState.h"

namespace engine {

void TriggerTracker::Add(ColliderState* a, ColliderState* b) {
    // Smaller id first: (7, 3) and (3, 7) become the same pair, which unique can then merge.
    if (a->id > b->id) std::swap(a, b);
    current_.push_back({a->id, b->id, a, b});
}

void TriggerTracker::Drop(const ColliderState* c) {
    std::erase_if(previous_, [c](const Pair& p) { return p.a == c || p.b == c; });
}

namespace {

template <class F>
void Raise(Collider* receiver, Collider* other, F&& call) {
    // Checked again for each side, as the handlers of the first may have ended either collider's
    // life.
    if (!receiver->IsLive() || !other->IsLive()) return;
    receiver->gameObject()->ForEachLiveBehaviour([&](Behaviour* b) { call(b, other); });
}

}  // namespace

void TriggerTracker::Deliver() {
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());

    events_.clear();
    auto event = [this](Kind kind, const Pair& p) {
        events_.push_back({kind, p.a->collider, p.b->collider});
    };
    size_t i = 0, j = 0;
    while (i < previous_.size() || j < current_.size()) {
        // With previous {1-2, 3-4} and current {3-4, 5-6}: exit 1-2, stay 3-4, then enter and stay
        // 5-6.
        if (j == current_.size() || (i < previous_.size() && previous_[i] < current_[j])) {
            event(Kind::Exit, previous_[i++]);
        } else if (i == previous_.size() || current_[j] < previous_[i]) {
            event(Kind::Enter, current_[j]);
            event(Kind::Stay, current_[j++]);
        } else {
            event(Kind::Stay, current_[j]);
            ++i, ++j;
        }
    }
    previous_.swap(current_);

    for (const Event& e : events_) {
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (!a || !b) continue;
        switch (e.kind) {
            case Kind::Enter:
                Raise(a, b, [](Behaviour* x, Collider* o) { x->OnTriggerEnter(o); });
                Raise(b, a, [](Behaviour* x, Collider* o) { x->OnTriggerEnter(o); });
                break;
            case Kind::Stay:
                Raise(a, b, [](Behaviour* x, Collider* o) { x->OnTriggerStay(o); });
                Raise(b, a, [](Behaviour* x, Collider* o) { x->OnTriggerStay(o); });
                break;
            case Kind::Exit:
                Raise(a, b, [](Behaviour* x, Collider* o) { x->OnTriggerExit(o); });
                Raise(b, a, [](Behaviour* x, Collider* o) { x->OnTriggerExit(o); });
                break;
        }
    }
}

}  // namespace engine
