/*
 * Finds, applies and ends a unit's buffs through the buff group its entity carries. The lookups
 * all start from GetBuffGroupEntities, and the two list builders filter its live set into vectors
 * of their own, so a caller may end buffs while walking a result. ApplyBuff and EndBuff do not
 * touch the group: they send UseBuffEvent or EndBuffEvent to the buff entity, and BuffsSystem
 * performs the join, merge or end.
 */
#include "buffs/buffs_utils.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "battle/source_component.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "platform/log.h"

namespace Brevane {

const OstrumEcs::EntitySet& BuffsUtils::GetBuffGroupEntities(const OstrumEcs::EntityPtr& buffsOwner) {
    // One static set serves every call that finds no group, so the returned reference stays valid
    // after the call.
    static const OstrumEcs::EntitySet empty;
    if (!buffsOwner) return empty;
    const BuffGroupComponent* group = buffsOwner->Get<BuffGroupComponent>();
    if (!group) return empty;
    return OstrumEcs::EcsGroupController::GetGrouppedEntities(*group);
}

std::vector<OstrumEcs::EntityPtr> BuffsUtils::GetBuffs(const OstrumEcs::EntityPtr& owner) {
    std::vector<OstrumEcs::EntityPtr> out;
    GetBuffGroupEntities(owner).ForEach([&](uint64_t, const OstrumEcs::EntityPtr& member) {
        // The group also holds its owner, so buffs are told apart by their BuffComponent.
        if (member && member->Has<BuffComponent>()) out.push_back(member);
    });
    return out;
}

std::vector<OstrumEcs::EntityPtr> BuffsUtils::GetAffectionBuffs(const OstrumEcs::EntityPtr& owner, bool isIncome) {
    std::vector<OstrumEcs::EntityPtr> out;
    GetBuffGroupEntities(owner).ForEach([&](uint64_t, const OstrumEcs::EntityPtr& member) {
        if (!member || !member->Has<BuffComponent>()) return;
        const bool marked =
            isIncome ? member->Has<IncomeAffectionBuffComponent>() : member->Has<OutcomeAffectionBuffComponent>();
        if (!marked) return;
        // Placed after every buff of the same or a lower priority: equal ones stay in group order,
        // and the few a unit carries are sorted without the scratch buffer a stable sort takes on
        // every hit and heal.
        const int32_t priority = member->Get<BuffComponent>()->Priority;
        // With priorities 5, 1, 5, 3 in group order the list grows as 5, then 1 5, then 1 5 5 with
        // the later 5 last, then 1 3 5 5.
        const auto at = std::upper_bound(out.begin(), out.end(), priority,
                                         [](int32_t p, const OstrumEcs::EntityPtr& other) {
                                             return p < other->Get<BuffComponent>()->Priority;
                                         });
        out.insert(at, member);
    });
    return out;
}

void BuffsUtils::ApplyBuff(const OstrumEcs::EntityPtr& target, std::string_view configPath,
                           std::vector<OstrumEcs::EntityPtr> sources, std::optional<int32_t> slotNumber) {
    OstrumEcs::EntityPtr buff;
    try {
        buff = OstrumEcs::EcsConfigService::Current().CreateEntity(configPath);
    } catch (const std::exception& error) {
        Platform::Log::Error("BuffsUtils.ApplyBuff: buff \"" + std::string(configPath) + "\" cannot be made: " +
                             error.what());
        return;
    }
    SourceComponent* source = buff->Get<SourceComponent>();
    if (!source) {
        Platform::Log::Error("BuffsUtils.ApplyBuff: buff record \"" + std::string(configPath) +
                             "\" has no SourceComponent: not applied");
        // By now the entity exists, so a refusal has to remove it; in the catch above there was
        // none to remove.
        OstrumEcs::Ecs::RemoveEntity(buff);
        return;
    }
    // Set before the event goes out, because buff kinds read Sources while the buff is being
    // applied.
    source->Sources = std::move(sources);
    std::optional<Slot> slot;
    if (slotNumber) slot = Slot{EquipmentSlotType::BUFF, *slotNumber};
    buff->SendEvent(UseBuffEvent(target, slot));
}

void BuffsUtils::EndBuff(const OstrumEcs::EntityPtr& owner, std::string_view buffConfigPath, bool isEndedByDuration) {
    // GetBuffs returns a copy, so the end may change the group during this loop. Further buffs
    // made from the same record stay.
    for (const OstrumEcs::EntityPtr& buff : GetBuffs(owner))
        if (buff->ConfigPath && *buff->ConfigPath == buffConfigPath) {
            buff->SendEvent(EndBuffEvent(isEndedByDuration, false));
            return;
        }
}

} // namespace Brevane
