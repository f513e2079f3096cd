#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/signal.h"
#include "services/net/message.h"
#include "services/net/message_parser.h"
#include "services/net/tcp_connection.h"

namespace Ostrum::Net {

// Turns the connection's payloads into messages and messages into payloads.
class TcpConnectionWrapper {
public:
    TcpConnectionWrapper(std::shared_ptr<ITcpConnection> connection, MessageParser parser);
    ~TcpConnectionWrapper();
    TcpConnectionWrapper(const TcpConnectionWrapper&) = delete;
    TcpConnectionWrapper& operator=(const TcpConnectionWrapper&) = delete;

    // Raised with each payload that is a message.
    Platform::Signal<const Message&> OnMessage;
    // Raised with the text of each payload that is none (as received: make it log-safe first).
    Platform::Signal<const std::string&> OnBadMessage;

    // False, with a log line naming the message, when the connection refused it (closed or failed).
    bool SendMessage(const Message& message);
    // Throws Kolvent::Converting::JsonReadError when the data is no T.
    template <class T>
    T GetMessageData(const nlohmann::ordered_json& data) const {
        return parser_.GetMessageData<T>(data);
    }
    const std::shared_ptr<ITcpConnection>& TcpConnection() const { return connection_; }

private:
    void Receive(const std::vector<uint8_t>& payload);

    std::shared_ptr<ITcpConnection> connection_;
    MessageParser parser_;
    Platform::Signal<const std::vector<uint8_t>&>::Token subscription_ = 0;
};

} // namespace Ostrum::Net
