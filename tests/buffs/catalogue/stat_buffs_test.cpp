// What the stat kinds do beyond the apply and revert of the table: the crit description and the
// party auto-attack bonus across a change of the selected hero.
#include <string>
#include <variant>

#include "battle/bonus_components.h"
#include "meta/hero_components.h"
#include "presentation/description_events.h"
#include "tests/buffs/catalogue/catalogue_fixture.h"
#include "tests/support/plain_description.h"

namespace CatalogueTest {
namespace {

using namespace Brevane;

class StatBuffs : public CatalogueFixture {
protected:
    static EntityPtr Hero(const char* name, bool selected) {
        auto hero = Unit(name);
        hero->Add<PartyAutoAttackBonusComponent>();
        if (selected) hero->Add<SelectedComponent>();
        return hero;
    }
    static PartyAutoAttackBonusComponent& Party(const EntityPtr& hero) {
        return *hero->Get<PartyAutoAttackBonusComponent>();
    }
    // A null first argument means that no hero was selected before. The old marker is removed
    // before the new one is added, so two heroes are not selected at once.
    static void Select(const EntityPtr& from, const EntityPtr& to) {
        if (from) from->Remove<SelectedComponent>();
        to->Add<SelectedComponent>();
    }
};

TEST_F(StatBuffs, CritBuffDescribesItsChanceOrElseItsPowerInPercent) {
    struct Case {
        const char* Record;
        DescriptionTypes Type;
        // When false, Key and Value are unused and the answer is left to the shared helper.
        bool Answers;
        const char* Key;
        double Value;
    };
    // The two unanswered rows cover both conditions for an answer: the record must have an entry
    // for the type, and the type must be one this kind of buff answers. Either alone is not
    // enough.
    const Case cases[] = {
        {"crit", DescriptionTypes::BUFF_BONUS, true, "buffs.crit.bonus", 5.0},
        {"crit-power", DescriptionTypes::BUFF_BONUS, true, "buffs.crit-power.bonus", 50.0},
        {"crit-power", DescriptionTypes::LEVEL_UP, false, "", 0},  // an entry, but not a kind it answers
        {"crit-power", DescriptionTypes::NARRATIVE, false, "", 0}, // a kind it answers, but no entry
    };
    for (const Case& c : cases) {
        auto buff = Buff(c.Record);
        GetDescriptionEvent e = buff->SendEvent(GetDescriptionEvent(c.Type));
        SCOPED_TRACE(std::string(c.Record) + " type " + std::to_string(static_cast<int>(c.Type)));
        if (!c.Answers) {
            TestSupport::ExpectPlainDescriptionOrNone(buff, e);
            continue;
        }
        ASSERT_EQ(e.Result.size(), 1u);
        EXPECT_EQ(e.Result[0].TranslationKey, c.Key);
        // Stops the test on failure, since the next line reads the first parameter without a
        // check.
        ASSERT_TRUE(e.Result[0].Parameters && e.Result[0].Parameters->size() == 1);
        EXPECT_DOUBLE_EQ(std::get<double>((*e.Result[0].Parameters)[0]), c.Value);
        EXPECT_TRUE(e.IsCanceled);
    }
}

// The buff has to remember which hero it reached. If the end looked for the selected hero again,
// the first would keep 0.3 and 3, and the second would fall to -0.3 and -3.
TEST_F(StatBuffs, PartyAutoAttackRevertsOnTheHeroItReachedWhenTheSelectionChanged) {
    auto first = Hero("first", true);
    auto second = Hero("second", false);
    auto buff = Buff("party-auto-attack-level-7");

    Join(buff, first);
    EXPECT_FLOAT_EQ(Party(first).BonusFactor, 0.3f);
    EXPECT_FLOAT_EQ(Party(first).FixedBonus, 3);

    Select(first, second);
    End(buff);
    EXPECT_FLOAT_EQ(Party(first).BonusFactor, 0);
    EXPECT_FLOAT_EQ(Party(first).FixedBonus, 0);
    EXPECT_FLOAT_EQ(Party(second).BonusFactor, 0) << "the hero selected later never received the bonus";
    EXPECT_FLOAT_EQ(Party(second).FixedBonus, 0);
}

// Nothing was given at the join, so nothing may be taken at the end, although a hero is selected
// by then. Reverting on him would leave -0.3 and -3.
TEST_F(StatBuffs, PartyAutoAttackAppliedWithNoHeroSelectedRevertsNothing) {
    auto holder = Unit("holder");
    auto hero = Hero("hero", false);
    auto buff = Buff("party-auto-attack-level-7");

    Join(buff, holder);
    // The selection comes between join and end on purpose: the end now finds a selected hero who
    // never had the bonus.
    Select(nullptr, hero);
    End(buff);
    EXPECT_FLOAT_EQ(Party(hero).BonusFactor, 0);
    EXPECT_FLOAT_EQ(Party(hero).FixedBonus, 0);
}

// The buff joins a skill's group and still reaches the hero, so the target is found by the
// selection and not by the holder. The end must find him in the same way without the holder's
// help.
TEST_F(StatBuffs, PartyAutoAttackActsOnTheSelectedHeroWhateverGroupHoldsIt) {
    auto hero = Hero("hero", true);
    auto skill = Skill();
    auto buff = Buff("party-auto-attack-level-7");
    Join(buff, skill);
    EXPECT_FLOAT_EQ(Party(hero).BonusFactor, 0.3f);
    End(buff);
    EXPECT_FLOAT_EQ(Party(hero).BonusFactor, 0);
}

} // namespace
} // namespace CatalogueTest
