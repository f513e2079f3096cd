/*
 * Answers the description of a dispel with numbers from two places: the dispel power comes from
 * the skill itself, while the shield's size and duration come from a fixed config record. The size
 * also needs the hero power of the skill's owner, so that is looked up before the record is read.
 * Applying the skill does nothing here.
 */
#include "classes/necro/necro_dispel_skill_system.h"

#include <exception>
#include <optional>
#include <string>

#include "battle/number_utils.h"
#include "battle/spell_power_factor_component.h"
#include "buffs/buff_components.h"
#include "classes/necro/necro_heal_utils.h"
#include "config/service/ecs_config_service.h"
#include "platform/log.h"
#include "skills/kinds/dispel_mana_skill_components.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

// The shield the dispel's text describes.
constexpr const char* kDescribedShieldBuff = "heroes/necro/skills/dispel/dispel-shield-buff";

} // namespace

void NecroDispelSkillSystem::ApplySkill(ApplySkillEvent&, SkillNode&) {}

void NecroDispelSkillSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const EntityPtr skill = node.EntityPtr();
    // A dispel no hero owns is left to its plain key.
    const std::optional<float> power = NecroHealUtils::OwnerHeroPower(*skill);
    if (!power) return;
    EntityPtr shield;
    try {
        // The path is the same for each dispel skill, so the shield numbers follow this record and
        // not data on the skill.
        shield = OstrumEcs::EcsConfigService::Current().ReadEntity(kDescribedShieldBuff);
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("The Necro dispel's shield record \"") + kDescribedShieldBuff +
                             "\" cannot be read: " + error.what());
        return;
    }
    const auto* factor = shield ? shield->Get<SpellPowerFactorComponent>() : nullptr;
    const auto* duration = shield ? shield->Get<DurationComponent>() : nullptr;
    if (!factor || !duration) {
        Platform::Log::Error(std::string("The Necro dispel's shield record \"") + kDescribedShieldBuff +
                             "\" has no spell power factor or no duration: not described");
        return;
    }
    // The size loses its fraction: a factor of 0.5 on a hero power of 333 gives 166.5, shown as
    // 166.
    const int32_t size = TruncateToInt(factor->SpellPowerFactor * *power);
    // Power and size go in as whole numbers; the duration goes in as a double, which can keep part
    // of a second.
    NecroHealUtils::AnswerNarrative(e, skill,
                                    {static_cast<int64_t>(node.Get<DispelSkillComponent>().DispelPower),
                                     static_cast<int64_t>(size), static_cast<double>(duration->Duration)});
}

} // namespace Brevane
