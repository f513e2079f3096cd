/*
 * Exercises a skill that checks a condition when it is applied and then applies one of two outcome
 * skills. The tests use it as a skill owned by the caster, or by path through a multi skill and
 * UseSkill, and then read back what the fixture recorded. The tank's health, set in SetUp, decides
 * which outcome is due. Recorded applications and errors add up over a test, so later expectations
 * include the earlier ones.
 */
#include <memory>
#include <string>
#include <vector>

#include "config/entity_cache/entity_cache_system.h"
#include "meta/unit_class_components.h"
#include "skills/conditions/condition_components.h"
#include "skills/kinds/composite_skill_components.h"
#include "skills/kinds/condition_skill_components.h"
#include "skills/skills_utils.h"
#include "tests/skills/kinds/kinds_fixture.h"

namespace KindsTest {
namespace {

using namespace Brevane;
using Names = std::vector<std::string>;

// kinds/if-tanks-hurt applies kinds/sub-a while every tank is hurt, else kinds/sub-c.
class ConditionSkillTest : public KindsFixture {
protected:
    void SetUp() override {
        KindsFixture::SetUp();
        caster = Unit("caster");
        target = Unit("target");
        // 500 of 1000 counts as hurt, so a test that leaves the tank alone gets the success
        // outcome, kinds/sub-a.
        tank = Unit("tank", 500.0f, 1000.0f);
        tank->AddComponent(OstrumEcs::NewComponent<UnitClassComponent>());
    }
    // The outcome skills applied, in order (the condition skill's own applications left out).
    Names Outcomes() const {
        Names out;
        for (const auto& a : rec.Applies)
            if (a.Path != "kinds/if-tanks-hurt") out.push_back(a.Path);
        return out;
    }
    // The condition skill as a skill of the caster.
    EntityPtr OwnedConditionSkill() {
        EntityPtr skill = configs->CreateEntity("kinds/if-tanks-hurt");
        skill->AddComponent(caster->Get<SkillsGroupComponent>()->CloneAsChildOf());
        return skill;
    }
    void SetTankHealth(float health) { tank->Get<HealthComponent>()->CurrentHealth = health; }

    EntityPtr caster, target, tank;
};

TEST_F(ConditionSkillTest, OnAUnitEachOutcomeAppliesOnce) {
    EntityPtr skill = OwnedConditionSkill();
    Apply(skill, caster, target);
    Apply(skill, caster, target);
    // Two uses under an unchanged condition leave one entry. Healing the tank to 1000 of 1000 then
    // brings in sub-c, again once for two uses.
    EXPECT_EQ(Outcomes(), (Names{"kinds/sub-a"}));
    SetTankHealth(1000.0f);
    Apply(skill, caster, target);
    Apply(skill, caster, target);
    EXPECT_EQ(Outcomes(), (Names{"kinds/sub-a", "kinds/sub-c"}));
    for (const auto& a : rec.Applies) {
        EXPECT_EQ(a.Caster, caster);
        EXPECT_EQ(a.Target, target);
        // An outcome skill's chain is its record's, not the condition skill's.
        if (a.Path != "kinds/if-tanks-hurt") {
            EXPECT_TRUE(a.Sources.empty());
        }
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(ConditionSkillTest, AsAFreshSubSkillItAppliesItsOutcomeAtEveryUseAndLeavesNothing) {
    EntityPtr multi = Skill<MultiSkillComponent>("multi", caster);
    multi->Get<MultiSkillComponent>()->SkillsToUse = {"kinds/if-tanks-hurt"};
    // The cache storage has to exist before the count is taken; if it were created during the
    // first use, it would look like an entity left behind.
    OstrumEcs::EntityCacheSystem::GetStorageOrCreateNew();
    const std::size_t before = OstrumEcs::Ecs::EntitiesCount();
    Apply(multi, nullptr, target);
    Apply(multi, nullptr, target);
    EXPECT_EQ(Outcomes(), (Names{"kinds/sub-a", "kinds/sub-a"}));
    // So does a one-shot clone used through the gate.
    OstrumEcs::SkillsUtils::UseSkill(caster, target, caster, "kinds/if-tanks-hurt");
    OstrumEcs::SkillsUtils::UseSkill(caster, target, caster, "kinds/if-tanks-hurt");
    EXPECT_EQ(Outcomes(), (Names{"kinds/sub-a", "kinds/sub-a", "kinds/sub-a", "kinds/sub-a"}));
    // The condition skills, their condition entities and their outcome skills go on later frames,
    // one a frame.
    Platform::Engine::StepFrames(16, 1.0f / 64.0f);
    EXPECT_EQ(OstrumEcs::Ecs::EntitiesCount(), before);
}

TEST_F(ConditionSkillTest, AnEmptyOutcomeOrAMissingConditionDoesNothing) {
    EntityPtr skill = OwnedConditionSkill();
    // The tank is hurt, so the success side is chosen and its empty path is what gets tested. An
    // empty path is no error: nothing is applied and no outcome skill is cached.
    skill->Get<SimpleConditionSkillComponent>()->SuccessSkill.clear();
    Apply(skill, caster, target);
    EXPECT_EQ(rec.Applies.size(), 1u); // the condition skill alone
    EXPECT_FALSE(skill->Get<SimpleConditionSkillComponent>()->SuccessSkillCache);

    EntityPtr broken = OwnedConditionSkill();
    broken->Get<ConditionLinkComponent>()->ConditionPath = "kinds/no-such-condition";
    Apply(broken, caster, target);
    EXPECT_EQ(rec.Applies.size(), 2u);
    // Exactly one error here also shows that the empty outcome above logged nothing.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("kinds/no-such-condition"), std::string::npos);

    EntityPtr missingOutcome = OwnedConditionSkill();
    // The condition now resolves and the outcome's path does not. The skill's own application is
    // still recorded, as the third, and the second error is logged.
    missingOutcome->Get<SimpleConditionSkillComponent>()->SuccessSkill = "kinds/no-such-skill";
    Apply(missingOutcome, caster, target);
    EXPECT_EQ(rec.Applies.size(), 3u);
    EXPECT_EQ(errors.size(), 2u);
}

} // namespace
} // namespace KindsTest
