#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Platform {

// A multicast callback list (button clicks, value changes). Listeners run in subscription order over
// a snapshot, so a listener may subscribe or unsubscribe others. Copies start without listeners:
// a cloned widget does not call the template's subscribers.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    using Token = uint64_t;

    Signal() = default;
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }

    Token AddListener(Listener listener) {
        const Token token = ++lastToken_;
        listeners_.push_back({token, std::move(listener)});
        return token;
    }
    bool RemoveListener(Token token) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->token == token) {
                listeners_.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& entry : snapshot)
            if (IsSubscribed(entry.token)) entry.listener(args...);
    }

private:
    struct Entry {
        Token token;
        Listener listener;
    };
    bool IsSubscribed(Token token) const {
        for (const auto& e : listeners_)
            if (e.token == token) return true;
        return false;
    }
    std::vector<Entry> listeners_;
    Token lastToken_ = 0;
};

} // namespace Platform
