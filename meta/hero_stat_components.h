#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Health bonuses held by heroes and the machine-unit link of machine items.

// Carried by heroes from their configuration.
struct HeroHealthBonusComponent : OstrumEcs::Component<HeroHealthBonusComponent> {
    static constexpr int16_t TYPE_ID = 199;
    float BonusFactor = 0.0f;
    float FixedBonus = 0.0f;

    HeroHealthBonusComponent() = default;
    HeroHealthBonusComponent(float bonusFactor, float fixedBonus) : BonusFactor(bonusFactor), FixedBonus(fixedBonus) {}
};
BOOST_DESCRIBE_STRUCT(HeroHealthBonusComponent, (), (BonusFactor, FixedBonus))

// The running health bonus a hero gives every machine unit in battle. It is built up during play
// from change deltas, so a clone starts from nothing rather than carrying a live sum over.
struct MachineBonusHealthComponent : OstrumEcs::Component<MachineBonusHealthComponent> {
    static constexpr int16_t TYPE_ID = 201;
    float BonusFactor = 0.0f;
    int32_t FixedBonus = 0;

    MachineBonusHealthComponent() = default;
    MachineBonusHealthComponent(float bonusFactor, int32_t fixedBonus) : BonusFactor(bonusFactor), FixedBonus(fixedBonus) {}

    std::shared_ptr<OstrumEcs::IComponent> Clone() const override {
        return OstrumEcs::NewComponent<MachineBonusHealthComponent>();
    }
};
BOOST_DESCRIBE_STRUCT(MachineBonusHealthComponent, (), (BonusFactor, FixedBonus))

// An item that stands for a machine unit names that unit's record.
struct MachineUnitComponent : OstrumEcs::Component<MachineUnitComponent> {
    static constexpr int16_t TYPE_ID = 183;
    std::string MachineUnitConfigPath;
};
BOOST_DESCRIBE_STRUCT(MachineUnitComponent, (), (MachineUnitConfigPath))

} // namespace Brevane
