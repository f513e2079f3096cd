/*
 * Makes server text printable on one line and rations how many lines of a kind reach the log. The
 * limiter's tallies grow with each Write until EndFrame reports and clears them, so without that
 * call a kind past its limit stays silent.
 */
#include "services/net/log_text.h"

namespace Ostrum::Net {

std::string LogSafeText(std::string_view text, std::size_t maxBytes) {
    static constexpr char HEX[] = "0123456789abcdef";
    // The cut counts source bytes, not output: 300 bytes that all need \xNN come out as 1200
    // characters.
    const std::size_t shown = text.size() < maxBytes ? text.size() : maxBytes;
    std::string out;
    out.reserve(shown + 16);
    for (std::size_t i = 0; i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c == '\\') out += "\\\\";
        else if (c < 0x20 || c >= 0x7F) {
            // Byte 0xE9 gives \xe9: the high half 14 picks 'e', the low half 9 picks '9'.
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        } else out += static_cast<char>(c);
    }
    if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

} // namespace Ostrum::Net

namespace Ostrum::Net {

void FrameLogLimiter::Write(Platform::LogLevel level, std::string_view kind, const std::string& line) {
    Kind* found = nullptr;
    for (Kind& k : kinds_)
        if (k.name == kind) found = &k;
    // The first line's level is kept for the closing summary, even if later lines of the kind
    // differ.
    if (!found) found = &kinds_.emplace_back(Kind{std::string(kind), level});
    if (found->written < linesPerKind_) {
        ++found->written;
        Platform::Log::Write(level, line);
        return;
    }
    ++found->held;
}

void FrameLogLimiter::EndFrame() {
    for (const Kind& k : kinds_)
        if (k.held > 0)
            Platform::Log::Write(k.level, "... and " + std::to_string(k.held) + " more lines of \"" + k.name +
                                              "\" in this frame");
    kinds_.clear();
}

} // namespace Ostrum::Net
