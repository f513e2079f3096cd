/*
 * Sends the target a mana change and puts the same amount into the narrative. Both go through
 * DeltaOf, so text and effect agree at a given level.
 */
#include "skills/kinds/change_mana_skill_system.h"

#include "battle/battle_events.h"
#include "meta/level_utils.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"
#include "skills/kinds/dispel_mana_skill_components.h"

namespace Brevane {

std::optional<float> ChangeManaSkillSystem::DeltaOf(SkillNode& node) {
    const auto& deltas = node.Get<ChangeManaSkillComponent>().ManaDelta;
    // Checked first, so the level lookup has at least one entry to choose from.
    if (deltas.empty()) {
        Platform::Log::Error("Mana skill " + DamageRoad::NameOf(node.EntityPtr()) + " lists no ManaDelta");
        return std::nullopt;
    }
    return LevelUtils::GetLeveledValue(deltas, node.Get<LevelComponent>().Level);
}

void ChangeManaSkillSystem::UseSkill(ApplySkillEvent& e, SkillNode& node) {
    if (!e.Target) return;
    // Tests whether an amount exists, not its value: a delta of 0 is still sent.
    if (const auto delta = DeltaOf(node)) e.Target->SendEvent(ManaChangeEvent(*delta));
}

void ChangeManaSkillSystem::GetDescription(GetDescriptionEvent& e, SkillNode& node) {
    // Other description types get no answer from here.
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    if (const auto delta = DeltaOf(node))
        DamageRoad::AnswerNarrative(e, node.EntityPtr(), MultiLanguage::TextParameter(static_cast<double>(*delta)));
}

} // namespace Brevane
