/*
 * Pins the described field names of component types and their nested data, and what Clone()
 * carries over for four components. The first test compares whole name lists, so adding, renaming
 * or moving a described field fails here. The second fills components with configuration and
 * run-time state, clones them and checks which part the copy kept. Both run on the shared
 * ComponentTest fixture.
 */
#include <algorithm>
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
#include "registry/declared/comp-d.h"
#include "ecs/type_name.h"
#include "tests/registry/component_test_support.h"

namespace Brevane {
namespace {

using DeclaredComponentsD = ComponentTest;

TEST_F(DeclaredComponentsD, DescribedFieldsInDeclarationOrder) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(FieldNames<AutoAttackComponent>(),
              (Names{"SkillPath", "BaseDamageFactor", "DamageFactor", "DamageBonus", "Cache"}));
    EXPECT_EQ(FieldNames<UnitStagesComponent>(),
              (Names{"CurrentRotationSkills", "SkillsQueue", "CurrentStage", "Delay", "Stages"}));
    // SkillQueueData is the element type of UnitStagesComponent::SkillsQueue. The clone test below
    // fills one by position, so it depends on this field order too.
    EXPECT_EQ(FieldNames<SkillQueueData>(), (Names{"Skill", "SpriteId", "Delay", "CastTime", "Channelling",
                                                   "QueueSkillId", "IsAlreadyUsed", "IsVisible"}));
    EXPECT_EQ(FieldNames<BossComponent>(),
              (Names{"MainTargetSkillPathOnMainTargetDead", "BossDeathPhrases", "BossWinPhrases",
                     "RegenPercentOnUnitFirstDeath", "RegenPercentOnUnitOtherDeath"}));
    EXPECT_EQ(FieldNames<HealthTriggerData>(),
              (Names{"HealthDownSkillPath", "HealthUpSkillPath", "IsOneOff", "Delay", "IsUsed"}));
    EXPECT_EQ(FieldNames<VfxUIComponent>(), (Names{"CanvasLayer", "Scale", "VfxPathSuffix"}));
    EXPECT_EQ(FieldNames<UnitUIPositionComponent>(), (Names{"x", "y"}));
    EXPECT_EQ(FieldNames<UnitClassComponent>(), (Names{"UnitClass"}));
    // UIGroupComponent does have GroupId and IsGroupOwner, yet neither is among its described
    // fields, so an empty list is the expected result.
    EXPECT_TRUE(FieldNames<UIGroupComponent>().empty());
    EXPECT_TRUE(FieldNames<PartyMemberComponent>().empty());
}

// Clones of a unit never carry the run-time state that belongs to the original unit.
TEST_F(DeclaredComponentsD, UnitClonesDropRunTimeState) {
    auto skill = OstrumEcs::MakeEntity();
    auto buff = OstrumEcs::MakeEntity();

    AutoAttackComponent attack;
    attack.SkillPath = "skills/auto-attack";
    attack.BaseDamageFactor = 0.5f;
    attack.DamageFactor = 1.25f;
    attack.DamageBonus = 3.0f;
    attack.Cache = skill;
    // The cast is not checked at run time: the type named here must be the type that was cloned.
    auto attackCopy = std::static_pointer_cast<AutoAttackComponent>(attack.Clone());
    EXPECT_EQ(attackCopy->SkillPath, "skills/auto-attack");
    EXPECT_EQ(attackCopy->BaseDamageFactor, 0.5f);
    EXPECT_EQ(attackCopy->DamageFactor, 1.25f);
    EXPECT_EQ(attackCopy->DamageBonus, 3.0f);
    EXPECT_EQ(attackCopy->Cache, nullptr);
    // Dropping the cached entity must touch the copy alone, so the original is read again after
    // the clone.
    EXPECT_EQ(attack.Cache, skill);

    UnitStagesComponent stages;
    stages.Stages.push_back(UnitStageData{std::string("boss.phrase"), 2.0f, {"skills/a", "skills/b"}});
    stages.CurrentRotationSkills.push_back(skill);
    stages.SkillsQueue.push_back(SkillQueueData{skill, std::nullopt, 1.0f});
    // Stage 0 is a held value, not an absent one. The copy must come back with no value at all,
    // which a reset to 0 would not satisfy.
    stages.CurrentStage = 0;
    stages.Delay = 2.0f;
    auto stagesCopy = std::static_pointer_cast<UnitStagesComponent>(stages.Clone());
    // Fatal on purpose: the next two checks index Stages[0].
    ASSERT_EQ(stagesCopy->Stages.size(), 1u);
    EXPECT_EQ(stagesCopy->Stages[0].BossPhraseWhenActivate, "boss.phrase");
    EXPECT_EQ(stagesCopy->Stages[0].RotationSkills, (std::vector<std::string>{"skills/a", "skills/b"}));
    EXPECT_TRUE(stagesCopy->CurrentRotationSkills.empty());
    EXPECT_TRUE(stagesCopy->SkillsQueue.empty());
    EXPECT_FALSE(stagesCopy->CurrentStage.has_value());
    EXPECT_EQ(stagesCopy->Delay, 0.0f);

    // A stunned unit's clone stays stunned by the same buffs; a silenced unit's clone is not silenced.
    StunComponent stun;
    stun.Sources.Insert(buff->Id(), buff);
    auto stunCopy = std::static_pointer_cast<StunComponent>(stun.Clone());
    EXPECT_TRUE(stunCopy->Sources.Contains(buff->Id()));
    SilenceComponent silence;
    silence.Sources.Insert(buff->Id(), buff);
    auto silenceCopy = std::static_pointer_cast<SilenceComponent>(silence.Clone());
    // The same buff goes into both components, so the different outcome comes from the component
    // type and not from the data.
    EXPECT_TRUE(silenceCopy->Sources.Empty());
    EXPECT_EQ(silence.Sources.Size(), 1u);
}

} // namespace
} // namespace Brevane
