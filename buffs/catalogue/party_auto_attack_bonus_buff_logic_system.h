#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "buffs/buff_events.h"
#include "ecs/entity.h"
#include "ecs/system.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane {

// Raises the party auto-attack bonus of the selected hero, whatever group the buff is in, by the
// values of the buff's level. The revert gives the amounts back on the hero that the apply reached,
// even when the selection has changed in between; an apply that found no selected hero reverts
// nothing.
class PartyAutoAttackBonusBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::PartyAutoAttackBonusBuffLogicSystem_BuffNode;
    using StatBuffNode = Nodes::PartyAutoAttackBonusBuffLogicSystem_StatBuffNode;
    // The selected hero: the first entity with a party auto-attack bonus and the selection marker.
    using PartyAutoAttackNode = Nodes::AutoAttackBonusSystem_PartyAutoAttackNode;

    void ChangeStat(AddBuffEvent& e, StatBuffNode& node);
    void RevertStat(EndBuffEvent& e, StatBuffNode& node);

    static void Bind(OstrumEcs::Binder<PartyAutoAttackBonusBuffLogicSystem>& b) {
        b.On<&PartyAutoAttackBonusBuffLogicSystem::ChangeStat>(0);
        b.On<&PartyAutoAttackBonusBuffLogicSystem::RevertStat>(0);
    }

private:
    // What each applied buff gave, and to whom, by buff entity id.
    struct Reached {
        OstrumEcs::EntityWeak Hero;
        float Factor = 0.0f;
        float Fixed = 0.0f;
    };
    std::unordered_map<uint64_t, Reached> reached_;
};

} // namespace Brevane
