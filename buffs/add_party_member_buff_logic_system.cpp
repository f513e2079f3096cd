/*
 * Takes a unit out of the running campaign's party when the buff that names it ends, and words the
 * buff's bonus text with that unit's name. The party is found through the first campaign node, not
 * through the buff's owner.
 */
#include "buffs/add_party_member_buff_logic_system.h"

#include <algorithm>
#include <string>

#include "buffs/buff_kind_utils.h"
#include "buffs/granting_buff_components.h"
#include "ecs/ecs.h"
#include "meta/campaign_components.h"
#include "platform/log.h"
#include "registry/nodes/meta.h"
#include "presentation/description_components.h"

namespace Brevane {

void AddPartyMemberBuffLogicSystem::ApplyBuff(AddBuffEvent&, AppliedBuffNode&) {
    // Nothing joins the party here: only the end is settled.
}

void AddPartyMemberBuffLogicSystem::CancelBuff(EndBuffEvent&, AppliedBuffNode& node) {
    const auto campaign = OstrumEcs::Ecs::FirstNode<Nodes::CampaignSystem_CampaignNode>();
    // With no campaign running, or one without party data, the end changes nothing.
    if (!campaign) return;
    auto* data = campaign->GetEntity().Get<ActualCampaignDataComponent>();
    if (!data) return;
    const std::string& path = node.Get<AddPartyMemberBuffComponent>().UnitConfigPath;
    // Matches by record path and stops at the first hit, so of two units with the same path one
    // stays.
    const auto it = std::find_if(data->Units.begin(), data->Units.end(),
                                 [&](const CampaignUnitData& unit) { return unit.UnitPath == path; });
    if (it != data->Units.end()) data->Units.erase(it);
}

void AddPartyMemberBuffLogicSystem::GetDescription(GetDescriptionEvent& e, BuffNode& node) {
    if (e.DescriptionType != DescriptionTypes::BUFF_BONUS) return;
    const auto& descriptions = node.Get<DescriptionComponent>().Descriptions;
    const auto entry = descriptions.find(DescriptionTypes::BUFF_BONUS);
    // A buff without a bonus entry leaves the question unanswered for others.
    if (entry == descriptions.end()) return;
    BuffKindUtils::AnswerWithRecordName(e, entry->second.TranslationKey, node.Get<AddPartyMemberBuffComponent>().UnitConfigPath);
}

} // namespace Brevane
