/*
 * Checks how a heal is put together, from its base amount to the event that deals it. The base is
 * hero power times the skill factor and the bonuses; outgoing and then incoming buffs see that
 * amount, a single critical roll may scale it, and only then is it dealt. The recorder's lines
 * prove the order, and scripted random values decide the roll. The last tests leave the caster
 * empty, first with a source chain to fall back on and then without one.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "classes/healer_heal_utils.h"
#include "classes/shaman/shaman_heal_utils.h"
#include "classes/shaman/shaman_perk_markers.h"
#include "classes/shaman/shaman_skills.h"
#include "tests/classes/shaman/shaman_fixture.h"

namespace ShamanTest {
namespace {

using namespace Brevane;

class ShamanHealSequenceTest : public ShamanFixture {};

// Compared with EXPECT_EQ, so the expected products are grouped as the heal must compute them:
// spell bonus by power, then factor, then damage bonus. The second case runs 110, -132, -158.4.
// Another grouping can differ in the last bit.
TEST_F(ShamanHealSequenceTest, HealBaseMultipliesFactorPowerAndBonusesInSinglePrecision) {
    struct Case {
        int32_t power;
        float factor;
        std::optional<float> spellBonus;
        std::optional<float> bonusFactor;
        float expected;
    };
    const std::vector<Case> cases = {
        {100, -1.2f, std::nullopt, std::nullopt, 100.0f * -1.2f}, // -120 to single precision
        {100, -1.2f, 1.1f, 1.2f, ((1.1f * 100.0f) * -1.2f) * 1.2f},
        {100, -1.2f, 1.1f, std::nullopt, (1.1f * 100.0f) * -1.2f},
        {33, -0.7f, std::nullopt, 1.5f, (33.0f * -0.7f) * 1.5f},
    };
    for (const Case& c : cases) {
        // A new hero for each case keeps the bonuses of one row out of the next.
        EntityPtr hero = Hero("shaman", c.power);
        if (c.spellBonus) {
            auto bonus = OstrumEcs::NewComponent<SpellDamageBonusComponent>();
            bonus->Factor = *c.spellBonus;
            hero->AddComponent(bonus);
        }
        if (c.bonusFactor) {
            auto bonus = OstrumEcs::NewComponent<DamageBonusComponent>();
            bonus->BonusFactor = *c.bonusFactor;
            hero->AddComponent(bonus);
        }
        const DamageDataPtr data = HealerHealUtils::GetDamageDataWithItemBonuses(c.factor, hero, nullptr);
        ASSERT_TRUE(data);
        ASSERT_EQ(data->Damages.size(), 1u);
        EXPECT_EQ(data->Damages[0].DamageType, DamageType::HEALTH);
        EXPECT_EQ(data->Damages[0].Value, c.expected) << "power " << c.power << " factor " << c.factor;
        EXPECT_FALSE(data->IsCrit);
    }
    // Checks the table itself: 1.2 has no exact float, so the product is only near -120.
    EXPECT_NEAR(cases[0].expected, -120.0f, 1e-5f);
    EntityPtr powerless = Member("powerless");
    EXPECT_FALSE(HealerHealUtils::GetDamageDataWithItemBonuses(-1.0f, powerless, nullptr));
    // The count covers the whole test, so it also shows that the cases above logged nothing.
    EXPECT_EQ(errors.size(), 1u) << "a caster without hero power is logged";
}

TEST_F(ShamanHealSequenceTest, BuffsAreToldOutgoingThenIncomingBeforeTheCritAndTheDeal) {
    struct Case {
        std::vector<float> draws;
        Strings expected;
    };
    // Caster chance 30 and skill chance 20 roll once at 50; the powers add up to 1.5 + 0.5.
    const std::vector<Case> cases = {
        {{45.0f}, {"affect out -120", "affect in -120", "deal ally -240 crit from shaman>tide"}},
        {{55.0f}, {"affect out -120", "affect in -120", "deal ally -120 from shaman>tide"}},
    };
    for (const Case& c : cases) {
        // Both rows expect "affect" lines of -120, so the buffs see the amount before the crit.
        // The summed chance is 50: a draw of 45 falls below it and doubles the heal, 55 does not.
        lines.clear();
        EntityPtr hero = Hero("shaman", 100);
        SetCrit(hero, 30.0f, 1.5f);
        EntityPtr ally = Member("ally", 500.0f);
        Affection(hero, "out", false);
        Affection(ally, "in", true);
        Affection(hero, "hero-in", true); // the caster's incoming buffs are not told
        EntityPtr tide = Skill<ShamanTideSkillComponent>("tide", hero, -1.2f, {hero});
        SetCrit(tide, 20.0f, 0.5f);
        Platform::Random::ScriptFloats(c.draws);
        Apply(tide, hero, ally);
        EXPECT_EQ(lines, c.expected);
        // An unused draw would mean that no roll was made.
        EXPECT_EQ(Platform::Random::ScriptedLeft(), 0u) << "one critical roll";
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(ShamanHealSequenceTest, AnEmptyCasterIsTheFirstOfTheChainForBaseCritAndPerks) {
    EntityPtr hero = Hero("shaman", 100, 10.0f);
    SetCrit(hero, 100.0f, 2.0f);
    hero->Add<CheapTidePerkComponent>();
    EntityPtr ally = Member("ally"); // at full health: the tide only overheals
    EntityPtr tide = Skill<ShamanTideSkillComponent>("tide", hero, -1.2f, {hero});
    // With no caster given, the hero at the head of the chain supplies the power, the certain crit
    // and the perk. The line shows the full -240 though the ally has nothing to heal, and the perk
    // raises mana from 10 to 11.
    Apply(tide, nullptr, ally);
    EXPECT_EQ(lines, (Strings{"deal ally -240 crit from shaman>tide", "mana shaman 1"}));
    EXPECT_EQ(Mana(hero), 11.0f);
}

TEST_F(ShamanHealSequenceTest, NoCasterAndAnEmptyChainDoNothing) {
    EntityPtr ally = Member("ally", 500.0f);
    for (EntityPtr skill : {Skill<ShamanTideSkillComponent>("tide", nullptr, -1.0f),
                            Skill<ShamanRiteSkillComponent>("rite", nullptr, -1.0f)}) {
        // Cleared per skill so that each must log its own single error; lines is left alone, since
        // nothing may be recorded in either round.
        errors.clear();
        Apply(skill, nullptr, ally);
        EXPECT_TRUE(lines.empty());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("no caster and an empty source chain"), std::string::npos) << errors[0];
    }
    EXPECT_EQ(Health(ally), 500.0f);
}

} // namespace
} // namespace ShamanTest
