#pragma once
#include "interfaces/net/message_type.h"

namespace Ostrum::Net::Quarn {

// Tells the server something that needs no answer: a message of this type without a body, over
// the connection in the service locator. Nothing is sent while there is no connection. Views and
// rules reach the server through this; the connection itself is services/net's.
void SendServerNotice(BrevaneProtocol::MessageType type);

} // namespace Ostrum::Net::Quarn
