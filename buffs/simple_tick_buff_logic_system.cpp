/*
 * Uses a buff's tick skills at a steady interval while the buff is applied. AddTickBuff gathers
 * owner, caster and plan, then starts TickApplyRoutine on the controller's TickTimers; EndTickBuff
 * stops it by the same buff entity. PlanTicks chooses between three modes, whose flags tell the
 * routine when to stop. Tick runs one round of skills and answers false if the buff ended during
 * it, which ends the routine. GetDescription works apart from all this, computing a damage total
 * from a record.
 */
#include "buffs/simple_tick_buff_logic_system.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "battle/bonus_components.h"
#include "battle/number_utils.h"
#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buff_duration_timer.h"
#include "buffs/buff_kind_utils.h"
#include "buffs/buff_timers_controller.h"
#include "buffs/tick_schedule.h"
#include "config/entity_cache/entity_cache_system.h"
#include "config/service/ecs_config_service.h"
#include "ecs/group.h"
#include "meta/level_utils.h"
#include "platform/log.h"
#include "skills/kinds/damage_skill_components.h"
#include "skills/skill_events.h"
#include "skills/targeting/ai_target_component.h"
#include "presentation/description_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

std::string Describe(const OstrumEcs::Entity& e) {
    return std::to_string(e.Id()) + (e.ConfigPath ? " (" + *e.ConfigPath + ")" : std::string());
}

// The tick skill from the cache; the buff is named only in the error line of a record that cannot
// be read, so a tick builds no text.
EntityPtr FetchTickSkill(const std::string& path, const OstrumEcs::Entity& buff) {
    // An unreadable record becomes null here, so Tick can skip that skill and go on with the next
    // path.
    try {
        return OstrumEcs::EntityCacheSystem::GetFromCacheOrCreate(path);
    } catch (const std::exception& error) {
        Platform::Log::Error("Tick skill of buff " + Describe(buff) + ": \"" + path + "\" cannot be read: " + error.what());
        return nullptr;
    }
}

bool HasTimeLeft(const DurationComponent* duration) { return duration && duration->CurrentDuration > 0.0f; }

// Still in its owner's buff group: an ended buff has left it (or been removed).
bool IsApplied(const OstrumEcs::Entity& buff) { return buff.IsRegistered() && buff.Has<BuffGroupComponent>(); }

} // namespace

std::optional<SimpleTickBuffLogicSystem::TickPlan> SimpleTickBuffLogicSystem::PlanTicks(
    const BuffTicksComponent& ticks, const DurationComponent* duration, std::string& why) {
    TickPlan plan;
    // A usable count and period together win over the duration. Failing that, a buff without a
    // duration, or with one of 0, ticks endlessly at TicksPeriod, and any other spreads its ticks
    // over the duration.
    plan.IsTicksWithPeriod = ticks.TicksCount >= 1 && ticks.TicksPeriod > 0.0f;
    plan.IsInfinite = !plan.IsTicksWithPeriod && (!duration || duration->Duration == 0.0f);
    if (plan.IsTicksWithPeriod || plan.IsInfinite) {
        plan.Period = ticks.TicksPeriod;
    } else {
        // The duration cannot be null here, as that case is infinite. Taking off 0.1 s lets the
        // last tick fall before the end: 6 s and 3 ticks give about 1.97 s, so three periods fill
        // 5.9 s.
        plan.Period = (duration->Duration - 0.1f) / static_cast<float>(ticks.TicksCount);
    }
    // Catches what the branches let through: a TicksCount of 0 divides to infinity, a negative
    // count or a duration under 0.1 s gives a negative period, and an infinite buff may have a
    // TicksPeriod of 0.
    if (!std::isfinite(plan.Period) || !(plan.Period > 0.0f)) {
        if (plan.IsTicksWithPeriod || plan.IsInfinite)
            why = "a tick period of " + std::to_string(ticks.TicksPeriod) + " s";
        else
            why = std::to_string(ticks.TicksCount) + " ticks over a duration of " + std::to_string(duration->Duration) +
                  " s";
        return std::nullopt;
    }
    return plan;
}

