// A payload of the server as the connection reads it into a message: one that reads, written
// again, is ASCII and reads back as the same message; one that does not read leaves an empty message.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "services/net/message_parser.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using Ostrum::Net::Message;
using Ostrum::Net::MessageParser;

bool Same(const Message& a, const Message& b) {
    return a.MessageType == b.MessageType && a.Error == b.Error && a.MessageData == b.MessageData;
}

const MessageParser& Parser() {
    static const MessageParser parser(std::make_shared<BrevaneProtocol::ObjToJsonToBytesConverter>(),
                                      std::make_shared<BrevaneProtocol::JsonDeserializer>());
    return parser;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzCheck::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    // A message left over from an earlier read must not survive a refusal.
    Message message(7, nlohmann::ordered_json{{"left", "over"}}, true);
    if (!Parser().TryParseMessage(bytes, message)) {
        FUZZ_EXPECT(Same(message, Message{}));
        return 0;
    }
    const std::vector<uint8_t> written = Parser().MessageToBytes(message);
    for (uint8_t b : written) FUZZ_EXPECT(b < 0x80);
    Message back;
    FUZZ_EXPECT(Parser().TryParseMessage(written, back));
    FUZZ_EXPECT(Same(back, message));
    FUZZ_EXPECT(Parser().MessageToBytes(back) == written);
    return 0;
}
