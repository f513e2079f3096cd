/*
 * Checks the text keys and parameters that the rite, tide and warm fire skills give when asked to
 * describe themselves. Skills are built by hand on a hero of power 100, each is sent a description
 * request, and the lines gathered in the request are compared with the expected ones. The error
 * list is shared by the whole test, so the requests that must log nothing come before the one that
 * must log an error.
 */
#include <optional>
#include <string>
#include <vector>

#include "classes/shaman/shaman_skills.h"
#include "classes/shaman/warm_fire_wave_totem_skills.h"
#include "items/equipment_components.h"
#include "presentation/description_events.h"
#include "tests/classes/shaman/shaman_fixture.h"
#include "tests/support/description_lines.h"

namespace ShamanTest {
namespace {

using namespace Brevane;

class ShamanSkillDescriptionsTest : public ShamanFixture {};

TEST_F(ShamanSkillDescriptionsTest, EachSkillAnswersItsNarrativeWithItsParameters) {
    EntityPtr hero = Hero("shaman", 100);
    auto warmFire = [&](const EntityPtr& owner, const std::string& heat) {
        // The first parameter of each warm fire case comes from this factor: |-0.5 × 100| = 50.
        // The heat record changes only the other two.
        EntityPtr skill = Skill<ShamanWarmFireSkillComponent>("warm-fire", owner, -0.5f, {owner});
        skill->Get<ShamanWarmFireSkillComponent>()->BuffConfigPath = heat;
        // Warm fire answers only while equipped; the rite and the tide below answer without it.
        skill->Add<EquippedComponent>();
        return skill;
    };
    // Healing factors are negative but shown without the sign: -1.25 × 100 reads as 125.
    EntityPtr rite = Skill<ShamanRiteSkillComponent>("rite", hero, -1.25f, {hero});
    rite->Get<ShamanRiteSkillComponent>()->ManaDelta = 5;
    EntityPtr tide = Skill<ShamanTideSkillComponent>("tide", hero, -0.75f, {hero});
    // With no owner there is no power to multiply, so -0.9 must not show up as a number.
    EntityPtr lone = Skill<ShamanTideSkillComponent>("lone-tide", nullptr, -0.9f);

    struct Case {
        std::string name;
        EntityPtr skill;
        DescriptionTypes type;
        Strings expected; // empty: no answer here
    };
    // Heat tick: 0.25 × 100 = 25 a tick. 6 / 2 = 3 ticks; 5.5 / 2 = 2.75 shows 3; 5 / 2 = 2.5 shows 2.
    const std::vector<Case> cases = {
        {"rite", rite, DescriptionTypes::NARRATIVE, {"skills.rite(f:125, i:5)"}},
        {"tide", tide, DescriptionTypes::NARRATIVE, {"skills.tide(f:75)"}},
        {"warm fire", warmFire(hero, "heroes/shaman/skills/heat/hot-buff"), DescriptionTypes::NARRATIVE,
         {"skills.warm-fire(f:50, f:75, f:6)"}},
        {"warm fire 5.5 s", warmFire(hero, "heat-odd"), DescriptionTypes::NARRATIVE,
         {"skills.warm-fire(f:50, f:75, f:5.5)"}},
        {"warm fire 5 s, halves to even", warmFire(hero, "heat-half"), DescriptionTypes::NARRATIVE,
         {"skills.warm-fire(f:50, f:50, f:5)"}},
        {"rite asked its target", rite, DescriptionTypes::SKILL_TARGET, {}},
        {"tide asked a bonus", tide, DescriptionTypes::BUFF_BONUS, {}},
        {"warm fire asked its target", warmFire(hero, "heat-odd"), DescriptionTypes::SKILL_TARGET, {}},
    };
    for (const Case& c : cases) {
        // A fresh request per case keeps one skill's lines out of the next one's result.
        GetDescriptionEvent e(c.type);
        c.skill->SendEvent(e);
        EXPECT_EQ(TestSupport::ShowLines(e.Result), c.expected) << c.name;
    }
    // A skill no hero owns is left to the plain key, which here gives the NARRATIVE key bare.
    GetDescriptionEvent e(DescriptionTypes::NARRATIVE);
    lone->SendEvent(e);
    EXPECT_EQ(TestSupport::ShowLines(e.Result), (Strings{"skills.lone-tide()"}));
    // Has to stand before the request below, which adds an error of its own.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // A heat without a tick period leaves the text to the plain key, and says why.
    GetDescriptionEvent noPeriod(DescriptionTypes::NARRATIVE);
    warmFire(hero, "heat-no-period")->SendEvent(noPeriod);
    EXPECT_EQ(TestSupport::ShowLines(noPeriod.Result), (Strings{"skills.warm-fire()"}));
    // Stops the test here on a wrong count, since the next line reads the first entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("tick period"), std::string::npos) << errors[0];
}

} // namespace
} // namespace ShamanTest
