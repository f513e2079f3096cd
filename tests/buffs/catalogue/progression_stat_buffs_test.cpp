// The progression stat kinds on real hero stats: the kinds raising a stat of the hero holding the
// buff, the roster-wide kinds raising it on every hero of the player, a hero joining the roster,
// and the LEVEL_UP texts.
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "battle/source_component.h"
#include "platform/log.h"
#include "tests/buffs/catalogue/roster_fixture.h"
#include "presentation/description_events.h"
#include "tests/support/plain_description.h"

namespace CatalogueTest {
namespace {

using namespace Brevane;

using Reader = std::function<float(const EntityPtr&)>;

// The component is looked up again at each call, so one reader serves before, during and after a
// buff. The cast to float lets whole-number stats and fractional ones share one table. A hero
// passed in must carry C, because the result of Get is dereferenced without a check.
template <class C, class T> Reader Read(T C::*field) {
    return [field](const EntityPtr& hero) { return static_cast<float>(hero->Get<C>()->*field); };
}

class ProgressionStatBuffs : public RosterFixture {};

// Each row takes a new hero through the same steps: read the stat, join the buff, read, end it,
// read again. Values are compared with the first reading and not with zero, because max health
// starts at 100 and goes 100, 120, 100 while the stats start at 0.
TEST_F(ProgressionStatBuffs, EachKindRaisesTheStatOfTheHeroHoldingItAndTheEndTakesItBack) {
    struct Case {
        const char* Name;
        const char* Record;
        int32_t Level;
        // When true, the buff joins the group of a skill instead of the hero's, and the hero must
        // not change, so During is 0 in those rows.
        bool InSkillGroup;
        Reader Stat;
        // The difference from the value before the join, not the value itself.
        float During;
    };
    // The party health rows fix how a level picks its value: 10 at level 0, 20 at level 1, 30 at
    // level 7 beyond the list, and 10 again at -3, the same as level 0. The rows named "passed on"
    // and "reaching" read another component than the stat itself, to show that a raised stat moves
    // the bonus or health that depends on it.
    const Case cases[] = {
        {"party health at level 0", "party-health-stat", 0, false,
         Read(&PartyHealthStatComponent::PartyHealthStat), 10},
        {"party health beyond the list", "party-health-stat", 7, false,
         Read(&PartyHealthStatComponent::PartyHealthStat), 30},
        {"party health at a negative level", "party-health-stat", -3, false,
         Read(&PartyHealthStatComponent::PartyHealthStat), 10},
        {"party health passed on to the party health bonus", "party-health-stat", 1, false,
         Read(&PartyHealthBonusComponent::FixedBonus), 20},
        {"party health reaching the hero's own health", "party-health-stat", 1, false,
         Read(&HealthComponent::MaxHealth), 20},
        {"party damage", "party-damage-stat", 1, false, Read(&PartyDamageStatComponent::PartyDamageStat),
         1.5f},
        {"party damage passed on to the party auto-attack", "party-damage-stat", 1, false,
         Read(&PartyAutoAttackBonusComponent::FixedBonus), 1.5f},
        {"party armor, the same at every level", "party-armor-stat", 4, false,
         Read(&PartyArmorStatComponent::PartyArmorStat), 7.5f},
        {"mastery, the same at every level", "hero-mastery-stat", 9, false,
         Read(&HeroMasteryStatComponent::HeroMasteryStat), 4},
        {"power at level 1", "hero-power-stat", 1, false, Read(&HeroPowerStatComponent::HeroPowerStat), 8},
        {"machine health bonus of the group's owner", "machine-health", 1, false,
         Read(&MachineBonusHealthComponent::FixedBonus), 60},
        {"party health in a skill's group", "party-health-stat", 0, true,
         Read(&PartyHealthStatComponent::PartyHealthStat), 0},
        {"machine health in a skill's group", "machine-health", 0, true,
         Read(&MachineBonusHealthComponent::FixedBonus), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The hero is selected because the party armor row needs it: only the selected hero keeps
        // a party armor stat.
        auto hero = Hero("hero", nullptr, true);
        auto holder = c.InSkillGroup ? Skill() : hero;
        const float before = c.Stat(hero);
        auto buff = Buff(c.Record, c.Level);
        // Opened after the buff is made, so it holds what joining and ending log. Any line at all,
        // whatever its level, fails the row.
        Platform::ScopedLogCapture log;
        Join(buff, holder);
        EXPECT_FLOAT_EQ(c.Stat(hero), before + c.During);
        End(buff);
        EXPECT_FLOAT_EQ(c.Stat(hero), before);
        for (const auto& line : log.Lines())
            ADD_FAILURE() << "logged: " << line.text;
        // The next row creates another selected hero, so this one has to go first or two would be
        // selected at once.
        OstrumEcs::Ecs::RemoveEntity(hero);
    }
}

// An empty list leaves no value to pick for any level. Join must then add nothing, and End must
// take nothing away, so the stat is read at 0 after both.
TEST_F(ProgressionStatBuffs, AnEmptyPerLevelListGivesNothingAndIsLogged) {
    auto hero = Hero("hero");
    // Opened before the buff is made, so the error is caught whether it is logged at creation,
    // when the level is set or at the join.
    Platform::ScopedLogCapture log;
    auto buff = Buff("party-health-stat-empty", 0);
    Join(buff, hero);
    EXPECT_EQ(hero->Get<PartyHealthStatComponent>()->PartyHealthStat, 0);
    End(buff);
    EXPECT_EQ(hero->Get<PartyHealthStatComponent>()->PartyHealthStat, 0);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "per-level list is empty"));
}

// The first two records act only on the hero holding the buff, while the last reaches the other
// hero as well. The end of each buff must send the opposite delta with the same sources as its
// start.
TEST_F(ProgressionStatBuffs, PartyHealthAndArmorEventsCarryTheBuffsSources) {
    auto caster = OstrumEcs::Ecs::CreateEntity(std::string("caster"));
    auto skill = OstrumEcs::Ecs::CreateEntity(std::string("skill"));
    auto hero = Hero("hero", nullptr, true);
    auto other = Hero("other");
    for (const char* record : {"party-health-stat", "party-armor-stat", "user-heroes-party-health"}) {
        auto buff = Buff(record, 0);
        // The sources have to be in place before Join, since the join already sends the first
        // event and the expected line names them.
        buff->Get<SourceComponent>()->Sources = {caster, skill};
        Join(buff, hero);
        End(buff);
    }
    // The whole list is compared and was not cleared after the heroes were made. It therefore also
    // proves that creating a hero with no buff in place sends none of the recorded events, and
    // that the other hero gets nothing from the first two records.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "party-health hero 10 [caster,skill]",
                          "party-health hero -10 [caster,skill]",
                          "party-armor hero 7.5 [caster,skill]",
                          "party-armor hero -7.5 [caster,skill]",
                          "party-health hero 50 [caster,skill]",
                          "party-health other 50 [caster,skill]",
                          "party-health hero -50 [caster,skill]",
                          "party-health other -50 [caster,skill]",
                      }));
}

