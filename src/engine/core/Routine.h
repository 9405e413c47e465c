#pragma once
// Routines: C++20 coroutines that the frame advances once per frame on a host
// component. A routine is written as a function returning Routine:
//
//   Routine Blink(Entity* e) {
//       for (int i = 0; i < 3; ++i) {
//           e->SetActive(false);
//           co_await Wait::Seconds(0.2);
//           e->SetActive(true);
//           co_await Wait::NextFrame();
//       }
//       co_await OtherRoutine();        // runs nested; resumes here when it ends
//   }
//
// Calling such a function only creates the routine; RoutineRunner::Start runs
// it at once up to its first wait, then once per frame in the routine stage.
// Copies of a Routine name the same coroutine (so a caller can keep it and
// stop it later); a routine runs at most once.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace Engine {

struct RoutineTask;

// Names a started routine; stays valid (reads as not running) after it ends.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    // Awaiting a routine inside another runs it nested, on the same host.
    struct NestedAwaiter {
        std::shared_ptr<struct RoutineFrame> child;
        bool await_ready() const noexcept;
        std::coroutine_handle<> await_suspend(Handle parent);
        void await_resume() const;
    };

    Routine() = default;
    bool Valid() const { return frame_ != nullptr; }
    bool Done() const;
    // Same coroutine.
    bool operator==(const Routine& other) const { return frame_ == other.frame_; }

    NestedAwaiter operator co_await() && { return NestedAwaiter{std::move(frame_)}; }
    NestedAwaiter operator co_await() & { return NestedAwaiter{frame_}; }

private:
    friend class RoutineRunner;
    explicit Routine(Handle h);
    std::shared_ptr<struct RoutineFrame> frame_;
};

// Owns one coroutine frame.
struct RoutineFrame {
    Routine::Handle handle;
    bool started = false;
    explicit RoutineFrame(Routine::Handle h) : handle(h) {}
    ~RoutineFrame() {
        if (handle) handle.destroy();
    }
    RoutineFrame(const RoutineFrame&) = delete;
    RoutineFrame& operator=(const RoutineFrame&) = delete;
};

// What a routine can wait for.
namespace Wait {

struct Base {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

// Resume in the next frame's routine stage.
struct NextFrame : Base {
    void await_suspend(Routine::Handle h) const;
};

// Resume in the first frame whose (scaled) time is at least `seconds` later.
struct Seconds : Base {
    double seconds;
    explicit Seconds(double s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
};

// Resume in the first frame (from the next one on) at which the condition holds.
struct Until : Base {
    std::function<bool()> condition;
    explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
    void await_suspend(Routine::Handle h);
};

// Resume once another started routine has ended (finished or stopped).
struct Finished : Base {
    RoutineHandle other;
    explicit Finished(RoutineHandle h) : other(h) {}
    // Does not suspend when the other routine has already ended.
    bool await_suspend(Routine::Handle h) const;
};

}  // namespace Wait
}  // namespace Engine
