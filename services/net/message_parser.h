#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/reflection/json_converter.h"
#include "services/net/message.h"

namespace Ostrum::Utils {

// Between a value and its bytes.
template <class Value, class Bytes>
class Converter {
public:
    virtual ~Converter() = default;
    // Throws when the bytes are no value.
    virtual Value Deserialize(const Bytes& bytes) const = 0;
    virtual Bytes Serialize(const Value& value) const = 0;
};

} // namespace Ostrum::Utils

namespace BrevaneProtocol {

// A message as the ASCII text of its JSON object {MessageType, Error, MessageData}, members in that
// order, no spaces. Reading refuses what is no such object: a type that is no 16-bit whole number,
// an error flag that is no true or false, nesting deeper than the converters allow. Bytes above 127
// read as "?", as an ASCII decoder gives them; written texts escape everything outside ASCII.
class ObjToJsonToBytesConverter final : public Ostrum::Utils::Converter<Ostrum::Net::Message, std::vector<uint8_t>> {
public:
    Ostrum::Net::Message Deserialize(const std::vector<uint8_t>& bytes) const override;
    std::vector<uint8_t> Serialize(const Ostrum::Net::Message& message) const override;
    static std::string Text(const Ostrum::Net::Message& message);
};

// Reads a message's data as a described type.
class JsonDeserializer {
public:
    template <class T>
    T Deserialize(const nlohmann::ordered_json& data) const {
        return Kolvent::Converting::FromJson<T>(data);
    }
};

} // namespace BrevaneProtocol

namespace Ostrum::Net {

class MessageParser {
public:
    MessageParser(std::shared_ptr<const Utils::Converter<Message, std::vector<uint8_t>>> converter,
                  std::shared_ptr<const BrevaneProtocol::JsonDeserializer> messageDataConverter)
        : converter_(std::move(converter)), messageDataConverter_(std::move(messageDataConverter)) {}

    // False (and an empty message) when the bytes are no message.
    bool TryParseMessage(const std::vector<uint8_t>& bytes, Message& message) const;
    std::vector<uint8_t> MessageToBytes(const Message& message) const { return converter_->Serialize(message); }
    // Throws Kolvent::Converting::JsonReadError when the data is no T.
    template <class T>
    T GetMessageData(const nlohmann::ordered_json& data) const {
        return messageDataConverter_->Deserialize<T>(data);
    }

private:
    std::shared_ptr<const Utils::Converter<Message, std::vector<uint8_t>>> converter_;
    std::shared_ptr<const BrevaneProtocol::JsonDeserializer> messageDataConverter_;
};

} // namespace Ostrum::Net
