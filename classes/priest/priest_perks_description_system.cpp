#include "classes/priest/priest_perks_description_system.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "buffs/buff_components.h"
#include "buffs/equipment_buff_component.h"
#include "classes/priest/priest_perk_components.h"
#include "classes/priest/priest_heal_utils.h"
#include "presentation/description_components.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "meta/level_utils.h"
#include "meta/mana_regen_perk_buff_component.h"
#include "meta/perk_components.h"
#include "meta/progression_stat_components.h"
#include "platform/log.h"
#include "skills/skills_utils.h"
#include "presentation/number_formatter.h"

namespace Brevane {

using OstrumEcs::EntityPtr;
using MultiLanguage::TextParameter;

namespace {

// One text whose parameters are built in order; a parameter that cannot be built (a skill record
// without a name) leaves the request unanswered.
template <class Node>
void AnswerNarrative(GetDescriptionEvent& e, Node& node, std::vector<std::optional<TextParameter>> parameters) {
    std::vector<TextParameter> built;
    for (auto& parameter : parameters) {
        if (!parameter) return;
        built.push_back(std::move(*parameter));
    }
    PriestHealUtils::AnswerNarrative(e, node.EntityPtr(), std::move(built));
}

// The cached record at `path` (read, not copied); none, logged, when it cannot be read.
EntityPtr ReadRecord(const std::string& path) {
    try {
        return OstrumEcs::EcsConfigService::Current().ReadEntity(path);
    } catch (const std::exception& error) {
        Platform::Log::Error("Description: the record \"" + path + "\" cannot be read: " + error.what());
        return nullptr;
    }
}

// The name of the skill record at `path` as a nested text; none, logged, when the record cannot be
// read or has no name.
std::optional<MultiLanguage::TextParameter> SkillName(const std::string& path) {
    const EntityPtr record = ReadRecord(path);
    const NameComponent* name = record ? record->Get<NameComponent>() : nullptr;
    if (!name) {
        Platform::Log::Error("Description: the skill record \"" + path + "\" has no name");
        return std::nullopt;
    }
    auto named = std::make_shared<MultiLanguage::TextStateData>();
    named->TranslationKey = name->NameKey;
    return MultiLanguage::TextParameter(std::move(named));
}

// The buff texts answer narrative requests only; their parameters are worked out only then.
bool IsNarrative(const GetDescriptionEvent& e) { return e.DescriptionType == DescriptionTypes::NARRATIVE; }

TextParameter Percent(float share) { return NumberFormatter::GetPercentFormat(share); }

// The float text of the duration of the buff record at `path`; none, logged, without one.
std::optional<TextParameter> RecordDuration(const std::string& path) {
    const EntityPtr record = ReadRecord(path);
    const DurationComponent* duration = record ? record->Get<DurationComponent>() : nullptr;
    if (!duration) {
        Platform::Log::Error("Description: the buff record \"" + path + "\" has no duration");
        return std::nullopt;
    }
    return NumberFormatter::GetFloatFormat(duration->Duration);
}

} // namespace

void PriestPerksDescriptionSystem::GetDescription(GetDescriptionEvent& e, PerkNode& node) {
    const std::vector<std::string> paths = node.Get<EquipmentBuffComponent>().BuffConfigPaths;
    // Made at the perk's level, as equipping makes them, so a levelled buff tells what it gives.
    const int32_t level = LevelUtils::GetLevel(node.GetEntity());
    std::vector<MultiLanguage::TextStateData> result;
    for (const std::string& path : paths) {
        const EntityPtr buff = OstrumEcs::SkillsUtils::CreateFromRecord(path, "A perk's description");
        e.IsCanceled = true;
        if (!buff) continue;
        if (LevelComponent* own = buff->Get<LevelComponent>()) own->Level = level;
        GetDescriptionEvent request(DescriptionTypes::NARRATIVE, e.SourceContext);
        buff->SendEvent(request);
        for (auto& text : request.Result) result.push_back(std::move(text));
        OstrumEcs::Ecs::RemoveEntity(buff);
    }
    e.Result = std::move(result);
}

void PriestPerksDescriptionSystem::GetDescription(GetDescriptionEvent& e, HealAddsHotPerkNode& node) {
    if (!IsNarrative(e)) return;
    AnswerNarrative(e, node, {SkillName(node.Get<AddHotPerkBuffComponent>().SourceSkillPath)});
}

void PriestPerksDescriptionSystem::GetDescription(GetDescriptionEvent& e, HealLowHPUnitPerkNode& node) {
    if (!IsNarrative(e)) return;
    const auto& perk = node.Get<HealLowHPUnitPerkBuffComponent>();
    AnswerNarrative(e, node, {SkillName(perk.SourceSkillPath), Percent(perk.PowerFactor)});
}

void PriestPerksDescriptionSystem::GetDescription(GetDescriptionEvent& e, FreeStrongHealPerkNode& node) {
    if (!IsNarrative(e)) return;
    const auto& perk = node.Get<FreeResourceAndCooldownPerkBuffComponent>();
    // The chance comes first here, the skill's name second.
    AnswerNarrative(e, node, {Percent(perk.Chance / 100.0f), SkillName(perk.SkillPath)});
}

void PriestPerksDescriptionSystem::GetDescription(GetDescriptionEvent& e, StrongHealShieldPerkNode& node) {
    if (!IsNarrative(e)) return;
    const auto& perk = node.Get<AddShieldPerkBuffComponent>();
    AnswerNarrative(e, node,
                    {SkillName(perk.SourceSkillPath), Percent(perk.FactorShieldSize),
                     RecordDuration(perk.ShieldBuffConfigPath)});
}

void PriestPerksDescriptionSystem::GetDescription(GetDescriptionEvent& e, MaxManaPerkNode& node) {
    if (!IsNarrative(e)) return;
    AnswerNarrative(e, node, {TextParameter(static_cast<int64_t>(node.Get<ManaMaxPerkBuffComponent>().Value))});
}

void PriestPerksDescriptionSystem::GetDescription(GetDescriptionEvent& e, ManaRegenPerkNode& node) {
    if (!IsNarrative(e)) return;
    AnswerNarrative(e, node, {TextParameter(static_cast<double>(node.Get<ManaRegenPerkBuffComponent>().Value))});
}

void PriestPerksDescriptionSystem::GetDescription(GetDescriptionEvent& e, HotArmorPerkNode& node) {
    if (!IsNarrative(e)) return;
    const auto& perk = node.Get<HotArmorPerkBuffComponent>();
    AnswerNarrative(e, node,
                    {SkillName(perk.SourceSkillPath),
                     TextParameter(static_cast<double>(perk.ArmorPercentBonus))});
}

void PriestPerksDescriptionSystem::GetDescription(GetMasteryStatDescriptionEvent& e, PriestMasteryNode& node) {
    e.Result.TranslationKey = "descriptions.stats.priest-mastery";
    e.Result.Parameters =
        std::vector<TextParameter>{static_cast<int64_t>(node.Get<HeroMasteryStatComponent>().HeroMasteryStat)};
}

} // namespace Brevane
