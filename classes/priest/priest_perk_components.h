#pragma once
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Priest perks. Perk buffs on the hero carry the first group; the perks' component-adding buffs
// put the second group on the Priest's skills themselves. SourceSkillPath and SkillPath name the
// skill a perk belongs to; only the perk texts read them.

// A simple heal may also put the heal over time of SkillConfigPath's skill on its target
// (Chance in per cent).
struct AddHotPerkBuffComponent : OstrumEcs::Component<AddHotPerkBuffComponent> {
    static constexpr int16_t TYPE_ID = 249;
    float Chance = 0.0f;
    std::string SourceSkillPath;
    std::string SkillConfigPath;
};
BOOST_DESCRIBE_STRUCT(AddHotPerkBuffComponent, (), (Chance, SourceSkillPath, SkillConfigPath))

// A strong heal also shields a party-member target, sized by a fraction of the heal.
struct AddShieldPerkBuffComponent : OstrumEcs::Component<AddShieldPerkBuffComponent> {
    static constexpr int16_t TYPE_ID = 250;
    std::string SourceSkillPath;
    std::string ShieldBuffConfigPath;
    float FactorShieldSize = 0.0f;
};
BOOST_DESCRIBE_STRUCT(AddShieldPerkBuffComponent, (), (SourceSkillPath, ShieldBuffConfigPath, FactorShieldSize))

// A strong heal may give back its mana and end its cooldown (Chance in per cent, 0 to 100).
struct FreeResourceAndCooldownPerkBuffComponent : OstrumEcs::Component<FreeResourceAndCooldownPerkBuffComponent> {
    static constexpr int16_t TYPE_ID = 255;
    float Chance = 0.0f;
    std::string SkillPath;
};
BOOST_DESCRIBE_STRUCT(FreeResourceAndCooldownPerkBuffComponent, (), (Chance, SkillPath))

// A strong heal also heals the weakest other party member by PowerFactor of its amount.
struct HealLowHPUnitPerkBuffComponent : OstrumEcs::Component<HealLowHPUnitPerkBuffComponent> {
    static constexpr int16_t TYPE_ID = 256;
    float PowerFactor = 0.0f;
    std::string SourceSkillPath;
};
BOOST_DESCRIBE_STRUCT(HealLowHPUnitPerkBuffComponent, (), (PowerFactor, SourceSkillPath))

// Armor added while a unit is under the caster's heal over time.
struct HotArmorPerkBuffComponent : OstrumEcs::Component<HotArmorPerkBuffComponent> {
    static constexpr int16_t TYPE_ID = 257;
    float ArmorPercentBonus = 0.0f;
    std::string SourceSkillPath;
};
BOOST_DESCRIBE_STRUCT(HotArmorPerkBuffComponent, (), (ArmorPercentBonus, SourceSkillPath))

// On the mass-heal skill: buff put on each healed party member.
struct AoeSkillAutoAttackBuffComponent : OstrumEcs::Component<AoeSkillAutoAttackBuffComponent> {
    static constexpr int16_t TYPE_ID = 251;
    std::string BuffConfigPath;
};
BOOST_DESCRIBE_STRUCT(AoeSkillAutoAttackBuffComponent, (), (BuffConfigPath))

// On the mass-heal skill: multiplier of the weakest party member's share.
struct AoeHealsWeakestPerkBuffComponent : OstrumEcs::Component<AoeHealsWeakestPerkBuffComponent> {
    static constexpr int16_t TYPE_ID = 252;
    float Factor = 0.0f;
};
BOOST_DESCRIBE_STRUCT(AoeHealsWeakestPerkBuffComponent, (), (Factor))

// On the dispel skill: bonus-heal buff put on the dispelled unit.
struct PriestDispelBonusHealComponent : OstrumEcs::Component<PriestDispelBonusHealComponent> {
    static constexpr int16_t TYPE_ID = 253;
    std::string BuffConfigPath;
};
BOOST_DESCRIBE_STRUCT(PriestDispelBonusHealComponent, (), (BuffConfigPath))

// On the dispel skill: shield buff put on the dispelled unit.
struct PriestDispelSkillShieldComponent : OstrumEcs::Component<PriestDispelSkillShieldComponent> {
    static constexpr int16_t TYPE_ID = 254;
    std::string BuffConfigPath;
};
BOOST_DESCRIBE_STRUCT(PriestDispelSkillShieldComponent, (), (BuffConfigPath))

// On the skill of a heal over time's source chain: buff given while under it.
struct HotAttackPerkBuffComponent : OstrumEcs::Component<HotAttackPerkBuffComponent> {
    static constexpr int16_t TYPE_ID = 258;
    std::string BuffConfigPath;
};
BOOST_DESCRIBE_STRUCT(HotAttackPerkBuffComponent, (), (BuffConfigPath))

// On the skill of a heal over time's source chain: the heal over time may jump.
struct HotJumpBuffComponent : OstrumEcs::Component<HotJumpBuffComponent> {
    static constexpr int16_t TYPE_ID = 259;
};
BOOST_DESCRIBE_STRUCT(HotJumpBuffComponent, (), ())

} // namespace Brevane
