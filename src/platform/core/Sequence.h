#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/core/BlockRecycler.h"

namespace tf {

// What a suspended sequence waits for.
struct Wait {
    enum class Kind { NextFrame, GameTime, RealTime, Until };
    Kind kind = Kind::NextFrame;
    double until = 0;       // clock value at which a timed wait ends
    std::int64_t frame = 0; // frame in which the sequence suspended; it resumes in a later one
    std::function<bool()> predicate;
};

// A timed sequence: a coroutine that a component runs with startSequence() and that waits
// with co_await seconds(t), realSeconds(t), nextFrame() or until(predicate). Every wait lasts
// at least until the next frame. Sequences are resumed in frame step 4.
class Sequence {
public:
    struct promise_type {
        Wait wait;
        std::exception_ptr error;

        // Frames are started and ended all through play; they reuse freed ones of their size.
        static void* operator new(std::size_t size) { return BlockRecycler::take(size); }
        static void operator delete(void* frame) noexcept { BlockRecycler::give(frame); }

        Sequence get_return_object()
        {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept
    {
        if (this != &other) {
            if (handle_) {
                handle_.destroy();
            }
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence()
    {
        if (handle_) {
            handle_.destroy();
        }
    }

    // Hands the coroutine frame to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Names one running sequence, so it can be stopped.
struct SequenceHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(SequenceHandle, SequenceHandle) = default;
};

// Awaitable that records its wait in the sequence's promise.
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

// Waits t seconds of game time (scaled; frozen while the time scale is 0).
WaitAwaiter seconds(double t);
// Waits t seconds of real time, whatever the time scale.
WaitAwaiter realSeconds(double t);
// Waits until the next frame.
WaitAwaiter nextFrame();
// Waits until predicate() is true, tested once per frame from the next frame on.
WaitAwaiter until(std::function<bool()> predicate);

} // namespace tf
