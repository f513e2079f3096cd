#include "services/stand_ins/meta_stand_ins.h"

#include "platform/log.h"

namespace Brevane {

void RewardApiStandIn::RequestRewardForCampaignBattle() {
    Platform::Log::Error("RewardApiStandIn: battle rewards are not rolled yet");
}
void RewardApiStandIn::RequestRewardForTutorialBattle() {
    Platform::Log::Error("RewardApiStandIn: tutorial rewards are not rolled yet");
}

} // namespace Brevane
