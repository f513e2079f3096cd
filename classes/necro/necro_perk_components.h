#pragma once
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// Necro perks act through these components on the Necro hero while the perk is held.

// The heal-over-time buff added with each bone buff.
struct BoneHotPerkComponent : OstrumEcs::Component<BoneHotPerkComponent> {
    static constexpr int16_t TYPE_ID = 227;
    std::string HotBuffConfig;
};
BOOST_DESCRIBE_STRUCT(BoneHotPerkComponent, (), (HotBuffConfig))

// Blood heal moves each unit's health this far towards the common health ratio (1: all the way).
struct EqualBloodPerkComponent : OstrumEcs::Component<EqualBloodPerkComponent> {
    static constexpr int16_t TYPE_ID = 228;
    float Factor = 0.0f;
};
BOOST_DESCRIBE_STRUCT(EqualBloodPerkComponent, (), (Factor))

// Seconds taken off the bone buff's duration.
struct FastBonePerkComponent : OstrumEcs::Component<FastBonePerkComponent> {
    static constexpr int16_t TYPE_ID = 229;
    float Delta = 0.0f;
};
BOOST_DESCRIBE_STRUCT(FastBonePerkComponent, (), (Delta))

// The blood pool spares its first skeleton when it sacrifices two or more.
struct FirstSkeletonPerkComponent : OstrumEcs::Component<FirstSkeletonPerkComponent> {
    static constexpr int16_t TYPE_ID = 230;
};
BOOST_DESCRIBE_STRUCT(FirstSkeletonPerkComponent, (), ())

// A golem leaving the battle heals; HealFactor on the hero power (positive heals).
struct GolemDeathHealPerkComponent : OstrumEcs::Component<GolemDeathHealPerkComponent> {
    static constexpr int16_t TYPE_ID = 231;
    float HealFactor = 0.0f;
};
BOOST_DESCRIBE_STRUCT(GolemDeathHealPerkComponent, (), (HealFactor))

// Golems pay blood heal's cost first, each as far as its health allows; the rest is shared.
struct GolemSacrificePerkComponent : OstrumEcs::Component<GolemSacrificePerkComponent> {
    static constexpr int16_t TYPE_ID = 233;
};
BOOST_DESCRIBE_STRUCT(GolemSacrificePerkComponent, (), ())

// Subtracted from blood heal's damage factor on the other units.
struct SafeBloodPerkComponent : OstrumEcs::Component<SafeBloodPerkComponent> {
    static constexpr int16_t TYPE_ID = 235;
    float BloodFactorDelta = 0.0f;
};
BOOST_DESCRIBE_STRUCT(SafeBloodPerkComponent, (), (BloodFactorDelta))

// Carried by the perk record; a breaking bone shield returns one bone whatever the count.
struct ShieldBoneReturnPerkComponent : OstrumEcs::Component<ShieldBoneReturnPerkComponent> {
    static constexpr int16_t TYPE_ID = 236;
    int32_t BonesCount = 0;
};
BOOST_DESCRIBE_STRUCT(ShieldBoneReturnPerkComponent, (), (BonesCount))

// A breaking bone shield heals by HealSpellFactor times the hero power.
struct ShieldHealPerkComponent : OstrumEcs::Component<ShieldHealPerkComponent> {
    static constexpr int16_t TYPE_ID = 237;
    float HealSpellFactor = 0.0f;
};
BOOST_DESCRIBE_STRUCT(ShieldHealPerkComponent, (), (HealSpellFactor))

// Per active skeleton: cast duration factor taken off the hero and spell damage bonus added to it.
struct SkeletonMagePerkComponent : OstrumEcs::Component<SkeletonMagePerkComponent> {
    static constexpr int16_t TYPE_ID = 239;
    float CastSpeedDelta = 0.0f;
    float SpellPowerBonus = 0.0f;
};
BOOST_DESCRIBE_STRUCT(SkeletonMagePerkComponent, (), (CastSpeedDelta, SpellPowerBonus))

// Armor buff a skulls bone shield also puts on its target.
struct SkullsArmorPerkComponent : OstrumEcs::Component<SkullsArmorPerkComponent> {
    static constexpr int16_t TYPE_ID = 240;
    std::string ArmorBuffConfig;
};
BOOST_DESCRIBE_STRUCT(SkullsArmorPerkComponent, (), (ArmorBuffConfig))

// Damage buff a skulls bone shield also puts on its target.
struct SkullsSwordPerkComponent : OstrumEcs::Component<SkullsSwordPerkComponent> {
    static constexpr int16_t TYPE_ID = 241;
    std::string DamageBuffConfig;
};
BOOST_DESCRIBE_STRUCT(SkullsSwordPerkComponent, (), (DamageBuffConfig))

// Added to the bone skill's spell-power factor.
struct StrongBonePerkComponent : OstrumEcs::Component<StrongBonePerkComponent> {
    static constexpr int16_t TYPE_ID = 242;
    float Delta = 0.0f;
};
BOOST_DESCRIBE_STRUCT(StrongBonePerkComponent, (), (Delta))

// Second buff (a stun) the curse puts on the boss.
struct StunCursePerkComponent : OstrumEcs::Component<StunCursePerkComponent> {
    static constexpr int16_t TYPE_ID = 244;
    std::string BuffConfig;
};
BOOST_DESCRIBE_STRUCT(StunCursePerkComponent, (), (BuffConfig))

// Added to a summoned unit's base auto-attack factor.
struct SummonDamagePerkComponent : OstrumEcs::Component<SummonDamagePerkComponent> {
    static constexpr int16_t TYPE_ID = 245;
    float DamageBonus = 0.0f;
};
BOOST_DESCRIBE_STRUCT(SummonDamagePerkComponent, (), (DamageBonus))

// Per skeleton in the party: added to the bone skill's and to the skulls shield's spell-power factors.
struct SummonMasteryPerkComponent : OstrumEcs::Component<SummonMasteryPerkComponent> {
    static constexpr int16_t TYPE_ID = 246;
    float BoneFactorDelta = 0.0f;
    float ShieldFactorDelta = 0.0f;
};
BOOST_DESCRIBE_STRUCT(SummonMasteryPerkComponent, (), (BoneFactorDelta, ShieldFactorDelta))

// Party units that the Necro's perks act on.

// Marker of golem party units.
struct GolemComponent : OstrumEcs::Component<GolemComponent> {
    static constexpr int16_t TYPE_ID = 232;
};
BOOST_DESCRIBE_STRUCT(GolemComponent, (), ())

// Marker of skeleton party units.
struct SkeletonComponent : OstrumEcs::Component<SkeletonComponent> {
    static constexpr int16_t TYPE_ID = 238;
};
BOOST_DESCRIBE_STRUCT(SkeletonComponent, (), ())

} // namespace Brevane
