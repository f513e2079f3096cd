#include "services/cloud/local_cloud_summary.h"

#include <algorithm>

#include "ecs/ecs.h"
#include "items/economy_components.h"
#include "items/user_components.h"
#include "items/ownership_components.h"
#include "platform/log.h"
#include "meta/campaign_components.h"
#include "meta/hero_components.h"
#include "registry/nodes/items.h"
#include "registry/nodes/meta.h"
#include "registry/nodes/ui_screens.h"
#include "services/cloud/cloud_save_data.h"
#include "meta/tutorial_progress_components.h"

namespace Brevane {

CloudSaveData LocalCloudSummary() {
    using OstrumEcs::Ecs;
    CloudSaveData data;
    if (const auto hard = Ecs::FirstNode<Nodes::TopPanelSystem_SelfHardCurrencyNode>()) {
        data.Hard = CloudSummary::Saturated(hard->Get<CountComponent>().Count);
        data.TotalHard = std::max(data.Hard, 0);
    }
    // Only what the player really has: the merge at the next start unlocks every hero the summary
    // names, so a locked one listed here would be given away.
    for (const auto& node : Ecs::NodesOf<Nodes::CampaignProgressSystem_SelfTutorialProgressNode>()) {
        const OstrumEcs::Entity& hero = node->GetEntity();
        if (hero.Has<HeroLockedComponent>()) continue;
        data.TutStep = std::max(data.TutStep, node->Get<HeroTutorialProgressComponent>().Progress);
        if (hero.ConfigPath) CloudSummary::AddPiece(data.Heroes, CloudSummary::HeroShortName(*hero.ConfigPath));
    }
    // The bought locations travel in the user's campaign progress.
    const CampaignProgressComponent* progress = nullptr;
    for (const auto& node : Ecs::NodesOf<Nodes::RewardSystem_PlayerThingNode>())
        if (node->GetEntity().Has<UserComponent>() && (progress = node->GetEntity().Get<CampaignProgressComponent>())) break;
    if (progress)
        for (int32_t location : progress->UnlockedLocations) CloudSummary::AddPiece(data.Locs, std::to_string(location));
    else
        Platform::Log::Error("Cloud summary: no user with campaign progress; the rebuilt summary names no location");
    return data;
}

} // namespace Brevane
