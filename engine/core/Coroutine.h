#pragma once
// Timed routines as C++20 coroutines.
//
//   Routine Blink() { while (true) { Toggle(); co_await Wait(0.5f); } }
//   Coroutine handle = StartCoroutine(Blink());
//
// A routine runs synchronously from StartCoroutine until its first wait; the engine resumes it once per
// frame phase (after Update, after a physics step, or after drawing). It belongs to the component that
// started it: deactivating that component's object stops it, and stopping never runs the rest of its body.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

class MonoBehaviour;
namespace detail {
struct RoutineState;
}

class [[nodiscard]] Routine {
  public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<promise_type> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        // Frames come from a per-thread store of recycled blocks, so routines started in steady play do
        // not reach the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

    // Awaiting another routine runs it inside this one and continues when it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_ = nullptr;
};

// The handle of a started routine. Empty, finished and stopped routines are not running.
class Coroutine {
  public:
    Coroutine() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    uint64_t id() const { return id_; }

  private:
    friend class CoroutineScheduler;
    explicit Coroutine(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

namespace detail {
struct WaitAwaiter {
    enum class Kind { Seconds, Realtime, Frames, FixedStep, EndOfFrame, Until, While };
    Kind kind;
    double amount = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Game time: stretches under the time scale. Zero or less waits one frame.
detail::WaitAwaiter Wait(float seconds);
// Unscaled time: ignores the time scale.
detail::WaitAwaiter WaitRealtime(float seconds);
// Resumes after all Update calls of the next frame.
detail::WaitAwaiter NextFrame();
detail::WaitAwaiter Frames(int n);
// Resumes after the next physics step.
detail::WaitAwaiter FixedStep();
// Resumes after this frame is drawn.
detail::WaitAwaiter EndOfFrame();
// Checked once per frame after Update.
//
// GCC 12 destroys a temporary that owns something twice when it sits in a co_await expression, so a
// predicate that captures a Ref, a string or a function must be named first:
//     auto landed = [car] { return car && car->grounded(); };
//     co_await Until(landed);
// A predicate that captures only plain values (pointers, numbers, handles) may be written in place.
namespace detail {
WaitAwaiter PredicateWait(WaitAwaiter::Kind kind, std::function<bool()> predicate);
template <class F>
constexpr bool kSafeInPlace = std::is_trivially_destructible_v<std::decay_t<F>>;
}  // namespace detail
template <class F>
detail::WaitAwaiter Until(F&& predicate) {
    static_assert(std::is_lvalue_reference_v<F> || detail::kSafeInPlace<F>,
                  "name this predicate before co_await Until(...): it owns something, and GCC 12 would "
                  "destroy it twice");
    return detail::PredicateWait(detail::WaitAwaiter::Kind::Until, std::function<bool()>(predicate));
}
template <class F>
detail::WaitAwaiter While(F&& predicate) {
    static_assert(std::is_lvalue_reference_v<F> || detail::kSafeInPlace<F>,
                  "name this predicate before co_await While(...): it owns something, and GCC 12 would "
                  "destroy it twice");
    return detail::PredicateWait(detail::WaitAwaiter::Kind::While, std::function<bool()>(predicate));
}

}  // namespace engine