TEST_F(ProgressionStatBuffs, PartyArmorDescribesItselfByItsBonus) {
    auto buff = Buff("party-armor-stat");
    for (DescriptionTypes type : {DescriptionTypes::BUFF_BONUS, DescriptionTypes::NARRATIVE}) {
        GetDescriptionEvent e(type);
        // An entry already in the result tells adding from replacing: two entries afterwards mean
        // the text was added, one means it took the place of this one.
        e.Result.push_back(MultiLanguage::TextStateData{std::string("before"), std::nullopt});
        buff->SendEvent(e);
        // The bonus text adds to what the result held; the narrative is the perk card's text,
        // which replaces it.
        const bool narrative = type == DescriptionTypes::NARRATIVE;
        ASSERT_EQ(e.Result.size(), narrative ? 1u : 2u);
        if (!narrative) EXPECT_EQ(e.Result[0].TranslationKey, "before") << "what the result held stays";
        const auto& text = e.Result.back();
        EXPECT_EQ(text.TranslationKey, narrative ? "buffs.party-armor.narrative" : "buffs.party-armor.bonus");
        // This must stop the test on failure, because the next line dereferences the parameters
        // and reads the first of them.
        ASSERT_TRUE(text.Parameters && text.Parameters->size() == 1);
        EXPECT_DOUBLE_EQ(std::get<double>((*text.Parameters)[0]), 7.5);
        EXPECT_TRUE(e.IsCanceled);
    }
    // These types must not be answered with the bonus or narrative text checked above; what counts
    // as a fitting answer is left to the shared helper.
    for (DescriptionTypes type : {DescriptionTypes::BUFF_BONUS_NEGATIVE, DescriptionTypes::SKILL_TARGET,
                                  DescriptionTypes::LEVEL_UP}) {
        GetDescriptionEvent e = buff->SendEvent(GetDescriptionEvent(type));
        TestSupport::ExpectPlainDescriptionOrNone(buff, e);
    }
}

