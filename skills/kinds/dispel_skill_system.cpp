/*
 * Lowers the stacks of a target's buffs by the skill's power and may turn unused power into a
 * shield. DispelDebuff walks a copy of the buff group, sends each eligible buff a ChangeStackEvent
 * and reads the real change back from it. What the last change left over goes to PutShield, which
 * makes the shield from its record, links it to the skill, scales it and applies it. Reaching a
 * named buff ends the walk with no shield.
 */
#include "skills/kinds/dispel_skill_system.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/source_utils.h"
#include "battle/spell_power_factor_component.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/buffs_utils.h"
#include "ecs/engine/ecs_scheduler.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"
#include "skills/kinds/dispel_mana_skill_components.h"
#include "skills/skills_utils.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

bool IsNamed(const DispelSkillComponent& dispel, const EntityPtr& buff) {
    // A buff without a ConfigPath has nothing to match and counts as not named.
    if (!dispel.OnlyBuffsToDispel || !buff->ConfigPath) return false;
    const auto& names = *dispel.OnlyBuffsToDispel;
    return std::find(names.begin(), names.end(), *buff->ConfigPath) != names.end();
}

bool SameSide(const EntityPtr& a, const EntityPtr& b) {
    // Two units that are both outside the party also count as one side.
    return a->Has<PartyMemberComponent>() == b->Has<PartyMemberComponent>();
}

void PutShield(const EntityPtr& skill, const std::string& path, int64_t leftOver, const EntityPtr& target) {
    const EntityPtr shield = OstrumEcs::SkillsUtils::CreateFromRecord(path, "Dispel " + DamageRoad::NameOf(skill));
    if (!shield) return;
    auto* factor = shield->Get<SpellPowerFactorComponent>();
    if (!factor || !shield->Has<SourceComponent>()) {
        Platform::Log::Error("Dispel " + DamageRoad::NameOf(skill) + ": the shield \"" + path +
                             "\" lacks SpellPowerFactorComponent or SourceComponent; no shield is put");
        // The shield entity already exists at this point, so giving up must also queue its removal
        // or it would be left behind.
        OstrumEcs::EcsScheduler::RemoveEntityWithDelay(shield);
        return;
    }
    SourceUtils::SetSourceToChild(skill, shield);
    // Source and factor are set before UseBuffEvent, so the buff is complete when it is applied.
    // The factor multiplies the record's own: 0.5 with 3 power left over gives 1.5.
    factor->SpellPowerFactor *= static_cast<float>(leftOver);
    shield->SendEvent(UseBuffEvent(target, std::nullopt));
}

} // namespace

void DispelSkillSystem::DispelDebuff(ApplySkillEvent& e, DispelSkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    const EntityPtr target = e.Target;
    if (!target) return;
    // The power may be lowered below zero by buffs; nothing is then stripped (a negative request
    // would add stacks) and no shield is made.
    const DispelSkillComponent& dispel = node.Get<DispelSkillComponent>();
    const int32_t power = dispel.DispelPower;
    if (power <= 0) return;
    const bool harmful = skill->Has<NegativeComponent>();
    // Ending a buff changes the group: walk the members as they stand before the first change.
    const std::vector<EntityPtr> buffs = BuffsUtils::GetBuffGroupEntities(target).Values();
    int64_t lastChange = 0;
    for (const EntityPtr& buff : buffs) {
        if (IsNamed(dispel, buff)) {
            buff->SendEvent(ChangeStackEvent(-power, true));
            return;
        }
        // Equal signs are skipped: a harmful skill strips only buffs without NegativeComponent,
        // and any other skill strips only those with it.
        if (!buff->Has<DispelableComponent>() || buff->Has<NegativeComponent>() == harmful) continue;
        // A named variable, because TotalDelta is read from the event after the buff has handled
        // it.
        ChangeStackEvent change(-power, true);
        buff->SendEvent(change);
        lastChange = change.TotalDelta;
    }
    // Only the last changed buff counts: the power is not shared out among the buffs.
    const int64_t leftOver = int64_t{power} - std::llabs(lastChange);
    if (leftOver <= 0 || !dispel.ShieldBuff || !e.Caster || !SameSide(e.Caster, target)) return;
    PutShield(skill, *dispel.ShieldBuff, leftOver, target);
}

} // namespace Brevane
