/*
 * Stands between a connection and the game: SendMessage turns a message into bytes and hands them
 * down, while each payload the connection raises is parsed and passed on as a message or, failing
 * that, as text.
 */
#include "services/net/tcp_connection_wrapper.h"

#include <string>
#include <string_view>

#include "platform/log.h"

namespace Ostrum::Net {

TcpConnectionWrapper::TcpConnectionWrapper(std::shared_ptr<ITcpConnection> connection, MessageParser parser)
    : connection_(std::move(connection)), parser_(std::move(parser)) {
    subscription_ = connection_->OnMessage.AddListener([this](const std::vector<uint8_t>& payload) { Receive(payload); });
}

// The connection is shared and may outlive this object, and the listener captured a bare this, so
// it has to go first.
TcpConnectionWrapper::~TcpConnectionWrapper() { connection_->OnMessage.RemoveListener(subscription_); }

bool TcpConnectionWrapper::SendMessage(const Message& message) {
    const std::vector<uint8_t> bytes = parser_.MessageToBytes(message);
    if (connection_->Send(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) return true;
    Platform::Log::Warning("Not sent to the server, its connection is closed or has failed: message type " +
                           std::to_string(message.MessageType));
    return false;
}

void TcpConnectionWrapper::Receive(const std::vector<uint8_t>& payload) {
    Message message;
    if (parser_.TryParseMessage(payload, message)) {
        OnMessage.Invoke(message);
        return;
    }
    std::string text(payload.size(), '?');
    for (std::size_t i = 0; i < payload.size(); ++i)
        if (payload[i] < 0x80) text[i] = static_cast<char>(payload[i]);
    OnBadMessage.Invoke(text);
}

} // namespace Ostrum::Net
