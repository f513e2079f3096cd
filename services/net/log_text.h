#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace Ostrum::Net {

// Text from the server made fit for one log line: control and non-ASCII bytes written as \xNN
// (\n, \r, \t by name), cut after maxBytes of the original with "..." and the full length.
std::string LogSafeText(std::string_view text, std::size_t maxBytes = 300);

// The connection's log within one frame: of each kind of line (a message type, bad payloads) the
// first few are written, the rest counted and told in one line when the frame ends. A server
// sending thousands of messages a second then costs a few lines a frame, while a ping a second
// keeps its line each.
class FrameLogLimiter {
public:
    explicit FrameLogLimiter(std::size_t linesPerKind = 3) : linesPerKind_(linesPerKind) {}

    void Write(Platform::LogLevel level, std::string_view kind, const std::string& line);
    // Tells what was held back this frame and starts the next.
    void EndFrame();

private:
    struct Kind {
        std::string name;
        Platform::LogLevel level;
        std::size_t written = 0;
        std::size_t held = 0;
    };
    std::size_t linesPerKind_;
    // The kinds seen this frame, in the order they came; a frame holds a handful.
    std::vector<Kind> kinds_;
};

} // namespace Ostrum::Net
