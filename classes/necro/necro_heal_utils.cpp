/*
 * Thin forwarding layer: caster, hero power and narrative answers come from shared helpers, so a
 * change in those helpers changes the Necro skills too; only the slot lookup is done here.
 */
#include "classes/necro/necro_heal_utils.h"

#include <utility>

#include "classes/priest/priest_heal_utils.h"
#include "items/equipment_components.h"
#include "skills/kinds/damage_road.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

EntityPtr NecroHealUtils::CasterOf(const EntityPtr& eventCaster, const SourceComponent& source) {
    return DamageRoad::CasterOf(eventCaster, source);
}

std::optional<Slot> NecroHealUtils::SkillSlotOf(const OstrumEcs::EntityPtr& skill) {
    const auto* equipped = skill->Get<EquippedComponent>();
    // The slot is copied, so the result stays valid after the component is gone.
    return equipped ? std::optional<Slot>(equipped->Slot) : std::nullopt;
}

std::optional<float> NecroHealUtils::OwnerHeroPower(const OstrumEcs::Entity& skill) {
    return PriestHealUtils::OwnerHeroPower(skill);
}

void NecroHealUtils::AnswerNarrative(GetDescriptionEvent& e, const EntityPtr& skill,
                                     std::vector<MultiLanguage::TextParameter> parameters) {
    // Tested here as well, so a caller that has not checked the type cannot answer another kind of
    // request.
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    DamageRoad::AnswerNarrative(e, skill, std::move(parameters));
}

} // namespace Brevane
