#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace Platform {

// Where in the frame a routine is resumed: with the other routines, or in the ECS scheduler stage
// that follows them.
enum class RoutineStage : uint8_t { Routines, Scheduler };

// A resumable per-frame routine written as a C++20 coroutine:
//
//   Platform::Routine Blink(Platform::Ref<Image> image) {
//       co_await Platform::WaitGameSeconds{0.5f};
//       ...
//   }
//
// Nothing runs until a host starts it; the first step then runs inside the starting call. Take
// parameters by value (ids, shared pointers, Refs): the routine outlives the caller's frame.
class Routine {
public:
    struct Wait {
        enum class Kind : uint8_t { NextFrame, GameSeconds, RealSeconds, Until };
        Kind kind = Kind::NextFrame;
        double seconds = 0.0;
        double elapsed = 0.0;
        std::function<bool()> predicate;
    };

    struct promise_type {
        Wait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool IsValid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
// Each awaiter writes only what its wait needs into the promise: a routine suspends on nearly every
// frame, and a whole Wait moved in each time would move its predicate too.
struct TimedAwaiter {
    Routine::Wait::Kind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        Routine::Wait& w = h.promise().wait;
        w.kind = kind;
        w.seconds = seconds;
        w.elapsed = 0.0;
        if (w.predicate) w.predicate = nullptr;
    }
    void await_resume() const noexcept {}
};
struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        Routine::Wait& w = h.promise().wait;
        w.kind = Routine::Wait::Kind::Until;
        w.seconds = 0.0;
        w.elapsed = 0.0;
        w.predicate = std::move(predicate);
    }
    void await_resume() const noexcept {}
};
} // namespace detail

// Resume on the next frame.
struct NextFrame {
    detail::TimedAwaiter operator co_await() const { return {Routine::Wait::Kind::NextFrame, 0.0}; }
};
// Resume once this much game time has passed (stands still while the time scale is 0). A wait of
// 0 or less resumes on the next frame.
struct WaitGameSeconds {
    float seconds;
    detail::TimedAwaiter operator co_await() const {
        return {Routine::Wait::Kind::GameSeconds, static_cast<double>(seconds)};
    }
};
// Resume once this much real time has passed, whatever the time scale.
struct WaitRealSeconds {
    float seconds;
    detail::TimedAwaiter operator co_await() const {
        return {Routine::Wait::Kind::RealSeconds, static_cast<double>(seconds)};
    }
};
// Resume on the first later frame on which the predicate holds (tested once per frame).
struct WaitUntil {
    std::function<bool()> predicate;
    detail::UntilAwaiter operator co_await() const& { return {predicate}; }
    detail::UntilAwaiter operator co_await() && { return {std::move(predicate)}; }
};

// Names one started routine. Ids are never reused, so a stale handle stops nothing.
struct RoutineHandle {
    uint64_t id = 0;
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// Anything that runs routines: scene behaviours, the persistent dispatcher. Destroying the host
// stops its routines.
class RoutineHost {
public:
    RoutineHost();
    RoutineHost(const RoutineHost&);
    RoutineHost& operator=(const RoutineHost&) = delete;
    virtual ~RoutineHost();

    // Starts the routine and runs its first step now. Answers none, with an error in the engine log,
    // when the host cannot run routines (a behaviour whose scene object is inactive or destroyed).
    std::optional<RoutineHandle> StartRoutine(Routine routine, RoutineStage stage = RoutineStage::Routines);
    // Stops a routine of this host; safe from inside that routine (it ends at its next suspension).
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;
    uint64_t HostId() const { return hostId_; }

protected:
    virtual bool CanRunRoutines() const { return true; }

private:
    static inline uint64_t lastHostId_ = 0;
    uint64_t hostId_;
};

// The process-wide table of running routines.
class Routines {
public:
    static bool IsRunning(RoutineHandle handle);
    static std::size_t Count();
    static std::size_t CountOfHost(uint64_t hostId);
    // Resumes every routine of the stage whose wait is over, in start order. Routines started
    // during this pass and routines that already stepped this frame wait for a later frame.
    static void RunStage(RoutineStage stage);
    // Stops every routine (their frames are destroyed).
    static void Reset();

private:
    friend class RoutineHost;
    static std::optional<RoutineHandle> Start(uint64_t hostId, Routine routine, RoutineStage stage);
    static void Stop(uint64_t hostId, RoutineHandle handle);
    static void StopAllOf(uint64_t hostId);
};

} // namespace Platform
