#pragma once
#include "ecs/system.h"
#include "meta/campaign_events.h"
#include "registry/nodes/meta.h"
#include "registry/nodes/ui_screens.h"

namespace Brevane {

// Scales the campaign's bosses, their summons and the party by level: scalable units take the
// battle's boss level on themselves and their skills; in a campaign, bosses and enemy summons get
// damage and health scaling buffs sized by the boss level and the difficulty, party members a
// health buff sized by the campaign level, ended when they leave the active party.
class BossScalingSystem : public OstrumEcs::EcsSystem {
public:
    using ScalableUnitNode = Nodes::BossScalingSystem_ScalableUnitNode;
    using ActiveScalableSummonNode = Nodes::BossScalingSystem_ActiveScalableSummonNode;
    using ActiveScalableBossNode = Nodes::BossScalingSystem_ActiveScalableBossNode;
    using PartyMemberNode = Nodes::BossScalingSystem_PartyMemberNode;
    using PossibleBossNode = Nodes::BossSelectionSystem_PossibleBossNode;

    void ScaleBoss(ScaleByLevelEvent& e, ScalableUnitNode& node);
    void SetUnitScaling(OstrumEcs::NodeAddedEvent& e, ActiveScalableSummonNode& node);
    void SetBossScaling(OstrumEcs::NodeAddedEvent& e, ActiveScalableBossNode& node);
    // An offered boss of the boss-selection screen, scaled at the level it has as it is offered.
    void SetBossScaling(OstrumEcs::NodeAddedEvent& e, PossibleBossNode& node);
    void SetUnitHealth(OstrumEcs::NodeAddedEvent& e, PartyMemberNode& node);
    void CancelUnitHealth(OstrumEcs::NodeRemoveEvent& e, PartyMemberNode& node);

    static void Bind(OstrumEcs::Binder<BossScalingSystem>& b) {
        using S = BossScalingSystem;
        b.On<&S::ScaleBoss>(0);
        b.On<&S::SetUnitScaling>(20);
        b.On<OstrumEcs::NodeAddedEvent, ActiveScalableBossNode, &S::SetBossScaling>(20);
        b.On<OstrumEcs::NodeAddedEvent, PossibleBossNode, &S::SetBossScaling>(20);
        b.On<&S::SetUnitHealth>(20);
        b.On<&S::CancelUnitHealth>(20);
    }

private:
    static void ScaleBossUnit(const OstrumEcs::EntityPtr& boss);
};

} // namespace Brevane
