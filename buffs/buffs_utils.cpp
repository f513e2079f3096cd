#include "buffs/buffs_utils.h"

#include <algorithm>

#include "buffs/buff_components.h"

namespace Brevane {

const OstrumEcs::EntitySet& BuffsUtils::GetBuffGroupEntities(const OstrumEcs::EntityPtr& buffsOwner) {
    static const OstrumEcs::EntitySet empty;
    if (!buffsOwner) return empty;
    const BuffGroupComponent* group = buffsOwner->Get<BuffGroupComponent>();
    if (!group) return empty;
    return OstrumEcs::EcsGroupController::GetGrouppedEntities(*group);
}

std::vector<OstrumEcs::EntityPtr> BuffsUtils::GetBuffs(const OstrumEcs::EntityPtr& owner) {
    std::vector<OstrumEcs::EntityPtr> out;
    for (const OstrumEcs::EntityPtr& member : GetBuffGroupEntities(owner).Values())
        if (member->Has<BuffComponent>()) out.push_back(member);
    return out;
}

std::vector<OstrumEcs::EntityPtr> BuffsUtils::GetAffectionBuffs(const OstrumEcs::EntityPtr& owner, bool isIncome) {
    std::vector<OstrumEcs::EntityPtr> out;
    for (const OstrumEcs::EntityPtr& member : GetBuffGroupEntities(owner).Values()) {
        if (!member->Has<BuffComponent>()) continue;
        const bool marked =
            isIncome ? member->Has<IncomeAffectionBuffComponent>() : member->Has<OutcomeAffectionBuffComponent>();
        if (marked) out.push_back(member);
    }
    std::stable_sort(out.begin(), out.end(), [](const OstrumEcs::EntityPtr& a, const OstrumEcs::EntityPtr& b) {
        return a->Get<BuffComponent>()->Priority < b->Get<BuffComponent>()->Priority;
    });
    return out;
}

} // namespace Brevane
