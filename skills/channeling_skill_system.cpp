/*
 * Turns one use of a channelled skill into a timed series of skill uses. UseSkill finds the
 * scene's controller and hands it a coroutine filed under the caster; the coroutine then waits out
 * each delay, builds that tick's skill from its record and applies it to the target.
 */
#include "skills/channeling_skill_system.h"

#include <vector>

#include "ecs/ecs.h"
#include "ecs/engine/ecs_scheduler.h"
#include "platform/log.h"
#include "platform/routine.h"
#include "skills/channeling_components.h"
#include "skills/skills_utils.h"

namespace Brevane {

namespace {

// The parameters are taken by value because the coroutine outlives the handler that starts it:
// references to the event's or node's data could dangle after the first wait.
Platform::Routine Ticks(OstrumEcs::EntityPtr caster, OstrumEcs::EntityPtr target,
                        std::vector<ChannelingTickData> ticks) {
    for (const ChannelingTickData& tick : ticks) {
        // Delays add up: 0.5, 1 and 1 put the ticks at about 0.5, 1.5 and 2.5 s.
        co_await Platform::WaitGameSeconds{tick.Delay};
        OstrumEcs::EntityPtr skill = OstrumEcs::SkillsUtils::CreateFromRecord(tick.TickSkillPath, "Channel tick");
        // A record that yields no skill costs only its own tick; the later ones still follow.
        if (!skill) continue;
        // Straight to the effect: no gate, no affection buffs; the tick keeps its record's level.
        skill->SendEvent(ApplySkillEvent(caster, target));
        OstrumEcs::EcsScheduler::RemoveEntityWithDelay(skill);
    }
}

} // namespace

void ChannelingSkillSystem::UseSkill(ApplySkillEvent& e, SkillNode& node) {
    auto controllerNode = OstrumEcs::Ecs::FirstNode<ChannelingControllerNode>();
    if (!controllerNode) {
        Platform::Log::Error("No channeling controller in the battle scene: " + node.GetEntity().ToString() +
                             " channels nothing");
        return;
    }
    ChannelingControllerComponent& controller = controllerNode->Get<ChannelingControllerComponent>();
    // Starting replaces (and stops) the caster's running channel.
    controller.ChannelingProcesses.Start(controller.Host, e.Caster,
                                         Ticks(e.Caster, e.Target, node.Get<ChannelingSkillComponent>().Ticks));
}

} // namespace Brevane
