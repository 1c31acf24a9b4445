/*
 * Simulates an ad network with one worker thread that runs queued jobs when they fall due. A load
 * or show changes the format's slot under the mutex, then posts a job, and that job reports to the
 * listener from the worker. A slot goes Empty, Loading, Loaded, Showing and back to Empty, and
 * each step checks the state it starts from. Jobs fall due by the wall clock, or in lockstep by
 * the clock given to AdvanceTo. The mutex is not recursive, so Post, Emit and the presenter are
 * called only after it is released. The presenter is shared by all networks and has a mutex of its
 * own.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/files/PlatformLog.h"

namespace platform::ads {
namespace {

std::mutex& PresenterMutex() {
    static std::mutex m;
    return m;
}
// Hands out the pointer itself by reference, so callers hold PresenterMutex while they read or
// write it.
AdPresenter*& PresenterSlot() {
    static AdPresenter* presenter = nullptr;
    return presenter;
}

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// The whole text must be a number: "5s" leaves end before the last character and is refused. On
// refusal `out` is left untouched.
bool ParseNumber(const std::string& text, double* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // "nan" and "inf" read as numbers but are no setting's value.
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

}  // namespace

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded video";
    }
    // Reached only by a value outside the enum, so callers never get null.
    return "ad";
}

const char* EventName(AdEvent::Kind kind) {
    switch (kind) {
        case AdEvent::Kind::Loaded:
            return "loaded";
        case AdEvent::Kind::FailedToLoad:
            return "failed to load";
        case AdEvent::Kind::Opened:
            return "opened";
        case AdEvent::Kind::Impression:
            return "impression";
        case AdEvent::Kind::Clicked:
            return "clicked";
        case AdEvent::Kind::Rewarded:
            return "rewarded";
        case AdEvent::Kind::Closed:
            return "closed";
    }
    return "event";
}

// Works on its own copy of `base`, so settings not named keep their value and later items win over
// earlier ones. Messages are appended to `error`, which is never cleared here.
NetworkBehaviour ParseBehaviour(const std::string& text, NetworkBehaviour base, std::string* error) {
    size_t start = 0;
    // The last item sets start to size + 1, which ends the loop. An empty text makes one pass with
    // an empty item and changes nothing.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        const std::string item = Trim(text.substr(start, comma - start));
        start = comma + 1;
        if (item.empty()) continue;
        const size_t eq = item.find('=');
        // Without '=' eq is npos and the name is the whole item; the check below then refuses it.
        const std::string name = Trim(item.substr(0, eq));
        double v = 0;
        if (eq == std::string::npos || !ParseNumber(Trim(item.substr(eq + 1)), &v)) {
            if (error) *error += "'" + item + "' is not name=number; ";
            continue;
        }
        // Out-of-range values are pulled to the nearest limit without a message: fill=150 gives
        // 100, fill=-5 gives 0.
        if (name == "fill")
            base.fillPercent = static_cast<int>(std::clamp(v, 0.0, 100.0));  // clamped before the cast
        else if (name == "loadMs")
            base.loadMs = static_cast<int>(std::clamp(v, 0.0, 600000.0));
        else if (name == "fail")
            base.fail = v != 0;
        else if (name == "seconds")
            base.adSeconds = static_cast<float>(std::clamp(v, 0.0, 600.0));
        else if (name == "closeAfter")
            base.closeAfter = static_cast<float>(std::clamp(v, 0.0, 600.0));
        else if (error)
            *error += "unknown setting '" + name + "'; ";
    }
    return base;
}

NetworkBehaviour BehaviourFromEnvironment(const std::string& tag, NetworkBehaviour base) {
    const char* env = std::getenv("ZANDOR_SIMULATED_ADS");
    if (!env || !*env) return base;
    const std::string all = env;
    size_t start = 0;
    while (start <= all.size()) {
        size_t semi = all.find(';', start);
        if (semi == std::string::npos) semi = all.size();
        const std::string entry = all.substr(start, semi - start);
        start = semi + 1;
        const size_t colon = entry.find(':');
        if (colon == std::string::npos) continue;
        const std::string who = Trim(entry.substr(0, colon));
        if (who != "*" && who != tag) continue;
        std::string error;
        // The result feeds the next matching entry, so entries stack: with
        // "*:loadMs=20;FAN:fill=0" FAN gets both settings and the other networks only the load
        // time.
        base = ParseBehaviour(entry.substr(colon + 1), base, &error);
        if (!error.empty()) LogWarning("ZANDOR_SIMULATED_ADS for " + tag + ": " + error);
    }
    return base;
}

void SetAdPresenter(AdPresenter* presenter) {
    std::lock_guard lock(PresenterMutex());
    PresenterSlot() = presenter;
}

AdPresenter* CurrentAdPresenter() {
    std::lock_guard lock(PresenterMutex());
    return PresenterSlot();
}

// The behaviour is looked up with the member tag_, because the parameter has been moved from by
// then; this relies on tag_ being declared before behaviour_.
SimulatedAdNetwork::SimulatedAdNetwork(std::string tag, std::string noFill, NetworkBehaviour defaults)
    : tag_(std::move(tag)),
      noFill_(std::move(noFill)),
      behaviour_(BehaviourFromEnvironment(tag_, defaults)),
      random_(std::random_device{}()) {
    // Started in the body, when every member the worker uses has been built.
    worker_ = std::thread([this] { Run(); });
}

// Jobs still queued are dropped; one already running is finished first. With the listener cleared,
// later events of that job reach nobody.
SimulatedAdNetwork::~SimulatedAdNetwork() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        listener_ = nullptr;
    }
    wake_.notify_all();
    idle_.notify_all();
    // Joined without the mutex, which the worker needs to see stopping_ and leave its loop.
    worker_.join();
}

void SimulatedAdNetwork::Initialize(const std::string& appId) {
    LogInfo(tag_ + " test network initialised" + (appId.empty() ? std::string() : " for " + appId));
}

void SimulatedAdNetwork::SetListener(Listener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

void SimulatedAdNetwork::SetBehaviour(const NetworkBehaviour& behaviour) {
    std::lock_guard lock(mutex_);
    behaviour_ = behaviour;
}

NetworkBehaviour SimulatedAdNetwork::behaviour() const {
    std::lock_guard lock(mutex_);
    return behaviour_;
}

// Stamps the job with both clocks, so it can be judged by either: 800 ms posted at simulated
// second 2.0 is due at 2.8. Takes the mutex, so the caller must not hold it.
void SimulatedAdNetwork::Post(std::chrono::milliseconds delay, std::function<void()> run) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(
            {std::chrono::steady_clock::now() + delay, simNow_ + delay.count() / 1000.0, std::move(run)});
    }
    wake_.notify_all();
}

// The listener is copied and called without the mutex, so it may itself call Load or Show without
// a deadlock.
void SimulatedAdNetwork::Emit(AdEvent::Kind kind, AdFormat format, std::string message) {
    Listener listener;
    {
        std::lock_guard lock(mutex_);
        listener = listener_;
    }
    if (listener) listener(AdEvent{kind, format, std::move(message)});
}

void SimulatedAdNetwork::Load(AdFormat format, const std::string& placement) {
    std::chrono::milliseconds delay;
    {
        std::lock_guard lock(mutex_);
        Slot& slot = slots_[format];
        if (slot.state != SlotState::Empty) return;
        slot.state = SlotState::Loading;
        slot.placement = placement;
        // The delay is fixed at the request, while failure and fill are read from the behaviour in
        // force when the answer falls due.
        delay = std::chrono::milliseconds(behaviour_.loadMs);
    }
    Post(delay, [this, format] {
        bool filled = false;
        std::string why;
        {
            std::lock_guard lock(mutex_);
            Slot& slot = slots_[format];
            if (slot.state != SlotState::Loading) return;  // the banner was destroyed meanwhile
            if (behaviour_.fail) {
                why = "network error (simulated)";
            } else {
                // Draws 0 to 99, so 100 percent always fills, 0 never does, and 90 fills for draws
                // 0 to 89.
                filled = std::uniform_int_distribution<int>(0, 99)(random_) < behaviour_.fillPercent;
                if (!filled) why = noFill_;
            }
            // Set before the event goes out: a listener told of a load finds IsLoaded true, and
            // one told of a failure can load again at once.
            slot.state = filled ? SlotState::Loaded : SlotState::Empty;
        }
        if (filled)
            Emit(AdEvent::Kind::Loaded, format);
        else
            Emit(AdEvent::Kind::FailedToLoad, format, why);
    });
}

// Uses find because a const method cannot add the slot; a format never asked for counts as not
// loaded, and so does an ad on screen.
bool SimulatedAdNetwork::IsLoaded(AdFormat format) const {
    std::lock_guard lock(mutex_);
    auto it = slots_.find(format);
    return it != slots_.end() && it->second.state == SlotState::Loaded;
}

bool SimulatedAdNetwork::Show(AdFormat format) {
    AdShowing showing;
    {
        std::lock_guard lock(mutex_);
        Slot& slot = slots_[format];
        if (slot.state != SlotState::Loaded) return false;
        // Changed under the same lock as the check, so a second Show of the same ad returns false.
        slot.state = SlotState::Showing;
        showing = {tag_, format, slot.placement, behaviour_.adSeconds, behaviour_.closeAfter};
    }
    AdPresenter* presenter = CurrentAdPresenter();
    // A banner has no closing callback; its slot stays Showing, and further loads do nothing,
    // until DestroyBanner empties it.
    if (format == AdFormat::Banner) {
        if (presenter) presenter->ShowBanner(tag_, showing.placement);
        Post(std::chrono::milliseconds(0), [this] { Emit(AdEvent::Kind::Impression, AdFormat::Banner); });
        return true;
    }
    // Posted before the presenter is called, so Opened still comes ahead of Closed when the
    // presenter finishes at once.
    Post(std::chrono::milliseconds(0), [this, format] {
        Emit(AdEvent::Kind::Opened, format);
        Emit(AdEvent::Kind::Impression, format);
    });
    // The presenter may outlive this network (a shut-down during an ad): a late close is dropped.
    auto finish = [this, format, alive = std::weak_ptr<int>(alive_)](AdOutcome outcome) {
        if (alive.expired()) return;
        {
            std::lock_guard lock(mutex_);
            // Emptied before Closed is posted, so the listener can load the next ad from that
            // event.
            slots_[format].state = SlotState::Empty;
        }
        Post(std::chrono::milliseconds(0), [this, format, outcome] {
            if (outcome.clicked) Emit(AdEvent::Kind::Clicked, format);
            if (outcome.watchedToEnd && format == AdFormat::Rewarded) Emit(AdEvent::Kind::Rewarded, format);
            Emit(AdEvent::Kind::Closed, format);
        });
    };
    if (presenter)
        presenter->Present(showing, finish);
    else
        finish(AdOutcome{});
    return true;
}

// Also abandons a load under way: its job finds the slot no longer Loading and reports nothing.
// The presenter is told to hide even when no banner was up.
void SimulatedAdNetwork::DestroyBanner() {
    {
        std::lock_guard lock(mutex_);
        slots_[AdFormat::Banner].state = SlotState::Empty;
    }
    if (AdPresenter* presenter = CurrentAdPresenter()) presenter->HideBanner(tag_);
}

void SimulatedAdNetwork::SetLockstep(bool on) {
    std::lock_guard lock(mutex_);
    lockstep_ = on;
    // Fills drawn the same way on every run.
    if (on) random_.seed(static_cast<unsigned>(std::hash<std::string>{}(tag_)));
}

// The caller holds the mutex. Only the simulated due time counts here.
bool SimulatedAdNetwork::HasDueJob() const {
    for (const Job& j : jobs_)
        if (j.dueSimulated <= simNow_) return true;
    return false;
}

void SimulatedAdNetwork::AdvanceTo(double seconds) {
    std::unique_lock lock(mutex_);
    if (!lockstep_) return;
    // The simulated clock never runs backwards; an earlier time leaves it where it is.
    simNow_ = std::max(simNow_, seconds);
    // Idle with nothing due: waking the worker for nothing would cost two thread switches a network a frame.
    if (!busy_ && !HasDueJob()) return;
    wake_.notify_all();
    // Everything due by now is answered before the caller goes on, so a frame sees the same answers on
    // every run.
    idle_.wait(lock, [this] { return stopping_ || (!busy_ && !HasDueJob()); });
}

// Waits have no predicate: after each wake-up the loop checks the stop flag, the list and the
// clocks afresh, so a spurious wake-up or a newly posted earlier job is handled alike.
void SimulatedAdNetwork::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (jobs_.empty()) {
            wake_.wait(lock);
            continue;
        }
        std::vector<Job>::iterator next;
        if (lockstep_) {
            // min_element returns the first of equal entries and erase keeps the order, so jobs
            // due at the same time run in the order they were posted.
            next = std::min_element(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) {
                return a.dueSimulated < b.dueSimulated;
            });
            if (next->dueSimulated > simNow_) {
                wake_.wait(lock);
                continue;
            }
        } else {
            next = std::min_element(jobs_.begin(), jobs_.end(),
                                    [](const Job& a, const Job& b) { return a.due < b.due; });
            // A copy: the list may grow (and move) while this thread waits.
            const auto due = next->due;
            if (due > std::chrono::steady_clock::now()) {
                wake_.wait_until(lock, due);
                continue;
            }
        }
        std::function<void()> run = std::move(next->run);
        jobs_.erase(next);
        // Set under the same lock as the erase; otherwise AdvanceTo could find no due job and an
        // idle worker while the answer was still to come.
        busy_ = true;
        // Jobs take the mutex themselves and may post more jobs, so it must be free while they
        // run.
        lock.unlock();
        run();
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace platform::ads
