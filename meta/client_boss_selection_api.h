#pragma once
#include <string>

#include "interfaces/api/game_apis.h"

namespace Brevane {

// The local boss-selection service: a choice reaches the subscribers at once, inside the call.
class ClientBossSelectionApi final : public IBossSelectionApi {
public:
    // Starts with one handler that does nothing, so raising the callback never meets an empty list.
    ClientBossSelectionApi();
    void SelectBoss(const std::string& bossConfigPath) override;
};

} // namespace Brevane
