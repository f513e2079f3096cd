/*
 * Declares the handlers that raise and lower the bonus. They hold no record of what was given, so
 * the buff's own component has to supply the same amounts both times.
 */
#pragma once
#include "buffs/buff_events.h"
#include "ecs/system.h"
#include "registry/nodes/buffs_catalogue.h"

namespace Brevane {

// Raises the party health bonus of the hero that owns the buff group.
class PartyHealthBonusBuffLogicSystem : public OstrumEcs::EcsSystem {
public:
    using BuffNode = Nodes::PartyHealthBonusBuffLogicSystem_BuffNode;
    using StatBuffNode = Nodes::PartyHealthBonusBuffLogicSystem_StatBuffNode;

    void ChangeStat(AddBuffEvent& e, StatBuffNode& node);
    void RevertStat(EndBuffEvent& e, StatBuffNode& node);

    static void Bind(OstrumEcs::Binder<PartyHealthBonusBuffLogicSystem>& b) {
        b.On<&PartyHealthBonusBuffLogicSystem::ChangeStat>(0);
        b.On<&PartyHealthBonusBuffLogicSystem::RevertStat>(0);
    }

private:
    // False gives the buff's two amounts, true takes them back.
    static void Change(StatBuffNode& node, bool isRevert);
};

} // namespace Brevane
