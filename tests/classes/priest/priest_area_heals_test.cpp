// The mastery area heal and heal and heal weakest.
#include <memory>
#include <string>
#include <vector>

#include "ai/boss_components.h"
#include "battle/damage_data_component.h"
#include "classes/priest/priest_area_heal_skills.h"
#include "meta/progression_stat_components.h"
#include "tests/classes/priest/priest_support_fixture.h"

namespace PriestSupportTest {
namespace {

using namespace Brevane;
using Entries = std::vector<DamageTypeFloatTuple>;

// Tests two heals that reach beyond a single chosen target, comparing the recorded hits and the
// affect events seen by buffs. The mastery heal scales the skill's own damage record by the
// caster's mastery and gives the units separate copies, so that one unit's incoming buff can't
// alter another's amount. The other heal draws two amounts, one for the target and one for the
// weakest other living party member. Caster, skill and its data are built in the set-up, and the
// tests add the other units before applying the skill.
class PriestMasteryAoeHeal : public PriestSupportFixture {
protected:
    void SetUp() override {
        PriestSupportFixture::SetUp();
        priest = Hero("priest", 100);
        skill = Skill<PriestMasteryAoeHealSkillComponent>("mastery-heal", priest);
        auto data = OstrumEcs::NewComponent<DamageDataComponent>();
        // The fire entry shows that scaling and buffs act on the whole record, not just on its
        // health part.
        data->DamageData = DamageData({{DamageType::HEALTH, -40.0f}, {DamageType::FIRE, 10.0f}}, false);
        skill->AddComponent(data);
    }
    // Mastery is a percentage: 150 multiplies the entries by 1.5. The stat is left out of the
    // set-up so that a test can run without it.
    void SetMastery(int32_t mastery) {
        auto stat = OstrumEcs::NewComponent<HeroMasteryStatComponent>();
        stat->HeroMasteryStat = mastery;
        priest->AddComponent(stat);
    }
    EntityPtr priest, skill;
};

TEST_F(PriestMasteryAoeHeal, ScalesTheRecordByMasteryForEveryActiveUnitButBosses) {
    SetMastery(150);
    EntityPtr dead = Member("dead", 0.0f);
    dead->Add<DeadComponent>();
    EntityPtr enemy = Unit("enemy");
    EntityPtr boss = Unit("boss");
    boss->Add<BossComponent>();
    AffectionBuff(priest, "double-out", false);
    AffectionBuff(enemy, "double-in", true);

    Apply(skill, nullptr, nullptr); // the caster from the chain
    ASSERT_EQ(hits.size(), 3u) << "no test for death, no boss";
    const std::vector<std::string> order{hits[0].Target, hits[1].Target, hits[2].Target};
    // The caster is among those healed, and the dead member gets its hit like the living.
    EXPECT_EQ(order, (std::vector<std::string>{"priest", "dead", "enemy"}));
    // -40 x 1.5 = -60, doubled by the caster's outgoing buff; the enemy's own buff doubles its copy only.
    EXPECT_EQ(hits[0].Damages, (Entries{{DamageType::HEALTH, -120.0f}, {DamageType::FIRE, 30.0f}}));
    // The enemy's copy is doubled a second time: -40 x 1.5 x 2 x 2 = -240, and 10 x 1.5 x 2 x 2 =
    // 60 for fire.
    EXPECT_EQ(hits[2].Damages, (Entries{{DamageType::HEALTH, -240.0f}, {DamageType::FIRE, 60.0f}}));
    EXPECT_TRUE(hits[0].Sources.empty()) << "the heal names no source";
    EXPECT_NE(hits[0].Record, hits[1].Record);
    ASSERT_EQ(affects.size(), 2u);
    // Buffs are told the caster and the skill, although the hits themselves carry no sources.
    EXPECT_EQ(affects[0].Sources, (std::vector<std::string>{"priest", "mastery-heal"}));
}

TEST_F(PriestMasteryAoeHeal, MasteryZeroGivesZeroEntriesAndNoMasteryIsLogged) {
    // Without the stat nothing is dealt and one error is logged. A mastery of zero is a valid
    // value, so the hit still happens, with zero amounts.
    Apply(skill, priest, priest);
    EXPECT_TRUE(hits.empty());
    ASSERT_EQ(errors.size(), 1u);

    SetMastery(0);
    Apply(skill, priest, priest);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].Damages, (Entries{{DamageType::HEALTH, 0.0f}, {DamageType::FIRE, 0.0f}}));
}

