/*
 * Answers which units a skill, buff or similar entity would pick for itself. GetTargetByAI first
 * gathers the active units that the entity's own target check admits, then tries its filter chains
 * in order through RunChain until one leaves somebody. Each path in a chain names a filter entity,
 * which is sent a FilterTargetsEvent; that event arrives at one of the FilterTargets overloads
 * below, which hands the work to TargetFilterRules. The event carries the list in both directions:
 * Targets goes in and Result comes out to feed the next filter.
 */
#include "skills/targeting/ai_target_system.h"

#include <exception>
#include <memory>
#include <utility>

#include "battle/unit_class.h"
#include "interfaces/injection.h"
#include "interfaces/overlays/quarn_logger.h"
#include "buffs/buff_components.h"
#include "ecs/ecs.h"
#include "platform/log.h"
#include "registry/nodes/battle.h"
#include "skills/targeting/ai_target_component.h"
#include "skills/targeting/cached_or_temporary_entity.h"
#include "skills/targeting/target_filter_rules.h"

namespace Brevane {

using OstrumEcs::EntityPtr;
using TargetList = std::vector<EntityPtr>;

namespace {

// The node here belongs to the filter entity, not to the skill or buff that asked, so
// NegativeComponent is looked up on the filter's own record.
FilterQuery QueryOf(const FilterTargetsEvent& e, const OstrumEcs::Node& node) {
    return FilterQuery{e.Targets, e.Caster, e.Retranslator, node.GetEntity().Has<NegativeComponent>()};
}

} // namespace

// Puts each active unit to the same CheckTargetAvailableEvent that SkillSystem::UseSkill sends, so
// the filters do not choose among units the entity has just refused. Admitted units keep the order
// of the active list.
TargetList AITargetSystem::AdmittedCandidates(const EntityPtr& entity, const EntityPtr& caster) {
    // The target check may run handlers that change who takes part: walk a snapshot.
    const OstrumEcs::NodeList& active =
        OstrumEcs::Ecs::EntitiesWithNode(Nodes::EndBattleSystem_ActiveUnitNode::TYPE_ID);
    TargetList units;
    units.reserve(active.Size());
    active.ForEach([&](uint64_t, const OstrumEcs::NodePtr& node) { units.push_back(node->EntityPtr()); });
    TargetList admitted;
    admitted.reserve(units.size());
    for (EntityPtr& unit : units) {
        CheckTargetAvailableEvent check(caster, unit);
        entity->SendEvent(check);
        if (check.IsAvailable) admitted.push_back(std::move(unit));
    }
    return admitted;
}

// Pipes the list through the filters: if the first turns 5 targets into 3, the second is given
// those 3. An empty chain returns the targets unchanged. A list that becomes empty midway does not
// end the walk, because the next filter still runs and its Result replaces the list.
TargetList AITargetSystem::RunChain(const std::vector<std::string>& chain, TargetList targets,
                                    const EntityPtr& caster, const EntityPtr& retranslator) {
    for (const std::string& path : chain) {
        // Declared outside the try block so that the filter entity stays held until its Result has
        // been taken over; it is let go before the next path is opened.
        std::unique_ptr<CachedOrTemporaryEntity> filter;
        try {
            filter = std::make_unique<CachedOrTemporaryEntity>(path);
        } catch (const std::exception& error) {
            // A broken chain must not stop the skill or buff that asked; it just finds nobody.
            Platform::Log::Error("Target filter \"" + path + "\" has no record: " + error.what());
            return {};
        }
        if (!filter->Get()) return {};
        FilterTargetsEvent step(caster, retranslator, std::move(targets));
        filter->Get()->SendEvent(step);
        // The list was moved into the event, so its content is unspecified until it is cleared;
        // only then is it refilled from Result.
        targets.clear();
        targets.reserve(step.Result.size());
        for (EntityPtr& entry : step.Result)
            if (entry) targets.push_back(std::move(entry));
    }
    return targets;
}

void AITargetSystem::GetTargetByAI(GetTargetByAIEvent& e, AITargetNode& node) {
    EntityPtr entity = node.EntityPtr();
    // The target check and the filters run handlers that may change the entity: the component is
    // held, so its chains outlive a removal or replacement (records alone write them), without
    // copying every path of every chain on every query.
    const std::shared_ptr<const AITargetComponent> held = entity->GetShared<AITargetComponent>();
    // Gives the reference below something lasting to bind to when the component is absent, which
    // then counts as having no chains.
    static const std::vector<std::vector<std::string>> noChains;
    const std::vector<std::vector<std::string>>& chains = held ? held->Filters : noChains;
    TargetList candidates = AdmittedCandidates(entity, e.Caster);
    TargetList results;
    // No chains means that the admitted candidates are the answer. That differs from having chains
    // which all come up empty, where the answer is nobody.
    if (chains.empty()) {
        results = std::move(candidates);
    } else {
        for (const std::vector<std::string>& chain : chains) {
            // Candidates are passed by copy, so each chain starts from the full admitted list and
            // not from what an earlier one left. With 5 candidates, if the first chain leaves 0
            // and the second leaves 2, those 2 are the answer and a third chain is not run.
            results = RunChain(chain, candidates, e.Caster, e.Retranslator);
            if (!results.empty()) break;
        }
    }
    // Replaces whatever the event held before, so an empty outcome also overwrites earlier
    // results.
    e.Results = std::move(results);
    if (e.Results.empty() && Injection::QUARN_LOGGER)
        Injection::QUARN_LOGGER->Log("No AI target for " + entity->ConfigPath.value_or(std::string()));
}

// The node type in the signature selects the rule, so a new kind of filter needs its own node and
// overload. The rule writes straight into e.Result, which RunChain reads once the send returns.
void AITargetSystem::FilterTargets(FilterTargetsEvent& e, RandomNode& node) {
    TargetFilterRules::Random(node.Get<RandomFilterComponent>(), QueryOf(e, node), e.Result);
}
// Rules called without a component have no settings of their own passed in; they work from the
// query alone.
void AITargetSystem::FilterTargets(FilterTargetsEvent& e, EmptyHexNode& node) {
    TargetFilterRules::EmptyHex(QueryOf(e, node), e.Result);
}
void AITargetSystem::FilterTargets(FilterTargetsEvent& e, CounterTriggerUnitNode& node) {
    TargetFilterRules::CounterTriggerUnit(QueryOf(e, node), e.Result);
}
void AITargetSystem::FilterTargets(FilterTargetsEvent& e, ClosestNode& node) {
    TargetFilterRules::Closest(QueryOf(e, node), e.Result);
}
void AITargetSystem::FilterTargets(FilterTargetsEvent& e, HPNode& node) {
    TargetFilterRules::HP(node.Get<HPFilterComponent>(), QueryOf(e, node), e.Result);
}
void AITargetSystem::FilterTargets(FilterTargetsEvent& e, BuffedTargetNode& node) {
    TargetFilterRules::BuffedTarget(node.Get<BuffedTargetFilterComponent>(), QueryOf(e, node), e.Result);
}
void AITargetSystem::FilterTargets(FilterTargetsEvent& e, SummonNode& node) {
    TargetFilterRules::Summon(QueryOf(e, node), e.Result);
}
void AITargetSystem::FilterTargets(FilterTargetsEvent& e, TotemNode& node) {
    TargetFilterRules::Totem(QueryOf(e, node), e.Result);
}
void AITargetSystem::FilterTargets(FilterTargetsEvent& e, AggroNode& node) {
    TargetFilterRules::Aggro(QueryOf(e, node), e.Result);
}
void AITargetSystem::FilterTargets(FilterTargetsEvent& e, BossTargetNode& node) {
    TargetFilterRules::BossTarget(QueryOf(e, node), e.Result);
}
// Takes its settings from MaxHPFilterComponent, separate from those read for HPNode and MinHPNode,
// so changing one component leaves the other two rules as they are.
void AITargetSystem::FilterTargets(FilterTargetsEvent& e, MaxHPNode& node) {
    TargetFilterRules::MaxHP(node.Get<MaxHPFilterComponent>(), QueryOf(e, node), e.Result);
}
void AITargetSystem::FilterTargets(FilterTargetsEvent& e, DispellableNode& node) {
    TargetFilterRules::Dispellable(QueryOf(e, node), e.Result);
}
void AITargetSystem::FilterTargets(FilterTargetsEvent& e, AllyNode& node) {
    TargetFilterRules::Ally(QueryOf(e, node), e.Result);
}
void AITargetSystem::FilterTargets(FilterTargetsEvent& e, MinHPNode& node) {
    TargetFilterRules::MinHP(node.Get<MinHPFilterComponent>(), QueryOf(e, node), e.Result);
}
void AITargetSystem::FilterTargets(FilterTargetsEvent& e, SelfNode& node) {
    TargetFilterRules::Self(QueryOf(e, node), e.Result);
}
void AITargetSystem::FilterTargets(FilterTargetsEvent& e, PlayerNode& node) {
    TargetFilterRules::Player(QueryOf(e, node), e.Result);
}
void AITargetSystem::FilterTargets(FilterTargetsEvent& e, MainTargetNode& node) {
    TargetFilterRules::MainTarget(QueryOf(e, node), e.Result);
}
void AITargetSystem::FilterTargets(FilterTargetsEvent& e, SpecificPlaceNode& node) {
    TargetFilterRules::SpecificPlace(node.Get<SpecificPlaceFilterComponent>(), QueryOf(e, node), e.Result);
}
void AITargetSystem::FilterTargets(FilterTargetsEvent& e, UnitClassNode& node) {
    TargetFilterRules::UnitClass(node.Get<UnitClassFilterComponent>(), QueryOf(e, node), e.Result);
}

} // namespace Brevane
