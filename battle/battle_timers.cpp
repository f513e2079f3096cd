/*
 * Stops the routines that the battle's timer controllers keep in maps, either for one entity or
 * for all of them. Both entry points walk the same six controller types, each through a helper
 * that finds the controller nodes and hands the built ones to a lambda. The helpers differ in one
 * point: stopping everything logs an absent controller as an error, while stopping one entity's
 * timers accepts it silently. A new kind of timer controller needs a block in both functions.
 */
#include "battle/battle_timers.h"

#include <string_view>

#include "ai/ai_components.h"
#include "battle/mana_components.h"
#include "buffs/buff_timers_controller.h"
#include "ecs/ecs.h"
#include "registry/nodes/ai.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/buffs.h"
#include "registry/nodes/skills.h"
#include "skills/cast_components.h"
#include "skills/channeling_components.h"
#include "skills/cooldown_components.h"
#include "platform/log.h"

namespace Brevane {
namespace {

// Every controller of the node's type: the battle scene holds one, a test scene may hold more.
template <class Node, class Stop>
void ForEachController(std::string_view controller, Stop stop) {
    // Fetched once, so the emptiness test and the loop below work on the same result.
    const auto nodes = OstrumEcs::Ecs::NodesOf<Node>();
    if (nodes.empty()) {
        // The name passed in serves this message only; the lookup itself goes by the Node type.
        Platform::Log::Error(std::string("The battle scene has no ") + std::string(controller) +
                             ": its timers could not be stopped");
        return;
    }
    for (const auto& node : nodes) {
        // A node that is not built is skipped without a log entry, even if it is the only one.
        if (node->IsBuilt()) stop(*node);
    }
}

// Every built controller of the node's type, none logged when there is none.
template <class Node, class Stop>
void ForEachBuiltController(Stop stop) {
    // An empty result just means no iterations, which suits an entity leaving when no battle scene
    // is loaded.
    for (const auto& node : OstrumEcs::Ecs::NodesOf<Node>()) {
        if (node->IsBuilt()) stop(*node);
    }
}

} // namespace

void BattleTimers::StopTimersOf(const OstrumEcs::EntityPtr& entity) {
    // A null entity cannot have timers, so no controller is looked up.
    if (!entity) return;
    // Capturing entity by reference is fine because the helper calls the lambda before it returns.
    ForEachBuiltController<Nodes::AISystem_AITimerNode>([&](auto& node) {
        // The lambda's parameter type is deduced, which makes Get a dependent name and the
        // template keyword necessary.
        auto& c = node.template Get<AITimerControllerComponent>();
        c.UpdateRoutines.Stop(c.Host, entity);
    });
    ForEachBuiltController<Nodes::BuffsSystem_BuffsTimersControllerNode>([&](auto& node) {
        auto& c = node.template Get<BuffsTimersControllerComponent>();
        // Buffs keep two maps, and an entity may be in either; stopping only the duration would
        // leave its ticks running.
        c.DurationTimers.Stop(c.Host, entity);
        c.TickTimers.Stop(c.Host, entity);
    });
    ForEachBuiltController<Nodes::ManaSystem_ManaRegenTimerNode>([&](auto& node) {
        auto& c = node.template Get<ManaRegenTimerBehaviorComponent>();
        c.Timers.Stop(c.Host, entity);
    });
    ForEachBuiltController<Nodes::CooldownSystem_CooldownControllerNode>([&](auto& node) {
        auto& c = node.template Get<CooldownControllerComponent>();
        c.CooldownProcesses.Stop(c.Host, entity);
    });
    ForEachBuiltController<Nodes::CastSystem_CastingControllerNode>([&](auto& node) {
        auto& c = node.template Get<CastingControllerComponent>();
        c.CastProcesses.Stop(c.Host, entity);
    });
    ForEachBuiltController<Nodes::ChannelingSkillSystem_ChannelingControllerNode>([&](auto& node) {
        auto& c = node.template Get<ChannelingControllerComponent>();
        c.ChannelingProcesses.Stop(c.Host, entity);
    });
}

void BattleTimers::StopAll() {
    // The lambdas here capture nothing, since whole maps are stopped and no entity is involved.
    ForEachController<Nodes::AISystem_AITimerNode>("AITimerControllerComponent", [](auto& node) {
        auto& c = node.template Get<AITimerControllerComponent>();
        c.UpdateRoutines.StopAll(c.Host);
    });
    ForEachController<Nodes::BuffsSystem_BuffsTimersControllerNode>("BuffsTimersControllerComponent", [](auto& node) {
        auto& c = node.template Get<BuffsTimersControllerComponent>();
        // Both buff maps go together here too, or ticks would outlast the durations they belong
        // to.
        c.DurationTimers.StopAll(c.Host);
        c.TickTimers.StopAll(c.Host);
    });
    ForEachController<Nodes::ManaSystem_ManaRegenTimerNode>("ManaRegenTimerBehaviorComponent", [](auto& node) {
        auto& c = node.template Get<ManaRegenTimerBehaviorComponent>();
        c.Timers.StopAll(c.Host);
    });
    ForEachController<Nodes::CooldownSystem_CooldownControllerNode>("CooldownControllerComponent", [](auto& node) {
        auto& c = node.template Get<CooldownControllerComponent>();
        c.CooldownProcesses.StopAll(c.Host);
    });
    ForEachController<Nodes::CastSystem_CastingControllerNode>("CastingControllerComponent", [](auto& node) {
        auto& c = node.template Get<CastingControllerComponent>();
        c.CastProcesses.StopAll(c.Host);
    });
    ForEachController<Nodes::ChannelingSkillSystem_ChannelingControllerNode>(
        "ChannelingControllerComponent", [](auto& node) {
            auto& c = node.template Get<ChannelingControllerComponent>();
            c.ChannelingProcesses.StopAll(c.Host);
        });
}

} // namespace Brevane
