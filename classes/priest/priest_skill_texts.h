#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ecs/entity.h"
#include "ui/text/description_events.h"
#include "ui/text/text_state.h"

namespace Brevane {

// The answers the Priest's skills and perk buffs give to narrative requests. Keeps no state.
namespace PriestSkillTexts {

// The entity's NARRATIVE translation key; none, logged with the entity's path, when it has none.
std::optional<std::string> NarrativeKey(const OstrumEcs::EntityPtr& entity);

// Answers the request with one text and cancels it.
void Answer(GetDescriptionEvent& e, const std::string& key, std::vector<MultiLanguage::TextParameter> parameters);

// The name of the skill record at `path` as a nested text; none, logged, when the record cannot be
// read or has no name.
std::optional<MultiLanguage::TextParameter> SkillName(const std::string& path);

// The hero power of the owner of the skill's skills group; none without such an owner or stat.
std::optional<int32_t> OwnerHeroPower(const OstrumEcs::EntityPtr& skill);

} // namespace PriestSkillTexts
} // namespace Brevane
