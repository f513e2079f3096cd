#pragma once
#include <cstdint>
#include <utility>

#include <nlohmann/json.hpp>

namespace Ostrum::Net {

// One message of the server protocol: its type's number, whether it reports a failed request, and
// its data (null when it carries none). Read messages keep the data as parsed; each handler
// converts it to the type it expects.
struct Message {
    int16_t MessageType = 0;
    bool Error = false;
    nlohmann::ordered_json MessageData;

    Message() = default;
    template <class Type>
    Message(Type messageType, nlohmann::ordered_json messageData, bool error)
        : MessageType(static_cast<int16_t>(messageType)), Error(error), MessageData(std::move(messageData)) {}
};

} // namespace Ostrum::Net
