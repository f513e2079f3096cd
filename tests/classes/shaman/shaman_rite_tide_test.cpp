/*
 * Covers the rite and tide heals and the perks that change them. A rite gives its caster mana,
 * shows the gain, deals its heal and then runs the perks that follow a heal, such as a buff or the
 * use of a running heat. Most checks compare the recorder's complete list of lines, so an extra,
 * missing or misplaced step fails. Tide is checked through the mana its perk returns at full
 * health.
 */
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "classes/shaman/shaman_perk_markers.h"
#include "classes/shaman/shaman_skills.h"
#include "tests/classes/shaman/shaman_fixture.h"

namespace ShamanTest {
namespace {

using namespace Brevane;

constexpr const char* HEAT = "heroes/shaman/skills/heat/hot-buff";

class ShamanRiteTideTest : public ShamanFixture {
protected:
    // Factor -1.2 with the power of 100 used here gives the plain heal of 120. The mana amount and
    // effect name set below appear in the expected lines.
    EntityPtr Rite(const EntityPtr& hero) {
        EntityPtr rite = Skill<ShamanRiteSkillComponent>("rite", hero, -1.2f, {hero});
        auto& c = *rite->Get<ShamanRiteSkillComponent>();
        c.ManaDelta = 5;
        c.ManaGainVfxPath = "rite-mana-gain";
        return rite;
    }
    // Puts the heat on straight from its record, without a warm fire cast, so no direct heal is
    // mixed in. The sources are set before the event that uses the buff, so it starts with its
    // caster known.
    EntityPtr Heat(const EntityPtr& unit, const EntityPtr& caster) {
        EntityPtr heat = configs->CreateEntity(HEAT);
        heat->Get<SourceComponent>()->Sources = {caster};
        heat->SendEvent(UseBuffEvent(unit, std::nullopt));
        return heat;
    }
};

TEST_F(ShamanRiteTideTest, RiteGivesManaBeforeItsHealAndItsPerksChangeTheData) {
    struct Case {
        std::string name;
        std::function<void(const EntityPtr& hero)> perks;
        float targetHealth;
        float heroMana;
        Strings expected;
    };
    const std::string mana = "mana shaman 5";
    const std::string vfx = "vfx shaman rite-mana-gain of rite scalable";
    // The percent entry is 0.1 of missing health: 200 - 100 gives 10, and full health gives a
    // negative zero, printed "-0". The mana bonus counts whole mana held before the rite's own
    // gain: 9.9 counts as 9, the factor is 1 + 9 * 0.05 = 1.45, and 120 becomes 174 and 10 becomes
    // 14.5. With 0.99 the count is 0 and the factor stays 1, though 5 mana has already been given
    // when the heal is dealt.
    const std::vector<Case> cases = {
        {"no perk", [](auto&) {}, 100.0f, 50.0f, {mana, vfx, "deal ally -120 from shaman>rite"}},
        {"10 per cent of 100 missing", [](auto& h) { h->template Add<RitePercentHealPerkComponent>()->Percent = 0.1f; },
         100.0f, 50.0f, {mana, vfx, "deal ally -120,-10 from shaman>rite"}},
        {"percent at full health", [](auto& h) { h->template Add<RitePercentHealPerkComponent>()->Percent = 0.1f; },
         200.0f, 50.0f, {mana, vfx, "deal ally -120,-0 from shaman>rite"}},
        {"9 whole mana of 9.9", [](auto& h) { h->template Add<RiteManaBonusHealPerkComponent>()->BonusPerMana = 0.05f; },
         100.0f, 9.9f, {mana, vfx, "deal ally -174 from shaman>rite"}},
        {"mana factor on the percent entry too",
         [](auto& h) {
             // The parameter is auto, so its type is dependent and the template keyword is needed
             // before Add with its type argument.
             h->template Add<RiteManaBonusHealPerkComponent>()->BonusPerMana = 0.05f;
             h->template Add<RitePercentHealPerkComponent>()->Percent = 0.1f;
         },
         100.0f, 9.9f, {mana, vfx, "deal ally -174,-14.5 from shaman>rite"}},
        {"less than 1 mana", [](auto& h) { h->template Add<RiteManaBonusHealPerkComponent>()->BonusPerMana = 0.05f; },
         100.0f, 0.99f, {mana, vfx, "deal ally -120 from shaman>rite"}},
        {"crit scales both entries",
         [](auto& h) {
             h->template Add<RitePercentHealPerkComponent>()->Percent = 0.1f;
             SetCrit(h, 100.0f, 2.0f);
         },
         100.0f, 50.0f, {mana, vfx, "deal ally -240,-20 crit from shaman>rite"}},
        {"heal buff after the heal", [](auto& h) { h->template Add<RiteHealBuffPerkComponent>()->Buff = "plain-buff"; },
         100.0f, 50.0f, {mana, vfx, "deal ally -120 from shaman>rite", "buff plain-buff from shaman>rite"}},
        {"synergy without heat", [](auto& h) { h->template Add<RiteHeatSynergyPerkComponent>(); }, 100.0f, 50.0f,
         {mana, vfx, "deal ally -120 from shaman>rite"}},
    };
    for (const Case& c : cases) {
        EntityPtr hero = Hero("shaman", 100, c.heroMana);
        c.perks(hero);
        EntityPtr ally = Member("ally", c.targetHealth, 200.0f);
        // Cleared after the units and perks are made, so the comparison holds only what the rite
        // itself does.
        lines.clear();
        Apply(Rite(hero), hero, ally);
        EXPECT_EQ(lines, c.expected) << c.name;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(ShamanRiteTideTest, PercentRiteOnATargetWithoutHealthHasNoEffect) {
    EntityPtr hero = Hero("shaman", 100, 50.0f);
    hero->Add<RitePercentHealPerkComponent>()->Percent = 0.1f;
    hero->Add<RiteHealBuffPerkComponent>()->Buff = "plain-buff";
    // A unit that can hold buffs but has no health, so there is no missing health to take a
    // percentage of. The rite stops before its first step: no mana is given, and the buff perk
    // does not run either.
    EntityPtr column = OstrumEcs::Ecs::CreateEntity("column");
    column->Add<UnitComponent>();
    column->Add<BuffGroupComponent>();
    Apply(Rite(hero), hero, column);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(Mana(hero), 50.0f);
    EXPECT_TRUE(BuffsOf(column, "plain-buff").empty());
}

TEST_F(ShamanRiteTideTest, ManaBonusWithoutManaUsesFactorOneAndSaysSo) {
    EntityPtr hero = Hero("shaman", 100);
    // Without a mana component there is nothing to count, so the heal stays at the plain 120 and
    // one warning tells why.
    hero->Remove<ManaComponent>();
    hero->Add<RiteManaBonusHealPerkComponent>()->BonusPerMana = 0.05f;
    EntityPtr ally = Member("ally", 100.0f, 200.0f);
    Apply(Rite(hero), hero, ally);
    EXPECT_EQ(Lines("deal"), (Strings{"deal ally -120 from shaman>rite"}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no mana"), std::string::npos) << warnings[0];
}

TEST_F(ShamanRiteTideTest, SynergyRiteConsumesTheHeatForOneMoreManaAndStopsItsTicks) {
    EntityPtr hero = Hero("shaman", 100, 50.0f);
    hero->Add<RiteHeatSynergyPerkComponent>();
    EntityPtr ally = Member("ally", 100.0f, 200.0f);
    EntityPtr heat = Heat(ally, hero);
    // Must hold first, or finding the routine stopped at the end would prove nothing.
    ASSERT_TRUE(timers->TickTimers.IsRunning(heat));
    // Drops what was recorded while the heat was put on.
    lines.clear();
    Apply(Rite(hero), hero, ally);
    EXPECT_EQ(lines, (Strings{"mana shaman 5", "vfx shaman rite-mana-gain of rite scalable",
                              "deal ally -120 from shaman>rite", "mana shaman 1"}));
    // 50 to start, 5 from the rite and 1 for the heat it consumed.
    EXPECT_EQ(Mana(hero), 56.0f);
    EXPECT_TRUE(BuffsOf(ally, HEAT).empty());
    EXPECT_FALSE(timers->TickTimers.IsRunning(heat));
    lines.clear();
    // Longer than the heat's 6 s, so any of its ticks would have shown up by now.
    StepSeconds(7.0f);
    EXPECT_TRUE(Lines("deal").empty()) << "the consumed heat never ticks";
}

TEST_F(ShamanRiteTideTest, CheapTideGivesOneManaOnlyAtExactlyFullHealth) {
    struct Case {
        std::string name;
        bool perk;
        float health;    // before the tide
        float expected;  // the hero's mana after
    };
    // The tide heals 120: from 880 of 1000 it lands exactly at full, from 879.99 a hundredth short.
    const std::vector<Case> cases = {
        {"already full", true, 1000.0f, 11.0f},
        {"healed to full", true, 880.0f, 11.0f},
        {"a hundredth short", true, 879.99f, 10.0f},
        {"no perk", false, 1000.0f, 10.0f},
    };
    // Max health is Member's default of 1000. From 880 the heal reaches it exactly and the mana is
    // given, so health is tested after the heal; 879.99 ends at 999.99 and gives nothing.
    for (const Case& c : cases) {
        EntityPtr hero = Hero("shaman", 100, 10.0f);
        if (c.perk) hero->Add<CheapTidePerkComponent>();
        EntityPtr ally = Member("ally", c.health);
        EntityPtr tide = Skill<ShamanTideSkillComponent>("tide", hero, -1.2f, {hero});
        Apply(tide, hero, ally);
        EXPECT_EQ(Mana(hero), c.expected) << c.name << " at " << Health(ally);
    }
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace ShamanTest
