#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <boost/describe.hpp>

#include "battle/unit_class.h"
#include "ecs/component.h"
#include "ecs/entity.h"
#include "registry/component_ids.h"

namespace Brevane {

// Conditions that condition skills ask before they act, and the link from a skill to its condition.

// Marker of a condition entity.
struct ConditionComponent : OstrumEcs::Component<ConditionComponent> {
    static constexpr int16_t TYPE_ID = 165;
};
BOOST_DESCRIBE_STRUCT(ConditionComponent, (), ())

// A skill's condition record and, once the skill has first been used, the condition entity made
// from it. The entity is the skill's own run-time state: a clone keeps the path and makes its own.
struct ConditionLinkComponent : OstrumEcs::Component<ConditionLinkComponent> {
    static constexpr int16_t TYPE_ID = 166;
    std::string ConditionPath;
    OstrumEcs::EntityPtr Cache;

    std::shared_ptr<OstrumEcs::IComponent> Clone() const override {
        auto copy = OstrumEcs::NewComponent<ConditionLinkComponent>();
        copy->ConditionPath = ConditionPath;
        return copy;
    }
};
BOOST_DESCRIBE_STRUCT(ConditionLinkComponent, (), (ConditionPath, Cache))

// Holds while every unit of the filter class is below its maximum health (and when there is none).
struct AllClassesNotFullHealthConditionComponent : OstrumEcs::Component<AllClassesNotFullHealthConditionComponent> {
    static constexpr int16_t TYPE_ID = 167;
    UnitClass UnitClassFilter = UnitClass::Tank;
};
BOOST_DESCRIBE_STRUCT(AllClassesNotFullHealthConditionComponent, (), (UnitClassFilter))

// Holds while every unit of the filter class has exactly zero health (and when there is none).
struct AllClassesWithZeroHealthConditionComponent : OstrumEcs::Component<AllClassesWithZeroHealthConditionComponent> {
    static constexpr int16_t TYPE_ID = 168;
    UnitClass UnitClassFilter = UnitClass::Tank;
};
BOOST_DESCRIBE_STRUCT(AllClassesWithZeroHealthConditionComponent, (), (UnitClassFilter))

} // namespace Brevane
