// Timed sequences as C++20 coroutines: wait scaled seconds, real time, a frame, a condition, or a sub-sequence.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace engine {

enum class WaitKind { None, NextFrame, ScaledSeconds, RealTime, Until };

// What a suspended sequence waits for. A wait is never over in the frame it began.
struct WaitState {
    WaitKind kind = WaitKind::None;
    // Scaled seconds still to wait, or the real time at which the wait ends.
    double amount = 0;
    std::function<bool()> until;
    std::int64_t frame = -1;
};

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        WaitState wait;
        // An awaited sub-sequence; it belongs to this one and ends with it.
        std::coroutine_handle<promise_type> child;

        // Frames come from the engine's block pool: sequences start all the time in play.
        static void* operator new(std::size_t size) { return detail::PoolAllocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::PoolFree(frame, size); }

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type() {
            if (child) child.destroy();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a sub-sequence runs it at once up to its first wait; the caller goes on when it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(Handle parent) {
            child.resume();
            if (child.done()) return false;
            parent.promise().child = std::exchange(child, {});
            return true;
        }
        void await_resume() const noexcept {}
        ~ChildAwaiter() {
            if (child) child.destroy();
        }
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
void BeginWait(Sequence::Handle h, WaitKind kind, double amount, std::function<bool()> until = {});
double RealNow();
}  // namespace detail

// Resumes on the first later frame by which this much scaled time has passed; never while the time scale is 0.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { detail::BeginWait(h, WaitKind::ScaledSeconds, seconds); }
    void await_resume() const noexcept {}
};

// On the unscaled clock: the end time is taken at the first step; a delay of 0 or less ends there,
// otherwise it yields once per frame until the real time since start-up reaches the end time.
struct WaitForRealTime {
    float delay;
    double end = 0;
    bool await_ready() {
        end = detail::RealNow() + delay;
        return delay <= 0;
    }
    void await_suspend(Sequence::Handle h) const { detail::BeginWait(h, WaitKind::RealTime, end); }
    void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { detail::BeginWait(h, WaitKind::NextFrame, 0); }
    void await_resume() const noexcept {}
};

// Goes on at once if the condition holds, else on the first later frame at which it does.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Sequence::Handle h) { detail::BeginWait(h, WaitKind::Until, 0, std::move(condition)); }
    void await_resume() const noexcept {}
};

// Runs every world's sequences once per frame, after Update, in the order they started.
class SequenceRunner final : public WorldService {
public:
    explicit SequenceRunner(World& world);
    ~SequenceRunner() override;
    SequenceHandle Start(Component& owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(SequenceHandle handle) const;
    void ResumeAll();
    std::size_t Count() const;

    // Told of the components that ever owned a sequence (it watches them) as they go inactive.
    void OnComponentDeactivated(Component& c) override { StopAll(c); }
    // Again once its destroy hooks have run, as they may have started sequences on it.
    void OnComponentDestroyed(Component& c) override {
        if (c.state_.watched) StopAll(c);
    }

private:
    struct Entry {
        Sequence::Handle handle;
        bool running = false;
        bool stopped = false;
    };
    // Resumes an entry; afterwards it is finished, stopped or waiting again.
    void Run(SequenceHandle h, bool firstStep);
    void Finish(SequenceHandle h);

    World& world_;
    HandlePool<SequenceTag, Entry> entries_;
    // Start order; handles of finished entries drop out after each pass.
    std::vector<SequenceHandle> order_;
    std::vector<SequenceHandle> scratch_;
};

}  // namespace engine
