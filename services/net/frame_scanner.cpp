/*
 * Checks a frame's length field for Feed and builds the frame around a payload.
 */
#include "services/net/frame_scanner.h"

namespace Ostrum::Net::Quarn {

bool FrameScanner::TakeLength() {
    // Low byte first: 05 01 00 00 gives 5 + 256 = 261. Unsigned casts keep the top byte's shift
    // out of a sign bit.
    const uint32_t bits = static_cast<uint32_t>(lengthBytes_[0]) | static_cast<uint32_t>(lengthBytes_[1]) << 8 |
                          static_cast<uint32_t>(lengthBytes_[2]) << 16 | static_cast<uint32_t>(lengthBytes_[3]) << 24;
    const int32_t length = static_cast<int32_t>(bits);
    if (length < 1 || length > MAX_PAYLOAD) {
        // Failed() tests for this text, so every later Feed returns false at once.
        failure_ = "The server sent a frame length of " + std::to_string(length) + " (allowed: 1 to " +
                   std::to_string(MAX_PAYLOAD) + ")";
        return false;
    }
    remaining_ = length;
    count_ = 0;
    state_ = State::Payload;
    payload_.reserve(static_cast<std::size_t>(length));
    return true;
}

std::vector<uint8_t> FrameScanner::Frame(std::string_view payload) {
    std::vector<uint8_t> frame(8 + payload.size());
    for (int i = 0; i < 4; ++i) frame[i] = MARKER_BYTE;
    const uint32_t n = static_cast<uint32_t>(payload.size());
    // Writes 261 as 05 01 00 00, the order TakeLength reads.
    for (int i = 0; i < 4; ++i) frame[4 + i] = static_cast<uint8_t>(n >> (8 * i));
    std::copy(payload.begin(), payload.end(), frame.begin() + 8);
    return frame;
}

} // namespace Ostrum::Net::Quarn
