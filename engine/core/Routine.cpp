#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    task->wait = RoutineTask::Wait::Frame;
    task->waitFrame = Time::FrameCount();
    return {task};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Seconds s) {
    task->wait = RoutineTask::Wait::Time;
    task->waitFrame = Time::FrameCount();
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
RoutineScheduler* g_current = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() { return g_current; }

RoutineScheduler::~RoutineScheduler() {
    // Children before parents: destroy from the innermost.
    for (auto& t : tasks_)
        if (t->handle) t->handle.destroy(), t->handle = {};
    tasks_.clear();
}

RoutineTask* RoutineScheduler::Adopt(std::coroutine_handle<Routine::promise_type> h,
                                     RoutineTask* parent) {
    auto task = std::make_unique<RoutineTask>();
    task->handle = h;
    task->serial = nextSerial_++;
    task->parent = parent;
    task->owner = parent ? parent->owner : nullptr;
    task->id = parent ? parent->id : nextId_++;
    h.promise().task = task.get();
    tasks_.push_back(std::move(task));
    return tasks_.back().get();
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    RoutineTask* t = Adopt(h, nullptr);
    t->owner = owner;
    RoutineHandle handle{t->id};
    Resume(t);
    return handle;
}

void RoutineScheduler::Resume(RoutineTask* task) {
    if (task->stopped) return;
    RoutineScheduler* previous = g_current;
    g_current = this;
    ++depth_;
    task->wait = RoutineTask::Wait::None;
    task->running = true;
    task->handle.resume();
    task->running = false;
    std::exception_ptr error = task->handle.promise().error;
    if (task->handle.done() && !error) {
        RoutineTask* parent = task->parent;
        // A finished routine leaves the list; its parent continues right away, unless the
        // parent is the one that started it in this call (ChildAwaiter handles that).
        task->stopped = true;
        if (parent) {
            parent->child = nullptr;
            if (!parent->running && !parent->stopped) Resume(parent);
        }
    }
    --depth_;
    g_current = previous;
    if (error) {
        MarkStopped(task);
        if (depth_ == 0) Collect();
        std::rethrow_exception(error);
    }
    if (depth_ == 0) Collect();
}

void RoutineScheduler::MarkStopped(RoutineTask* t) {
    while (t->parent) t = t->parent;
    for (RoutineTask* c = t; c; c = c->child) c->stopped = true;
}

bool RoutineScheduler::ChainRunning(const RoutineTask* t) const {
    for (; t; t = t->child)
        if (t->running) return true;
    return false;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& t : tasks_)
        if (t->id == handle.id && !t->parent) MarkStopped(t.get());
    if (depth_ == 0) Collect();
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (auto& t : tasks_)
        if (t->owner == owner && !t->parent) MarkStopped(t.get());
    if (depth_ == 0) Collect();
}

void RoutineScheduler::Collect() {
    // Frees stopped or finished tasks that are not on the call stack. A finished child is
    // freed on its own; a stopped chain is freed innermost first.
    bool removed = false;
    for (auto& t : tasks_) {
        if (!t->stopped || t->running || !t->handle) continue;
        if (t->child && !t->child->stopped) continue;
        if (t->child) continue;  // wait for the child to go first
        if (t->parent && t->parent->child == t.get()) t->parent->child = nullptr;
        t->handle.destroy();
        t->handle = {};
        removed = true;
    }
    if (removed) {
        std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return !t->handle; });
        // A parent whose child was freed above may now be free to go too.
        if (std::any_of(tasks_.begin(), tasks_.end(), [](const auto& t) {
                return t->stopped && !t->running && !t->child;
            }))
            Collect();
    }
}

void RoutineScheduler::Tick(int64_t frame, double time) {
    RoutineScheduler* previous = g_current;
    g_current = this;
    // Snapshot: routines started during this tick wait for the next one.
    std::vector<RoutineTask*>& ready = readyScratch_;
    ready.clear();
    for (auto& t : tasks_) {
        RoutineTask* task = t.get();
        if (task->stopped || task->running || task->child) continue;
        bool go = false;
        switch (task->wait) {
            case RoutineTask::Wait::Frame: go = frame > task->waitFrame; break;
            case RoutineTask::Wait::Time:
                // Waits are float seconds (0.1f is a hair over 0.1): allow for their rounding.
                go = frame > task->waitFrame && time + 1e-5 >= task->resumeAt;
                break;
            case RoutineTask::Wait::Until: go = frame > task->waitFrame && task->until && task->until(); break;
            default: break;
        }
        if (go) ready.push_back(task);
    }
    std::vector<uint64_t>& serials = serialScratch_;
    serials.clear();
    for (RoutineTask* t : ready) serials.push_back(t->serial);
    for (size_t i = 0; i < ready.size(); ++i) {
        // An earlier resume may have stopped (and freed) this one: look it up again.
        RoutineTask* t = ready[i];
        bool alive = std::any_of(tasks_.begin(), tasks_.end(),
                                 [&](const auto& p) { return p.get() == t && p->serial == serials[i]; });
        if (alive && !t->stopped) Resume(t);
    }
    g_current = previous;
}

}  // namespace engine
