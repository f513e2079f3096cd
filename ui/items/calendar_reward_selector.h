#pragma once
#include <vector>

#include "ecs/engine/abstract_container.h"
#include "ecs/utils/serializable_tuple.h"
#include "platform/object.h"
#include "ui/items/calendar_reward_ui.h"

namespace Brevane::UI {

// Calendar entries keyed by their place on the page; a press on an entry's take button selects it.
class CalendarRewardSelector
    : public Platform::BehaviourOf<CalendarRewardSelector, Pellwick::AbstractSingleTargetSelector<int, CalendarRewardUI>> {
public:
    using IntRewardTuple = Pellwick::SerializableTuple<int, Platform::Ref<CalendarRewardUI>>;
    // Entry views placed in the scene beforehand.
    std::vector<IntRewardTuple> initialItems;

    void Init() override;
    // One view per entry, standing in list order: the entry at position k under key k.
    void AddItems(const std::vector<CalendarRewardUIData>& entries);
};

} // namespace Brevane::UI
