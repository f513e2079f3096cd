#include "ai/boss_damage_provocation_buff_logic.h"

#include <vector>

#include "ai/boss_buffs.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buff_timers_controller.h"
#include "buffs/tick_schedule.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "platform/log.h"
#include "registry/nodes/buffs.h"
#include "skills/skill_events.h"
#include "skills/skills_utils.h"
#include "skills/unit_skill_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

BuffsTimersControllerComponent* TimersController() {
    const auto node = OstrumEcs::Ecs::FirstNode<Nodes::BuffsSystem_BuffsTimersControllerNode>();
    return node ? &node->Get<BuffsTimersControllerComponent>() : nullptr;
}

bool IsDead(const EntityPtr& unit) { return unit->Has<DeadComponent>(); }

} // namespace

void BossDamageProvocationBuffLogic::ChangeStat(OstrumEcs::NodeAddedEvent&, BuffNode& node) {
    const EntityPtr buff = node.EntityPtr();
    EntityPtr provoker;
    for (const EntityPtr& member : OstrumEcs::EcsGroupController::MembersOf(node.Get<BuffGroupComponent>()))
        if (member && member->Has<UnitComponent>()) {
            provoker = member;
            break;
        }
    if (!provoker) return;
    BuffsTimersControllerComponent* controller = TimersController();
    if (!controller) {
        Platform::Log::Error("No buff timer host: the provocation of " + buff->ToString() + " does not tick");
        return;
    }
    const float period = node.Get<BossDamageProvocationBuffComponent>().Period;
    controller->TickTimers.Start(controller->Host, buff, TickRoutine(buff, provoker, period));
}

void BossDamageProvocationBuffLogic::EndTickBuff(EndBuffEvent&, BuffNode& node) {
    if (BuffsTimersControllerComponent* controller = TimersController())
        controller->TickTimers.Stop(controller->Host, node.EntityPtr());
}

void BossDamageProvocationBuffLogic::Provoke(const EntityPtr& provoker) {
    // A snapshot: the auto-attacks sent here can kill units and so change the node.
    std::vector<EntityPtr> units;
    for (const auto& node : OstrumEcs::Ecs::NodesOf<ProvocableUnitNode>()) units.push_back(node->EntityPtr());
    for (const EntityPtr& unit : units) {
        // A unit killed or removed earlier in this walk strikes no more.
        if (!unit->IsRegistered() || !OstrumEcs::Ecs::NodeOfEntity<ProvocableUnitNode>(*unit)) continue;
        const AutoAttackComponent* autoAttack = unit->Get<AutoAttackComponent>();
        if (!autoAttack) continue;
        const std::string path = autoAttack->SkillPath;
        for (const EntityPtr& skill : OstrumEcs::SkillsUtils::GetSkills(unit)) {
            if (skill != unit && skill->ConfigPath == path) {
                skill->SendEvent(UseSkillEvent(unit, provoker));
                break;
            }
        }
    }
}

Platform::Routine BossDamageProvocationBuffLogic::TickRoutine(EntityPtr buff, EntityPtr provoker, float period) {
    // Strikes fall whole periods after the buff came, not a period after the frame of the last one.
    TickSchedule schedule(period);
    while (!IsDead(provoker)) {
        co_await schedule.Next();
        // A holder that died during the wait draws no more strikes.
        if (IsDead(provoker)) break;
        Provoke(provoker);
    }
    // Ended by itself: the entry goes, so the buff's end finds nothing to stop.
    if (BuffsTimersControllerComponent* controller = TimersController()) controller->TickTimers.Forget(buff);
}

} // namespace Brevane
