/*
 * Hands the start and end of a buff to shares_, with Send as the way to reach a hero.
 * GiveAppliedTo brings a single hero to the same shares_ with the same Send. Description requests
 * go past shares_ and are answered from the buff's own Delta and level.
 */
#include "buffs/catalogue/machine_health_stat_buff_logic_system.h"

#include <vector>

#include "buffs/catalogue/level_up_description.h"
#include "buffs/catalogue/roster_stat_buffs.h"
#include "meta/stat_events.h"

namespace Brevane::Logic {

namespace {

// Leaves the entity list unused, and needs a hero that is not null.
void Send(const OstrumEcs::EntityPtr& hero, const std::vector<OstrumEcs::EntityPtr>&, int32_t delta) {
    hero->SendEvent(ChangeMachineHealthStatEvent(0.0f, delta));
}

} // namespace

void MachineHealthStatBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuffNode& node) {
    shares_.Apply(node, &MachineHealthStatBuffComponent::Delta, &Send);
}

void MachineHealthStatBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedBuffNode& node) {
    shares_.Revert(node, &Send);
}

void MachineHealthStatBuffLogicSystem::GetDescription(GetDescriptionEvent& e, BuffNode& node) {
    LevelUpDescription::Answer(e, node.GetEntity(), node.Get<MachineHealthStatBuffComponent>().Delta,
                               node.Get<LevelComponent>().Level);
}

void MachineHealthStatBuffLogicSystem::GiveAppliedTo(const OstrumEcs::EntityPtr& hero) {
    shares_.GiveTo(hero, &Send);
}

} // namespace Brevane::Logic
