/*
 * Puts the buffs of two optional skill components on the target when the dispel is applied, and
 * answers the skill's narrative description. The two paths read different data: application
 * follows the configuration paths held by the skill's components, while the description reads one
 * fixed shield record and scales it by the owner's hero power. Neither keeps state between calls.
 */
#include "classes/priest/priest_dispel_skill_system.h"

#include <exception>
#include <optional>
#include <string>

#include "battle/number_utils.h"
#include "battle/spell_power_factor_component.h"
#include "battle/unit_state_markers.h"
#include "buffs/buff_kind_utils.h"
#include "buffs/buffs_utils.h"
#include "classes/priest/priest_perk_components.h"
#include "classes/priest/priest_heal_utils.h"
#include "config/service/ecs_config_service.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"
#include "skills/kinds/dispel_mana_skill_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

// The shield the dispel's own text describes.
constexpr const char* kDescribedShieldBuff = "heroes/novice/skills/dispel-shield-buff";

} // namespace

// A missing target is logged as an error, but a dead one is passed over silently. The two
// components are checked separately, so a skill may apply both buffs, one or neither.
void PriestDispelSkillSystem::ApplySkill(ApplySkillEvent& e, SkillNode& node) {
    const EntityPtr skill = node.EntityPtr();
    if (!e.Target) {
        Platform::Log::Error("The Priest dispel " + DamageRoad::NameOf(skill) + " was applied without a target");
        return;
    }
    if (e.Target->Has<DeadComponent>()) return;
    // A one-shot clone of the skill is not equipped: its perk buffs then take no slot.
    const std::optional<Slot> buffSlot = PriestHealUtils::SlotOf(*skill);
    // Keeps the absence of a slot as an empty value instead of turning it into slot number 0.
    const std::optional<int32_t> slot = buffSlot ? std::optional<int32_t>(buffSlot->SlotNumber) : std::nullopt;
    if (const auto* shield = skill->Get<PriestDispelSkillShieldComponent>())
        BuffsUtils::ApplyBuff(e.Target, shield->BuffConfigPath, BuffKindUtils::ChainOf(skill), slot);
    if (const auto* bonusHeal = skill->Get<PriestDispelBonusHealComponent>())
        BuffsUtils::ApplyBuff(e.Target, bonusHeal->BuffConfigPath, BuffKindUtils::ChainOf(skill), slot);
}

void PriestDispelSkillSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const EntityPtr skill = node.EntityPtr();
    // A dispel no hero owns is left to its plain key.
    const std::optional<float> power = PriestHealUtils::OwnerHeroPower(*skill);
    if (!power) return;
    EntityPtr shield;
    // A failed read may throw, so it is caught and logged here; the description then stays
    // unanswered and the error does not reach the event's sender.
    try {
        shield = OstrumEcs::EcsConfigService::Current().ReadEntity(kDescribedShieldBuff);
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("The Priest dispel's shield record \"") + kDescribedShieldBuff +
                             "\" cannot be read: " + error.what());
        return;
    }
    // An empty read result and a record without the factor end in the same branch.
    const auto* factor = shield ? shield->Get<SpellPowerFactorComponent>() : nullptr;
    if (!factor) {
        Platform::Log::Error(std::string("The Priest dispel's shield record \"") + kDescribedShieldBuff +
                             "\" has no spell power factor: not described");
        return;
    }
    // No absolute value is taken, so the sign of the record's factor carries into the text: 1.5 at
    // hero power 100 gives 150.
    const int32_t size = TruncateToInt(factor->SpellPowerFactor * *power);
    PriestHealUtils::AnswerNarrative(
        e, skill, {static_cast<int64_t>(size), static_cast<int64_t>(node.Get<DispelSkillComponent>().DispelPower)});
}

} // namespace Brevane