// One buff held anywhere must move the stat of all three heroes by the same amount, except party
// armor, which only the selected one keeps. The stats start at 0 here, so the values are compared
// directly.
TEST_F(ProgressionStatBuffs, RosterWideKindsReachEveryHeroOnceAndTakeBackExactlyThat) {
    struct Case {
        const char* Record;
        int32_t Level;
        Reader Stat;
        std::vector<float> During; // the selected hero first
    };
    // Some records appear twice with different readers, to check the stat together with the bonus
    // fed by it, or a second stat that must stay still: user-heroes-mastery gives 12 party health
    // and leaves the mastery stat at 0.
    const Case cases[] = {
        {"user-heroes-health", 0, Read(&HeroHealthStatComponent::HeroHealthStat), {20, 20, 20}},
        {"user-heroes-health", 0, Read(&HealthBonusComponent::HealthBonus), {20, 20, 20}},
        {"user-heroes-mastery", 0, Read(&PartyHealthStatComponent::PartyHealthStat), {12, 12, 12}},
        {"user-heroes-mastery", 0, Read(&HeroMasteryStatComponent::HeroMasteryStat), {0, 0, 0}},
        // Only the selected hero keeps a party armor stat.
        {"user-heroes-party-armor", 0, Read(&PartyArmorStatComponent::PartyArmorStat), {3, 0, 0}},
        {"user-heroes-party-damage",
         1,
         Read(&PartyDamageStatComponent::PartyDamageStat),
         {0.75f, 0.75f, 0.75f}},
        {"user-heroes-party-health", 4, Read(&PartyHealthStatComponent::PartyHealthStat), {70, 70, 70}},
        {"user-heroes-power", 1, Read(&HeroPowerStatComponent::HeroPowerStat), {8, 8, 8}},
        {"machine-health-stat", 0, Read(&MachineHealthStatComponent::MachineHealthBonus), {30, 30, 30}},
        {"machine-health-stat", 0, Read(&MachineBonusHealthComponent::FixedBonus), {30, 30, 30}},
    };
    auto user = User();
    // The order matters: During is matched to the heroes by index, and the selected hero comes
    // first.
    const std::vector<EntityPtr> heroes{Hero("a", user, true), Hero("b", user), Hero("c", user)};
    auto holder = Skill(); // any buff group will do
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Record) + " at level " + std::to_string(c.Level));
        auto buff = Buff(c.Record, c.Level);
        Join(buff, holder);
        for (std::size_t i = 0; i < heroes.size(); ++i)
            EXPECT_FLOAT_EQ(c.Stat(heroes[i]), c.During[i]) << i;
        End(buff);
        // The same three heroes serve every row, so a remainder left by one buff would fail here
        // and also spoil the readings of the rows after it.
        for (std::size_t i = 0; i < heroes.size(); ++i)
            EXPECT_FLOAT_EQ(c.Stat(heroes[i]), 0) << i;
    }
    // Equal totals can't show how they came about, so the events are checked too. After the rows
    // above are cleared away, one buff must send exactly one +5 and one -5 to each hero, even
    // though it now sits in the user's own group.
    events.clear();
    auto power = Buff("user-heroes-power", 0);
    Join(power, user);
    End(power);
    EXPECT_EQ(events, (std::vector<std::string>{"power a 5", "power b 5", "power c 5", "power a -5",
                                                "power b -5", "power c -5"}));
}

