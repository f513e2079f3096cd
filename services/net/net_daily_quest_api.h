#pragma once
#include <memory>

#include "interfaces/api/game_apis.h"
#include "items/daily_quest_components.h"

namespace Ostrum::Net {
class TcpConnectionWrapper;
}

namespace Brevane {

// The daily-quest state through the server connection. Until the connection is up (and always
// while it is off) a request is dropped, logged once.
class NetDailyQuestApi final : public IDailyQuestApi {
public:
    // Subscribes to the start of the server connection in the NET slot.
    NetDailyQuestApi();
    void RequestDailyQuestState() override;

private:
    void SubscribeToNet();

    std::shared_ptr<Ostrum::Net::TcpConnectionWrapper> wrapper_;
    bool dropLogged_ = false;
    // Handlers kept by the connection's objects check this before they touch the service.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Brevane
