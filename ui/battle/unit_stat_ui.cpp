/*
 * Formats armor, health factor and auto-attack damage as frame texts. The damage view has two
 * paths: the full one reads the attack's record from the configuration and computes a value, the
 * short one prints a plain number and also serves as the fallback.
 */
#include "ui/battle/unit_stat_ui.h"

#include <exception>

#include "battle/damage_data_component.h"
#include "battle/number_utils.h"
#include "config/service/ecs_config_service.h"
#include "config/templates/skill_templates.h"
#include "platform/log.h"
#include "presentation/number_formatter.h"

namespace Brevane {

void ArmorUI::Set(float armorPercent) {
    if (auto* t = armorValue.Get()) t->SetText(FloatToText(armorPercent) + "%");
}

void HealthBonusUI::Set(float factor) {
    if (auto* t = factorText.Get()) t->SetText("(x" + NumberFormatter::GetFloatFormat(factor) + ")");
}

void UnitDamageUI::Set(const std::string& autoAttackSkillPath, float damageFactor, float damageBonus) {
    std::shared_ptr<const Templates::AutoAttackSkillTemplate> skill;
    try {
        skill = OstrumEcs::EcsConfigService::Current().GetConfig<Templates::AutoAttackSkillTemplate>(autoAttackSkillPath);
    } catch (const std::exception& ex) {
        Platform::Log::Error("The damage view cannot read the auto-attack \"" + autoAttackSkillPath + "\": " + ex.what());
    }
    // Reached with null after a caught exception too, so a read failure ends in a plain 0.
    if (!skill) {
        Set(0.0f);
        return;
    }
    const auto* data = skill->Get<DamageDataComponent>();
    const float sum = data ? data->DamageData.Sum() : 0.0f;
    // The bonus is added before the factor applies and the fraction is dropped last: a sum of 40,
    // a bonus of 10 and a factor of 1.5 give (40 + 10) * 1.5 = 75. Without damage data the bonus
    // alone is multiplied.
    const int32_t shown = TruncateToInt((sum + damageBonus) * damageFactor);
    if (auto* t = unitDamageText.Get()) t->SetText(std::to_string(shown) + "(x" + FloatToText(damageFactor) + ")");
}

void UnitDamageUI::Set(float value) {
    if (auto* t = unitDamageText.Get()) t->SetText(std::to_string(TruncateToInt(value)));
}

} // namespace Brevane