// A hero joining the roster receives every roster-wide buff already in place, whether it came from
// an equipped perk, an equipped item or elsewhere, and every later end takes from him exactly what
// he received: no stat falls below its base.
TEST_F(ProgressionStatBuffs, AJoiningHeroReceivesTheRosterWideBuffsInPlace) {
    auto user = User();
    auto a = Hero("a", user, true);
    auto perk = Equipment("perk", user, {"user-heroes-power"}, true);
    // Made but not equipped before the second hero joins, so its 0.5 party damage can only come
    // from what that joining does.
    auto idlePerk = Equipment("idle-perk", user, {"user-heroes-party-damage"}, true);
    auto item = Equipment("item", user, {"user-heroes-party-health"}, false);
    Equip(perk, user);
    Equip(item, user);
    auto elsewhere = Buff("user-heroes-health", 0);
    // Held by a skill outside the user's group, so no equipping or unequipping of the user's
    // things can carry this buff to a new hero.
    Join(elsewhere, Skill());
    ASSERT_EQ(a->Get<HeroPowerStatComponent>()->HeroPowerStat, 5);
    ASSERT_EQ(a->Get<PartyHealthStatComponent>()->PartyHealthStat, 50);

    // Drops the events of the setup, so that what follows comes from the second hero's joining
    // alone.
    events.clear();
    // Hero adds the group membership last, so the joining is complete when this call returns.
    auto b = Hero("b", user);
    // The first hero is checked along with the new one, since equipping the perk again also
    // touches him. His power must come out as 5 - 5 + 5 = 5 and not as 10.
    for (const EntityPtr& hero : {a, b}) {
        SCOPED_TRACE(*hero->Name);
        EXPECT_EQ(hero->Get<HeroPowerStatComponent>()->HeroPowerStat, 5);
        EXPECT_EQ(hero->Get<PartyHealthStatComponent>()->PartyHealthStat, 50);
        EXPECT_EQ(hero->Get<HeroHealthStatComponent>()->HeroHealthStat, 20);
        EXPECT_FLOAT_EQ(hero->Get<PartyDamageStatComponent>()->PartyDamageStat, 0.5f)
            << "the idle perk is equipped";
    }
    // Every perk of the user's group, equipped or not, is unequipped and equipped again, one after
    // the other; the other item is left alone.
    std::vector<std::string> equips;
    // The events also hold stat lines such as "power b 5". Searching backwards from position 0 can
    // match only at the start of the line, and "unequip" needs its own test because it does not
    // begin with "equip".
    for (const std::string& line : events)
        if (line.rfind("equip", 0) == 0 || line.rfind("unequip", 0) == 0) equips.push_back(line);
    EXPECT_EQ(equips, (std::vector<std::string>{"unequip perk", "equip perk", "unequip idle-perk",
                                                "equip idle-perk"}));

    Unequip(perk);
    // Needs its own unequip although the test never equipped it, because the second hero's joining
    // did.
    Unequip(idlePerk);
    Unequip(item);
    End(elsewhere);
    for (const EntityPtr& hero : {a, b}) {
        SCOPED_TRACE(*hero->Name);
        EXPECT_EQ(hero->Get<HeroPowerStatComponent>()->HeroPowerStat, 0);
        EXPECT_EQ(hero->Get<PartyHealthStatComponent>()->PartyHealthStat, 0);
        EXPECT_EQ(hero->Get<HeroHealthStatComponent>()->HeroHealthStat, 0);
        EXPECT_FLOAT_EQ(hero->Get<PartyDamageStatComponent>()->PartyDamageStat, 0);
        // Max health is the value the health stats end up in, so it must be back at the base of
        // 100 too.
        EXPECT_FLOAT_EQ(hero->Get<HealthComponent>()->MaxHealth, 100);
    }
}

