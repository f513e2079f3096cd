#pragma once
#include <boost/describe.hpp>

#include "ecs/component.h"
#include "platform/object.h"
#include "registry/component_ids.h"

namespace Brevane::UI {
class CalendarScreen;
}

namespace Brevane {

// Scene views of the item and economy screens, bound to their screen entities; clones never carry
// them. Each holds the view named below, added with the screen that draws it.

// Holds the daily calendar screen (CalendarScreen).
struct CalendarScreenComponent : OstrumEcs::SceneComponent<CalendarScreenComponent> {
    static constexpr int16_t TYPE_ID = 503;
    Platform::Ref<UI::CalendarScreen> CalendarScreen;
};
BOOST_DESCRIBE_STRUCT(CalendarScreenComponent, (), ())

// Holds the daily quests screen (DailyQuestScreen).
struct DailyQuestScreenComponent : OstrumEcs::SceneComponent<DailyQuestScreenComponent> {
    static constexpr int16_t TYPE_ID = 505;
};
BOOST_DESCRIBE_STRUCT(DailyQuestScreenComponent, (), ())

// Holds the disintegration screen (DisintegrationScreenController).
struct DisintegrationScreenControllerComponent : OstrumEcs::SceneComponent<DisintegrationScreenControllerComponent> {
    static constexpr int16_t TYPE_ID = 506;
};
BOOST_DESCRIBE_STRUCT(DisintegrationScreenControllerComponent, (), ())

// Holds the equipment screen (EquipmentScreenController).
struct EquipmentScreenControllerComponent : OstrumEcs::SceneComponent<EquipmentScreenControllerComponent> {
    static constexpr int16_t TYPE_ID = 507;
};
BOOST_DESCRIBE_STRUCT(EquipmentScreenControllerComponent, (), ())

// Holds the slot upgrade screen (UpgradeSlotScreen).
struct UpgradeSlotScreenComponent : OstrumEcs::SceneComponent<UpgradeSlotScreenComponent> {
    static constexpr int16_t TYPE_ID = 521;
};
BOOST_DESCRIBE_STRUCT(UpgradeSlotScreenComponent, (), ())

} // namespace Brevane
