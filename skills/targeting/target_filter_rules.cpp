/*
 * Turns a query's target list into a result list, with one static rule per kind of filter. The
 * rules read Targets and write only to the result the caller passes in. Adding rules append to it,
 * so several of them run on one result form a union that may hold a target twice, while replacing
 * rules drop what earlier ones put there, which makes their order matter. Marker checks go through
 * AddByMarker, and MaxHP and MinHP share the walk in PickByHealth. Where a rule honours Negative,
 * it mostly does so by comparing its yes-or-no answer with the flag, which flips the choice.
 */
#include "skills/targeting/target_filter_rules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "ai/boss_components.h"
#include "ai/unit_ai_components.h"
#include "battle/battle_field_util.h"
#include "battle/health_utils.h"
#include "battle/self_component.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buffs_utils.h"
#include "classes/shaman/totem_component.h"
#include "ecs/engine/random_util.h"
#include "meta/unit_class_components.h"
#include "platform/random.h"
#include "skills/unit_skill_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

// Adds the targets for which holding the marker is what the filter wants: holders in plain mode,
// the others in Negative mode.
template <class Marker>
void AddByMarker(const FilterQuery& q, std::vector<EntityPtr>& result) {
    // A null target is dropped in both modes, so the negative list is not simply everything the
    // plain one left out.
    for (const EntityPtr& target : q.Targets)
        if (target && target->Has<Marker>() != q.Negative) result.push_back(target);
}

// The value MaxHP and MinHP compare, or none for a target they skip: one without health, or, when
// shares are compared, one without maximum health to take a share of.
std::optional<float> HealthValue(const EntityPtr& target, bool isPercent) {
    const HealthComponent* health = HealthUtils::GetHealth(target);
    if (!health) return std::nullopt;
    if (!isPercent) return health->CurrentHealth;
    return HealthUtils::ShareOf(*health);
}

// Walks every target once from a uniformly drawn start, wrapping round, and keeps the first one
// whose value beats the best so far: ties go to whichever the random start reaches first.
template <class Better>
void PickByHealth(const FilterQuery& q, bool isPercent, float initialBest, Better better,
                  std::vector<EntityPtr>& result) {
    const std::size_t n = q.Targets.size();
    EntityPtr best;
    // An empty list must skip this block, since the wrapping below takes a remainder by n.
    if (n > 0) {
        const int drawn = Platform::Random::Range(0, static_cast<int>(std::min<std::size_t>(
                                                         n, static_cast<std::size_t>(std::numeric_limits<int>::max()))));
        // A scripted draw outside the list wraps into it rather than reading past the end.
        const std::size_t start = static_cast<std::size_t>(drawn < 0 ? 0 : drawn) % n;
        float bestValue = initialBest;
        for (std::size_t step = 0; step < n; ++step) {
            // With three targets and a start of 2, the visiting order is 2, 0, 1.
            const EntityPtr& target = q.Targets[(start + step) % n];
            std::optional<float> value = HealthValue(target, isPercent);
            // The callers pass strict comparisons, so an equal value met later does not displace
            // the current best.
            if (!value || !better(*value, bestValue)) continue;
            bestValue = *value;
            best = target;
        }
    }
    // Cleared even when nothing was picked: a walk without a winner leaves an empty result, not
    // the one from earlier filters.
    result.clear();
    if (best) result.push_back(best);
}

} // namespace

void TargetFilterRules::Random(const RandomFilterComponent& filter, const FilterQuery& q, TargetList& result) {
    // The size is widened to a signed type because comparing it unsigned would turn a negative
    // Minimum into a huge one and reject every list.
    if (filter.Minimum && static_cast<int64_t>(q.Targets.size()) < *filter.Minimum) {
        result.clear();
        return;
    }
    if (filter.Count == 1) {
        // A single pick goes by list position, so a target listed twice has two chances; a null
        // draw leaves the result empty.
        EntityPtr drawn = RandomUtil::GetRandomElement(q.Targets);
        result.clear();
        if (drawn) result.push_back(std::move(drawn));
        return;
    }
    result = RandomUtil::GetRandomElements(q.Targets, filter.Count);
}

