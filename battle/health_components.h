#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <boost/describe.hpp>

#include "battle/number_utils.h"
#include "ecs/component.h"
#include "ecs/entity.h"
#include "ecs/ordered_map.h"
#include "registry/component_ids.h"

namespace Brevane {

// A unit's health. StartHealth, when set, is the health a fresh unit starts with; BaseMaxHealth
// is the configured maximum before bonuses and MaxHealth the maximum in force.
struct HealthComponent : OstrumEcs::Component<HealthComponent> {
    static constexpr int16_t TYPE_ID = 198;
    std::optional<float> StartHealth;
    float CurrentHealth = 0.0f;
    float BaseMaxHealth = 0.0f;
    float MaxHealth = 0.0f;

    HealthComponent() = default;
    // The maximum in force starts at the base maximum; the third argument is not used.
    HealthComponent(std::optional<float> startHealth, float baseMaxHealth, float /*maxHealth*/)
        : StartHealth(startHealth),
          CurrentHealth(startHealth ? *startHealth : baseMaxHealth),
          BaseMaxHealth(baseMaxHealth),
          MaxHealth(baseMaxHealth) {}

    // "90/100": current and maximum health.
    std::string ToString() const { return FloatToText(CurrentHealth) + "/" + FloatToText(MaxHealth); }

    // A clone is a fresh unit's health: damage taken and bonuses applied to this unit stay here.
    std::shared_ptr<OstrumEcs::IComponent> Clone() const override {
        return std::make_shared<HealthComponent>(StartHealth, BaseMaxHealth, MaxHealth);
    }
};
BOOST_DESCRIBE_STRUCT(HealthComponent, (), (StartHealth, CurrentHealth, BaseMaxHealth, MaxHealth))

// Heals announced for a unit by source, and their total, which the health bars show beside health
// and shield.
struct PotentialHealComponent : OstrumEcs::Component<PotentialHealComponent> {
    static constexpr int16_t TYPE_ID = 203;
    OstrumEcs::OrderedMap<OstrumEcs::EntityPtr, int32_t> PotentialHealSources;
    int32_t TotalPotentialHeal = 0;

    PotentialHealComponent() = default;
    // Keeps the given sources as they are; the total is taken as given, not summed from them.
    PotentialHealComponent(OstrumEcs::OrderedMap<OstrumEcs::EntityPtr, int32_t> potentialHealSources,
                           int32_t totalPotentialHeal)
        : PotentialHealSources(std::move(potentialHealSources)), TotalPotentialHeal(totalPotentialHeal) {}
};
BOOST_DESCRIBE_STRUCT(PotentialHealComponent, (), (PotentialHealSources, TotalPotentialHeal))

} // namespace Brevane