class PriestHealAndHealWeakest : public PriestSupportFixture {
protected:
    void SetUp() override {
        PriestSupportFixture::SetUp();
        priest = Hero("priest", 100);
        skill = Skill<>("heal-weakest", priest);
        auto bounds = OstrumEcs::NewComponent<PriestHealAndHealWeakestSkillComponent>();
        // Heals are negative, so the minimum is the strongest heal: -300 restores more than -200.
        bounds->MainHealMin = -300;
        bounds->MainHealMax = -200;
        bounds->SecondaryHealMin = -100;
        bounds->SecondaryHealMax = -50;
        skill->AddComponent(bounds);
    }
    EntityPtr priest, skill;
};

TEST_F(PriestHealAndHealWeakest, TargetGetsTheFirstDrawAndTheWeakestOtherLivingMemberTheSecond) {
    priest->Get<HealthComponent>()->CurrentHealth = 900.0f;
    // The target has the least health of the living, yet it's left out of the search for the
    // second heal, as is the dead member at zero.
    EntityPtr target = Member("target", 50.0f);
    EntityPtr low = Member("low", 100.0f, 1000.0f); // the lowest health, a share of 0.1
    EntityPtr lowShare = Member("low-share", 400.0f, 500.0f);
    EntityPtr tie = Member("tie", 100.0f, 100.0f);
    EntityPtr dead = Member("dead", 0.0f);
    AffectionBuff(target, "double-in", true);
    // The first number goes to the target and the second to the weakest member; doubled, they
    // become -500 and -120.
    Platform::Random::ScriptInts({-250, -60});

    Apply(skill, priest, target);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].Target, "target");
    EXPECT_EQ(hits[1].Target, "low") << "absolute health, the first of equal ones";
    // The target's incoming buff doubles both amounts, also the one for another unit.
    EXPECT_EQ(hits[0].Damages, (Entries{{DamageType::HEALTH, -500.0f}}));
    EXPECT_EQ(hits[1].Damages, (Entries{{DamageType::HEALTH, -120.0f}}));
    EXPECT_EQ(hits[0].Sources, (std::vector<std::string>{"priest"})) << "without the skill";
    ASSERT_EQ(affects.size(), 2u);
    EXPECT_EQ(affects[0].Sources, (std::vector<std::string>{"priest", "heal-weakest"}));
    EXPECT_EQ(Platform::Random::ScriptedLeft(), 0u) << "no critical roll";
}

TEST_F(PriestHealAndHealWeakest, DrawsStayBelowTheUpperBoundAndWithoutCandidateOnlyTheTargetHeals) {
    EntityPtr target = Member("target", 10.0f);
    // At zero health the priest no longer counts as alive, which leaves nobody but the target.
    priest->Get<HealthComponent>()->CurrentHealth = 0.0f;
    for (int i = 0; i < 200; ++i) Apply(skill, priest, target);
    ASSERT_EQ(hits.size(), 200u) << "nobody else alive: the second amount heals nobody";
    for (const auto& hit : hits) {
        EXPECT_GE(hit.Damages[0].Value, -300.0f);
        // The upper bound of -200 is excluded, so the weakest possible draw is -201.
        EXPECT_LE(hit.Damages[0].Value, -201.0f);
    }
    // Finding no second unit to heal is a normal outcome, not an error.
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace PriestSupportTest
