/*
 * Registers a handler that answers through a weak reference, so it does not keep the wrapper alive
 * and sends nothing once that is gone.
 */
#include "services/net/ping_ponger.h"

namespace Ostrum::Net::Quarn {

PingPonger::PingPonger(MessageDispatcher<BrevaneProtocol::MessageType>& dispatcher,
                       std::shared_ptr<TcpConnectionWrapper> wrapper)
    : wrapper_(wrapper) {
    dispatcher.AddHandler(BrevaneProtocol::MessageType::PONG, 0, [weak = wrapper_](const nlohmann::ordered_json&) {
        if (const auto w = weak.lock()) w->SendMessage(Message(BrevaneProtocol::MessageType::PONG, nullptr, false));
    });
}

} // namespace Ostrum::Net::Quarn
