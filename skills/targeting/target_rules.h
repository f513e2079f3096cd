#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Target-rule markers of skill, buff and area-filter records, read by the target check.

// A dead caster may still use the skill.
struct CanBeCastedByDeadComponent : OstrumEcs::Component<CanBeCastedByDeadComponent> {
    static constexpr int16_t TYPE_ID = 298;
};
BOOST_DESCRIBE_STRUCT(CanBeCastedByDeadComponent, (), ())

// Dead units may be targeted.
struct CanTargetDeadComponent : OstrumEcs::Component<CanTargetDeadComponent> {
    static constexpr int16_t TYPE_ID = 299;
};
BOOST_DESCRIBE_STRUCT(CanTargetDeadComponent, (), ())

// Empty-hex units may be targeted.
struct CanTargetEmptyComponent : OstrumEcs::Component<CanTargetEmptyComponent> {
    static constexpr int16_t TYPE_ID = 300;
};
BOOST_DESCRIBE_STRUCT(CanTargetEmptyComponent, (), ())

// Carried by skill records; no check reads it.
struct CanTargetEnemyComponent : OstrumEcs::Component<CanTargetEnemyComponent> {
    static constexpr int16_t TYPE_ID = 301;
};
BOOST_DESCRIBE_STRUCT(CanTargetEnemyComponent, (), ())

// Totems may be targeted.
struct CanTargetTotemComponent : OstrumEcs::Component<CanTargetTotemComponent> {
    static constexpr int16_t TYPE_ID = 302;
};
BOOST_DESCRIBE_STRUCT(CanTargetTotemComponent, (), ())

// Ordinary (non-empty-hex) units may be targeted.
struct CanTargetUnitComponent : OstrumEcs::Component<CanTargetUnitComponent> {
    static constexpr int16_t TYPE_ID = 303;
};
BOOST_DESCRIBE_STRUCT(CanTargetUnitComponent, (), ())

// Refuses or allows a target by the buffs it carries (buff configuration paths); the first buff of
// the target found in either list decides, and a buff in both lists counts as allowed.
struct RestrictTargetByBuffsComponent : OstrumEcs::Component<RestrictTargetByBuffsComponent> {
    static constexpr int16_t TYPE_ID = 325;
    std::optional<std::vector<std::string>> RestrictionBuffs;
    std::optional<std::vector<std::string>> AllowedBuffs;
};
BOOST_DESCRIBE_STRUCT(RestrictTargetByBuffsComponent, (), (RestrictionBuffs, AllowedBuffs))

} // namespace Brevane
