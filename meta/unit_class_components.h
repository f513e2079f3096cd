#pragma once
#include <optional>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "battle/unit_class.h"
#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The class of a unit: campaign class paths, class icons, target filters and class skills read it.
struct UnitClassComponent : OstrumEcs::Component<UnitClassComponent> {
    static constexpr int16_t TYPE_ID = 435;
    Brevane::UnitClass UnitClass = Brevane::UnitClass::Tank; // the zero value, as an unset record reads
};
BOOST_DESCRIBE_STRUCT(UnitClassComponent, (), (UnitClass))

// One descriptive bonus of a party-member class, shown on the units-upgrade screen.
struct ClassBonusData {
    std::string SpriteId;
    std::string DescriptionKey; // translation key
    std::optional<float> Cooldown;
    bool IsActive = false;
};
BOOST_DESCRIBE_STRUCT(ClassBonusData, (), (SpriteId, DescriptionKey, Cooldown, IsActive))

// The bonuses that a party-member class describes; no game rule reads them.
struct ClassBonusesComponent : OstrumEcs::Component<ClassBonusesComponent> {
    static constexpr int16_t TYPE_ID = 415;
    std::vector<ClassBonusData> ClassBonuses;
};
BOOST_DESCRIBE_STRUCT(ClassBonusesComponent, (), (ClassBonuses))

// A machine unit: in battle it receives the hero's machine health bonus.
struct MachineComponent : OstrumEcs::Component<MachineComponent> {
    static constexpr int16_t TYPE_ID = 421;
};
BOOST_DESCRIBE_STRUCT(MachineComponent, (), ())

// On the units-upgrade screen entity: the class offered for promotion, kept across restarts.
struct UnitToUpgradeComponent : OstrumEcs::Component<UnitToUpgradeComponent> {
    static constexpr int16_t TYPE_ID = 463;
    Brevane::UnitClass UnitToUpgrade = Brevane::UnitClass::Tank;
};
BOOST_DESCRIBE_STRUCT(UnitToUpgradeComponent, (), (UnitToUpgrade))

} // namespace Brevane
