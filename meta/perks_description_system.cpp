#include "meta/perks_description_system.h"

#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "buffs/catalogue/progression_stat_buffs.h"
#include "buffs/catalogue/stat_buffs.h"
#include "meta/level_utils.h"
#include "presentation/description_components.h"

namespace Brevane {

using MultiLanguage::TextParameter;

namespace {

// Answers with the buff's own key for the requested kind and one parameter; a buff without a
// description of that kind is left to the other builders.
void Answer(GetDescriptionEvent& e, const DescriptionComponent& descriptions, TextParameter parameter) {
    const auto entry = descriptions.Descriptions.find(e.DescriptionType);
    if (entry == descriptions.Descriptions.end()) return;
    MultiLanguage::TextStateData text;
    text.TranslationKey = entry->second.TranslationKey;
    text.Parameters = std::vector<TextParameter>{std::move(parameter)};
    e.Result = {std::move(text)};
    e.IsCanceled = true;
}

bool IsNarrative(const GetDescriptionEvent& e) { return e.DescriptionType == DescriptionTypes::NARRATIVE; }

// A share as the percentage a player reads, multiplied in single precision as the buff applies it.
double Percent(float share) { return static_cast<double>(share * 100.0f); }

// General format, at most seven significant digits: 0.15 * 100 = 15.000001f is written "15".
std::string General(float value) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return written.ec == std::errc{} ? std::string(buffer, written.ptr) : std::string();
}

} // namespace

void PerksDescriptionSystem::GetDescription(GetDescriptionEvent& e, PartyHealthPerkNode& node) {
    if (!IsNarrative(e)) return;
    Answer(e, node.Get<DescriptionComponent>(), Percent(node.Get<PartyHealthBonusBuffComponent>().Factor));
}

void PerksDescriptionSystem::GetDescription(GetDescriptionEvent& e, PartyDamagePerkNode& node) {
    if (e.DescriptionType != DescriptionTypes::BUFF_BONUS && !IsNarrative(e)) return;
    const auto& buff = node.Get<PartyAutoAttackBonusBuffComponent>();
    // The level's entry by the rule the buff applies it with.
    const int32_t level = LevelUtils::GetLevel(node.GetEntity());
    std::string amount;
    if (!buff.Factors.empty()) {
        amount = General(LevelUtils::GetLeveledValue(buff.Factors, level) * 100.0f) + "%";
    } else if (!buff.FixedBonuses.empty()) {
        amount = General(LevelUtils::GetLeveledValue(buff.FixedBonuses, level));
    } else {
        return; // nothing to show
    }
    Answer(e, node.Get<DescriptionComponent>(), std::move(amount));
}

void PerksDescriptionSystem::GetDescription(GetDescriptionEvent& e, HeroPowerPerkNode& node) {
    if (!IsNarrative(e)) return;
    Answer(e, node.Get<DescriptionComponent>(), Percent(node.Get<SpellDamageBonusBuffComponent>().Factor));
}

void PerksDescriptionSystem::GetDescription(GetDescriptionEvent& e, PartyArmorPerkNode& node) {
    if (!IsNarrative(e)) return;
    // Stored as a percentage already.
    Answer(e, node.Get<DescriptionComponent>(),
           static_cast<double>(node.Get<PartyArmorStatBuffComponent>().ArmorPercentBonus));
}

} // namespace Brevane
