#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Perk entities, the perk pools heroes draw offers from, and perk components without behaviour.

// Marker of every perk entity.
struct PerkComponent : OstrumEcs::Component<PerkComponent> {
    static constexpr int16_t TYPE_ID = 247;
};
BOOST_DESCRIBE_STRUCT(PerkComponent, (), ())

// One entry of a perk pool and the conditions under which it is offered. An absent list means
// no condition; a present but empty RequiredAnySkill can never be met.
struct PerkPoolData {
    std::string PerkConfigPath;
    std::optional<std::string> RequiredPerk;
    std::optional<std::vector<std::string>> RequiredAnySkill;
    std::optional<std::vector<std::string>> BlockingPerks;
    bool IsUnique = false;
    std::optional<int32_t> UnitsCountRestriction;
    int32_t RequiredLevel = 0;
};
BOOST_DESCRIBE_STRUCT(PerkPoolData, (),
                      (PerkConfigPath, RequiredPerk, RequiredAnySkill, BlockingPerks, IsUnique, UnitsCountRestriction,
                       RequiredLevel))

// A hero's perk pools, one list per campaign level (the last serving every later level), and how
// many perks one offer's draw may yield.
struct PerksPoolComponent : OstrumEcs::Component<PerksPoolComponent> {
    static constexpr int16_t TYPE_ID = 248;
    int32_t PerksToChooseCount = 0;
    std::vector<std::vector<PerkPoolData>> Pool;
};
BOOST_DESCRIBE_STRUCT(PerksPoolComponent, (), (PerksToChooseCount, Pool))

// Configured perk values that no rule reads yet.
struct ManaOverflowPerkComponent : OstrumEcs::Component<ManaOverflowPerkComponent> {
    static constexpr int16_t TYPE_ID = 234;
    int32_t Delta = 0;
};
BOOST_DESCRIBE_STRUCT(ManaOverflowPerkComponent, (), (Delta))

struct StrongDispelPerkComponent : OstrumEcs::Component<StrongDispelPerkComponent> {
    static constexpr int16_t TYPE_ID = 243;
    int32_t Delta = 0;
};
BOOST_DESCRIBE_STRUCT(StrongDispelPerkComponent, (), (Delta))

// Perk buff raising its unit's maximum mana by Value (and the default mana too when asked).
struct ManaMaxPerkBuffComponent : OstrumEcs::Component<ManaMaxPerkBuffComponent> {
    static constexpr int16_t TYPE_ID = 260;
    int32_t Value = 0;
    bool IsNeedToChangeDefault = false;
};
BOOST_DESCRIBE_STRUCT(ManaMaxPerkBuffComponent, (), (Value, IsNeedToChangeDefault))

} // namespace Brevane
