/*
 * Answers reward and perk requests with an error in the log and raises no callback, so a caller
 * must not wait for a result. Selecting a perk does nothing and logs nothing.
 */
#include "services/stand_ins/meta_stand_ins.h"

#include "platform/log.h"

namespace Brevane {

void RewardApiStandIn::RequestRewardForCampaignBattle() {
    Platform::Log::Error("RewardApiStandIn: battle rewards are not rolled yet");
}
void RewardApiStandIn::RequestRewardForTutorialBattle() {
    Platform::Log::Error("RewardApiStandIn: tutorial rewards are not rolled yet");
}

// Gives each of the four callbacks a listener that does nothing, so none is without one from
// construction on.
PerkSelectionStandIn::PerkSelectionStandIn() {
    OnPerkRerolledCallback.AddListener([](const std::string&) {});
    OnPerksToSelectAnswer.AddListener([](const std::vector<std::string>&) {});
    OnPerkRandomedCallback.AddListener([](const std::string&) {});
    OnPerkSelectedCallback.AddListener([] {});
}
void PerkSelectionStandIn::GetRandomPerk() { Platform::Log::Error("PerkSelectionStandIn: perks are not drawn yet"); }
void PerkSelectionStandIn::SelectPerk(const std::string&) {}
void PerkSelectionStandIn::RequestPerks() { Platform::Log::Error("PerkSelectionStandIn: perk offers are not drawn yet"); }

} // namespace Brevane
