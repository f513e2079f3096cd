/*
 * Describes and casts the totem skill from one record path held in the skill's component. The
 * description joins three sources: the owner's party damage, the duration of the aura the totem
 * starts with and the attack factors of the totem itself. Casting only hands the path to the
 * shared summon helper.
 */
#include "classes/shaman/shaman_fire_totem_logic_system.h"

#include <string>
#include <vector>

#include "buffs/buff_components.h"
#include "classes/priest/priest_heal_utils.h"
#include "classes/shaman/shaman_heal_utils.h"
#include "classes/shaman/shaman_skills.h"
#include "classes/shaman/totem_summon_utils.h"
#include "meta/progression_stat_components.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"
#include "skills/unit_skill_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void ShamanFireTotemLogicSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const EntityPtr skill = node.EntityPtr();
    const EntityPtr owner = TotemSummonUtils::OwnerOf(*skill);
    // Covers two cases at once: no owner, and an owner without the party damage stat.
    const auto* damage = owner ? owner->Get<PartyDamageStatComponent>() : nullptr;
    if (!damage) return; // no hero owns the skill: the plain key answers
    const std::string purpose = "Description of fire totem " + DamageRoad::NameOf(skill);
    const std::string totemPath = node.Get<ShamanFireTotemSkillComponent>().TotemConfigPath;
    const EntityPtr aura = TotemSummonUtils::FirstInitialBuff(totemPath, purpose);
    if (!aura) return;
    const auto* duration = aura->Get<DurationComponent>();
    if (!duration) {
        Platform::Log::Error(purpose + ": its aura has no duration");
        return;
    }
    // The record is read again for the totem itself, because the attack sits on the totem and the
    // duration on its aura.
    const EntityPtr totem = PriestHealUtils::ReadRecord(totemPath, purpose);
    const auto* attack = totem ? totem->Get<AutoAttackComponent>() : nullptr;
    // Factors of 0.5 and 1.5 give 0.75, so a party damage of 200 is shown as 150. Without an
    // auto-attack the factor is 1 and the plain party damage is shown.
    const float factor = attack ? attack->DamageFactor * attack->BaseDamageFactor : 1.0f;
    ShamanHealUtils::AnswerNarrative(
        e, skill,
        {static_cast<double>(damage->PartyDamageStat * factor), static_cast<double>(duration->Duration)});
}

void ShamanFireTotemLogicSystem::GetPotentialHeal(GetPotentialHealEvent&, SkillNode&) {}

void ShamanFireTotemLogicSystem::UseSkill(ApplySkillEvent& e, SkillNode& node) {
    const std::string path = node.Get<ShamanFireTotemSkillComponent>().TotemConfigPath;
    std::vector<EntityPtr> sources;
    TotemSummonUtils::Summon(e, node.EntityPtr(), node.Get<SourceComponent>(), path, sources);
}

} // namespace Brevane
