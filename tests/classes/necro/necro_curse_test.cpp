/*
 * Casts the Necro's curse on an ordinary party member and checks which unit ends up carrying the
 * buffs. One table drives the test: every case builds a fresh battle, varies the perk and the
 * boss's state, applies the skill and then reads the buffs back as one line of text. That text
 * holds buff names, their order and their source chains, so a single string comparison covers all
 * three.
 */
#include <memory>
#include <string>
#include <vector>

#include "ai/boss_components.h"
#include "ai/unit_ai_components.h"
#include "buffs/buffs_utils.h"
#include "classes/necro/necro_perk_components.h"
#include "classes/necro/necro_skills.h"
#include "skills/unit_skill_components.h"
#include "skills/unit_stage_components.h"
#include "tests/classes/necro/necro_fixture.h"

namespace NecroTest {
namespace {

using namespace Brevane;

// "curse-buff<necro,curse>": a unit's buffs with their source chains.
std::string BuffsOn(const EntityPtr& unit) {
    std::string out;
    for (const EntityPtr& buff : BuffsUtils::GetBuffs(unit)) {
        out += (out.empty() ? "" : " ") + PriestTest::NameOf(buff) + "<";
        const auto* source = buff->Get<SourceComponent>();
        bool first = true;
        // A buff without a source component is written with an empty chain, "name<>". The
        // conditional yields a temporary vector, which the range-for keeps alive for the whole
        // loop.
        for (const EntityPtr& cause : source ? source->Sources : std::vector<EntityPtr>{}) {
            out += (first ? "" : ",") + PriestTest::NameOf(cause);
            first = false;
        }
        out += ">";
    }
    return out;
}

// The curse cast by the Necro on a party member: its buff, and with the stun-curse perk the
// perk's stun, land on the boss; without an active boss nothing happens and the cast is logged.
TEST_F(NecroFixture, TheCurseLandsOnTheBossWhateverItIsCastOn) {
    struct Case {
        const char* what;
        bool stunPerk;
        bool boss;
        const char* onBoss;
    };
    const std::vector<Case> cases = {
        {"the curse alone", false, true, "curse-buff<necro,curse>"},
        {"the curse, then the perk's stun", true, true, "curse-buff<necro,curse> curse-stun<necro,curse>"},
        {"no active boss", true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp once, so each case first closes the open battle and
        // then starts its own. The framework's final TearDown pairs with the last SetUp made here.
        TearDown();
        SetUp();
        std::vector<std::string> infos;
        // Info lines go to a list local to the case, while errors still reach the fixture's list
        // that is checked at the end.
        Platform::Log::SetSink([&](Platform::LogLevel level, std::string_view line) {
            if (level == Platform::LogLevel::Info) infos.emplace_back(line);
            if (level == Platform::LogLevel::Error) errors.emplace_back(line);
        });
        EntityPtr necro = Hero("necro", 100);
        if (c.stunPerk) necro->AddComponent(std::make_shared<StunCursePerkComponent>())->BuffConfig = "curse-stun";
        EntityPtr a = Member("a");
        EntityPtr boss = Unit("boss");
        boss->Add<BossComponent>();
        boss->Add<UnitStagesComponent>();
        boss->Add<StunComponent>();
        // The cases with and without an active boss differ in this one component. In the last case
        // the unit still has its boss marker but must receive neither the curse nor the perk's
        // stun.
        if (c.boss) boss->Add<AIComponent>();
        EntityPtr skill = HealSkill<NecroCurseSkillComponent>("curse", necro, 0.0f);
        skill->Get<NecroCurseSkillComponent>()->BuffConfig = "curse-buff";
        Apply(skill, necro, a);

        EXPECT_EQ(BuffsOn(boss), c.onBoss);
        EXPECT_EQ(BuffsOn(a), "");
        // The emptiness check guards back(), and just the last info line is examined.
        const bool logged = !infos.empty() && infos.back().find("no active boss") != std::string::npos;
        EXPECT_EQ(logged, !c.boss);
        for (const std::string& error : errors) ADD_FAILURE() << error;
    }
}

} // namespace
} // namespace NecroTest
