#pragma once
#include "ecs/system.h"
#include "registry/nodes/meta.h"

namespace Brevane {

// A campaign run's morale: a unit with morale deltas moves it by its death delta when it dies and
// by its resurrection delta when it stops being a dead unit (revived, or taken from the game), and
// the current battle's sum of changes is kept beside it. Once the battle's outcome is decided,
// nothing changes it any more.
class MoraleSystem : public OstrumEcs::EcsSystem {
public:
    using MoraleChangerNode = Nodes::MoraleSystem_MoraleChangerNode;
    using CampaignMoraleNode = Nodes::MoraleSystem_CampaignMoraleNode;
    using BattleDeltaMoraleNode = Nodes::MoraleSystem_BattleDeltaMoraleNode;
    using EndedBattleNode = Nodes::MoraleSystem_EndedBattleNode;

    void ChangeMorale(OstrumEcs::NodeAddedEvent& e, MoraleChangerNode& node);
    void ChangeMorale(OstrumEcs::NodeRemoveEvent& e, MoraleChangerNode& node);

    static void Bind(OstrumEcs::Binder<MoraleSystem>& b) {
        using S = MoraleSystem;
        b.On<OstrumEcs::NodeAddedEvent, MoraleChangerNode, &S::ChangeMorale>(-100);
        b.On<OstrumEcs::NodeRemoveEvent, MoraleChangerNode, &S::ChangeMorale>(-100);
    }

private:
    // Adds the delta to the battle's sum as it is and to the morale, which MaxMorale caps (there
    // is no lower bound). Does nothing once a battle has ended or when no campaign runs.
    static void Change(int32_t delta);
};

} // namespace Brevane
