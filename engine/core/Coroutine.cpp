/*
 * Runs timed routines as C++ coroutines, with their frames recycled per thread. Starting a routine
 * gives it a record and runs it at once to its first wait. Each wait writes its kind and deadline
 * into that record, and the scheduler's frame, fixed-step and end-of-frame passes resume the
 * records that are ready. A routine awaiting another shares its record, with the innermost one
 * marked as current. Finished records are only cleared out when no pass or resume is under way,
 * which the depth counter tracks.
 */
#include "engine/core/Coroutine.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/CoroutineScheduler.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

using detail::RoutineState;
using Kind = detail::WaitAwaiter::Kind;

namespace {

// Recycled frames by size, in steps of 64 bytes up to 4 KiB; larger frames come from the heap each time.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 64;

thread_local bool framesOpen = false;  // false before the store is made and after it is gone

struct FrameStore {
    FrameStore() { framesOpen = true; }
    ~FrameStore() {
        // The flag drops before the lists go, so a frame freed later in the thread's shutdown goes
        // to the heap instead of a dead store.
        framesOpen = false;
        for (auto& list : free)
            for (void* frame : list) ::operator delete(frame);
    }
    std::vector<void*> free[kFrameClasses];
};

FrameStore& RecycledFrames() {
    thread_local FrameStore store;
    return store;
}

// Rounds up to whole steps: 64 bytes is class 1, 65 is class 2, and 4097 is class 65, which is too
// large to recycle.
std::size_t FrameClass(std::size_t size) {
    return (size + kFrameStep - 1) / kFrameStep;  // 1 .. ; 0 only for an empty frame
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t cls = FrameClass(size);
    if (cls == 0 || cls > kFrameClasses) return ::operator new(size);
    std::vector<void*>& list = RecycledFrames().free[cls - 1];
    if (!list.empty()) {
        void* frame = list.back();
        list.pop_back();
        return frame;
    }
    // The whole class size is allocated, not just the requested size, so the block can later serve
    // any frame of that class. A 100 byte frame gets 128 bytes.
    return ::operator new(cls * kFrameStep);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t cls = FrameClass(size);
    if (!frame) return;
    if (cls == 0 || cls > kFrameClasses || !framesOpen) {
        ::operator delete(frame);
        return;
    }
    try {
        // Growing the list can throw, which must not escape a noexcept delete; the frame is then
        // simply freed.
        RecycledFrames().free[cls - 1].push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // A nested routine that ends normally passes control straight to the one awaiting it. After a
    // failure the parent is not resumed: control returns to Resume, which sees the record done and
    // destroys it from the root.
    if (p.state && !p.state->failed && p.continuation) {
        p.state->current = p.continuation;
        return p.continuation;
    }
    if (p.state && !p.continuation) p.state->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrowing is how the handler gets at the exception's type.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("exception in a timed routine: ") + e.what());
    } catch (...) {
        Debug::LogError("unknown exception in a timed routine");
    }
    if (state) {
        // The record is shared by the nested routines, so one uncaught exception ends them all,
        // and an awaiting parent cannot catch it.
        state->failed = true;
        state->done = true;
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    RoutineState* s = parent.promise().state;
    // The child takes over the parent's record and becomes current, so a later resume wakes the
    // child rather than the parent waiting on it. Returning its handle starts it immediately.
    h_.promise().state = s;
    h_.promise().continuation = parent;
    if (s) s->current = h_;
    return h_;
}

bool Coroutine::IsRunning() const {
    Runtime* rt = Runtime::Current();
    return id_ != 0 && rt && rt->coroutines().IsRunning(id_);
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    // Taken out at once: the awaiter itself may be destroyed twice (see Until), which must find it empty.
    std::function<bool()> taken = std::move(predicate);
    RoutineState* s = h.promise().state;
    if (!s) return;
    CoroutineScheduler& sched = Runtime::Current()->coroutines();
    const TimeState& t = sched.time();
    s->current = h;
    s->kind = kind;
    // Ready compares these marks with the present ones, so a wait cannot end in the pass that
    // began it.
    s->suspendFrame = t.frameCount;
    s->suspendStep = t.physicsSteps;
    s->suspendPhase = sched.phase();
    switch (kind) {
        case Kind::Seconds:
            s->until = (t.inFixedStep ? t.fixedTime : t.time) + amount;
            break;
        case Kind::Realtime:
            s->until = t.realtime + amount;
            break;
        case Kind::Frames:
            // At least one frame always passes: Frames(0) asked for in frame 10 ends in frame 11.
            s->until = static_cast<double>(t.frameCount) + std::max(1.0, amount);
            break;
        default:
            break;
    }
    s->predicate = std::move(taken);
}

detail::WaitAwaiter Wait(float seconds) {
    return {Kind::Seconds, seconds, {}};
}
detail::WaitAwaiter WaitRealtime(float seconds) {
    return {Kind::Realtime, seconds, {}};
}
detail::WaitAwaiter NextFrame() {
    return {Kind::Frames, 1, {}};
}
detail::WaitAwaiter Frames(int n) {
    return {Kind::Frames, static_cast<double>(n), {}};
}
detail::WaitAwaiter FixedStep() {
    return {Kind::FixedStep, 0, {}};
}
detail::WaitAwaiter EndOfFrame() {
    return {Kind::EndOfFrame, 0, {}};
}
// The kind decides the sense of the predicate: Until ends when it turns true, While when it turns
// false.
detail::WaitAwaiter detail::PredicateWait(Kind kind, std::function<bool()> p) {
    return {kind, 0, std::move(p)};
}

CoroutineScheduler::~CoroutineScheduler() {
    for (auto& s : states_)
        if (s->root) s->root.destroy();
}

Coroutine CoroutineScheduler::Start(MonoBehaviour* owner, Routine routine) {
    if (!routine.valid()) return {};
    // Records of finished routines are reused: starting one in steady play allocates no record.
    std::unique_ptr<RoutineState> state;
    if (!spare_.empty()) {
        state = std::move(spare_.back());
        spare_.pop_back();
        *state = RoutineState{};
    } else {
        state = std::make_unique<RoutineState>();
    }
    // A reused record still gets a new number, so an old handle cannot match the new routine.
    state->id = ++nextId_;
    state->owner = owner;
    state->root = routine.release();
    state->root.promise().state = state.get();
    state->current = state->root;
    RoutineState* s = state.get();
    states_.push_back(std::move(state));
    // The handle is made before the first resume, because a routine that finishes at once may
    // already have had its record recycled when Resume returns.
    Coroutine handle(s->id);
    Resume(*s);
    return handle;
}

void CoroutineScheduler::Resume(RoutineState& s) {
    // Resumes nest when a routine starts another, so the outer one is remembered and put back.
    RoutineState* outer = resuming_;
    resuming_ = &s;
    s.running = true;
    ++depth_;
    s.current.resume();
    --depth_;
    s.running = false;
    resuming_ = outer;
    if (s.stopRequested || s.done) Destroy(s);
}

void CoroutineScheduler::Destroy(RoutineState& s) {
    // A frame cannot be destroyed while it is executing. The request is noted, and Resume carries
    // it out once the routine suspends.
    if (s.running) {
        s.stopRequested = true;
        return;
    }
    if (s.root) {
        // The record is marked done and loses its handle before the frame goes, so a destructor of
        // a local that stops this same routine finds nothing left to destroy.
        Routine::Handle root = s.root;
        s.root = nullptr;
        s.done = true;
        root.destroy();
    }
    s.done = true;
    if (depth_ == 0) Compact();
}

void CoroutineScheduler::Stop(uint64_t id) {
    for (auto& s : states_)
        if (s->id == id && !s->done) {
            Destroy(*s);
            return;
        }
}

void CoroutineScheduler::StopAll(const MonoBehaviour* owner) {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->owner == owner && !states_[i]->done) Destroy(*states_[i]);
}

bool CoroutineScheduler::IsRunning(uint64_t id) const {
    // A routine that stopped itself counts as not running at once, even though its frame lives
    // until it next suspends.
    for (auto& s : states_)
        if (s->id == id) return !s->done && !s->stopRequested;
    return false;
}

size_t CoroutineScheduler::runningCount() const {
    return static_cast<size_t>(
        std::count_if(states_.begin(), states_.end(), [](auto& s) { return !s->done && !s->stopRequested; }));
}

bool CoroutineScheduler::Ready(const RoutineState& s, Phase phase) const {
    if (s.done || s.stopRequested || s.suspendPhase >= phase_) return false;
    switch (s.kind) {
        case Kind::FixedStep:
            return phase == Phase::Fixed && time_.physicsSteps > s.suspendStep;
        case Kind::EndOfFrame:
            return phase == Phase::EndOfFrame;
        default:
            break;
    }
    // The remaining kinds end only in the frame pass of a later frame, so Wait(0) still waits for
    // the next one.
    if (phase != Phase::Frame || time_.frameCount <= s.suspendFrame) return false;
    switch (s.kind) {
        case Kind::Seconds:
            // The small tolerance keeps rounding in the times from costing an extra frame.
            return time_.time + 1e-9 >= s.until;
        case Kind::Realtime:
            return time_.realtime + 1e-9 >= s.until;
        case Kind::Frames:
            return static_cast<double>(time_.frameCount) >= s.until;
        case Kind::Until:
            return !s.predicate || s.predicate();
        case Kind::While:
            return !s.predicate || !s.predicate();
        default:
            return false;
    }
}

void CoroutineScheduler::ResumePhase(Phase phase) {
    // The number moves before and after each pass. From 4, the pass runs as 5 and leaves 6: a wait
    // begun during it is marked 5 and held back, and one begun afterwards is marked 6 and may end
    // in pass 7.
    ++phase_;
    ++depth_;
    // Routines started during this phase wait for the next one (their suspendPhase equals phase_).
    for (size_t i = 0; i < states_.size(); ++i) {
        // Resumed routines may add to the list and make it reallocate, hence the index; the record
        // itself stays put on the heap.
        RoutineState& s = *states_[i];
        if (Ready(s, phase)) Resume(s);
    }
    --depth_;
    ++phase_;
    if (depth_ == 0) Compact();
}

void CoroutineScheduler::ResumeFrame() {
    ResumePhase(Phase::Frame);
}
void CoroutineScheduler::ResumeFixedStep() {
    ResumePhase(Phase::Fixed);
}
void CoroutineScheduler::ResumeEndOfFrame() {
    ResumePhase(Phase::EndOfFrame);
}

void CoroutineScheduler::Compact() {
    // A routine's locals may stop or start routines as its frame is destroyed: those changes wait for
    // the next compaction, and a record is out of the list before its frame goes.
    ++depth_;
    size_t kept = 0;
    // The size is read afresh each turn, so a routine started by a dying frame is moved down with
    // the rest and not cut off by the resize. Order is kept: with A and C done, A B C D becomes B
    // D.
    for (size_t i = 0; i < states_.size(); ++i) {
        if (!states_[i]->done || states_[i]->running) {
            if (kept != i) states_[kept] = std::move(states_[i]);
            ++kept;
            continue;
        }
        std::unique_ptr<RoutineState> finished = std::move(states_[i]);
        // The handle is taken out before the record joins the spares, since destroying the frame
        // may start a routine that reuses that very record.
        Routine::Handle root = finished->root;
        finished->root = nullptr;
        spare_.push_back(std::move(finished));
        if (root) root.destroy();
    }
    states_.resize(kept);
    --depth_;
}

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
    GameObject* go = gameObject();
    if (!go || !go->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + (go ? go->name() : "") +
                        "' is inactive!");
        // The empty handle has id 0, which StopCoroutine ignores and IsRunning answers with false.
        return {};
    }
    return Runtime::Current()->coroutines().Start(this, std::move(routine));
}

void MonoBehaviour::StopCoroutine(const Coroutine& handle) {
    if (handle.id() != 0) Runtime::Current()->coroutines().Stop(handle.id());
}

void MonoBehaviour::StopAllCoroutines() {
    Runtime::Current()->coroutines().StopAll(this);
}

}  // namespace engine
