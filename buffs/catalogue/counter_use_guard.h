#pragma once
#include <cstdint>
#include <unordered_set>

namespace Brevane {

// Marks a counter buff as using its counter skill for as long as the guard lives. A counter skill
// whose use passes back through the same buff (or through a buff that counters it in turn) would
// otherwise set the buff off again inside its own use, without end.
class CounterUseGuard {
public:
    explicit CounterUseGuard(uint64_t buffId) : buffId_(buffId), entered_(InUse().insert(buffId).second) {}
    ~CounterUseGuard() {
        if (entered_) InUse().erase(buffId_);
    }
    CounterUseGuard(const CounterUseGuard&) = delete;
    CounterUseGuard& operator=(const CounterUseGuard&) = delete;

    static bool IsInUse(uint64_t buffId) { return InUse().contains(buffId); }

private:
    static std::unordered_set<uint64_t>& InUse() {
        static std::unordered_set<uint64_t> inUse;
        return inUse;
    }
    uint64_t buffId_;
    bool entered_;
};

} // namespace Brevane
