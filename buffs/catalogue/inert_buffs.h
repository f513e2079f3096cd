#pragma once
#include <cstdint>
#include <map>
#include <string>

#include <boost/describe.hpp>

#include "battle/damage_data.h"
#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Buff kinds that carry configuration data but have no effect of their own.

struct GemBuffComponent : OstrumEcs::Component<GemBuffComponent> {
    static constexpr int16_t TYPE_ID = 60;
    int32_t GemsCount = 0;
};
BOOST_DESCRIBE_STRUCT(GemBuffComponent, (), (GemsCount))

struct LightGemBuffComponent : OstrumEcs::Component<LightGemBuffComponent> {
    static constexpr int16_t TYPE_ID = 54;
    float Priest1SkillBonus = 0.0f;
    float Priest2SkillBonus = 0.0f;
    float Priest4SkillBonus = 0.0f;
    float Priest4SkillWeakestUnitHealBonus = 0.0f;
    float PriestDoublePowerChance = 0.0f;
    std::string PriestDoublePowerBuff;
};
BOOST_DESCRIBE_STRUCT(LightGemBuffComponent, (),
                      (Priest1SkillBonus, Priest2SkillBonus, Priest4SkillBonus, Priest4SkillWeakestUnitHealBonus,
                       PriestDoublePowerChance, PriestDoublePowerBuff))

// Resistance percentages by damage type. The map is never written after loading, so a clone
// copying it behaves exactly like one sharing it.
struct DamageResistingDataComponent : OstrumEcs::Component<DamageResistingDataComponent> {
    static constexpr int16_t TYPE_ID = 58;
    std::map<DamageType, int32_t> ResistPercents;
};
BOOST_DESCRIBE_STRUCT(DamageResistingDataComponent, (), (ResistPercents))

struct HotWhenSimpleHealBuffComponent : OstrumEcs::Component<HotWhenSimpleHealBuffComponent> {
    static constexpr int16_t TYPE_ID = 52;
    int32_t Chance = 0;
};
BOOST_DESCRIBE_STRUCT(HotWhenSimpleHealBuffComponent, (), (Chance))

struct ImprovedRepeatSimpleHealBuffComponent : OstrumEcs::Component<ImprovedRepeatSimpleHealBuffComponent> {
    static constexpr int16_t TYPE_ID = 53;
    int32_t BonusHeal = 0;
};
BOOST_DESCRIBE_STRUCT(ImprovedRepeatSimpleHealBuffComponent, (), (BonusHeal))

} // namespace Brevane
