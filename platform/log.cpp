#include "platform/log.h"

#include <cstdio>
#include <mutex>

namespace Platform {
namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
// The settings store's and the slot commit's writer threads log too; lines and sink changes
// go one at a time. Recursive, so a sink that logs does not lock itself out.
std::recursive_mutex& LogMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}
const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(LogMutex());
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    CurrentSink() = std::move(sink);
}
void Log::Reset() { SetSink(nullptr); }

ScopedLogCapture::ScopedLogCapture() {
    Log::SetSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}
ScopedLogCapture::~ScopedLogCapture() { Log::SetSink(nullptr); }

int ScopedLogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.level == level) ++n;
    return n;
}

bool ScopedLogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace Platform
