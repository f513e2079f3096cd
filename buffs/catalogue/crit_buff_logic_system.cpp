/*
 * Adds the buff's chance and power deltas to the owner's critical stats and takes them away on the
 * end, both through Change. Separately, it answers description requests with the buff's configured
 * text and one number.
 */
#include "buffs/catalogue/crit_buff_logic_system.h"

#include <utility>
#include <vector>

#include "battle/hit_modifier_components.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/stat_buffs.h"
#include "presentation/description_components.h"

namespace Brevane::Logic {

void CritBuffLogicSystem::Buff(AddBuffEvent&, AppliedBuffNode& node) { Change(node, false); }

void CritBuffLogicSystem::RevertBuff(EndBuffEvent&, AppliedBuffNode& node) { Change(node, true); }

void CritBuffLogicSystem::Change(AppliedBuffNode& node, bool isRevert) {
    const auto owner = BuffOwnerUtils::GroupOwnerOf(node);
    const CritBuffComponent& buff = node.Get<CritBuffComponent>();
    // Both fields sit in CritComponent, so an owner without it is left alone on the apply and on
    // the end.
    BuffOwnerUtils::AddToStat(owner, &CritComponent::CritChance, BuffDelta(buff.ChanceDelta, isRevert));
    BuffOwnerUtils::AddToStat(owner, &CritComponent::CritPower, BuffDelta(buff.PowerDelta, isRevert));
}

void CritBuffLogicSystem::GetDescription(GetDescriptionEvent& e, BuffNode& node) {
    if (e.DescriptionType != DescriptionTypes::BUFF_BONUS && e.DescriptionType != DescriptionTypes::NARRATIVE) return;
    const auto& descriptions = node.Get<DescriptionComponent>().Descriptions;
    auto entry = descriptions.find(e.DescriptionType);
    // Without a text for the requested kind the event stays untouched, IsCanceled included.
    if (entry == descriptions.end()) return;
    const CritBuffComponent& buff = node.Get<CritBuffComponent>();
    // A buff that adds no chance is described by its power, as a percentage.
    const float value = buff.ChanceDelta == 0.0f ? buff.PowerDelta * 100.0f : buff.ChanceDelta;
    MultiLanguage::TextStateData text;
    text.TranslationKey = entry->second.TranslationKey;
    // Chance goes out as configured, so a ChanceDelta of 5 gives 5; with no chance, a PowerDelta
    // of 0.25 gives 25.
    text.Parameters = std::vector<MultiLanguage::TextParameter>{static_cast<double>(value)};
    e.Result.push_back(std::move(text));
    e.IsCanceled = true;
}

} // namespace Brevane::Logic
