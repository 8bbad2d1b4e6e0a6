/*
 * Runs coroutines as tasks that a scheduler keeps in a linked list, resumes from Tick and frees
 * once they have stopped. Start adopts a coroutine and runs it at once up to its first wait. An
 * await records on the task what it waits for, and Tick resumes the tasks whose wait is over.
 * Awaiting another routine makes that one a child task, and the parent goes on when the child
 * finishes. Stopping only marks tasks; Collect destroys their frames later, when depth_ shows that
 * no Resume is under way.
 */
#include "engine/core/Routine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        // Emptying the source leaves one owner for the frame, so it is destroyed once.
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    task->wait = RoutineTask::Wait::Frame;
    // Tick asks for a strictly later frame: a wait begun in frame 10 resumes in frame 11 at the
    // earliest.
    task->waitFrame = Time::FrameCount();
    return {task};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Seconds s) {
    task->wait = RoutineTask::Wait::Time;
    task->waitFrame = Time::FrameCount();
    // Stored as an absolute time: half a second awaited at 2.0 gives 2.5.
    task->resumeAt = Time::TimeSinceStartPrecise() + static_cast<double>(s.seconds);
    return {task};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    task->wait = RoutineTask::Wait::Until;
    task->waitFrame = Time::FrameCount();
    task->until = std::move(w.condition);
    return {task};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return {child.Release(), task};
}

// Runs the child inside the parent's own await. The link must be set before Resume, because a
// child that finishes clears it, and that is how the outcome is read afterwards. Returning false
// lets the parent continue without suspending; a stopped parent stays suspended so that its frame
// can be destroyed.
bool Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<>) {
    RoutineScheduler* s = RoutineScheduler::Current();
    RoutineTask* c = s->Adopt(child, parent);
    parent->child = c;
    parent->wait = RoutineTask::Wait::Child;
    s->Resume(c);
    // The child may have finished (or been stopped) synchronously; then carry on at once.
    if (parent->child == nullptr && !parent->stopped) {
        parent->wait = RoutineTask::Wait::None;
        return false;
    }
    return true;
}

namespace {
RoutineScheduler* g_currentScheduler = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() {
    return g_currentScheduler;
}

RoutineScheduler::~RoutineScheduler() {
    for (Slot& slot : slots_)
        if (slot.used && slot.task->handle) slot.task->handle.destroy();
}

RoutineTask* RoutineScheduler::Adopt(std::coroutine_handle<Routine::promise_type> h,
                                     RoutineTask* parent) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
        slots_.back().task = std::make_unique<RoutineTask>();
    }
    Slot& slot = slots_[index];
    slot.used = true;
    // Tasks are allocated one by one, so pointers to them stay valid when slots_ grows.
    RoutineTask* task = slot.task.get();
    *task = RoutineTask{};
    task->handle = h;
    task->slot = index;
    task->parent = parent;
    task->owner = parent ? parent->owner : nullptr;
    // Appending at the tail makes Tick visit tasks in the order they were adopted.
    task->previous = last_;
    (last_ ? last_->next : first_) = task;
    last_ = task;
    ++count_;
    h.promise().task = task;
    return task;
}

RoutineTask* RoutineScheduler::Find(RoutineHandle handle) const {
    if (!handle || handle.slot >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.slot];
    // Free moves the generation on, so a handle to an earlier task in a reused slot finds nothing.
    return slot.used && slot.generation == handle.generation ? slot.task.get() : nullptr;
}

RoutineHandle RoutineScheduler::HandleOf(const RoutineTask& task) const {
    return {task.slot, slots_[task.slot].generation};
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    RoutineTask* t = Adopt(h, nullptr);
    t->owner = owner;
    // Taken before Resume, which may finish and free the task. The caller then gets a handle that
    // Find no longer resolves.
    RoutineHandle handle = HandleOf(*t);
    Resume(t);
    return handle;
}

void RoutineScheduler::Resume(RoutineTask* task) {
    if (task->stopped) return;
    // Resumes nest, through children and through routines that start others, so the previous
    // scheduler is put back afterwards. depth_ counts the nesting and holds Collect off until the
    // outermost call ends.
    RoutineScheduler* previous = g_currentScheduler;
    g_currentScheduler = this;
    ++depth_;
    task->wait = RoutineTask::Wait::None;
    task->running = true;
    task->handle.resume();
    task->running = false;
    // Copied out of the promise, because Collect may destroy the frame before the rethrow.
    std::exception_ptr error = task->handle.promise().error;
    if (task->handle.done() && !error) {
        RoutineTask* parent = task->parent;
        // A finished routine leaves the list; its parent continues right away, unless the
        // parent is the one that started it in this call (ChildAwaiter handles that).
        SetStopped(task);
        if (parent) {
            parent->child = nullptr;
            // A parent that is not running was suspended on this child earlier and has to be
            // resumed here.
            if (!parent->running && !parent->stopped) Resume(parent);
        }
    }
    --depth_;
    g_currentScheduler = previous;
    if (error) {
        // An error ends the whole chain, from the root down to the innermost child, not just the
        // task that threw.
        MarkStopped(task);
        if (depth_ == 0) Collect();
        std::rethrow_exception(error);
    }
    if (depth_ == 0) Collect();
}

