#pragma once
#include <boost/describe.hpp>

#include "ecs/component.h"
#include "platform/object.h"
#include "registry/component_ids.h"

namespace Brevane::UI {
class EquipmentScreenController;
class DailyQuestScreen;
class DisintegrationScreenController;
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
    Platform::Ref<UI::DailyQuestScreen> DailyQuestScreen;
};
BOOST_DESCRIBE_STRUCT(DailyQuestScreenComponent, (), ())

// Holds the disintegration screen (DisintegrationScreenController).
struct DisintegrationScreenControllerComponent : OstrumEcs::SceneComponent<DisintegrationScreenControllerComponent> {
    static constexpr int16_t TYPE_ID = 506;
    Platform::Ref<UI::DisintegrationScreenController> DisintegrationScreenController;
};
BOOST_DESCRIBE_STRUCT(DisintegrationScreenControllerComponent, (), ())

// Holds the equipment screen (EquipmentScreenController).
struct EquipmentScreenControllerComponent : OstrumEcs::SceneComponent<EquipmentScreenControllerComponent> {
    static constexpr int16_t TYPE_ID = 507;
    Platform::Ref<UI::EquipmentScreenController> EquipmentScreenController;
};
BOOST_DESCRIBE_STRUCT(EquipmentScreenControllerComponent, (), ())

} // namespace Brevane

namespace Brevane::UI {
class UpgradeSlotScreen;
}

namespace Brevane {

// Holds the slot upgrade screen (UpgradeSlotScreen).
struct UpgradeSlotScreenComponent : OstrumEcs::SceneComponent<UpgradeSlotScreenComponent> {
    static constexpr int16_t TYPE_ID = 521;
    Platform::Ref<UI::UpgradeSlotScreen> UpgradeSlotScreen;
};
BOOST_DESCRIBE_STRUCT(UpgradeSlotScreenComponent, (), ())

} // namespace Brevane
