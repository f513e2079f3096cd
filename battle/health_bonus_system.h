#pragma once
#include <cstdint>
#include <unordered_map>

#include "battle/vitals_events.h"
#include "ecs/event.h"
#include "registry/nodes/battle.h"
#include "ecs/system.h"

namespace Brevane {

// Owns the maximum health of every unit with a health bonus, and hands a hero's party and machine
// health bonuses to the units that stand on the field with it.
class HealthBonusSystem : public OstrumEcs::EcsSystem {
public:
    using PartyHealthBonusNode = Nodes::HealthBonusSystem_PartyHealthBonusNode;
    using MachineHealthBonusNode = Nodes::HealthBonusSystem_MachineHealthBonusNode;
    using ActivePartyHealthBonusNode = Nodes::HealthBonusSystem_ActivePartyHealthBonusNode;
    using ActiveMachineHealthBonusNode = Nodes::HealthBonusSystem_ActiveMachineHealthBonusNode;
    using HealthNode = Nodes::HealthBonusSystem_HealthNode;
    using InitializedPartyHealthAndStatNode = Nodes::HealthBonusSystem_InitializedPartyHealthAndStatNode;
    using InitializedHeroHealthAndStatNode = Nodes::HealthBonusSystem_InitializedHeroHealthAndStatNode;
    using InitializedMachineHealthAndStatNode = Nodes::HealthBonusSystem_InitializedMachineHealthAndStatNode;
    using ActivePartyMemberNode = Nodes::HealthBonusSystem_ActivePartyMemberNode;
    using PartyMemberNode = Nodes::HealthBonusSystem_PartyMemberNode;
    using MachineMemberNode = Nodes::HealthBonusSystem_MachineMemberNode;

    void UpdateHealth(ChangeHealthBonusEvent& e, HealthNode& node);
    void UpdateMachineHealthBonus(ChangeMachineHealthBonusEvent& e, MachineHealthBonusNode& node);
    void UpdatePartyHealthBonus(ChangePartyHealthBonusEvent& e, PartyHealthBonusNode& node);
    void UpdatePartyHealthBonus(ChangePartyHealthBonusEvent& e, ActivePartyHealthBonusNode& node);
    void UpdateMachineHealth(OstrumEcs::NodeAddedEvent& e, ActiveMachineHealthBonusNode& node);
    void UpdateMachineHealth(OstrumEcs::NodeRemoveEvent& e, ActiveMachineHealthBonusNode& node);
    void SetValueFromStat(OstrumEcs::NodeAddedEvent& e, InitializedPartyHealthAndStatNode& node);
    void SetValueFromStat(OstrumEcs::NodeAddedEvent& e, InitializedHeroHealthAndStatNode& node);
    void SetValueFromStat(OstrumEcs::NodeAddedEvent& e, InitializedMachineHealthAndStatNode& node);
    void UpdateUnitHealth(OstrumEcs::NodeAddedEvent& e, PartyMemberNode& node);
    void UpdateUnitHealth(OstrumEcs::NodeRemoveEvent& e, PartyMemberNode& node);
    void UpdateMachineHealth(OstrumEcs::NodeAddedEvent& e, MachineMemberNode& node);
    void UpdateMachineHealth(OstrumEcs::NodeRemoveEvent& e, MachineMemberNode& node);

    static void Bind(OstrumEcs::Binder<HealthBonusSystem>& b) {
        using S = HealthBonusSystem;
        using Added = OstrumEcs::NodeAddedEvent;
        using Removed = OstrumEcs::NodeRemoveEvent;
        b.On<&S::UpdateHealth>(0);
        b.On<&S::UpdateMachineHealthBonus>(0);
        b.On<ChangePartyHealthBonusEvent, PartyHealthBonusNode, &S::UpdatePartyHealthBonus>(0);
        b.On<ChangePartyHealthBonusEvent, ActivePartyHealthBonusNode, &S::UpdatePartyHealthBonus>(10);
        b.On<Added, ActiveMachineHealthBonusNode, &S::UpdateMachineHealth>(0);
        b.On<Removed, ActiveMachineHealthBonusNode, &S::UpdateMachineHealth>(0);
        b.On<Added, InitializedPartyHealthAndStatNode, &S::SetValueFromStat>(0);
        b.On<Added, InitializedHeroHealthAndStatNode, &S::SetValueFromStat>(0);
        b.On<Added, InitializedMachineHealthAndStatNode, &S::SetValueFromStat>(0);
        b.On<Added, PartyMemberNode, &S::UpdateUnitHealth>(0);
        b.On<Removed, PartyMemberNode, &S::UpdateUnitHealth>(0);
        b.On<Added, MachineMemberNode, &S::UpdateMachineHealth>(0);
        b.On<Removed, MachineMemberNode, &S::UpdateMachineHealth>(0);
    }

    // Sends the unit a health bonus change from the source (the factor comes first here, the fixed
    // amount first in the event).
    static void UpdateUnitHealth(float factorDelta, float fixedDelta, const OstrumEcs::EntityPtr& unit,
                                 const OstrumEcs::EntityPtr& source);

private:
    struct PartyShare {
        float Factor = 0.0f;
        float Fixed = 0.0f;
    };
    using Shares = std::unordered_map<uint64_t, PartyShare>;
    // Sends the unit the deltas and books them as received in the shares.
    static void GiveShare(Shares& shares, float factorDelta, float fixedDelta, const OstrumEcs::EntityPtr& unit,
                          const OstrumEcs::EntityPtr& owner);
    // The unit gives back all it received of the shares.
    static void TakeShareBack(Shares& shares, const OstrumEcs::EntityPtr& unit, const OstrumEcs::EntityPtr& owner);
    // Hands the deltas to every party member on the field and books them as received.
    void UpdatePartyHealth(float factorDelta, float fixedDelta, const OstrumEcs::EntityPtr& owner);
    // The same for every machine unit on the field.
    void UpdateMachineHealth(float factorDelta, float fixedDelta, const OstrumEcs::EntityPtr& owner);

    // What each party member on the field has received of the party bonus, by entity id, so that
    // it gives back exactly that when it leaves, whatever the hero's bonus is by then and even
    // when the hero has left first.
    Shares partyShares_;
    // What each machine unit on the field has received of the machine bonus: a change made while
    // the hero is away already reached it, so the hero's arrival only tops it up to the bonus.
    Shares machineShares_;
};

} // namespace Brevane
