#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "battle/damage_data.h"
#include "battle/source_component.h"
#include "items/item_types.h"
#include "ecs/entity.h"
#include "presentation/description_events.h"
#include "presentation/text_state.h"

namespace Brevane {

// What the Necro's heals share. Keeps no state.
class NecroHealUtils {
public:
    // The event's caster, else the first entity of the skill's chain; none when both are empty.
    static OstrumEcs::EntityPtr CasterOf(const OstrumEcs::EntityPtr& eventCaster, const SourceComponent& source);

    // The hero power of the hero that owns the skill's skills group; none when no hero owns it.
    static std::optional<float> OwnerHeroPower(const OstrumEcs::Entity& skill);

    // The slot the skill is equipped in, passed on to the buffs it puts; none when not equipped.
    static std::optional<Slot> SkillSlotOf(const OstrumEcs::EntityPtr& skill);

    // Answers a NARRATIVE request with the skill's NARRATIVE key and the given parameters, and
    // cancels it; other requests are left to later answers.
    static void AnswerNarrative(GetDescriptionEvent& e, const OstrumEcs::EntityPtr& skill,
                                std::vector<MultiLanguage::TextParameter> parameters);
};

} // namespace Brevane
