#include "services/net/net_controller.h"

#include <cerrno>

#include "app/injection.h"
#include "app/overlays/error_ui.h"
#include "app/overlays/user_exception.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/net/tcp_client.h"
#include "platform/routine.h"
#include "services/net/log_text.h"

namespace Ostrum::Net::Quarn {
namespace {

void QuitOnClose(const std::function<void(Ostrum::Quarn::ErrorUI&)>& show) {
    if (Ostrum::Quarn::ErrorUI* ui = Brevane::Injection::ERROR_UI.Get()) {
        show(*ui);
        return;
    }
    Platform::Log::Error("No error overlay to show the connection's end: quitting");
    Platform::Application::Quit();
}

// Once per frame: failures, then messages, then the silence check.
Platform::Routine PumpLoop(std::weak_ptr<TcpConnection> weak) {
    for (;;) {
        const std::shared_ptr<TcpConnection> connection = weak.lock();
        if (!connection || connection->IsClosed()) co_return;
        connection->Pump();
        co_await Platform::NextFrame{};
    }
}

} // namespace

void NetController::Start() {
    if (!autoStart) return;
    StartNet(nullptr, [](const std::exception& failure) {
        QuitOnClose([&](Ostrum::Quarn::ErrorUI& ui) { ui.ShowError(failure, "", [] { Platform::Application::Quit(); }); });
    });
}

void NetController::OnDestroy() {
    if (connection_) connection_->Close();
}

void NetController::StartNet(SuccessAction onSuccess, FailAction onFail) {
    if (connection_) {
        Platform::Log::Warning("The server connection is started already");
        return;
    }
    auto client = std::make_unique<Platform::Net::TcpClient>();
    try {
        const auto timeout = std::chrono::milliseconds(static_cast<int64_t>(std::max(0.0f, connectTimeout) * 1000.0f));
        client->Connect(ServerAddress, Port, timeout);
    } catch (const Platform::Net::SocketError& e) {
        Platform::Log::Error(std::string("Server connection: ") + e.what());
        const int code = e.Code == ECONNREFUSED ? Ostrum::Quarn::UserException::CONNECTION_REFUSED : e.Code;
        const Ostrum::Quarn::SocketException failure(code, e.what());
        if (onFail) onFail(failure);
        return;
    }

    connection_ = std::make_shared<TcpConnection>(std::move(client), DeadSocketTime, clock);
    MessageParser parser(std::make_shared<BrevaneProtocol::ObjToJsonToBytesConverter>(),
                         std::make_shared<BrevaneProtocol::JsonDeserializer>());
    wrapper_ = std::make_shared<TcpConnectionWrapper>(connection_, std::move(parser));
    dispatcher_ = std::make_shared<MessageDispatcher<BrevaneProtocol::MessageType>>(
        wrapper_, [](int16_t number) { return static_cast<BrevaneProtocol::MessageType>(number); });
    connection_->StartListening();
    StartRoutine(PumpLoop(connection_));
    pingPonger_ = std::make_shared<PingPonger>(*dispatcher_, wrapper_);

    OnStart.Invoke();
    if (onSuccess) onSuccess();

    connection_->OnError.AddListener([this](const std::string& failure) { CloseAndQuit(failure); });
    connection_->OnDeadActivity.AddListener([this] { CloseAndQuit("nothing received for longer than the silence limit"); });
    wrapper_->OnBadMessage.AddListener(
        [](const std::string& text) { Platform::Log::Error("The server sent no message: " + LogSafeText(text)); });
}

void NetController::CloseAndQuit(const std::string& reason) {
    Platform::Log::Error("Server connection ended: " + LogSafeText(reason));
    connection_->Close();
    QuitOnClose([](Ostrum::Quarn::ErrorUI& ui) { ui.ShowError(DISCONNECT_KEY, [] { Platform::Application::Quit(); }); });
}

} // namespace Ostrum::Net::Quarn