void SimpleTickBuffLogicSystem::AddTickBuff(OstrumEcs::NodeAddedEvent&, NewSimpleTickBuffNode& node) {
    const EntityPtr buff = node.EntityPtr();
    const EntityPtr owner = BuffKindUtils::FirstUnitOfGroup(node.Get<BuffGroupComponent>());
    const EntityPtr caster = BuffKindUtils::FirstUnit(node.Get<SourceComponent>().Sources);
    // Both are needed: the routine reads the caster as soon as it runs, and ticks go to the owner
    // unless an AI query picks another target.
    if (!owner || !caster) {
        Platform::Log::Error("Tick buff " + Describe(*buff) + (owner ? " has no unit in its source chain" : " is on no unit") +
                             ": it does not tick");
        return;
    }
    std::shared_ptr<BuffTicksComponent> ticks = buff->GetShared<BuffTicksComponent>();
    std::string why;
    const std::optional<TickPlan> plan = PlanTicks(*ticks, buff->Get<DurationComponent>(), why);
    if (!plan) {
        Platform::Log::Error("Tick buff " + Describe(*buff) + " has no sound tick period (" + why + "): it does not tick");
        return;
    }
    BuffsTimersControllerComponent* controller = BuffDurationTimer::TimersController();
    if (!controller) {
        Platform::Log::Error("Tick buff " + Describe(*buff) + " is applied with no buff timers controller: it does not tick");
        return;
    }
    // The buff entity is the key under which EndTickBuff later stops this routine.
    controller->TickTimers.Start(controller->Host, buff, TickApplyRoutine(buff, std::move(ticks), owner, caster, *plan));
}

void SimpleTickBuffLogicSystem::EndTickBuff(EndBuffEvent&, NewSimpleTickBuffNode& node) {
    if (BuffsTimersControllerComponent* controller = BuffDurationTimer::TimersController())
        controller->TickTimers.Stop(controller->Host, node.EntityPtr());
}

// The parameters are taken by value because the routine outlives the call that starts it: its own
// pointers keep buff, ticks, owner and caster alive across each wait.
Platform::Routine SimpleTickBuffLogicSystem::TickApplyRoutine(EntityPtr buff, std::shared_ptr<BuffTicksComponent> ticks,
                                                              EntityPtr owner, EntityPtr caster, TickPlan plan) {
    // A period with no duration record counts as no running duration.
    const std::shared_ptr<DurationComponent> duration = buff->GetShared<DurationComponent>();
    const bool isCasterPartyMember = caster->Has<PartyMemberComponent>();
    int32_t ticksLeft = ticks->TicksCount;
    bool isFirstCheck = true;
    TickSchedule schedule(plan.Period);
    while (true) {
        // The count matters only once no duration is running. A buff with count 3, a period and no
        // duration ticks three times, and the fourth pass finds ticksLeft at 0. A buff whose ticks
        // are spread over its duration stops as soon as that has run out.
        if (!plan.IsInfinite && !HasTimeLeft(duration.get())) {
            if (!plan.IsTicksWithPeriod) co_return;
            if (ticksLeft <= 0) {
                // In this mode the routine itself announces the end, as there may be no duration
                // at all to run out.
                buff->SendEvent(DurationEndedEvent{});
                co_return;
            }
        }
        // An instant first tick skips only the first wait, so a count of 3 without a duration
        // takes two waits instead of three.
        if (!(isFirstCheck && ticks->IsInstantFirstTick)) co_await schedule.Next();
        isFirstCheck = false;
        // A buff that ended without stopping this routine never ticks again.
        if (!IsApplied(*buff)) co_return;

        --ticksLeft;
        // Checked again because the duration may have run out during the wait. Buffs with their
        // own period are exempt, since their remaining ticks are owed by count.
        if (!plan.IsTicksWithPeriod && !plan.IsInfinite && !HasTimeLeft(duration.get())) co_return;
        if (!Tick(buff, *ticks, owner, caster, isCasterPartyMember)) co_return;
    }
}

