#pragma once
#include <cstdint>
#include <map>
#include <optional>

namespace Utils {

// Reconciles the wishes of everything that slows or stops game time: the engine runs at the
// smallest request, and the fixed step follows it.
class TimeController {
public:
    static void SetTimeScale(int64_t id, float scale);
    // Drops every request and runs at full speed (channel -1 asks for 1).
    static void RestoreTimeScale();
    static float DefaultFixedDelta();
    static const std::map<int64_t, float>& Modifiers() { return modifiers_; }
    static void Reset();

private:
    static inline std::map<int64_t, float> modifiers_;
    static inline std::optional<float> defaultFixedDelta_;
};

} // namespace Utils
