#include "classes/necro/necro_heal_utils.h"

#include <utility>

#include "classes/priest/priest_heal_utils.h"
#include "skills/kinds/damage_road.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

EntityPtr NecroHealUtils::CasterOf(const EntityPtr& eventCaster, const SourceComponent& source) {
    return DamageRoad::CasterOf(eventCaster, source);
}

std::optional<float> NecroHealUtils::OwnerHeroPower(const OstrumEcs::Entity& skill) {
    return PriestHealUtils::OwnerHeroPower(skill);
}

void NecroHealUtils::AnswerNarrative(GetDescriptionEvent& e, const EntityPtr& skill,
                                     std::vector<MultiLanguage::TextParameter> parameters) {
    if (e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    DamageRoad::AnswerNarrative(e, skill, std::move(parameters));
}

} // namespace Brevane
