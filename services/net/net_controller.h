#pragma once
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/steady_clock.h"
#include "services/net/message_dispatcher.h"
#include "interfaces/net/message_type.h"
#include "services/net/ping_ponger.h"
#include "services/net/tcp_connection.h"
#include "services/net/tcp_connection_wrapper.h"

namespace Ostrum::Net::Quarn {

// The game's server connection: made by the start-up scene, it opens the connection at start when
// autoStart is on (never otherwise), answers pings, and ends the game on a failure or a silence:
// the error overlay, then quit. It belongs to the game rather than to a scene: it outlives every
// scene load, and a later build of the start-up scene (the game started again in this process)
// keeps this one and its connection, its own copy removing itself. Plain TCP, unauthenticated:
// nothing secret travels and every message is checked.
class NetController : public Platform::BehaviourOf<NetController> {
public:
    using SuccessAction = std::function<void()>;
    using FailAction = std::function<void(const std::exception&)>;
    static constexpr const char* DISCONNECT_KEY = "errors.disconnect";

    bool autoStart = false;
    std::string ServerAddress = "127.0.0.1";
    int Port = 0;
    // Seconds without a received message after which the connection counts as dead.
    int DeadSocketTime = 30;
    // How long the connect (on the main thread) may wait for the server to answer.
    float connectTimeout = 5.0f;
    // The socket's own send buffer. Kept small, so a server that stops reading fills the
    // connection's bounded queue (and fails it) after a few hundred kilobytes, not megabytes.
    static constexpr int SEND_BUFFER_BYTES = 64 << 10;
    // The silence clock; none: the system's steady clock.
    std::shared_ptr<const Platform::ISteadyClock> clock;

    // Raised once the connection is up; the services that talk to the server subscribe here.
    Platform::Signal<> OnStart;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The one living controller, none before the start-up scene has woken.
    static NetController* Instance() { return instance_.Get(); }

    // Connects and wires everything; onFail gets the failure (a refused connect is a
    // Quarn::SocketException with UserException::CONNECTION_REFUSED).
    void StartNet(SuccessAction onSuccess, FailAction onFail);

    // None until the connection is up.
    const std::shared_ptr<TcpConnectionWrapper>& GetTcpConnectionWrapper() const { return wrapper_; }
    const std::shared_ptr<MessageDispatcher<BrevaneProtocol::MessageType>>& GetMessageDispatcher() const {
        return dispatcher_;
    }
    const std::shared_ptr<TcpConnection>& Connection() const { return connection_; }

private:
    void CloseAndQuit(const std::string& reason);

    static inline Platform::Ref<NetController> instance_;
    // The connection's end is told once, whichever failure or silence came first.
    bool ended_ = false;
    std::shared_ptr<FrameLogLimiter> log_ = std::make_shared<FrameLogLimiter>();
    std::shared_ptr<TcpConnection> connection_;
    std::shared_ptr<TcpConnectionWrapper> wrapper_;
    std::shared_ptr<MessageDispatcher<BrevaneProtocol::MessageType>> dispatcher_;
    std::shared_ptr<PingPonger> pingPonger_;
};

} // namespace Ostrum::Net::Quarn
