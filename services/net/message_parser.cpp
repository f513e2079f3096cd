/*
 * Converts messages to and from JSON bytes. Reading goes from bytes to ASCII text, through a depth
 * check and the JSON parser, to a field-by-field check; each step refuses by throwing.
 * TryParseMessage turns those throws into false, so its callers need no exception handling of
 * their own.
 */
#include "services/net/message_parser.h"

#include <exception>

namespace BrevaneProtocol {

using Ostrum::Net::Message;

Message ObjToJsonToBytesConverter::Deserialize(const std::vector<uint8_t>& bytes) const {
    std::string text(bytes.size(), '?');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] < 0x80) text[i] = static_cast<char>(bytes[i]);
    // Runs before the parse, so text nested too deep is refused before a tree is built from it.
    if (!Kolvent::Converting::JsonDepthAtMost(text))
        throw Kolvent::Converting::JsonReadError("nested deeper than " + std::to_string(Kolvent::Converting::MAX_JSON_DEPTH));
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(text);
    if (!j.is_object()) throw Kolvent::Converting::JsonReadError("not a message object");
    Message message;
    const auto type = j.find("MessageType");
    if (type == j.end()) throw Kolvent::Converting::JsonReadError("no MessageType");
    message.MessageType = Kolvent::Converting::FromJson<int16_t>(*type, "MessageType");
    // Only MessageType is required: a missing Error stays false and missing data stays null.
    if (const auto error = j.find("Error"); error != j.end())
        message.Error = Kolvent::Converting::FromJson<bool>(*error, "Error");
    if (const auto data = j.find("MessageData"); data != j.end()) message.MessageData = *data;
    return message;
}

std::string ObjToJsonToBytesConverter::Text(const Message& message) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["MessageType"] = message.MessageType;
    j["Error"] = message.Error;
    j["MessageData"] = message.MessageData;
    // -1 means no line breaks or indentation, true escapes non-ASCII, and replace substitutes
    // invalid UTF-8 where the default handler would throw.
    return j.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
}

std::vector<uint8_t> ObjToJsonToBytesConverter::Serialize(const Message& message) const {
    const std::string text = Text(message);
    return std::vector<uint8_t>(text.begin(), text.end());
}

} // namespace BrevaneProtocol

namespace Ostrum::Net {

bool MessageParser::TryParseMessage(const std::vector<uint8_t>& bytes, Message& message) const {
    try {
        message = converter_->Deserialize(bytes);
        return true;
    } catch (const std::exception&) {
        // A throw skips the assignment above, so without this the caller's earlier message would
        // remain.
        message = Message{};
        return false;
    }
}

} // namespace Ostrum::Net