void TargetFilterRules::EmptyHex(const FilterQuery& q, TargetList& result) {
    TargetList kept;
    for (const EntityPtr& target : q.Targets)
        if (target && target->Has<EmptyUnitComponent>()) kept.push_back(target);
    result = std::move(kept);
}

void TargetFilterRules::CounterTriggerUnit(const FilterQuery& q, TargetList& result) {
    TargetList kept;
    // AddByMarker only appends, so it fills a fresh list that then takes the place of the result.
    AddByMarker<CounterUnitTriggerMarkerComponent>(q, kept);
    result = std::move(kept);
}

void TargetFilterRules::Closest(const FilterQuery& q, TargetList& result) {
    const BattleFieldComponent* field = BattleFieldUtil::GetBattleField();
    // This return and the one for a missing reference hex leave the result as earlier filters made
    // it.
    if (!field || !field->Units) return;
    // The relaying unit takes precedence, so distances are then measured from it and the caster's
    // position plays no part.
    const EntityPtr& reference = q.Retranslator ? q.Retranslator : q.Caster;
    const std::optional<Coord> from = BattleFieldUtil::GetUnitCoord(reference, field);
    if (!from) return;
    int32_t best = std::numeric_limits<int32_t>::max();
    for (const EntityPtr& target : q.Targets) {
        const std::optional<Coord> at = BattleFieldUtil::GetUnitCoord(target, field);
        if (!at) continue;
        const int32_t distance = field->Units->GetDistance({from->X, from->Y}, {at->X, at->Y});
        // Distances 3, 2, 2, 5 keep the second and third targets: 3 is cleared by the first 2, the
        // second 2 ties, and 5 is ignored. If no target has a hex, nothing is cleared.
        if (distance < best) {
            result.clear();
            best = distance;
            result.push_back(target);
        } else if (distance == best) {
            result.push_back(target);
        }
    }
}

void TargetFilterRules::HP(const HPFilterComponent& filter, const FilterQuery& q, TargetList& result) {
    const float threshold = filter.HealthPercent / 100.0f;
    for (const EntityPtr& target : q.Targets) {
        const HealthComponent* health = HealthUtils::GetHealth(target);
        // No maximum health, no share of it to compare.
        const std::optional<float> share = health ? HealthUtils::ShareOf(*health) : std::nullopt;
        if (!share) continue;
        // Both comparisons include the threshold: with HealthPercent 50, a target at a share of
        // exactly 0.5 passes in either mode. Negative is therefore not the exact opposite here.
        if (q.Negative ? *share <= threshold : *share >= threshold) result.push_back(target);
    }
}

void TargetFilterRules::BuffedTarget(const BuffedTargetFilterComponent& filter, const FilterQuery& q,
                                     TargetList& result) {
    for (const EntityPtr& target : q.Targets) {
        if (!target) continue;
        bool carries = false;
        for (const EntityPtr& buff : BuffsUtils::GetBuffs(target)) {
            if (!buff || !buff->ConfigPath) continue;
            if (std::find(filter.BuffConfigPaths.begin(), filter.BuffConfigPaths.end(), *buff->ConfigPath) !=
                filter.BuffConfigPaths.end()) {
                // One match settles it, so a target with several of the named buffs is still added
                // once.
                carries = true;
                break;
            }
        }
        if (carries != q.Negative) result.push_back(target);
    }
}

void TargetFilterRules::Summon(const FilterQuery& q, TargetList& result) {
    AddByMarker<SummonedUnitComponent>(q, result);
}

void TargetFilterRules::Totem(const FilterQuery& q, TargetList& result) { AddByMarker<TotemComponent>(q, result); }

// Negative is not consulted. Targets without an AggroComponent are skipped, and the strict
// comparison leaves a tie with the earlier one in the list.
void TargetFilterRules::Aggro(const FilterQuery& q, TargetList& result) {
    EntityPtr best;
    int32_t bestAggro = std::numeric_limits<int32_t>::min();
    for (const EntityPtr& target : q.Targets) {
        const AggroComponent* aggro = target ? target->Get<AggroComponent>() : nullptr;
        if (!aggro) continue;
        // The first holder counts even at the smallest aggro there is.
        if (!best || aggro->Aggro > bestAggro) {
            best = target;
            bestAggro = aggro->Aggro;
        }
    }
    if (best) result.push_back(best);
}

