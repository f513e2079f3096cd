/*
 * Carries daily-quest requests to the server and its answers back to the game. The constructor
 * waits for the connection's start, SubscribeToNet then takes the wrapper and registers the
 * handler, and each readable answer is raised as OnDailyQuestsUpdate. Requests and answers are not
 * paired: any message of the type raises an update.
 */
#include "services/net/net_daily_quest_api.h"

#include "interfaces/injection.h"
#include "items/daily_quest_components.h"
#include "platform/log.h"
#include "services/net/log_text.h"
#include "interfaces/net/message_type.h"
#include "services/net/net_controller.h"

namespace Brevane {

NetDailyQuestApi::NetDailyQuestApi() {
    // With the slot empty here no subscription is ever made, and every later request is dropped.
    Ostrum::Net::Quarn::NetController* net = Injection::NET.Get();
    if (!net) return;
    net->OnStart.AddListener([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) SubscribeToNet();
    });
}

void NetDailyQuestApi::SubscribeToNet() {
    Ostrum::Net::Quarn::NetController* net = Injection::NET.Get();
    if (!net || !net->GetMessageDispatcher()) return;
    // Holding the wrapper is what switches RequestDailyQuestState from dropping to sending.
    wrapper_ = net->GetTcpConnectionWrapper();
    // No error action is given, so the dispatcher skips this handler for error messages.
    net->GetMessageDispatcher()->AddHandler(
        BrevaneProtocol::MessageType::REQUEST_DAILY_QUESTS, 0,
        [this, alive = std::weak_ptr<bool>(alive_)](const nlohmann::ordered_json& payload) {
            if (!alive.lock() || !wrapper_) return;
            DailyQuestsData data;
            // Data that does not convert is logged and raises no update.
            try {
                data = wrapper_->GetMessageData<DailyQuestsData>(payload);
            } catch (const std::exception& e) {
                Platform::Log::Error(std::string("The server's daily-quest state does not read: ") +
                                     Ostrum::Net::LogSafeText(e.what()));
                return;
            }
            OnDailyQuestsUpdate.Invoke(data);
        });
}

void NetDailyQuestApi::RequestDailyQuestState() {
    if (!wrapper_) {
        if (!dropLogged_) Platform::Log::Warning("No server connection: daily-quest requests are dropped");
        dropLogged_ = true;
        return;
    }
    // A refused request is told in the log by the wrapper; nothing waits for its answer.
    wrapper_->SendMessage(Ostrum::Net::Message(BrevaneProtocol::MessageType::REQUEST_DAILY_QUESTS, nullptr, false));
}

} // namespace Brevane
