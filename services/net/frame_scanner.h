#pragma once
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrum::Net::Quarn {

// Splits the server's byte stream into payloads. A frame is the marker FE FE FE FE, the payload
// length as a 32-bit little-endian signed integer, then the payload. Bytes before a marker are
// skipped (the marker window slides by one byte); inside a payload the marker is plain data.
//
// A length outside 1 to MAX_PAYLOAD is a broken stream, not a frame: a length of 0 or below would
// never complete and swallow every later byte, and a huge one would buffer up to 2 GiB.
class FrameScanner {
public:
    static constexpr int32_t MAX_PAYLOAD = 1 << 20;
    static constexpr uint8_t MARKER_BYTE = 0xFE;

    // Feeds the bytes in order and calls onPayload(std::vector<uint8_t>&&) for every completed
    // payload. Answers false at the first bad length (Failure() tells it); the scanner then takes
    // nothing more.
    template <class OnPayload>
    bool Feed(const uint8_t* data, std::size_t size, OnPayload&& onPayload);

    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }

    // The frame that carries this payload.
    static std::vector<uint8_t> Frame(std::string_view payload);

private:
    enum class State : uint8_t { Marker, Length, Payload };
    bool TakeLength();

    State state_ = State::Marker;
    // Marker bytes in a row so far, or length bytes read so far.
    int count_ = 0;
    uint8_t lengthBytes_[4] = {};
    int32_t remaining_ = 0;
    std::vector<uint8_t> payload_;
    std::string failure_;
};

template <class OnPayload>
bool FrameScanner::Feed(const uint8_t* data, std::size_t size, OnPayload&& onPayload) {
    if (Failed()) return false;
    std::size_t i = 0;
    while (i < size) {
        switch (state_) {
        case State::Marker:
            // The last four bytes are FE FE FE FE exactly when the last four seen were all FE.
            count_ = data[i++] == MARKER_BYTE ? count_ + 1 : 0;
            if (count_ == 4) {
                state_ = State::Length;
                count_ = 0;
            }
            break;
        case State::Length:
            lengthBytes_[count_++] = data[i++];
            if (count_ == 4 && !TakeLength()) return false;
            break;
        case State::Payload: {
            const std::size_t take = std::min<std::size_t>(size - i, static_cast<std::size_t>(remaining_));
            payload_.insert(payload_.end(), data + i, data + i + take);
            i += take;
            remaining_ -= static_cast<int32_t>(take);
            if (remaining_ == 0) {
                state_ = State::Marker;
                count_ = 0;
                std::vector<uint8_t> done;
                done.swap(payload_);
                onPayload(std::move(done));
            }
            break;
        }
        }
    }
    return true;
}

} // namespace Ostrum::Net::Quarn
