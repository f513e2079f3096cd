/*
 * Spreads one application over many units, each of which gets the listed sub-skills in order.
 * UseSkill picks the units: with hex offsets it looks them up around the target on the battle
 * field, without offsets it takes them from FilteredTargets. Both routes end in ApplyToUnit, which
 * holds the side check, so CanTargetAlly counts for either. No state is kept between applications.
 */
#include "skills/kinds/custom_aoe_multi_skill_system.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_field_util.h"
#include "battle/unit_kind_markers.h"
#include "meta/level_utils.h"
#include "platform/log.h"
#include "skills/kinds/composite_skill_components.h"
#include "skills/kinds/damage_road.h"
#include "skills/kinds/sub_skills.h"
#include "skills/skill_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

bool IsParty(const EntityPtr& unit) { return unit && unit->Has<PartyMemberComponent>(); }

// An offset this far out lands on no field, and adding it to a hex could overflow.
bool IsFarOff(const Coord& offset) {
    // The limit is 65536 hexes on an axis; an offset of exactly that size still passes.
    constexpr int32_t kFar = 1 << 16;
    const auto far = [](int32_t v) { return v > kFar || v < -kFar; };
    return far(offset.X) || far(offset.Y) || far(offset.Z);
}

} // namespace

std::vector<EntityPtr> CustomAoeMultiSkillSystem::FilteredTargets(const EntityPtr& skill, const EntityPtr& caster) {
    // Targets already fixed on the skill win, and the filters are then not asked at all.
    if (const auto* fixed = skill->Get<CastTargetDefinitionComponent>()) return fixed->Targets;
    const std::string path = skill->Get<CustomAoeComponent>()->TargetFiltersPath;
    std::optional<CachedOrTemporaryEntity> filter;
    try {
        // Making the filter entity may throw; the catch turns that into an empty target list, so
        // the cast goes on and hits no one.
        filter.emplace(path);
    } catch (const std::exception& error) {
        Platform::Log::Error("Area skill " + DamageRoad::NameOf(skill) + ": no target filters \"" + path +
                             "\": " + error.what() + "; nothing is applied");
        return {};
    }
    // The query carries both the question and the answer: Results is read straight after SendEvent
    // returns.
    GetTargetByAIEvent query(IsParty(caster), caster);
    filter->Get()->SendEvent(query);
    return query.Results;
}

void CustomAoeMultiSkillSystem::ApplyToUnit(const EntityPtr& skill, const EntityPtr& caster, const EntityPtr& unit) {
    const auto* area = skill->Get<CustomAoeMultiSkillComponent>();
    if (!area) return;
    const bool canTargetAlly = area->CanTargetAlly;
    // Copied before the loop, so that it does not depend on the component staying in place while
    // sub-skills run.
    const std::vector<std::string> paths = area->SkillsToUse;
    const int32_t level = LevelUtils::GetLevel(skill);
    // One event for every sub-skill of this unit.
    ApplySkillEvent apply(caster, unit);
    std::optional<CachedOrTemporaryEntity> lease;
    for (const std::string& path : paths) {
        // Sides are compared, not fixed: a party caster skips party units, and a caster outside
        // the party skips units outside it. The caster itself is skipped too.
        if (!canTargetAlly && IsParty(unit) == IsParty(caster)) continue;
        // A path that gives no entity drops this sub-skill alone; the rest of the list still runs.
        if (!SubSkills::Lease(lease, path, skill)) continue;
        const EntityPtr subSkill = lease->Get();
        if (!SubSkills::IsAvailable(subSkill, caster, unit, skill)) continue;
        // The sub-skill takes the area skill's level before it is applied, so levelled values
        // inside it follow the parent.
        LevelUtils::SetLevel(subSkill, level);
        SubSkills::Apply(skill, subSkill, apply);
    }
}

void CustomAoeMultiSkillSystem::UseSkill(ApplySkillEvent& e, CustomAoeDamageSkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const EntityPtr caster = e.Caster;
    const std::vector<Coord> offsets = node.Get<CustomAoeComponent>().CubicDeltaCoords;
    if (offsets.empty()) {
        for (const EntityPtr& unit : FilteredTargets(skill, caster)) ApplyToUnit(skill, caster, unit);
        return;
    }
    const BattleFieldComponent* field = BattleFieldUtil::GetBattleField();
    if (!field || !field->Units || !e.Target) return;
    // The centre is read once, so every offset counts from the same hex even if the target dies or
    // moves during the loop.
    const auto centre = field->Units->GetCoord(e.Target);
    if (!centre) return;
    for (const Coord& offset : offsets) {
        if (IsFarOff(offset)) continue;
        // Each hex is read when its turn comes: a unit killed meanwhile has been replaced.
        field = BattleFieldUtil::GetBattleField();
        if (!field || !field->Units) return;
        const EntityPtr unit = field->Units->GetItemWithDelta(*centre, {offset.X, offset.Y, offset.Z});
        if (unit) ApplyToUnit(skill, caster, unit);
    }
}

} // namespace Brevane