void RoutineScheduler::SetStopped(RoutineTask* t) {
    if (t->stopped) return;
    t->stopped = true;
    stopped_.push_back(t);
}

// Climbs to the root first, so that no parent is left waiting for a child that was stopped.
void RoutineScheduler::MarkStopped(RoutineTask* t) {
    while (t->parent) t = t->parent;
    for (RoutineTask* c = t; c; c = c->child) SetStopped(c);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    RoutineTask* t = Find(handle);
    // Only root tasks can be stopped by handle; one that resolves to a child is ignored.
    if (t && !t->parent) MarkStopped(t);
    if (depth_ == 0) Collect();
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (RoutineTask* t = first_; t; t = t->next)
        if (t->owner == owner && !t->parent) MarkStopped(t);
    if (depth_ == 0) Collect();
}

void RoutineScheduler::Collect() {
    // Frees stopped or finished tasks that are not on the call stack. A finished child is
    // freed on its own; a stopped chain is freed innermost first, each parent once its child
    // has gone.
    for (bool freed = true; freed;) {
        // If A waits for B and both are stopped, the first pass keeps A and frees B, which clears
        // A's child link. The second pass frees A, and the third finds nothing and ends the loop.
        freed = false;
        size_t kept = 0;
        for (size_t i = 0; i < stopped_.size(); ++i) {
            RoutineTask* t = stopped_[i];
            if (t->running || t->child) {
                // Kept tasks move to the front of the same list, in their old order.
                stopped_[kept++] = t;
                continue;
            }
            Free(t);
            freed = true;
        }
        stopped_.resize(kept);
    }
}

// Clears the parent's link, which is what lets Collect free the parent next, then destroys the
// frame, unlinks the task and returns its slot for reuse.
void RoutineScheduler::Free(RoutineTask* t) {
    if (t->parent && t->parent->child == t) t->parent->child = nullptr;
    t->handle.destroy();
    t->handle = {};
    t->until = nullptr;
    (t->previous ? t->previous->next : first_) = t->next;
    (t->next ? t->next->previous : last_) = t->previous;
    t->previous = t->next = nullptr;
    Slot& slot = slots_[t->slot];
    slot.used = false;
    if (++slot.generation == 0) slot.generation = 1;  // 0 is the empty handle
    freeSlots_.push_back(t->slot);
    --count_;
}

// Works in two passes: the first picks the tasks whose wait is over, the second resumes them.
// Handles are kept rather than pointers because a resume can free other tasks in the list, or
// reuse their slots.
void RoutineScheduler::Tick(int64_t frame, double time) {
    RoutineScheduler* previous = g_currentScheduler;
    g_currentScheduler = this;
    // Snapshot: routines started during this tick wait for the next one.
    std::vector<RoutineHandle>& ready = readyScratch_;
    ready.clear();
    for (RoutineTask* task = first_; task; task = task->next) {
        // A task with a child is passed over, since the end of the child resumes it.
        if (task->stopped || task->running || task->child) continue;
        bool go = false;
        switch (task->wait) {
            case RoutineTask::Wait::Frame:
                go = frame > task->waitFrame;
                break;
            case RoutineTask::Wait::Time:
                // Waits are float seconds (0.1f is a hair over 0.1): allow for their rounding.
                go = frame > task->waitFrame && time + 1e-5 >= task->resumeAt;
                break;
            case RoutineTask::Wait::Until:
                // The frame test comes first, so the condition is not called in the frame where
                // the wait began.
                go = frame > task->waitFrame && task->until && task->until();
                break;
            default:
                break;
        }
        if (go) ready.push_back(HandleOf(*task));
    }
    for (RoutineHandle h : ready) {
        // An earlier resume may have stopped (and freed) this one: look it up again.
        RoutineTask* t = Find(h);
        if (t && !t->stopped) Resume(t);
    }
    g_currentScheduler = previous;
}

}  // namespace engine
