/*
 * Carries a skill from the request to use it through to its effect. UseSkill tests the refusals in
 * a fixed order, silence, cooldown, then the target check, and spends nothing until they have
 * passed. The effect then goes through ApplyWithAffection, either at once or, for a skill with a
 * CastComponent, when EndCastEvent reaches SendApplySkillEvent. The ApplySkillEvent sent there
 * comes back to ResetSources and RemoveOneOffSkill, which update the skill's own state after the
 * use.
 */
#include "skills/skill_system.h"

#include <optional>

#include "battle/battle_events.h"
#include "battle/mana_components.h"
#include "battle/source_component.h"
#include "buffs/buffs_utils.h"
#include "ecs/ecs.h"
#include "registry/nodes/ui_battle.h"
#include "skills/cast_components.h"
#include "skills/charges_component.h"
#include "skills/cooldown_components.h"
#include "skills/cooldown_system.h"
#include "skills/one_off_skill_component.h"
#include "skills/skill_components.h"
#include "skills/unit_skill_components.h"

namespace Brevane {

namespace {

OstrumEcs::EntityPtr ActivePlayerUnit() {
    auto node = OstrumEcs::Ecs::FirstNode<Nodes::BattleUISystem_ActivePlayerUnitNode>();
    return node ? node->EntityPtr() : nullptr;
}

std::optional<uint64_t> IdOf(const OstrumEcs::EntityPtr& e) {
    return e ? std::optional<uint64_t>(e->Id()) : std::nullopt;
}

// Cooling down: under the global cooldown, or cooling without a charge left.
bool IsCoolingDown(const OstrumEcs::Entity& skill) {
    if (skill.Has<GlobalCooldowningComponent>()) return true;
    const ChargesCountComponent* charges = skill.Get<ChargesCountComponent>();
    // A charge left outweighs a running recharge, but not the global cooldown tested above: with 2
    // charges and a CooldowningComponent the skill is usable, with 0 it is not.
    if (charges && charges->ChargesCount > 0) return false;
    return skill.Has<CooldowningComponent>();
}

} // namespace

// Stays silent when there is no player unit, unlike the target-check branch of UseSkill, so a
// silence or cooldown refusal without a caster is not reported.
void SkillSystem::Report(const OstrumEcs::EntityPtr& skill, const UseSkillEvent& e, TargetRestrictionTypes type,
                         std::any data) {
    const std::optional<uint64_t> player = IdOf(ActivePlayerUnit());
    if (!player || player != IdOf(e.Caster)) return;
    OstrumEcs::Ecs::STUB()->SendEvent(PlayerSkillRestrictedEvent(e.Caster, e.Target, skill, std::move(data), type));
}

void SkillSystem::UseSkill(UseSkillEvent& e, SkillNode& node) {
    OstrumEcs::EntityPtr skill = node.EntityPtr();
    const OstrumEcs::EntityPtr caster = e.Caster;
    const OstrumEcs::EntityPtr target = e.Target;
    if (caster) {
        const SilenceComponent* silence = caster->Get<SilenceComponent>();
        // Tested before the cooldown, so a silenced caster whose skill is also cooling down gets
        // SILENCE, with the first silence source as data.
        if (silence && !silence->Sources.Empty()) {
            return Report(skill, e, TargetRestrictionTypes::SILENCE, *silence->Sources.First());
        }
    }
    if (IsCoolingDown(*skill)) return Report(skill, e, TargetRestrictionTypes::SKILL_ON_CD, {});
    CheckTargetAvailableEvent check(caster, target);
    skill->SendEvent(check);
    if (!check.IsAvailable) {
        // Compared as optional ids: no caster while there is no player unit counts as the player.
        if (IdOf(ActivePlayerUnit()) == IdOf(caster))
            OstrumEcs::Ecs::STUB()->SendEvent(PlayerSkillRestrictedEvent(check, skill));
        return;
    }
    if (caster) node.Get<SourceComponent>().Sources.push_back(caster);
    if (skill->Has<ChargesCountComponent>()) skill->SendEvent(ChargesChangeEvent(-1));
    // The cost goes out as a negative change: a ManaCost of 30 sends -30. Without a caster nobody
    // is charged and the use still goes ahead.
    if (const ManaCostComponent* cost = skill->Get<ManaCostComponent>(); cost && caster)
        caster->SendEvent(ManaChangeEvent(-static_cast<float>(cost->ManaCost)));
    // A skill still recharging, accepted for a charge it had left, keeps its running cooldown.
    if (!skill->Has<CooldowningComponent>()) skill->SendEvent(StartCooldownEvent(false));
    if (skill->Has<GlobalCooldownTriggerComponent>()) CooldownSystem::StartGlobalCooldown(caster);
    if (skill->Has<CastComponent>())
        skill->SendEvent(StartCastEvent(caster, target));
    else
        ApplyWithAffection(skill, caster, target);
}

void SkillSystem::ApplyWithAffection(const OstrumEcs::EntityPtr& skill, const OstrumEcs::EntityPtr& caster,
                                     const OstrumEcs::EntityPtr& target) {
    // Both lists are taken before anything is sent.
    const std::vector<OstrumEcs::EntityPtr> outgoing =
        caster ? BuffsUtils::GetAffectionBuffs(caster, false) : std::vector<OstrumEcs::EntityPtr>{};
    // A handler that adds or removes buffs therefore cannot change who is told about this
    // application.
    const std::vector<OstrumEcs::EntityPtr> incoming =
        target ? BuffsUtils::GetAffectionBuffs(target, true) : std::vector<OstrumEcs::EntityPtr>{};
    for (const auto& buff : outgoing) buff->SendEvent(AffectApplySkillEvent(skill, caster, target));
    for (const auto& buff : incoming) buff->SendEvent(AffectApplySkillEvent(skill, caster, target));
    skill->SendEvent(ApplySkillEvent(caster, target));
}

void SkillSystem::SendApplySkillEvent(EndCastEvent& e, SkillNode& node) {
    ApplyWithAffection(node.EntityPtr(), e.Caster, e.Target);
}

// UseSkill appends the caster on each accepted use that has one; without this a reused skill would
// gather another entry every time.
void SkillSystem::ResetSources(ApplySkillEvent&, SkillNode& node) { node.Get<SourceComponent>().Sources = {}; }

// Only sets a flag; the entity itself is not removed here.
void SkillSystem::RemoveOneOffSkill(ApplySkillEvent&, OneOffSkillNode& node) {
    node.Get<OneOffSkillComponent>().IsUsed = true;
}

} // namespace Brevane
