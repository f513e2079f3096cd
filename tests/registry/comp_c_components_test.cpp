/*
 * Checks the described fields and the cloning of skill, casting and shield components. Configured
 * values such as skill paths must pass to a clone, while timers, targets, cached entities and
 * running totals must start over. Damage records get a check of their own: the copy is altered and
 * the original is read afterwards, which shows that the two share no list. Entities made here
 * serve only as distinct identities to compare.
 */
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <gtest/gtest.h>

#include "ecs/ecs.h"
#include "ecs/entity.h"
#include "registry/component_ids.h"
#include "registry/declared/comp-c.h"
#include "ecs/type_name.h"
#include "tests/registry/component_test_support.h"

namespace Brevane {
namespace {

using DeclaredComponentsC = ComponentTest;

// Covers only public members declared by the type itself; inherited ones would not appear in these
// lists. ChannelingTickData and SkillIncrustationAffection are nested records, described in the
// same way as the components.
TEST_F(DeclaredComponentsC, DescribedFieldsInDeclarationOrder) {
    using Names = std::vector<std::string>;
    // The extra parentheses around the expected list are needed: the macro would otherwise split
    // its arguments at the commas inside the braces.
    EXPECT_EQ(FieldNames<CooldownComponent>(), (Names{"Time", "GlobalCooldownTime", "InitialCooldown"}));
    EXPECT_EQ(FieldNames<CastingCasterComponent>(), (Names{"CastTarget", "CastingEntity", "Time", "TimeLeft"}));
    EXPECT_EQ(FieldNames<ChargesCountComponent>(), (Names{"ChargesCount", "MaxChargesCount", "InitialCount"}));
    EXPECT_EQ(FieldNames<ChannelingSkillComponent>(),
              (Names{"Ticks", "InterruptSkillOnTarget", "InterruptSkillOnCaster"}));
    EXPECT_EQ(FieldNames<ChannelingTickData>(), (Names{"Delay", "TickSkillPath"}));
    EXPECT_EQ(FieldNames<CustomAoeComponent>(), (Names{"CubicDeltaCoords", "TargetFiltersPath"}));
    EXPECT_EQ(FieldNames<DispelSkillComponent>(), (Names{"OnlyBuffsToDispel", "DispelPower", "ShieldBuff"}));
    EXPECT_EQ(FieldNames<DamageFromHealthSkillComponent>(),
              (Names{"IsFromLostHealth", "DamageType", "DamagePercent"}));
    EXPECT_EQ(FieldNames<ShieldComponent>(), (Names{"ShieldsValue", "TotalShield"}));
    EXPECT_EQ(FieldNames<ManaBuffComponent>(),
              (Names{"MaxManaDelta", "DefaultManaDelta", "RegenDelta", "RegenTickRateDelta"}));
    EXPECT_EQ(FieldNames<SkullsSkillComponent>(), (Names{"ShieldBoneBuffConfig", "SummonBoneBuffConfig",
                                                         "ShieldBuffConfig", "SummonConfig", "HotBuffConfig"}));
    EXPECT_EQ(FieldNames<SkillIncrustationAffection>(), (Names{"GemType", "UnitClass", "GemCount"}));
    // These two types describe no fields, so an entry appearing here means that one gained data.
    EXPECT_TRUE(FieldNames<SkillsGroupComponent>().empty());
    EXPECT_TRUE(FieldNames<SelfComponent>().empty());
}

// Clones carry configured values and drop what belongs to the running original.
TEST_F(DeclaredComponentsC, ClonesDropRunTimeState) {
    auto skill = OstrumEcs::MakeEntity();
    auto unit = OstrumEcs::MakeEntity();

    // Both times are dropped, the full one as well as the remaining one, so a clone is not halfway
    // through a cast.
    CastingComponent casting;
    casting.Time = 2.0f;
    casting.TimeLeft = 1.5f;
    auto castingCopy = CloneOf(casting);
    EXPECT_EQ(castingCopy->Time, 0.0f);
    EXPECT_EQ(castingCopy->TimeLeft, 0.0f);

    // Besides the times, the links to target and cast entity must go, or the copy would point into
    // the original's cast.
    CastingCasterComponent caster;
    caster.CastTarget = unit;
    caster.CastingEntity = skill;
    caster.Time = 2.0f;
    caster.TimeLeft = 1.0f;
    auto casterCopy = CloneOf(caster);
    EXPECT_EQ(casterCopy->CastTarget, nullptr);
    EXPECT_EQ(casterCopy->CastingEntity, nullptr);
    EXPECT_EQ(casterCopy->Time, 0.0f);
    EXPECT_EQ(casterCopy->TimeLeft, 0.0f);

    CastQueueComponent queue;
    queue.SkillInQueue = skill;
    queue.Target = unit;
    auto queueCopy = CloneOf(queue);
    EXPECT_EQ(queueCopy->SkillInQueue, nullptr);
    EXPECT_EQ(queueCopy->Target, nullptr);
    // The original still holds its queued skill: cloning reads from it and moves nothing out.
    EXPECT_EQ(queue.SkillInQueue, skill);

    RandomSkillComponent random;
    random.Skills = {"skills/a", "skills/b", "skills/c"};
    // Index 2 is the last of the three skills. A plain copy would keep it, while the clone goes
    // back to 0 with the same list.
    random.RandomedSkill = 2;
    auto randomCopy = CloneOf(random);
    EXPECT_EQ(randomCopy->Skills, random.Skills);
    EXPECT_EQ(randomCopy->RandomedSkill, 0);

    // The paths are configuration and are kept. The caches hold entities belonging to the original
    // and are cleared, so the clone can't act through them.
    SimpleConditionSkillComponent condition;
    condition.SuccessSkill = "skills/win";
    condition.FailSkill = "skills/lose";
    condition.SuccessSkillCache = skill;
    condition.FailSkillCache = unit;
    auto conditionCopy = CloneOf(condition);
    EXPECT_EQ(conditionCopy->SuccessSkill, "skills/win");
    EXPECT_EQ(conditionCopy->FailSkill, "skills/lose");
    EXPECT_EQ(conditionCopy->SuccessSkillCache, nullptr);
    EXPECT_EQ(conditionCopy->FailSkillCache, nullptr);

    // Shares are copied in order; the copy's total starts at 0.
    ShieldComponent shield;
    // The two shares of 10 and 5 add up to the total of 15 set below. The clone keeps both shares
    // under the same entities, since the keys are compared by identity, but it does not carry the
    // sum.
    shield.ShieldsValue.Insert(skill, 10.0f);
    shield.ShieldsValue.Insert(unit, 5.0f);
    shield.TotalShield = 15.0f;
    auto shieldCopy = CloneOf(shield);
    EXPECT_EQ(shieldCopy->ShieldsValue.Keys(), (std::vector<OstrumEcs::EntityPtr>{skill, unit}));
    EXPECT_EQ(shieldCopy->ShieldsValue.Values(), (std::vector<float>{10.0f, 5.0f}));
    EXPECT_EQ(shieldCopy->TotalShield, 0.0f);
}

// A skill's configured record is copied with the skill, so rewriting the clone's leaves the
// template's alone.
TEST_F(DeclaredComponentsC, DamageRecordsAreCopiedNotShared) {
    DamageDataComponent fixed;
    fixed.DamageData.Damages = {{DamageType::HEALTH, -40.0f}};
    auto fixedCopy = CloneOf(fixed);
    // Writing -80 into the copy would change the original's -40 too if the list were shared.
    fixedCopy->DamageData.Damages[0].Value = -80.0f;
    EXPECT_EQ(fixed.DamageData.Damages[0].Value, -40.0f);

    LevelableDamageDataComponent levelled;
    levelled.DamageData.Damages = {{DamageType::FIRE, 12.0f}};
    levelled.DamageData.IsCrit = true;
    auto levelledCopy = CloneOf(levelled);
    // Emptying the copy's list is the stronger test: the original must still have its one entry,
    // while the crit flag shows that the rest of the record did reach the copy.
    levelledCopy->DamageData.Damages.clear();
    ASSERT_EQ(levelled.DamageData.Damages.size(), 1u);
    EXPECT_TRUE(levelledCopy->DamageData.IsCrit);
}

} // namespace
} // namespace Brevane
