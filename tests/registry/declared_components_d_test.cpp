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
#include "ecs/registry/component_ids.h"
#include "ecs/registry/declared/comp-d.h"
#include "ecs/type_name.h"

namespace Brevane {
namespace {

const Registry::ComponentRow* FindRow(int16_t id) {
    for (const auto& row : Registry::COMPONENTS)
        if (row.Id == id) return &row;
    return nullptr;
}

template <class T>
std::vector<std::string> FieldNames() {
    std::vector<std::string> names;
    using Members = boost::describe::describe_members<T, boost::describe::mod_any_access>;
    boost::mp11::mp_for_each<Members>([&](auto member) { names.emplace_back(member.name); });
    return names;
}

class DeclaredComponentsD : public ::testing::Test {
protected:
    void SetUp() override { OstrumEcs::Ecs::Reset(); }
    void TearDown() override { OstrumEcs::Ecs::Reset(); }
};

// Every declared type stands in the registry table under its own id, name and clone kind, and a
// fresh instance clones as its kind says.
TEST_F(DeclaredComponentsD, MatchRegistryRowsAndCloneKinds) {
    std::set<int16_t> declared;
    OstrumEcs::ForEachType<DeclaredComponents_D>([&]<class T>() {
        const std::string_view name = OstrumEcs::detail::TypeNameOf<T>();
        SCOPED_TRACE(std::string(name));
        EXPECT_TRUE(declared.insert(T::TYPE_ID).second) << "declared twice";
        const auto* row = FindRow(T::TYPE_ID);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Name, name);
        T instance;
        EXPECT_EQ(instance.TypeId(), T::TYPE_ID);
        EXPECT_EQ(instance.GetCloneKind(), row->Clone);
        auto clone = instance.Clone();
        if (row->Clone == OstrumEcs::CloneKind::Copy) {
            ASSERT_NE(clone, nullptr);
            EXPECT_EQ(clone->TypeId(), T::TYPE_ID);
            EXPECT_NE(dynamic_cast<T*>(clone.get()), nullptr);
        } else {
            EXPECT_EQ(clone, nullptr);
        }
    });

    // The range 391 to 529 is covered whole: no registry row of it lacks a declared type.
    for (const auto& row : Registry::COMPONENTS) {
        if (row.Id >= 391 && row.Id <= 529) {
            EXPECT_TRUE(declared.count(row.Id)) << row.Name;
        }
    }
}

TEST_F(DeclaredComponentsD, DescribedFieldsInDeclarationOrder) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(FieldNames<AutoAttackComponent>(),
              (Names{"SkillPath", "BaseDamageFactor", "DamageFactor", "DamageBonus", "Cache"}));
    EXPECT_EQ(FieldNames<UnitStagesComponent>(),
              (Names{"CurrentRotationSkills", "SkillsQueue", "CurrentStage", "Delay", "Stages"}));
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
    EXPECT_TRUE(FieldNames<UIGroupComponent>().empty());
    EXPECT_TRUE(FieldNames<PartyMemberComponent>().empty());
}

// Clones of a unit never carry the run-time state that belongs to the original unit.
TEST_F(DeclaredComponentsD, UnitClonesDropRunTimeState) {
    auto skill = std::make_shared<OstrumEcs::Entity>();
    auto buff = std::make_shared<OstrumEcs::Entity>();

    AutoAttackComponent attack;
    attack.SkillPath = "skills/auto-attack";
    attack.BaseDamageFactor = 0.5f;
    attack.DamageFactor = 1.25f;
    attack.DamageBonus = 3.0f;
    attack.Cache = skill;
    auto attackCopy = std::static_pointer_cast<AutoAttackComponent>(attack.Clone());
    EXPECT_EQ(attackCopy->SkillPath, "skills/auto-attack");
    EXPECT_EQ(attackCopy->BaseDamageFactor, 0.5f);
    EXPECT_EQ(attackCopy->DamageFactor, 1.25f);
    EXPECT_EQ(attackCopy->DamageBonus, 3.0f);
    EXPECT_EQ(attackCopy->Cache, nullptr);
    EXPECT_EQ(attack.Cache, skill);

    UnitStagesComponent stages;
    stages.Stages.push_back(UnitStageData{std::string("boss.phrase"), 2.0f, {"skills/a", "skills/b"}});
    stages.CurrentRotationSkills.push_back(skill);
    stages.SkillsQueue.push_back(SkillQueueData{skill, std::nullopt, 1.0f});
    stages.CurrentStage = 0;
    stages.Delay = 2.0f;
    auto stagesCopy = std::static_pointer_cast<UnitStagesComponent>(stages.Clone());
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
    EXPECT_TRUE(silenceCopy->Sources.Empty());
    EXPECT_EQ(silence.Sources.Size(), 1u);
}

// Each clone of a user-interface or user group owns a group of its own and keeps the owner flag.
TEST_F(DeclaredComponentsD, GroupClonesOwnNewGroups) {
    UIGroupComponent owner;
    EXPECT_TRUE(owner.IsGroupOwner);
    auto copy = std::static_pointer_cast<UIGroupComponent>(owner.Clone());
    EXPECT_NE(copy->GroupId, owner.GroupId);
    EXPECT_TRUE(copy->IsGroupOwner);
    auto child = owner.CloneAsChildOf();
    EXPECT_EQ(child->GroupId, owner.GroupId);
    EXPECT_FALSE(child->IsGroupOwner);

    UserGroupComponent member(77, false);
    auto memberCopy = std::static_pointer_cast<UserGroupComponent>(member.Clone());
    EXPECT_NE(memberCopy->GroupId, 77u);
    EXPECT_FALSE(memberCopy->IsGroupOwner);
}

} // namespace
} // namespace Brevane