// Without a user each hero has a group of his own, and the buff sits on a unit that is no hero.
// The late hero must still get the level 1 value of 8, so the hand-over can't depend on a shared
// group.
TEST_F(ProgressionStatBuffs, AHeroJoiningWithNoUserStillReceivesWhatIsInPlace) {
    auto holder = Unit("holder");
    auto a = Hero("a");
    auto buff = Buff("user-heroes-power", 1);
    Join(buff, holder);
    auto b = Hero("b");
    EXPECT_EQ(b->Get<HeroPowerStatComponent>()->HeroPowerStat, 8);
    // Leaving and joining the roster again gives nothing twice.
    b->Remove<HeroComponent>();
    // The stat components stay on the hero while he is out of the roster, so a second hand-over
    // would show as 16.
    b->Add<HeroComponent>();
    EXPECT_EQ(b->Get<HeroPowerStatComponent>()->HeroPowerStat, 8);
    // One end takes 8 from each hero. A hero who had received it twice would keep 8, and one who
    // had lost it on leaving would fall to -8.
    End(buff);
    EXPECT_EQ(a->Get<HeroPowerStatComponent>()->HeroPowerStat, 0);
    EXPECT_EQ(b->Get<HeroPowerStatComponent>()->HeroPowerStat, 0);
}

// The answer has two text parameters: the value at the buff's level, and the next level's value
// minus it. For user-heroes-party-damage that is 0.5 at level 0 and 0.75 at level 1, hence "+0.5"
// and "+0.25".
TEST_F(ProgressionStatBuffs, LevelUpTellsTheCurrentValueAndWhatTheNextLevelAdds) {
    struct Case {
        const char* Record;
        int32_t Level;
        const char* Key;
        const char* Current;
        const char* Increase;
    };
    // The strings are compared exactly, sign included. A falling list gives a negative increase,
    // and with no further value to reach the increase is "+0", as for user-heroes-party-health at
    // level 1 and at level 9, which both read "+70".
    const Case cases[] = {
        {"user-heroes-health", 0, "buffs.user-heroes-health.level-up", "+20", "-5"},
        {"user-heroes-party-damage", 0, "buffs.user-heroes-party-damage.level-up", "+0.5", "+0.25"},
        {"user-heroes-party-damage-falling", 0, "buffs.user-heroes-party-damage.level-up", "+1", "-.5"},
        {"user-heroes-party-health", 1, "buffs.user-heroes-party-health.level-up", "+70", "+0"},
        {"user-heroes-party-health", 9, "buffs.user-heroes-party-health.level-up", "+70", "+0"},
        {"machine-health-stat", 0, "buffs.machine-health-stat.level-up", "+30", "+0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Record) + " at level " + std::to_string(c.Level));
        GetDescriptionEvent e(DescriptionTypes::LEVEL_UP);
        // Must be gone afterwards: a LEVEL_UP answer replaces what the result held, so exactly one
        // entry may remain.
        e.Result.push_back(MultiLanguage::TextStateData{std::string("dropped"), std::nullopt});
        Buff(c.Record, c.Level)->SendEvent(e);
        ASSERT_EQ(e.Result.size(), 1u);
        EXPECT_EQ(e.Result[0].TranslationKey, c.Key);
        ASSERT_TRUE(e.Result[0].Parameters && e.Result[0].Parameters->size() == 2);
        EXPECT_EQ(std::get<std::string>((*e.Result[0].Parameters)[0]), c.Current);
        EXPECT_EQ(std::get<std::string>((*e.Result[0].Parameters)[1]), c.Increase);
        EXPECT_TRUE(e.IsCanceled);
    }
    // Another kind of request, or a buff without a LEVEL_UP entry (logged), gets no answer here.
    const auto other = Buff("user-heroes-party-damage");
    GetDescriptionEvent bonus = other->SendEvent(GetDescriptionEvent(DescriptionTypes::BUFF_BONUS));
    TestSupport::ExpectPlainDescriptionOrNone(other, bonus);
    Platform::ScopedLogCapture log;
    GetDescriptionEvent none =
        Buff("user-heroes-power")->SendEvent(GetDescriptionEvent(DescriptionTypes::LEVEL_UP));
    // With no entry to tell, the request must stay open and empty so that it does not pass for an
    // answered one.
    EXPECT_TRUE(none.Result.empty());
    EXPECT_FALSE(none.IsCanceled);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "no LEVEL_UP entry"));
}

} // namespace
} // namespace CatalogueTest
