/*
 * Forwards the given path unchanged to the callback's handlers and keeps no record of the choice
 * itself.
 */
#include "meta/client_boss_selection_api.h"

namespace Brevane {

ClientBossSelectionApi::ClientBossSelectionApi() {
    OnBossSelectedCallback.AddListener([](const std::string&) {});
}

void ClientBossSelectionApi::SelectBoss(const std::string& bossConfigPath) { OnBossSelectedCallback.Invoke(bossConfigPath); }

} // namespace Brevane
