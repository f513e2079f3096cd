/*
 * Carries a summon from the block on its hex to the cooldowns of the new unit. Starting the cast
 * puts BlockHexComponent on the target, which makes PlayerTargetingSystem refuse skills there; the
 * end of the cast, or UnblockHexOfBrokenCast when it is broken, takes it off. Applying the skill
 * has SummonUtils replace the target, then prepares the new unit in a fixed order: level, first
 * skills, markers, later skills, cooldowns. The system holds no state of its own, as the block
 * lives on the target entity.
 */
#include "skills/kinds/summon_skill_system.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_field_util.h"
#include "battle/battle_unit_component.h"
#include "battle/block_hex_component.h"
#include "battle/source_component.h"
#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "meta/level_utils.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"
#include "skills/cast_components.h"
#include "skills/cooldown_components.h"
#include "skills/kinds/summon_skill_components.h"
#include "skills/kinds/summon_utils.h"
#include "skills/skills_utils.h"
#include "skills/unit_skill_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

void UseEach(const std::optional<std::vector<std::string>>& paths, const EntityPtr& caster, const EntityPtr& unit,
             const EntityPtr& skill) {
    if (!paths) return;
    for (const std::string& path : *paths) OstrumEcs::SkillsUtils::UseSkill(caster, unit, skill, path);
}

} // namespace

void SummonSkillSystem::UnblockHex(const EntityPtr& target) {
    if (target) target->RemoveIfPresent<BlockHexComponent>();
}

void SummonSkillSystem::UnblockHexOfBrokenCast(const EntityPtr& skill, const EntityPtr& target) {
    if (!target || !target->Has<BlockHexComponent>()) return;
    if (skill && skill->IsRegistered() && !skill->Has<SummonSkillComponent>()) return;
    // The block is a single marker, not a count, so summons aimed at one target share it. If A and
    // B both summon there and A's cast breaks, B's caster still names a summon that has
    // CastingComponent, and the block stays for B.
    for (const auto& cast : OstrumEcs::Ecs::NodesOf<Nodes::CastSystem_CastingCasterNode>()) {
        const auto& marker = cast->Get<CastingCasterComponent>();
        const EntityPtr& other = marker.CastingEntity;
        if (marker.CastTarget == target && other && other != skill && other->IsRegistered() &&
            other->Has<SummonSkillComponent>() && other->Has<CastingComponent>())
            return;
    }
    UnblockHex(target);
}

void SummonSkillSystem::CastBlockSlot(StartCastEvent& e, SkillNode&) {
    if (e.Target) e.Target->AddComponentIfAbsent(OstrumEcs::NewComponent<BlockHexComponent>());
}

void SummonSkillSystem::CastUnlockSlot(EndCastEvent& e, SkillNode&) { UnblockHex(e.Target); }

void SummonSkillSystem::ApplySkill(ApplySkillEvent& e, SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    // Copied now: the skills used below may change the summon skill.
    const SummonSkillComponent& kind = node.Get<SummonSkillComponent>();
    const std::string unitPath = kind.SummonUnitPath;
    const std::optional<std::vector<std::string>> before = kind.SkillsToApply;
    const std::optional<std::vector<std::string>> after = kind.SkillsToApplyAfterActivating;
    // The unit's chain is the skill's own chain with the skill at its end: [A, B] becomes [A, B,
    // skill].
    std::vector<EntityPtr> sources = node.Get<SourceComponent>().Sources;
    sources.push_back(skill);
    const EntityPtr unit = SummonUtils::SummonUnitOnField(e.Target, std::move(sources), unitPath);
    if (!unit) {
        // Off the field nothing is summoned, silently; on it, the record could not be made a unit.
        if (e.Target && BattleFieldUtil::GetUnitCoord(e.Target))
            Platform::Log::Error("Summon skill " + DamageRoad::NameOf(skill) + ": no unit from \"" + unitPath +
                                 "\"; the hex stays as it was");
        return;
    }
    // Done before the first list of skills, so they meet a unit that already has the summon
    // skill's level.
    LevelUtils::SetLevel(unit, LevelUtils::GetLevel(skill));
    UseEach(before, e.Caster, unit, skill);
    // The activation handlers already find the unit marked as summoned.
    unit->AddComponentIfAbsent(OstrumEcs::NewComponent<SummonedUnitComponent>());
    unit->AddComponentIfAbsent(OstrumEcs::NewComponent<BattleUnitComponent>());
    unit->AddComponentIfAbsent(OstrumEcs::NewComponent<ActiveComponent>());
    UseEach(after, e.Caster, unit, skill);
    for (const EntityPtr& owned : OstrumEcs::SkillsUtils::GetSkills(unit)) {
        const auto* cooldown = owned->Get<CooldownComponent>();
        // Only skills with an initial cooldown set are started here; false asks for the skill's
        // own cooldown, not the global one.
        if (cooldown && cooldown->InitialCooldown) owned->SendEvent(StartCooldownEvent(false));
    }
}

} // namespace Brevane
