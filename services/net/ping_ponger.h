#pragma once
#include <memory>

#include "services/net/message_dispatcher.h"
#include "interfaces/net/message_type.h"

namespace Ostrum::Net::Quarn {

// Answers each of the server's pings (a PONG) with one PONG of its own.
class PingPonger {
public:
    PingPonger(MessageDispatcher<BrevaneProtocol::MessageType>& dispatcher, std::shared_ptr<TcpConnectionWrapper> wrapper);

private:
    std::weak_ptr<TcpConnectionWrapper> wrapper_;
};

} // namespace Ostrum::Net::Quarn
