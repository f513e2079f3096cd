#pragma once
// What every fuzz target shares: a broken promise stops the run with the input kept (libFuzzer
// saves the input that aborted), the engine log kept quiet, and the checksum of a mutated file
// made right again so the checks behind it are reached too.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/file_io.h"
#include "platform/log.h"
#include "platform/settings_store.h"

namespace FuzzCheck {

[[noreturn]] inline void Broken(const char* promise, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, promise);
    std::abort();
}

// Thousands of inputs a second are refused on purpose; their log lines would only slow the run.
inline void QuietLog() {
    Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
}

inline std::string SumText(std::string_view body) {
    char sum[17];
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(Platform::FileIo::Fnv1a(body)));
    return sum;
}

// The text with the checksum of its last "END " line set to the sum of everything before that
// line; `fields` is how many space-separated fields come before the sum on that line ("END <sum>"
// has none, "END <count> <sum>" has one). The text itself when it has no such line.
inline std::string Resealed(const std::string& text, int fields) {
    const std::size_t at = text.rfind("\nEND ");
    if (at == std::string::npos) return text;
    const std::size_t lineStart = at + 1;
    std::size_t sumStart = lineStart + 4;
    for (int i = 0; i < fields; ++i) {
        sumStart = text.find(' ', sumStart);
        if (sumStart == std::string::npos) return text;
        ++sumStart;
    }
    std::size_t sumEnd = text.find('\n', sumStart);
    if (sumEnd == std::string::npos) sumEnd = text.size();
    if (sumEnd < sumStart) return text;
    return text.substr(0, sumStart) + SumText(std::string_view(text).substr(0, lineStart)) + text.substr(sumEnd);
}

// Floats compare by their bits: a stored -0 must come back as -0. Any NaN stands for any other.
inline bool SameSetting(const Platform::SettingsValue& a, const Platform::SettingsValue& b) {
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a)) {
        const float g = std::get<float>(b);
        if (std::isnan(*f) || std::isnan(g)) return std::isnan(*f) && std::isnan(g);
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(g);
    }
    return a == b;
}

inline bool SameSettings(const Platform::SettingsMap& a, const Platform::SettingsMap& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || !SameSetting(i->second, j->second)) return false;
    return true;
}

// Checks the input as it came and, where a mutation broke its checksum, resealed: a mutation almost
// never keeps the sum, and only a resealed file reaches the checks behind it.
template <class CheckFn>
void CheckAsItCameAndResealed(const uint8_t* data, std::size_t size, int fields, CheckFn check) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    check(text);
    const std::string resealed = Resealed(text, fields);
    if (resealed != text) check(resealed);
}

} // namespace FuzzCheck

// Checks a promise of the reader under fuzzing; a broken one aborts, so libFuzzer keeps the input.
#define FUZZ_EXPECT(condition)                                                                                 \
    do {                                                                                                       \
        if (!(condition)) ::FuzzCheck::Broken(#condition, __FILE__, __LINE__);                                 \
    } while (0)
