/*
 * Connects the player's swipe to a skill and answers target checks. A swipe finds the active
 * player's skill in the chosen slot and sends it a UseSkillEvent. The check handlers write their
 * verdict into the event, where the sender reads it after the send. Tests run in a fixed order and
 * the first one to fail ends the check, so the order decides which reason is reported. A passing
 * handler leaves the reason field as it was, so the reason has meaning only on a refusal.
 */
#include "skills/player_targeting_system.h"

#include <algorithm>

#include "battle/block_hex_component.h"
#include "battle/mana_system.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "buffs/buffs_utils.h"
#include "classes/necro/necro_skills.h"
#include "classes/shaman/totem_component.h"
#include "ecs/ecs.h"
#include "items/equipment_components.h"
#include "registry/nodes/ui_battle.h"
#include "skills/cast_components.h"
#include "skills/charges_component.h"
#include "skills/cooldown_components.h"
#include "skills/skill_components.h"
#include "skills/skills_utils.h"
#include "skills/targeting/target_rules.h"

namespace Brevane {

namespace {

using Restriction = TargetRestrictionTypes;

void Refuse(CheckTargetAvailableEvent& e, Restriction type) {
    e.IsAvailable = false;
    e.TargetRestrictionType = type;
}

// An absent list contains nothing, so a rule with only one list filled in works without further
// checks.
bool Contains(const std::optional<std::vector<std::string>>& list, const std::string& path) {
    return list && std::find(list->begin(), list->end(), path) != list->end();
}

} // namespace

void PlayerTargetingSystem::TryToUseSkill(UnitTargetedEvent& e, UnitNode& node) {
    auto player = OstrumEcs::Ecs::FirstNode<Nodes::BattleUISystem_ActivePlayerUnitNode>();
    if (!player) return;
    OstrumEcs::EntityPtr caster = player->EntityPtr();
    // The owner is a member of its own group; the slot type is not compared. The group is read in
    // place: nothing is sent before the skill is found.
    const OstrumEcs::EntityPtr chosen =
        OstrumEcs::SkillsUtils::FirstSkill(caster, [&](const OstrumEcs::Entity& member) {
            const EquippedComponent* equipped = member.Get<EquippedComponent>();
            return equipped && equipped->Slot.SlotNumber == e.SkillSlot;
        });
    // The swiped unit is the target. Nothing is checked here, as the skill-use gate validates the
    // request; a slot without a skill does nothing.
    if (chosen) chosen->SendEvent(UseSkillEvent(caster, node.EntityPtr()));
}

bool PlayerTargetingSystem::PassesBuffRestriction(const OstrumEcs::Entity& entity, const OstrumEcs::EntityPtr& target) {
    const RestrictTargetByBuffsComponent* rules = entity.Get<RestrictTargetByBuffsComponent>();
    if (!rules) return true;
    // The order of the target's buffs matters. With A allowed and B restricted, buffs [C, B, A]
    // refuse at B and never reach A, while [C, A, B] pass at A. Buffs without a config path cannot
    // match, and a target with no listed buff passes.
    for (const OstrumEcs::EntityPtr& buff : BuffsUtils::GetBuffs(target)) {
        if (!buff->ConfigPath) continue;
        if (Contains(rules->AllowedBuffs, *buff->ConfigPath)) return true;
        if (Contains(rules->RestrictionBuffs, *buff->ConfigPath)) return false;
    }
    return true;
}

void PlayerTargetingSystem::TryToTarget(CheckTargetAvailableEvent& e, Nodes::AITargetSystem_AITargetNode& node) {
    const OstrumEcs::Entity& filter = node.GetEntity();
    const OstrumEcs::EntityPtr& target = e.Target;
    if (!target) {
        // The reason is left untouched here, so it says nothing about the missing target.
        e.IsAvailable = false;
        return;
    }
    if (target->Has<DeadComponent>() && !filter.Has<CanTargetDeadComponent>())
        return Refuse(e, Restriction::CANT_CAST_ON_DEAD);
    if (target->Has<TotemComponent>() && !filter.Has<CanTargetTotemComponent>()) {
        e.IsAvailable = false;
        return;
    }
    // The two permissions are independent: an empty hex needs CanTargetEmptyComponent, an occupied
    // one CanTargetUnitComponent. An entity carrying neither can be put on nothing.
    const bool isEmpty = target->Has<EmptyUnitComponent>();
    if (isEmpty && !filter.Has<CanTargetEmptyComponent>()) return Refuse(e, Restriction::CANT_CAST_ON_EMPTY);
    if (!isEmpty && !filter.Has<CanTargetUnitComponent>()) return Refuse(e, Restriction::CANT_CAST_ON_UNIT);
    e.IsAvailable = true;
}

// Tests the target first, apart from the caster's death, then a running cast, the cooldown and
// finally mana. SubSkills::IsAvailable relies on this order: a refusal with CANT_CAST_WHILE_CAST
// means that the target has passed but cooldown and mana have not been asked, so it must ask
// again. Moving the cast test would change what that reason tells it.
void PlayerTargetingSystem::IsTargetAvailable(CheckTargetAvailableEvent& e, Nodes::SkillSystem_SkillNode& node) {
    const OstrumEcs::Entity& skill = node.GetEntity();
    const OstrumEcs::EntityPtr& caster = e.Caster;
    const OstrumEcs::EntityPtr& target = e.Target;
    if (!target) {
        e.IsAvailable = false;
        return;
    }
    // Set by SummonSkillSystem while a summon is being cast on this target. It comes before the
    // other tests, so not even a skill with every targeting permission gets through.
    if (target->Has<BlockHexComponent>()) return Refuse(e, Restriction::NONE);
    if (caster && caster->Has<DeadComponent>() && !skill.Has<CanBeCastedByDeadComponent>())
        return Refuse(e, Restriction::CANT_CAST_DEAD);
    if (target->Has<TotemComponent>() && !skill.Has<CanTargetTotemComponent>()) return Refuse(e, Restriction::NONE);
    if (target->Has<DeadComponent>() && !skill.Has<CanTargetDeadComponent>())
        return Refuse(e, Restriction::CANT_CAST_ON_DEAD);
    // A skill with BloodPoolSkillComponent may only be aimed at party members.
    if (!target->Has<PartyMemberComponent>() && skill.Has<BloodPoolSkillComponent>())
        return Refuse(e, Restriction::NONE);
    const bool isEmpty = target->Has<EmptyUnitComponent>();
    if (isEmpty && !skill.Has<CanTargetEmptyComponent>()) return Refuse(e, Restriction::CANT_CAST_ON_EMPTY);
    if (!isEmpty && !skill.Has<CanTargetUnitComponent>()) return Refuse(e, Restriction::CANT_CAST_ON_UNIT);
    if (!PassesBuffRestriction(skill, target)) return Refuse(e, Restriction::USELESS);
    // A skill still being cast is refused too: a second cast of it would be paid and could never
    // start, since the skill holds one cast at a time.
    if ((caster && caster->Has<CastingCasterComponent>() && !caster->Has<MultiCasterComponent>()) ||
        skill.Has<CastingComponent>())
        return Refuse(e, Restriction::CANT_CAST_WHILE_CAST);
    const ChargesCountComponent* charges = skill.Get<ChargesCountComponent>();
    // A charge left over outweighs the cooldown: a cooling skill with 1 charge passes, while one
    // with 0 charges, or with no charge component, is refused.
    if (skill.Has<CooldowningComponent>() && !(charges && charges->ChargesCount > 0))
        return Refuse(e, Restriction::SKILL_ON_CD);
    int32_t deficit = 0;
    // Without a caster there is nobody to pay, so mana is not tested.
    if (caster && !ManaSystem::HasEnoughMana(*caster, skill, deficit)) {
        Refuse(e, Restriction::NOT_ENOUGH_MANA);
        // Stored as an int32_t, the type a reader must name to get it back out of the std::any.
        // PlayerSkillRestrictedEvent copies it on from the check.
        e.ReasonData = deficit;
        return;
    }
    e.IsAvailable = true;
}

// The buff version has no tests for a blocked hex, a running cast, cooldown or mana, so a buff can
// be put on a hex that a summon has blocked for skills.
void PlayerTargetingSystem::IsTargetAvailable(CheckTargetAvailableEvent& e, Nodes::BuffsSystem_BuffNode& node) {
    const OstrumEcs::Entity& buff = node.GetEntity();
    const OstrumEcs::EntityPtr& target = e.Target;
    if (!target) {
        e.IsAvailable = false;
        return;
    }
    // Unlike the skill version, this makes no exception for CanBeCastedByDeadComponent: a dead
    // caster is refused for every buff, while an absent caster passes.
    if (e.Caster && e.Caster->Has<DeadComponent>()) return Refuse(e, Restriction::CANT_CAST_DEAD);
    if (target->Has<TotemComponent>() && !buff.Has<CanTargetTotemComponent>()) {
        e.IsAvailable = false;
        return;
    }
    if (target->Has<DeadComponent>() && !buff.Has<CanTargetDeadComponent>())
        return Refuse(e, Restriction::CANT_CAST_ON_DEAD);
    const bool isEmpty = target->Has<EmptyUnitComponent>();
    if (isEmpty && !buff.Has<CanTargetEmptyComponent>()) return Refuse(e, Restriction::CANT_CAST_ON_EMPTY);
    if (!isEmpty && !buff.Has<CanTargetUnitComponent>()) return Refuse(e, Restriction::CANT_CAST_ON_UNIT);
    if (!PassesBuffRestriction(buff, target)) return Refuse(e, Restriction::USELESS);
    e.IsAvailable = true;
}

} // namespace Brevane