void TargetFilterRules::BossTarget(const FilterQuery& q, TargetList& result) {
    AddByMarker<BossComponent>(q, result);
}

void TargetFilterRules::MaxHP(const MaxHPFilterComponent& filter, const FilterQuery& q, TargetList& result) {
    // The best starts at 0 and must be exceeded, so a target with zero health is not picked; if
    // all are at zero the result ends up empty.
    PickByHealth(q, filter.IsPercent, 0.0f, [](float value, float best) { return value > best; }, result);
}

void TargetFilterRules::Dispellable(const FilterQuery& q, TargetList& result) {
    for (const EntityPtr& target : q.Targets) {
        if (!target) continue;
        for (const EntityPtr& buff : BuffsUtils::GetBuffs(target)) {
            if (!buff || !buff->Has<DispelableComponent>()) continue;
            const bool wanted = q.Negative ? buff->Has<NegativeComponent>() : buff->Has<PositiveComponent>();
            // There is no break here on purpose of counting: two matching buffs list the target
            // twice, which doubles its weight in a later single random draw.
            if (wanted) result.push_back(target);
        }
    }
}

void TargetFilterRules::Ally(const FilterQuery& q, TargetList& result) {
    const bool casterInParty = q.Caster && q.Caster->Has<PartyMemberComponent>();
    for (const EntityPtr& target : q.Targets) {
        if (!target) continue;
        // Sides are told apart only by party membership: a caster outside the party, or a null
        // one, is on the same side as every target that is not a party member.
        const bool sameSide = target->Has<PartyMemberComponent>() == casterInParty;
        if (sameSide != q.Negative) result.push_back(target);
    }
}

void TargetFilterRules::MinHP(const MinHPFilterComponent& filter, const FilterQuery& q, TargetList& result) {
    // Starting from the largest float lets any ordinary value win the first comparison, including
    // zero health, which MaxHP would pass over.
    PickByHealth(q, filter.IsPercent, std::numeric_limits<float>::max(),
                 [](float value, float best) { return value < best; }, result);
}

void TargetFilterRules::Self(const FilterQuery& q, TargetList& result) {
    for (const EntityPtr& target : q.Targets) {
        if (!target) continue;
        // Units are matched by id. With a null caster this is false for everyone, so the negative
        // mode adds every non-null target.
        const bool isCaster = q.Caster && target->Id() == q.Caster->Id();
        if (isCaster != q.Negative) result.push_back(target);
    }
}

void TargetFilterRules::Player(const FilterQuery& q, TargetList& result) { AddByMarker<SelfComponent>(q, result); }

void TargetFilterRules::MainTarget(const FilterQuery& q, TargetList& result) {
    AddByMarker<BossMainTargetComponent>(q, result);
}

void TargetFilterRules::SpecificPlace(const SpecificPlaceFilterComponent& filter, const FilterQuery& q,
                                      TargetList& result) {
    const BattleFieldComponent* field = BattleFieldUtil::GetBattleField();
    for (const EntityPtr& target : q.Targets) {
        const std::optional<Coord> at = BattleFieldUtil::GetUnitCoord(target, field);
        // A target without a hex is left out in both modes, so negative means standing elsewhere
        // on the field, not being absent from it.
        if (!at) continue;
        const bool listed = std::any_of(filter.Coords.begin(), filter.Coords.end(),
                                        [&](const Coord& c) { return c.X == at->X && c.Y == at->Y; });
        if (listed != q.Negative) result.push_back(target);
    }
}

void TargetFilterRules::UnitClass(const UnitClassFilterComponent& filter, const FilterQuery& q, TargetList& result) {
    for (const EntityPtr& target : q.Targets) {
        const UnitClassComponent* unitClass = target ? target->Get<UnitClassComponent>() : nullptr;
        // Skipped before the flag is applied; otherwise the negative mode would let classless
        // targets through as being of another class.
        if (!unitClass) continue;
        if ((unitClass->UnitClass == filter.UnitClass) != q.Negative) result.push_back(target);
    }
}

} // namespace Brevane