bool SimpleTickBuffLogicSystem::Tick(const EntityPtr& buff, const BuffTicksComponent& ticks, const EntityPtr& owner,
                                     const EntityPtr& caster, bool isCasterPartyMember) {
    // Remembered so that only a buff that was applied when the tick began can cut it short. For
    // one that was not, all skills are used and the answer is true.
    const bool wasApplied = IsApplied(*buff);
    // Sources and level are read once before the walk, so every skill of this tick gets the same
    // ones even if an earlier skill changes the buff.
    const std::vector<EntityPtr> sources = BuffKindUtils::ChainOf(buff);
    EntityPtr tickTarget = owner;
    if (buff->Has<AITargetComponent>()) {
        GetTargetByAIEvent query(isCasterPartyMember, caster, owner);
        buff->SendEvent(query);
        // The query's answer replaces the owner even when it found nobody.
        tickTarget = query.FirstResult();
    }
    const int32_t level = LevelUtils::GetLevel(buff);
    // A copy: a tick skill's effect may end this buff, which must not disturb the walk.
    const std::vector<std::string> paths = ticks.SkillsPath;
    for (const std::string& path : paths) {
        const EntityPtr skill = FetchTickSkill(path, *buff);
        if (!skill) continue;
        EntityPtr target = tickTarget;
        // A skill's own targeting overrides the target found for the buff, and if it finds nobody,
        // just this skill is skipped.
        if (skill->Has<AITargetComponent>()) {
            GetTargetByAIEvent query(isCasterPartyMember, caster, owner);
            skill->SendEvent(query);
            target = query.FirstResult();
            if (!target) {
                // A fetched skill is released on this path too, not only after use.
                BuffKindUtils::ReleaseAfterUse(skill, path);
                continue;
            }
        }
        // The skill comes from a cache and may have served another buff, so its sources and level
        // are set before each use.
        BuffKindUtils::SetSources(skill, sources);
        LevelUtils::GetLevelComponentOrAddNew(skill).Level = level;
        skill->SendEvent(UseSkillEvent(nullptr, target));
        BuffKindUtils::ReleaseAfterUse(skill, path);
        // The rest of the tick belongs to a buff that is gone.
        if (wasApplied && !IsApplied(*buff)) return false;
    }
    return true;
}

void SimpleTickBuffLogicSystem::GetDescription(GetDescriptionEvent& e, SimpleTickDescriptionNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const EntityPtr unit = BuffKindUtils::FirstUnit(e.SourceContext);
    const BuffTicksComponent& ticks = node.Get<BuffTicksComponent>();
    const auto& descriptions = node.Get<DescriptionComponent>().Descriptions;
    const auto entry = descriptions.find(DescriptionTypes::NARRATIVE);
    // What the text would count is not known here: no answer.
    if (!unit || ticks.SkillsPath.empty() || entry == descriptions.end()) return;
    EntityPtr record;
    try {
        // Only the first tick skill is read, so the total shown leaves out the damage of any
        // others.
        record = OstrumEcs::EcsConfigService::Current().ReadEntity(ticks.SkillsPath.front());
    } catch (const std::exception& error) {
        Platform::Log::Error("Tick buff description: the tick skill \"" + ticks.SkillsPath.front() +
                             "\" cannot be read: " + error.what());
        return;
    }
    const LevelableDamageDataComponent* damage = record ? record->Get<LevelableDamageDataComponent>() : nullptr;
    if (!damage) return;
    const float sum = damage->DamageData.Sum();
    const DamageBonusComponent* bonus = unit->Get<DamageBonusComponent>();
    // A unit without the component counts with a factor of 1, which leaves the total as it is.
    const float bonusFactor = bonus ? bonus->BonusFactor : 1.0f;
    // Rounded down in two steps, and the order shows in the result: a sum of 2.5 over 3 ticks is
    // 7.5, cut to 7, and a factor of 1.5 makes 10.5, cut to 10. A single cut at the end would give
    // 11.
    const int32_t allTicks = TruncateToInt(sum * static_cast<float>(ticks.TicksCount));
    const int32_t total = TruncateToInt(bonusFactor * static_cast<float>(allTicks));

    MultiLanguage::TextStateData text;
    text.TranslationKey = entry->second.TranslationKey;
    text.Parameters = std::vector<MultiLanguage::TextParameter>{
        static_cast<int64_t>(total), static_cast<double>(node.Get<DurationComponent>().Duration)};
    e.Result = {std::move(text)};
    // Set only together with a result; each early return above leaves the event as it came.
    e.IsCanceled = true;
}

} // namespace Brevane
