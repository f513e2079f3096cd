/*
 * Gathers the pieces of a narrative text and writes the finished answer into the request. The
 * lookups return an empty optional when the data is missing, so a caller can stop before Answer
 * and leave the request untouched.
 */
#include "classes/priest/priest_skill_texts.h"

#include <exception>
#include <memory>
#include <utility>

#include "config/service/ecs_config_service.h"
#include "ecs/group.h"
#include "meta/progression_stat_components.h"
#include "platform/log.h"
#include "skills/kinds/damage_road.h"
#include "skills/skill_components.h"
#include "ui/text/description_components.h"

namespace Brevane::PriestSkillTexts {

using OstrumEcs::EntityPtr;

std::optional<std::string> NarrativeKey(const EntityPtr& entity) {
    const DescriptionComponent* descriptions = entity->Get<DescriptionComponent>();
    if (descriptions) {
        const auto it = descriptions->Descriptions.find(DescriptionTypes::NARRATIVE);
        if (it != descriptions->Descriptions.end()) return it->second.TranslationKey;
    }
    // Reached both when the component is absent and when it has no NARRATIVE entry.
    Platform::Log::Error(DamageRoad::NameOf(entity) + " has no NARRATIVE description; it is not described");
    return std::nullopt;
}

void Answer(GetDescriptionEvent& e, const std::string& key, std::vector<MultiLanguage::TextParameter> parameters) {
    MultiLanguage::TextStateData text;
    text.TranslationKey = key;
    text.Parameters = std::move(parameters);
    // Replaces whatever Result held with this single text.
    e.Result = {std::move(text)};
    e.IsCanceled = true;
}

std::optional<MultiLanguage::TextParameter> SkillName(const std::string& path) {
    EntityPtr record;
    try {
        record = OstrumEcs::EcsConfigService::Current().ReadEntity(path);
    } catch (const std::exception& error) {
        Platform::Log::Error("Description: the skill record \"" + path + "\" cannot be read: " + error.what());
        return std::nullopt;
    }
    // A null record and a record without a name end in the same error below.
    const NameComponent* name = record ? record->Get<NameComponent>() : nullptr;
    if (!name) {
        Platform::Log::Error("Description: the skill record \"" + path + "\" has no name");
        return std::nullopt;
    }
    // The name travels as a translation key inside a nested text, not as finished words.
    auto named = std::make_shared<MultiLanguage::TextStateData>();
    named->TranslationKey = name->NameKey;
    return MultiLanguage::TextParameter(std::move(named));
}

// Each link from skill to group to hero to stat may be missing, and each gap gives the same empty
// result, without a log. A stat of 0 is still a value and is returned as 0.
std::optional<int32_t> OwnerHeroPower(const EntityPtr& skill) {
    const SkillsGroupComponent* group = skill->Get<SkillsGroupComponent>();
    const EntityPtr hero = group ? OstrumEcs::EcsGroupController::GetGroupOwner(*group) : nullptr;
    const HeroPowerStatComponent* power = hero ? hero->Get<HeroPowerStatComponent>() : nullptr;
    // A skill no hero owns (one shown in a shop) is left to its plain translation key.
    if (!power) return std::nullopt;
    return power->HeroPowerStat;
}

} // namespace Brevane::PriestSkillTexts
