#pragma once
// Timed routines on C++20 coroutines.
//
//   Routine Fade(float seconds) {
//       co_await NextFrame{};          // resume in the next frame, after Update
//       co_await Seconds{seconds};     // resume in the first frame at least `seconds` later
//       co_await WaitUntil{[&] { return done; }};
//       co_await OtherRoutine();       // run a nested routine to its end
//   }
//   RoutineHandle h = behaviour->StartRoutine(Fade(2));
//
// A routine is started on a behaviour and runs at once up to its first wait. Stopping it
// (by handle, by StopAllRoutines, or by deactivating / destroying its behaviour's object)
// ends it without resuming it; its frame is freed once it is no longer on the call stack, so
// a routine may stop itself or its owner's routines from inside. Main thread only.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;
struct RoutineTask;

struct NextFrame {};
struct Seconds {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct WaitAwaiter {
            RoutineTask* task;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(Seconds s);
        WaitAwaiter await_transform(WaitUntil w);

        struct ChildAwaiter {
            std::coroutine_handle<promise_type> child;
            RoutineTask* parent;
            bool await_ready() const noexcept { return !child || child.done(); }
            bool await_suspend(std::coroutine_handle<>);
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Gives up ownership of the coroutine (the scheduler takes it).
    std::coroutine_handle<promise_type> Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

// Identifies a started routine by its slot in the scheduler and the slot's generation; stays
// valid (and harmless) after the routine ends and its slot is reused.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: empty
    explicit operator bool() const { return generation != 0; }
};

// Book-keeping of one running coroutine (top-level or nested).
struct RoutineTask {
    enum class Wait : uint8_t { None, Frame, Time, Until, Child };
    std::coroutine_handle<Routine::promise_type> handle;
    Behaviour* owner = nullptr;
    RoutineTask* parent = nullptr;
    RoutineTask* child = nullptr;
    Wait wait = Wait::None;
    int64_t waitFrame = 0;  // frame in which the wait began
    double resumeAt = 0;    // for Wait::Time, in Time::TimeSinceStart seconds
    std::function<bool()> until;
    bool running = false;
    bool stopped = false;
    uint32_t slot = 0;  // in the scheduler's slots
    // Neighbours in the order the tasks were started (the order of resumes in a tick).
    RoutineTask* previous = nullptr;
    RoutineTask* next = nullptr;
};

// The scheduler of all routines of a scene. Owned by the Scene.
//
// Tasks live in slots that are reused, each with a generation that grows when its task is
// freed, so a handle finds its task, or finds it gone, at once. The running tasks form a list
// in the order they were started; the stopped ones wait in a list of their own until they
// are off the call stack and can be freed. Starting, stopping and freeing cost the same
// however many routines run; a tick looks at each task once.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour* owner);
    // Resumes every routine whose wait is over (called once per frame, after Update).
    void Tick(int64_t frame, double time);
    // Tasks not yet freed (a nested routine counts apart from its parent).
    size_t Count() const { return count_; }

private:
    friend struct Routine::promise_type::ChildAwaiter;
    struct Slot {
        std::unique_ptr<RoutineTask> task;  // kept when freed, for reuse
        uint32_t generation = 1;
        bool used = false;
    };

    static RoutineScheduler* Current();
    RoutineTask* Adopt(std::coroutine_handle<Routine::promise_type> h, RoutineTask* parent);
    RoutineTask* Find(RoutineHandle handle) const;
    RoutineHandle HandleOf(const RoutineTask& task) const;
    void Resume(RoutineTask* task);
    void MarkStopped(RoutineTask* task);
    void SetStopped(RoutineTask* task);
    void Collect();
    void Free(RoutineTask* task);

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    RoutineTask* first_ = nullptr;  // the list in start order
    RoutineTask* last_ = nullptr;
    size_t count_ = 0;
    std::vector<RoutineTask*> stopped_;        // stopped or finished, not yet freed
    std::vector<RoutineHandle> readyScratch_;  // per-tick scratch, kept to avoid allocation
    int depth_ = 0;
};

}  // namespace engine
