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
#include "ecs/registry/declared/comp-c.h"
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

template <class T>
std::shared_ptr<T> CloneOf(const T& component) {
    return std::static_pointer_cast<T>(component.Clone());
}

class DeclaredComponentsC : public ::testing::Test {
protected:
    void SetUp() override { OstrumEcs::Ecs::Reset(); }
    void TearDown() override { OstrumEcs::Ecs::Reset(); }
};

// Every declared type stands in the registry table under its own id, name and clone kind, a fresh
// instance clones as its kind says, and the range 261 to 390 is covered whole.
TEST_F(DeclaredComponentsC, MatchRegistryRowsAndCloneKinds) {
    std::set<int16_t> declared;
    OstrumEcs::ForEachType<DeclaredComponents_C>([&]<class T>() {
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
    for (const auto& row : Registry::COMPONENTS) {
        if (row.Id >= 261 && row.Id <= 390) {
            EXPECT_TRUE(declared.count(row.Id)) << row.Name;
        }
    }
}

TEST_F(DeclaredComponentsC, DescribedFieldsInDeclarationOrder) {
    using Names = std::vector<std::string>;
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
    EXPECT_TRUE(FieldNames<SkillsGroupComponent>().empty());
    EXPECT_TRUE(FieldNames<SelfComponent>().empty());
}

// Clones carry configured values and drop what belongs to the running original.
TEST_F(DeclaredComponentsC, ClonesDropRunTimeState) {
    auto skill = std::make_shared<OstrumEcs::Entity>();
    auto unit = std::make_shared<OstrumEcs::Entity>();

    CastingComponent casting;
    casting.Time = 2.0f;
    casting.TimeLeft = 1.5f;
    auto castingCopy = CloneOf(casting);
    EXPECT_EQ(castingCopy->Time, 0.0f);
    EXPECT_EQ(castingCopy->TimeLeft, 0.0f);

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
    EXPECT_EQ(queue.SkillInQueue, skill);

    RandomSkillComponent random;
    random.Skills = {"skills/a", "skills/b", "skills/c"};
    random.RandomedSkill = 2;
    auto randomCopy = CloneOf(random);
    EXPECT_EQ(randomCopy->Skills, random.Skills);
    EXPECT_EQ(randomCopy->RandomedSkill, 0);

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
    fixedCopy->DamageData.Damages[0].Value = -80.0f;
    EXPECT_EQ(fixed.DamageData.Damages[0].Value, -40.0f);

    LevelableDamageDataComponent levelled;
    levelled.DamageData.Damages = {{DamageType::FIRE, 12.0f}};
    levelled.DamageData.IsCrit = true;
    auto levelledCopy = CloneOf(levelled);
    levelledCopy->DamageData.Damages.clear();
    ASSERT_EQ(levelled.DamageData.Damages.size(), 1u);
    EXPECT_TRUE(levelledCopy->DamageData.IsCrit);
}

// A skills-group clone owns a group of its own and keeps the owner flag; a child joins the owner's.
TEST_F(DeclaredComponentsC, SkillsGroupClonesOwnNewGroups) {
    SkillsGroupComponent owner;
    EXPECT_TRUE(owner.IsGroupOwner);
    auto copy = CloneOf(owner);
    EXPECT_NE(copy->GroupId, owner.GroupId);
    EXPECT_TRUE(copy->IsGroupOwner);
    auto child = owner.CloneAsChildOf();
    EXPECT_EQ(child->GroupId, owner.GroupId);
    EXPECT_FALSE(child->IsGroupOwner);

    SkillsGroupComponent member(41, false);
    auto memberCopy = CloneOf(member);
    EXPECT_NE(memberCopy->GroupId, 41u);
    EXPECT_FALSE(memberCopy->IsGroupOwner);
}

} // namespace
} // namespace Brevane
