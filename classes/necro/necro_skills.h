#pragma once
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The blood heal: DamageFactor is the blood factor, the share of the heal that the other living
// units pay with their own health.
struct NecroSimpleSkillComponent : OstrumEcs::Component<NecroSimpleSkillComponent> {
    static constexpr int16_t TYPE_ID = 369;
    float DamageFactor = 0.0f;
};
BOOST_DESCRIBE_STRUCT(NecroSimpleSkillComponent, (), (DamageFactor))

// The blood pool: heals every living non-boss unit, more for each skeleton of SkeletonConfig on the
// field, which is then sacrificed. Both per-summon amounts are spell-power factors.
struct BloodPoolSkillComponent : OstrumEcs::Component<BloodPoolSkillComponent> {
    static constexpr int16_t TYPE_ID = 364;
    float HealPerSummon = 0.0f;
    float BonusHealPerSummon = 0.0f;
    std::string SkeletonConfig;
};
BOOST_DESCRIBE_STRUCT(BloodPoolSkillComponent, (), (HealPerSummon, BonusHealPerSummon, SkeletonConfig))

// The bone skill: heals its target and puts the bone buff BoneBuffConfig on it, whose bones come
// back to the caster as mana.
struct BoneSkillComponent : OstrumEcs::Component<BoneSkillComponent> {
    static constexpr int16_t TYPE_ID = 365;
    std::string BoneBuffConfig;
};
BOOST_DESCRIBE_STRUCT(BoneSkillComponent, (), (BoneBuffConfig))

// The curse: puts the buff BuffConfig on the boss, whatever it was cast on.
struct NecroCurseSkillComponent : OstrumEcs::Component<NecroCurseSkillComponent> {
    static constexpr int16_t TYPE_ID = 366;
    std::string BuffConfig;
};
BOOST_DESCRIBE_STRUCT(NecroCurseSkillComponent, (), (BuffConfig))

// Marks the Necro dispel; the dispel itself is the skill's generic dispel data.
struct NecroDispelSkillComponent : OstrumEcs::Component<NecroDispelSkillComponent> {
    static constexpr int16_t TYPE_ID = 367;
};
BOOST_DESCRIBE_STRUCT(NecroDispelSkillComponent, (), ())

// Marks a Necro heal-over-time tick skill.
struct NecroHotTickSkillComponent : OstrumEcs::Component<NecroHotTickSkillComponent> {
    static constexpr int16_t TYPE_ID = 368;
};
BOOST_DESCRIBE_STRUCT(NecroHotTickSkillComponent, (), ())

// Skulls: on an empty hex summons SummonConfig with a bone buff; on a unit puts a bone shield, a
// bone buff and a heal over time on it.
struct SkullsSkillComponent : OstrumEcs::Component<SkullsSkillComponent> {
    static constexpr int16_t TYPE_ID = 370;
    std::string ShieldBoneBuffConfig;
    std::string SummonBoneBuffConfig;
    std::string ShieldBuffConfig;
    std::string SummonConfig;
    std::string HotBuffConfig;
};
BOOST_DESCRIBE_STRUCT(SkullsSkillComponent, (),
                      (ShieldBoneBuffConfig, SummonBoneBuffConfig, ShieldBuffConfig, SummonConfig, HotBuffConfig))

} // namespace Brevane
