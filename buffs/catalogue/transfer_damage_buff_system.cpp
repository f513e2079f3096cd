/*
 * Answers a hit of the configured damage type by asking a filter entity for a target and dealing
 * that target a share of the hit's sum. The hit's own data is only read.
 */
#include "buffs/catalogue/transfer_damage_buff_system.h"

#include <exception>
#include <memory>
#include <optional>

#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/damage_buffs.h"
#include "platform/log.h"
#include "skills/skill_events.h"
#include "skills/targeting/cached_or_temporary_entity.h"

namespace Brevane {

void TransferDamageBuffSystem::AffectBuff(DamageDataAffectEvent& e, AppliedBuffNode& node) {
    if (!e.DamageData || e.DamageData->Damages.empty()) return;
    const auto& transfer = node.Get<TransferDamageBuffComponent>();
    // Only the first damage entry decides whether the hit qualifies, though the share below is
    // taken from the sum of all entries.
    if (e.DamageData->Damages.front().DamageType != transfer.TransferableDamageType) return;

    // A copy, so the list handed to the damage event stays the same whatever the query's handlers
    // do to the buff.
    const std::vector<OstrumEcs::EntityPtr> sources = node.Get<SourceComponent>().Sources;
    OstrumEcs::EntityPtr sourceUnit = BuffOwnerUtils::FirstUnitIn(sources);
    if (!sourceUnit) return;
    auto owner = BuffOwnerUtils::GroupOwnerOf(node);

    // Taken before the query: the filters run handlers, and the hit may be rewritten later on.
    const float sum = e.DamageData->Sum();
    const float factor = transfer.Factor;
    const bool isCrit = e.DamageData->IsCrit;

    OstrumEcs::EntityPtr target;
    {
        // The filter entity goes once its query is done, unless the cache keeps it.
        std::optional<CachedOrTemporaryEntity> filter;
        // A bad filter path is logged and costs only this transfer; the exception does not reach
        // the sender of the hit.
        try {
            filter.emplace(transfer.TargetFiltersPath);
        } catch (const std::exception& error) {
            Platform::Log::Error("Damage transfer filter \"" + transfer.TargetFiltersPath +
                                 "\" has no record: " + error.what());
            return;
        }
        if (!filter->Get()) return;
        GetTargetByAIEvent query(sourceUnit->Has<PartyMemberComponent>(), owner);
        filter->Get()->SendEvent(query);
        target = query.FirstResult();
    }
    if (!target) return;

    // With a sum of 200 and a factor of 0.25 the target is dealt 50 pure damage, marked critical
    // if the hit was.
    target->SendEvent(DealDamageEvent(sources, std::make_shared<DamageData>(DamageType::PURE, sum * factor, isCrit)));
}

} // namespace Brevane
