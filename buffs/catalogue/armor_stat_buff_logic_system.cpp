/*
 * Changes the owner's party armor stat when a buff joins or ends, and answers description requests
 * with the same bonus value. The stat path needs an owner, while the description is built from the
 * buff's own components alone.
 */
#include "buffs/catalogue/armor_stat_buff_logic_system.h"

#include <utility>
#include <vector>

#include "battle/source_component.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/progression_stat_buffs.h"
#include "meta/stat_events.h"
#include "presentation/description_components.h"

namespace Brevane::Logic {

void ArmorStatBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedArmorStatBuffNode& node) {
    Change(node, false);
}

void ArmorStatBuffLogicSystem::RevertStat(EndBuffEvent&, AppliedArmorStatBuffNode& node) {
    Change(node, true);
}

void ArmorStatBuffLogicSystem::Change(AppliedArmorStatBuffNode& node, bool isRevert) {
    const auto owner = BuffOwnerUtils::FirstUnitOf(node);
    if (!owner) return;
    const float value = node.Get<PartyArmorStatBuffComponent>().ArmorPercentBonus;
    // The buff's source chain goes along with the signed amount, for the apply and the revert
    // alike.
    owner->SendEvent(
        ChangePartyArmorStatEvent(node.Get<SourceComponent>().Sources, BuffDelta(value, isRevert)));
}

void ArmorStatBuffLogicSystem::GetDescription(GetDescriptionEvent& e, ArmorStatBuffNode& node) {
    if (e.DescriptionType != DescriptionTypes::BUFF_BONUS && e.DescriptionType != DescriptionTypes::NARRATIVE)
        return;
    const auto& descriptions = node.Get<DescriptionComponent>().Descriptions;
    const auto entry = descriptions.find(e.DescriptionType);
    // Without an entry for the requested type the event goes on unanswered and uncancelled.
    if (entry == descriptions.end()) return;
    MultiLanguage::TextStateData text;
    text.TranslationKey = entry->second.TranslationKey;
    // The text gets the bonus as stored, without BuffDelta.
    text.Parameters = std::vector<MultiLanguage::TextParameter>{
        static_cast<double>(node.Get<PartyArmorStatBuffComponent>().ArmorPercentBonus)};
    e.Result.push_back(std::move(text));
    // Marks the request as answered, which stops the event after this result.
    e.IsCanceled = true;
}

} // namespace Brevane::Logic
