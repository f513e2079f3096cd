/*
 * Checks the amount and the order of work in the priest's simple and strong heals. A heal takes
 * its caster from its source chain, turns power and factors into negative damage, lets the
 * caster's buffs and then the target's change it, and rolls for a critical hit last. The tests
 * pass a heal to Apply and read the results from the fixture's dealt, told and errors; the amount
 * formula and the description event are also called directly.
 */
#include <memory>
#include <string>
#include <vector>

#include "battle/bonus_components.h"
#include "battle/hit_modifier_components.h"
#include "classes/priest/priest_heal_skills.h"
#include "classes/priest/priest_heal_utils.h"
#include "tests/classes/priest/priest_fixture.h"
#include "presentation/description_events.h"
#include "tests/support/plain_description.h"

namespace PriestTest {
namespace {

using namespace Brevane;
using Strings = std::vector<std::string>;

class PriestHealsTest : public PriestFixture {
protected:
    // The two factors multiply with each other and with the power: 100 * 1.2 * 1.1 with a heal
    // factor of -1 gives -132.
    static void SetBonuses(const EntityPtr& unit, float damageBonus, float spellBonus) {
        auto bonus = OstrumEcs::NewComponent<DamageBonusComponent>();
        bonus->BonusFactor = damageBonus;
        unit->AddComponent(bonus);
        auto spell = OstrumEcs::NewComponent<SpellDamageBonusComponent>();
        spell->Factor = spellBonus;
        unit->AddComponent(spell);
    }
    static void SetCrit(const EntityPtr& entity, float chance, float power) {
        auto crit = OstrumEcs::NewComponent<CritComponent>();
        crit->CritChance = chance;
        crit->CritPower = power;
        entity->AddComponent(crit);
    }
};

TEST_F(PriestHealsTest, ClassHealAmountIsPowerTimesFactorsInEachHealsOrder) {
    struct Case {
        int32_t power;
        float factor;
        float damageBonus; // 0: no bonus components
        float spellBonus;
        float expected;
    };
    for (const Case& c : {Case{100, -1.5f, 0.0f, 0.0f, -150.0f}, Case{100, -1.0f, 1.2f, 1.1f, -132.0f}}) {
        for (PriestHealProduct product : {PriestHealProduct::BonusTimesPowerFirst, PriestHealProduct::FactorTimesPowerFirst}) {
            // A new hero each round, so the bonuses of one round cannot reach the next.
            EntityPtr hero = Hero("priest", c.power);
            if (c.damageBonus != 0.0f) SetBonuses(hero, c.damageBonus, c.spellBonus);
            const DamageDataPtr heal = PriestHealUtils::HealAmount(hero, c.factor, product, nullptr);
            ASSERT_TRUE(heal);
            ASSERT_EQ(heal->Damages.size(), 1u);
            EXPECT_EQ(heal->Damages[0].DamageType, DamageType::HEALTH);
            EXPECT_NEAR(heal->Damages[0].Value, c.expected, 1e-3f);
            EXPECT_FALSE(heal->IsCrit);
        }
    }
    // Each heal keeps its own single-precision product: power 3, spell bonus 0.1, factor 0.7.
    EntityPtr hero = Hero("odd", 3);
    SetBonuses(hero, 1.0f, 0.1f);
    const float s = 0.1f, p = 3.0f, f = 0.7f;
    // Float multiplication rounds after each step, so the grouping can change the last bit. That
    // is why this compares exactly, where the cases above allow a tolerance.
    EXPECT_EQ(PriestHealUtils::HealAmount(hero, f, PriestHealProduct::BonusTimesPowerFirst, nullptr)->Damages[0].Value,
              (s * p) * f);
    EXPECT_EQ(PriestHealUtils::HealAmount(hero, f, PriestHealProduct::FactorTimesPowerFirst, nullptr)->Damages[0].Value,
              s * (f * p));
}

TEST_F(PriestHealsTest, BothHealsTakeTheCasterFromTheChainAndDealToTheTarget) {
    EntityPtr hero = Hero("priest", 100);
    EntityPtr ally = Member("ally", 500.0f);
    for (EntityPtr skill : {HealSkill<PriestSimpleHealSkillComponent>("simple", hero, -1.5f),
                            HealSkill<PriestStrongHealSkillComponent>("strong", hero, -1.5f)}) {
        dealt.clear();
        // No caster is handed over, so the priest in the expected chain can only come from the
        // skill itself.
        Apply(skill, nullptr, ally);
        ASSERT_EQ(dealt.size(), 1u) << NameOf(skill);
        EXPECT_EQ(dealt[0].Unit, "ally");
        EXPECT_EQ(dealt[0].Damages, (std::vector<DamageTypeFloatTuple>{{DamageType::HEALTH, -150.0f}}));
        EXPECT_EQ(dealt[0].Sources, (Strings{"priest", NameOf(skill)}));
    }
    EXPECT_TRUE(errors.empty());
}

// A buff hears two events in turn, the general one and then the one of the heal being cast. Both
// lines of a buff show the same number, so the doubling comes with the second: early turns -100
// into -200 and only then is late asked.
TEST_F(PriestHealsTest, AffectionBuffsAreToldInPriorityOrderEachFollowedByThePriestEvent) {
    EntityPtr hero = Hero("priest", 100);
    EntityPtr ally = Member("ally");
    // late is put on first but has the higher priority number, so order of arrival would give the
    // opposite result.
    EntityPtr late = Use("heal-buff-double", hero);
    late->Name = "late";
    late->Get<BuffComponent>()->Priority = 5;
    EntityPtr early = Use("heal-buff-double", hero);
    early->Name = "early";
    early->Get<BuffComponent>()->Priority = 1;
    EntityPtr incoming = Use("repeat-bonus", ally);
    incoming->Name = "incoming";
    SetCrit(hero, 100.0f, 1.5f);

    Apply(HealSkill<PriestSimpleHealSkillComponent>("simple", hero, -1.0f), hero, ally);
    // Each line is what the buff was handed, before it answered.
    EXPECT_EQ(told, (Strings{"affect early HEALTH:-100", "simple early HEALTH:-100", "affect late HEALTH:-200",
                             "simple late HEALTH:-200", "affect incoming HEALTH:-400", "simple incoming HEALTH:-400"}));
    ASSERT_EQ(dealt.size(), 1u);
    // Both doublings give -400, the repeat bonus makes it -600 and the critical power of 1.5 makes
    // it -900.
    EXPECT_EQ(dealt[0].Damages[0].Value, -900.0f) << "the critical roll sees every buff's change";
    EXPECT_TRUE(dealt[0].IsCrit);

    told.clear();
    Apply(HealSkill<PriestStrongHealSkillComponent>("strong", hero, -1.0f), hero, ally);
    // incoming is still on the ally and is still asked, but leaves a strong heal alone: -400 times
    // 1.5 is -600.
    EXPECT_EQ(told, (Strings{"affect early HEALTH:-100", "strong early HEALTH:-100", "affect late HEALTH:-200",
                             "strong late HEALTH:-200", "affect incoming HEALTH:-400", "strong incoming HEALTH:-400"}));
    // dealt was not cleared along with told, so the strong heal is the second entry.
    ASSERT_EQ(dealt.size(), 2u);
    EXPECT_EQ(dealt[1].Damages[0].Value, -600.0f) << "the repeat bonus answers only the simple heal";
}

TEST_F(PriestHealsTest, CriticalRollAddsTheSkillsChanceAndPower) {
    struct Case {
        bool casterCrit;
        float expected;
    };
    // Caster power 1.5 and skill power 0.5 double; without a caster crit the power is 1 + 0.5.
    for (const Case& c : {Case{true, -200.0f}, Case{false, -150.0f}}) {
        dealt.clear();
        EntityPtr hero = Hero("priest", 100);
        // The caster's own chance is 0, so the critical hit rests on the skill's 100 being added.
        if (c.casterCrit) SetCrit(hero, 0.0f, 1.5f);
        EntityPtr skill = HealSkill<PriestStrongHealSkillComponent>("strong", hero, -1.0f);
        SetCrit(skill, 100.0f, 0.5f);
        Apply(skill, hero, hero);
        ASSERT_EQ(dealt.size(), 1u);
        EXPECT_EQ(dealt[0].Damages[0].Value, c.expected);
        EXPECT_TRUE(dealt[0].IsCrit);
    }
}

TEST_F(PriestHealsTest, HealWithoutCasterOrHeroPowerIsLoggedAndSkipped) {
    // A Member has no hero power, unlike a Hero, so it can be named as caster without being able
    // to size a heal.
    EntityPtr powerless = Member("powerless");
    EntityPtr ally = Member("ally");
    EntityPtr orphan = HealSkill<PriestSimpleHealSkillComponent>("orphan", nullptr, -1.0f);
    // Both casts hand over no caster; orphan has none in its chain either, while weak finds
    // powerless there and fails one step later.
    Apply(orphan, nullptr, ally);
    Apply(HealSkill<PriestStrongHealSkillComponent>("weak", powerless, -1.0f), nullptr, ally);
    EXPECT_TRUE(dealt.empty());
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("no caster"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("no hero power"), std::string::npos) << errors[1];

    // A heal skill without its spell power factor never becomes one.
    EntityPtr hero = Hero("priest", 100);
    EntityPtr partial = HealSkill<PriestSimpleHealSkillComponent>("partial", hero, -1.0f);
    partial->Remove<SpellPowerFactorComponent>();
    Apply(partial, hero, ally);
    EXPECT_TRUE(dealt.empty());
}

// Descriptions show the healed amount as a positive number: 100 times -1.5 appears as 150. Two
// cases get no such answer: another description type, and a skill without an owner, which has no
// power to multiply.
TEST_F(PriestHealsTest, NarrativeShowsTheOwnersPowerTimesTheFactor) {
    EntityPtr hero = Hero("priest", 100);
    struct Case {
        EntityPtr skill;
        DescriptionTypes type;
        bool answered;
    };
    const std::vector<Case> cases = {
        {HealSkill<PriestSimpleHealSkillComponent>("simple", hero, -1.5f), DescriptionTypes::NARRATIVE, true},
        {HealSkill<PriestStrongHealSkillComponent>("strong", hero, -1.5f), DescriptionTypes::NARRATIVE, true},
        {HealSkill<PriestSimpleHealSkillComponent>("bonus", hero, -1.5f), DescriptionTypes::BUFF_BONUS, false},
        {HealSkill<PriestStrongHealSkillComponent>("unowned", nullptr, -1.5f), DescriptionTypes::NARRATIVE, false},
    };
    for (const Case& c : cases) {
        GetDescriptionEvent request(c.type);
        c.skill->SendEvent(request);
        SCOPED_TRACE(NameOf(c.skill));
        if (!c.answered) {
            TestSupport::ExpectPlainDescriptionOrNone(c.skill, request);
            continue;
        }
        ASSERT_EQ(request.Result.size(), 1u);
        EXPECT_EQ(request.Result[0].TranslationKey, "skills." + NameOf(c.skill));
        ASSERT_TRUE(request.Result[0].Parameters);
        EXPECT_EQ(std::get<double>(request.Result[0].Parameters->at(0)), 150.0);
    }
}

} // namespace
} // namespace PriestTest
