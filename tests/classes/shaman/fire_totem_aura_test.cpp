#include <string>
#include <vector>

#include "classes/shaman/shaman_perk_markers.h"
#include "tests/classes/shaman/totem_fixture.h"

namespace ShamanTest {
namespace {

using namespace Brevane;

class FireTotemAuraTest : public TotemFixture {};

// The two-kinds perk: a fire-like aura (fire, blaze, a fire totem of another record, or storm) whose
// totem alone of its kind makes the second kind of active totem gives the hero the perk buff on
// arrival, and takes it on leaving when the test passes again; the earth aura never tests.
TEST_F(FireTotemAuraTest, TheTwoKindsPerkFollowsTheActiveTotemKinds) {
    struct Case {
        std::string name;
        bool perk;
        // "+earth", "+fire", "+blaze", "+storm" summon; "-N" ends the aura of the N-th totem summoned.
        Strings steps;
        std::vector<size_t> buffs; // the hero's perk buffs after each step
    };
    const std::vector<Case> cases = {
        {"earth then fire; the fire leaves", true, {"+earth", "+fire", "-1"}, {0, 1, 0}},
        {"fire then earth: no test; a third kind applies nothing", true, {"+fire", "+earth", "+blaze"}, {0, 0, 0}},
        {"two fires then blaze; the fires leave", true, {"+fire", "+fire", "+blaze", "-0", "-1"}, {0, 0, 1, 1, 0}},
        {"three kinds, one leaves", true, {"+fire", "+blaze", "+earth", "-0"}, {0, 1, 1, 1}},
        {"no perk", false, {"+earth", "+fire", "-1"}, {0, 0, 0}},
        {"two fires then a storm; the fires leave", true, {"+fire", "+fire", "+storm", "-0", "-1"}, {0, 0, 1, 1, 0}},
        {"earth then a storm; the storm leaves", true, {"+earth", "+storm", "-1"}, {0, 1, 0}},
    };
    const std::vector<Coord> hexes = {{0, 0, 0}, {1, -1, 0}, {1, 0, -1}, {0, 1, -1}, {-1, 1, 0}};
    for (const Case& c : cases) {
        SetUp();
        errors.clear();
        EntityPtr hero = Shaman();
        if (c.perk) {
            auto perk = OstrumEcs::NewComponent<TotemsAttackPerkComponent>();
            perk->Buff = "totems/attack-buff";
            hero->AddComponent(perk);
        }
        std::vector<EntityPtr> auras;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const std::string& step = c.steps[i];
            if (step[0] == '+') {
                const std::string path = "totems/" + step.substr(1);
                EntityPtr skill = step == "+earth"   ? TotemSkill<ShamanEarthTotemSkillComponent>("skill", hero, path)
                                  : step == "+storm" ? TotemSkill<ShamanStormTotemSkillComponent>("skill", hero, path)
                                                     : TotemSkill<ShamanFireTotemSkillComponent>("skill", hero, path);
                auras.push_back(AuraOf(Summon(skill, hero, hexes[auras.size()])));
            } else {
                auras.at(std::stoul(step.substr(1)))->SendEvent(EndBuffEvent(true, false));
            }
            EXPECT_EQ(BuffsOf(hero, "totems/attack-buff").size(), c.buffs[i]) << c.name << ", step " << step;
        }
        EXPECT_TRUE(errors.empty()) << c.name << ": " << errors.front();
        TearDown();
    }
    SetUp();
}

// The fire aura gives the totem its life: ended, the totem dies and its hex is empty again; the
// hero's spell power buff comes and goes with it.
TEST_F(FireTotemAuraTest, AFireAuraThatEndsTakesItsTotemAndItsSpellPowerBuff) {
    EntityPtr hero = Shaman();
    auto perk = OstrumEcs::NewComponent<TotemsSpellPowerBuffComponent>();
    perk->BuffConfig = "totems/sp-buff";
    hero->AddComponent(perk);
    const EntityPtr totem = Summon(TotemSkill<ShamanFireTotemSkillComponent>("fire", hero, "totems/fire"), hero);
    const EntityPtr aura = AuraOf(totem);
    ASSERT_TRUE(aura);
    ASSERT_EQ(BuffsOf(hero, "totems/sp-buff").size(), 1u);
    EXPECT_EQ(BuffsOf(hero, "totems/sp-buff")[0]->Get<SourceComponent>()->Sources,
              (std::vector<EntityPtr>{hero, totem->Get<SourceComponent>()->Sources[1], totem}));

    for (int i = 0; i < 13 * 64 && aura->Has<BuffGroupComponent>(); ++i) Step();
    EXPECT_FALSE(aura->Has<BuffGroupComponent>());
    EXPECT_TRUE(IsDead(totem));
    EXPECT_TRUE(At()->Has<EmptyUnitComponent>());
    EXPECT_TRUE(BuffsOf(hero, "totems/sp-buff").empty());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace ShamanTest
