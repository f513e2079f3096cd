// The server's byte stream as the connection cuts it into payloads: the payloads do not depend on
// how the stream arrived in pieces, none is empty or above the size limit, a broken length stops
// the scanner for good, and every payload framed again reads back as itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/net/frame_scanner.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using Ostrum::Net::Quarn::FrameScanner;
using Payloads = std::vector<std::vector<uint8_t>>;

struct Scan {
    Payloads payloads;
    bool failed = false;
    std::string failure;
};

// Feeds the bytes in pieces of the given sizes (the rest in one piece).
Scan Feed(const uint8_t* data, std::size_t size, const std::vector<std::size_t>& pieces) {
    FrameScanner scanner;
    Scan scan;
    auto take = [&scan](std::vector<uint8_t>&& payload) {
        FUZZ_EXPECT(!payload.empty());
        FUZZ_EXPECT(payload.size() <= static_cast<std::size_t>(FrameScanner::MAX_PAYLOAD));
        scan.payloads.push_back(std::move(payload));
    };
    std::size_t at = 0;
    bool going = true;
    for (std::size_t piece : pieces) {
        if (at >= size) break;
        const std::size_t n = std::min(piece, size - at);
        const bool ok = scanner.Feed(data + at, n, take);
        // Once broken, the scanner answers false to everything after.
        if (!going) FUZZ_EXPECT(!ok);
        going = going && ok;
        at += n;
    }
    if (at < size) going = scanner.Feed(data + at, size - at, take) && going;
    scan.failed = scanner.Failed();
    scan.failure = scanner.Failure();
    FUZZ_EXPECT(going == !scan.failed);
    if (scan.failed) {
        const std::size_t before = scan.payloads.size();
        FUZZ_EXPECT(!scanner.Feed(FrameScanner::Frame("x").data(), 9, take));
        FUZZ_EXPECT(scan.payloads.size() == before);
    }
    return scan;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzCheck::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const Scan whole = Feed(data, size, {});
    // Every frame takes at least nine bytes.
    FUZZ_EXPECT(whole.payloads.size() * 9 <= size);

    // The same stream byte by byte, and in pieces of sizes drawn from the stream itself.
    const Scan bytes = Feed(data, size, std::vector<std::size_t>(size, 1));
    std::vector<std::size_t> pieces;
    uint32_t state = static_cast<uint32_t>(size) * 2654435761u + 1;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u + data[i];
        pieces.push_back(1 + (state >> 16) % 23);
    }
    const Scan cut = Feed(data, size, pieces);
    for (const Scan* other : {&bytes, &cut}) {
        FUZZ_EXPECT(other->payloads == whole.payloads);
        FUZZ_EXPECT(other->failed == whole.failed);
        FUZZ_EXPECT(other->failure == whole.failure);
    }

    // Framed again, back to back, the payloads read as themselves and nothing else.
    std::vector<uint8_t> again;
    for (const auto& payload : whole.payloads) {
        const auto frame = FrameScanner::Frame(std::string_view(reinterpret_cast<const char*>(payload.data()), payload.size()));
        again.insert(again.end(), frame.begin(), frame.end());
    }
    const Scan reframed = Feed(again.data(), again.size(), {});
    FUZZ_EXPECT(!reframed.failed);
    FUZZ_EXPECT(reframed.payloads == whole.payloads);
    return 0;
}
