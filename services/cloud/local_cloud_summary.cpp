#include "services/cloud/local_cloud_summary.h"

#include <algorithm>
#include <exception>

#include "ecs/ecs.h"
#include "items/economy_components.h"
#include "items/ownership_components.h"
#include "platform/log.h"
#include "registry/nodes/meta.h"
#include "registry/nodes/ui_screens.h"
#include "services/cloud/cloud_save_data.h"
#include "services/progress/progress_keys.h"
#include "tutorial/tutorial_progress_components.h"

namespace Brevane {

CloudSaveData LocalCloudSummary() {
    using OstrumEcs::Ecs;
    CloudSaveData data;
    if (const auto hard = Ecs::FirstNode<Nodes::TopPanelSystem_SelfHardCurrencyNode>()) {
        data.Hard = CloudSummary::Saturated(hard->Get<CountComponent>().Count);
        data.TotalHard = std::max(data.Hard, 0);
    }
    for (const auto& node : Ecs::NodesOf<Nodes::CampaignProgressSystem_SelfTutorialProgressNode>()) {
        data.TutStep = std::max(data.TutStep, node->Get<HeroTutorialProgressComponent>().Progress);
        if (const auto& path = node->EntityPtr()->ConfigPath)
            CloudSummary::AddPiece(data.Heroes, CloudSummary::HeroShortName(*path));
    }
    try {
        if (const auto locations = GameProgressSlots::UNLOCKED_LOCATIONS.GetFromPrefsOrDefault())
            for (int32_t location : *locations) CloudSummary::AddPiece(data.Locs, std::to_string(location));
    } catch (const std::exception& e) {
        Platform::Log::Error(std::string("Cloud summary: the stored unlocked locations do not read: ") + e.what());
    }
    return data;
}

} // namespace Brevane
