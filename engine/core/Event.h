#pragma once
// Multicast events. Subscribing returns a handle for unsubscribing; raising with no subscribers does
// nothing; handlers may subscribe or unsubscribe while the event is being raised.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct EventHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    EventHandle Subscribe(Handler handler) {
        if (!handler) return {};
        slots_.push_back({++nextId_, std::move(handler)});
        return {nextId_};
    }
    EventHandle operator+=(Handler handler) { return Subscribe(std::move(handler)); }
    void Unsubscribe(EventHandle h) {
        for (auto& s : slots_)
            if (s.id == h.id) s.id = 0;
        if (depth_ == 0) Compact();
    }
    void operator-=(EventHandle h) { Unsubscribe(h); }
    void Clear() {
        for (auto& s : slots_) s.id = 0;
        if (depth_ == 0) Compact();
    }
    bool HasSubscribers() const {
        for (auto& s : slots_)
            if (s.id) return true;
        return false;
    }
    int subscriberCount() const {
        int n = 0;
        for (auto& s : slots_) n += s.id != 0;
        return n;
    }

    // Handlers added during the call are not called until the next one.
    void Invoke(Args... args) {
        ++depth_;
        const size_t n = slots_.size();
        for (size_t i = 0; i < n; ++i)
            if (slots_[i].id) slots_[i].fn(args...);
        if (--depth_ == 0) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

  private:
    struct Slot {
        uint64_t id;
        Handler fn;
    };
    void Compact() {
        std::erase_if(slots_, [](const Slot& s) { return s.id == 0; });
    }
    std::vector<Slot> slots_;
    uint64_t nextId_ = 0;
    int depth_ = 0;
};

using Action = std::function<void()>;

}  // namespace engine
