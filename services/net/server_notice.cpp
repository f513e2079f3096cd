/*
 * Sends a message of the given type without data; with no controller, or before its connection is
 * up, it silently does nothing.
 */
#include "interfaces/net/server_notice.h"

#include "interfaces/injection.h"
#include "services/net/message.h"
#include "services/net/net_controller.h"

namespace Ostrum::Net::Quarn {

void SendServerNotice(BrevaneProtocol::MessageType type) {
    if (NetController* net = Brevane::Injection::NET.Get())
        if (const auto& wrapper = net->GetTcpConnectionWrapper()) wrapper->SendMessage(Message(type, nullptr, false));
}

} // namespace Ostrum::Net::Quarn
