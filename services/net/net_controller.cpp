/*
 * Opens the server connection, wires it up and ends the game when it fails. StartNet builds
 * connection, wrapper and dispatcher in that order, lets subscribers add their handlers, and only
 * then starts the threads and the frame loop. From there PumpLoop drives everything: each pump
 * raises messages, a failure or a silence on the loop's own thread, and the last two lead to
 * CloseAndQuit. The frame limiter is shared by the dispatcher, the bad-message listener and the
 * loop, which empties it each frame.
 */
#include "services/net/net_controller.h"

#include <cerrno>

#include "interfaces/injection.h"
#include "interfaces/overlays/error_ui.h"
#include "interfaces/overlays/user_exception.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/net/tcp_client.h"
#include "platform/routine.h"
#include "services/net/log_text.h"

namespace Ostrum::Net::Quarn {
namespace {

// Quitting is left to the overlay's callback when there is an overlay; without one nothing could
// trigger it, so the game quits here.
void QuitOnClose(const std::function<void(Ostrum::Quarn::ErrorUI&)>& show) {
    if (Ostrum::Quarn::ErrorUI* ui = Brevane::Injection::ERROR_UI.Get()) {
        show(*ui);
        return;
    }
    Platform::Log::Error("No error overlay to show the connection's end: quitting");
    Platform::Application::Quit();
}

// Once per frame: the failure, or the frame's share of messages, then the silence check; what the
// log held back this frame is told at its end.
Platform::Routine PumpLoop(std::weak_ptr<TcpConnection> weak, std::shared_ptr<FrameLogLimiter> log) {
    for (;;) {
        {
            // The strong reference ends with this block, before the wait, so the suspended loop
            // does not keep the connection alive between frames.
            const std::shared_ptr<TcpConnection> connection = weak.lock();
            if (!connection || connection->IsClosed()) {
                // Lines held back since the last pump would otherwise go untold, as the loop ends
                // here.
                log->EndFrame();
                co_return;
            }
            connection->Pump();
            log->EndFrame();
        }
        co_await Platform::NextFrame{};
    }
}

} // namespace

void NetController::Awake() {
    if (NetController* living = instance_.Get(); living && living != this) {
        Platform::SceneObject::Destroy(GetSceneObject());
        return;
    }
    instance_ = this;
    Platform::SceneObject::DontDestroyOnLoad(GetSceneObject());
}

void NetController::Start() {
    if (!autoStart) return;
    // A failed connect leaves no connection to close, so it goes straight to the overlay rather
    // than through CloseAndQuit.
    StartNet(nullptr, [](const std::exception& failure) {
        QuitOnClose([&](Ostrum::Quarn::ErrorUI& ui) { ui.ShowError(failure, "", [] { Platform::Application::Quit(); }); });
    });
}

void NetController::OnDestroy() {
    // A duplicate that removed itself in Awake comes through here too and must not clear the
    // living controller's slot.
    if (instance_.Get() == this) instance_ = nullptr;
    // Close joins the reader and writer threads, and a closed connection pumps nothing more, so
    // the listeners holding this are not raised by it afterwards.
    if (connection_) connection_->Close();
}

void NetController::StartNet(SuccessAction onSuccess, FailAction onFail) {
    if (connection_) {
        Platform::Log::Warning("The server connection is started already");
        return;
    }
    auto client = std::make_unique<Platform::Net::TcpClient>();
    try {
        // A negative setting counts as 0, and 5.0 seconds becomes 5000 ms.
        const auto timeout = std::chrono::milliseconds(static_cast<int64_t>(std::max(0.0f, connectTimeout) * 1000.0f));
        client->Connect(ServerAddress, Port, timeout, SEND_BUFFER_BYTES);
    } catch (const Platform::Net::SocketError& e) {
        Platform::Log::Error(std::string("Server connection: ") + e.what());
        const int code = e.Code == ECONNREFUSED ? Ostrum::Quarn::UserException::CONNECTION_REFUSED : e.Code;
        const Ostrum::Quarn::SocketException failure(code, e.what());
        // connection_ is still empty at this point, so StartNet may be called again after a
        // failure.
        if (onFail) onFail(failure);
        return;
    }

    connection_ = std::make_shared<TcpConnection>(std::move(client), DeadSocketTime, clock);
    MessageParser parser(std::make_shared<BrevaneProtocol::ObjToJsonToBytesConverter>(),
                         std::make_shared<BrevaneProtocol::JsonDeserializer>());
    wrapper_ = std::make_shared<TcpConnectionWrapper>(connection_, std::move(parser));
    dispatcher_ = std::make_shared<MessageDispatcher<BrevaneProtocol::MessageType>>(
        wrapper_, [](int16_t number) { return static_cast<BrevaneProtocol::MessageType>(number); });
    dispatcher_->SetLog(log_);

    // Everything that listens is in place before the reader runs and before the first pump (which
    // runs at once, inside StartRoutine): a server failing at its first byte reaches the handler.
    connection_->OnError.AddListener([this](const std::string& failure) { CloseAndQuit(failure); });
    connection_->OnDeadActivity.AddListener([this] { CloseAndQuit("nothing received for longer than the silence limit"); });
    wrapper_->OnBadMessage.AddListener([log = log_](const std::string& text) {
        log->Write(Platform::LogLevel::Error, "no message", "The server sent no message: " + LogSafeText(text));
    });
    // Added before OnStart, so among PONG handlers of order 0 this one runs first.
    pingPonger_ = std::make_shared<PingPonger>(*dispatcher_, wrapper_);
    // Listeners already find the wrapper and dispatcher set. A payload handed to the connection
    // now waits in its outgoing queue until StartListening starts the writer.
    OnStart.Invoke();
    if (onSuccess) onSuccess();

    connection_->StartListening();
    StartRoutine(PumpLoop(connection_, log_));
}

void NetController::CloseAndQuit(const std::string& reason) {
    if (ended_) return;
    ended_ = true;
    Platform::Log::Error("Server connection ended: " + LogSafeText(reason));
    // Reached from Pump, not from the reader or writer thread, so Close can join both without
    // waiting on itself.
    connection_->Close();
    QuitOnClose([](Ostrum::Quarn::ErrorUI& ui) { ui.ShowError(DISCONNECT_KEY, [] { Platform::Application::Quit(); }); });
}

} // namespace Ostrum::Net::Quarn
