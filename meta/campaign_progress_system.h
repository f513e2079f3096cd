#pragma once
#include <cstdint>

#include "battle/battle_events.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "items/item_events.h"
#include "items/loot_components.h"
#include "registry/nodes/meta.h"
#include "meta/tutorial_events.h"

namespace Brevane {

// Turns won battles into lasting progress: the user's best level and completed difficulty per
// location, the run's best-run marker, the loot container level, the first-campaign marker, and
// the hero's tutorial progress. Also counts the locations that key items open.
class CampaignProgressSystem : public OstrumEcs::EcsSystem {
public:
    using CampaignBattleFieldNode = Nodes::CampaignProgressSystem_CampaignBattleFieldNode;
    using TutorialBattleFieldNode = Nodes::CampaignProgressSystem_TutorialBattleFieldNode;
    using LocationKeyNode = Nodes::CampaignProgressSystem_LocationKeyNode;
    using LootContainerLevelNode = Nodes::CampaignProgressSystem_LootContainerLevelNode;

    void IncreaseCampaignProgressAfterWin(EndBattleEvent& e, CampaignBattleFieldNode& node);
    void IncreaseTutorialProgressAfterWin(EndBattleEvent& e, TutorialBattleFieldNode& node);
    void SetTutorial(SetTutorialProgressEvent& e, OstrumEcs::EntityStubNode& node);
    void MarkNewLocationAsUnlocked(OstrumEcs::NodeAddedEvent& e, LocationKeyNode& node);
    void MarkNewLocationAsUnlocked(ChangeCountEvent& e, LocationKeyNode& node);

    static void Bind(OstrumEcs::Binder<CampaignProgressSystem>& b) {
        using S = CampaignProgressSystem;
        b.On<&S::IncreaseCampaignProgressAfterWin>(0);
        b.On<&S::IncreaseTutorialProgressAfterWin>(0);
        b.On<&S::SetTutorial>(0);
        b.On<OstrumEcs::NodeAddedEvent, LocationKeyNode, &S::MarkNewLocationAsUnlocked>(100);
        b.On<ChangeCountEvent, LocationKeyNode, &S::MarkNewLocationAsUnlocked>(100);
    }

    // How many locations the user's key items open: the thresholds of "location-unlocking-config"
    // that the user's key count reaches.
    static int32_t GetUnlockedLocationsCount();
    // The level loot containers open at, on the entity "LootLevelComponent"; made on first use
    // from the highest difficulty completed anywhere (-1: none).
    static LootContainerLevelComponent& GetLootContainerLevelComponent();
    // Whether the campaign has come to one level below its pseudo-final battle.
    static bool IsCampaignPseudoFinished(const Nodes::CampaignSystem_CampaignNode& campaign);
};

} // namespace Brevane
