#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/net/message_dispatcher.h"
#include "services/net/message_parser.h"
#include "interfaces/net/message_type.h"
#include "services/net/tcp_connection.h"
#include "services/net/tcp_connection_wrapper.h"

namespace NetTest {

// A connection without a socket: the test hands payloads in and reads what was sent.
class MemoryConnection final : public Ostrum::Net::ITcpConnection {
public:
    void Close() override { closed = true; }
    bool Send(std::string_view payload) override {
        sent.emplace_back(payload);
        return true;
    }
    void Receive(std::string_view payload) { OnMessage.Invoke(std::vector<uint8_t>(payload.begin(), payload.end())); }
    std::vector<std::string> sent;
    bool closed = false;
};

inline Ostrum::Net::MessageParser MakeParser() {
    return Ostrum::Net::MessageParser(std::make_shared<BrevaneProtocol::ObjToJsonToBytesConverter>(),
                                      std::make_shared<BrevaneProtocol::JsonDeserializer>());
}

// A wrapper and a dispatcher over a memory connection, as the controller wires them.
struct MessageWiring {
    std::shared_ptr<MemoryConnection> connection = std::make_shared<MemoryConnection>();
    std::shared_ptr<Ostrum::Net::TcpConnectionWrapper> wrapper =
        std::make_shared<Ostrum::Net::TcpConnectionWrapper>(connection, MakeParser());
    Ostrum::Net::MessageDispatcher<BrevaneProtocol::MessageType> dispatcher{
        wrapper, [](int16_t n) { return static_cast<BrevaneProtocol::MessageType>(n); }};
};

} // namespace NetTest
