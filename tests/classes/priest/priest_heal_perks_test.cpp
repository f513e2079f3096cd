/*
 * Checks what a priest's perks add to the simple and strong heals: a repeat bonus, a heal over
 * time, a shield, an echo to another party member, and a refund of cooldown and mana. A test hangs
 * a perk on the hero, or in one case on the heal itself, casts through Apply and reads what the
 * fixture recorded in dealt, told and errors. Where a chance decides, the random draws are
 * scripted before the cast, and the order in which perks and the critical roll take them matters.
 */
#include <memory>
#include <string>
#include <vector>

#include "ai/boss_components.h"
#include "battle/hit_modifier_components.h"
#include "battle/mana_components.h"
#include "battle/shield_data.h"
#include "battle/unit_state_markers.h"
#include "buffs/buffs_utils.h"
#include "classes/priest/priest_heal_skills.h"
#include "classes/priest/priest_perk_components.h"
#include "items/equipment_components.h"
#include "skills/cooldown_components.h"
#include "tests/classes/priest/priest_fixture.h"

namespace PriestTest {
namespace {

using namespace Brevane;
using Strings = std::vector<std::string>;

// Gives each test a fresh hero with power 100, so a spell factor of -1 yields a heal of -100;
// healing is negative damage throughout.
class PriestHealPerksTest : public PriestFixture {
protected:
    void SetUp() override {
        PriestFixture::SetUp();
        hero = Hero("priest", 100);
    }
    // The unit's buffs made from the record.
    static std::vector<EntityPtr> BuffsOf(const EntityPtr& unit, const std::string& path) {
        std::vector<EntityPtr> out;
        for (const EntityPtr& buff : BuffsUtils::GetBuffs(unit))
            if (buff->ConfigPath == path) out.push_back(buff);
        return out;
    }
    static void SetCrit(const EntityPtr& entity, float chance, float power) {
        auto crit = OstrumEcs::NewComponent<CritComponent>();
        crit->CritChance = chance;
        crit->CritPower = power;
        entity->AddComponent(crit);
    }
    EntityPtr SimpleHeal() { return HealSkill<PriestSimpleHealSkillComponent>("simple", hero, -1.0f); }
    EntityPtr StrongHeal(float factor) { return HealSkill<PriestStrongHealSkillComponent>("strong", hero, factor); }

    EntityPtr hero;
};

// The bonus buff is laid by one simple heal and used up by the next on the same unit: -100 leaves
// one buff on a, the second heal takes it for -150, and the third starts over at -100. Healing b
// then finds no bonus there, heals for -100 and moves the buff from a to b.
TEST_F(PriestHealPerksTest, RepeatBonusGoesToEveryOtherHealOnOneUnitAndMovesWithTheHeal) {
    EntityPtr a = Member("a");
    EntityPtr b = Member("b");
    EntityPtr heal = SimpleHeal();
    auto perk = OstrumEcs::NewComponent<PriestSimpleHealRepeatBonusSkillBuffComponent>();
    perk->RepeatBonusBuffConfigPath = "repeat-bonus";
    heal->AddComponent(perk);

    struct Step {
        EntityPtr target;
        float healed;
        size_t bonusOnA;
        size_t bonusOnB;
    };
    const std::vector<Step> steps = {
        {a, -100.0f, 1, 0}, {a, -150.0f, 0, 0}, {a, -100.0f, 1, 0}, {b, -100.0f, 0, 1}};
    for (size_t i = 0; i < steps.size(); ++i) {
        dealt.clear();
        Apply(heal, hero, steps[i].target);
        ASSERT_EQ(dealt.size(), 1u) << "heal " << i;
        EXPECT_EQ(dealt[0].Damages[0].Value, steps[i].healed) << "heal " << i;
        EXPECT_EQ(BuffsOf(a, "repeat-bonus").size(), steps[i].bonusOnA) << "heal " << i;
        EXPECT_EQ(BuffsOf(b, "repeat-bonus").size(), steps[i].bonusOnB) << "heal " << i;
    }
}

TEST_F(PriestHealPerksTest, AddHotPerkFollowsItsChanceAndGivesTheHealsChain) {
    // draws is what the random source will hand out, the perk's roll first; a draw equal to the
    // chance still passes, as 30 against 30 shows.
    struct Case {
        float chance;
        std::vector<float> draws;
        bool added;
    };
    // 100 passes without a draw; 0 passes only on a draw of exactly 0.
    const std::vector<Case> cases = {{100.0f, {}, true}, {0.0f, {0.0f, 50.0f}, true}, {0.0f, {0.5f, 50.0f}, false},
                                     {30.0f, {30.0f, 50.0f}, true}};
    for (const Case& c : cases) {
        EntityPtr ally = Member("ally");
        EntityPtr heal = SimpleHeal();
        EntityPtr perk = Perk<AddHotPerkBuffComponent>(hero, [&](auto& p) { p.Chance = c.chance; p.SkillConfigPath = "hot-skill"; });
        Platform::Random::ScriptFloats(c.draws);
        Apply(heal, hero, ally);
        const auto hots = BuffsOf(ally, "hot");
        ASSERT_EQ(hots.size(), c.added ? 1u : 0u) << "chance " << c.chance;
        if (c.added) {
            EXPECT_EQ(Names(hots[0]->Get<SourceComponent>()->Sources), (Strings{"priest", "simple"}));
            EXPECT_FALSE(hots[0]->Has<EquippedComponent>()) << "an unequipped heal gives no slot";
        }
        // Runs in the failing case too, where there is no hot to end, and the errors check below
        // still expects silence.
        BuffsUtils::EndBuff(ally, "hot", false);
        // Takes the perk off the hero. Left on, it would be the first one the next case meets, and
        // only the first is used.
        perk->Remove<BuffGroupComponent>();
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PriestHealPerksTest, AddHotPerkUsesTheFirstPerkAndAnyBuffSkill) {
    EntityPtr ally = Member("ally");
    EntityPtr heal = SimpleHeal();
    // The first perk fails its roll; the second, always passing, is never looked at.
    Perk<AddHotPerkBuffComponent>(hero, [](auto& p) { p.SkillConfigPath = "hot-skill"; }, "first");
    Perk<AddHotPerkBuffComponent>(hero, [](auto& p) { p.Chance = 100.0f; p.SkillConfigPath = "hot-skill"; }, "second");
    // The draw of 1 goes to the first perk, whose Chance was left at its default, so the test
    // depends on that default being below 1.
    Platform::Random::ScriptFloats({1.0f, 50.0f});
    Apply(heal, hero, ally);
    EXPECT_TRUE(BuffsOf(ally, "hot").empty());

    // A generic add-buff skill lends its buff; a skill with neither kind is refused with an error.
    hero->Remove<BuffGroupComponent>();
    // A new buff group drops the two perks above; otherwise the failing first one would still be
    // the one used.
    hero->Add<BuffGroupComponent>();
    Perk<AddHotPerkBuffComponent>(hero, [](auto& p) { p.Chance = 100.0f; p.SkillConfigPath = "add-buff-skill"; });
    Apply(heal, hero, ally);
    EXPECT_EQ(BuffsOf(ally, "hot").size(), 1u);
    EXPECT_TRUE(errors.empty());

    hero->Remove<BuffGroupComponent>();
    hero->Add<BuffGroupComponent>();
    // A new unit, because ally still has the hot from the step before and the check is for no
    // buffs at all.
    EntityPtr other = Member("other");
    Perk<AddHotPerkBuffComponent>(hero, [](auto& p) { p.Chance = 100.0f; p.SkillConfigPath = "bare-skill"; });
    Apply(heal, hero, other);
    EXPECT_TRUE(BuffsUtils::GetBuffs(other).empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bare-skill"), std::string::npos) << errors[0];
}

// With the rolls the other way round, the critical hit would draw 10 against 50 and double the
// heal to -200, and the perk would draw 90 and add nothing, so both halves of the result would
// flip.
TEST_F(PriestHealPerksTest, SimpleHealRollsItsPerksBeforeTheCriticalHit) {
    EntityPtr ally = Member("ally");
    SetCrit(hero, 50.0f, 2.0f);
    Perk<AddHotPerkBuffComponent>(hero, [](auto& p) { p.Chance = 50.0f; p.SkillConfigPath = "hot-skill"; });
    Platform::Random::ScriptFloats({10.0f, 90.0f}); // the perk passes, the critical roll fails
    Apply(SimpleHeal(), hero, ally);
    EXPECT_EQ(BuffsOf(ally, "hot").size(), 1u);
    ASSERT_EQ(dealt.size(), 1u);
    EXPECT_FALSE(dealt[0].IsCrit);
    EXPECT_EQ(dealt[0].Damages[0].Value, -100.0f);
}

TEST_F(PriestHealPerksTest, ShieldPerkSizesByTheRolledHealOnPartyMembersOnly) {
    EntityPtr ally = Member("ally");
    EntityPtr foe = Unit("foe");
    Perk<AddShieldPerkBuffComponent>(hero, [](auto& p) { p.ShieldBuffConfigPath = "shield"; p.FactorShieldSize = 0.5f; });
    EntityPtr heal = StrongHeal(-1.0f);
    SetCrit(heal, 100.0f, 1.0f); // the caster's power 1 plus the skill's: -100 becomes -200
    Apply(heal, hero, ally);
    const auto shields = BuffsOf(ally, "shield");
    ASSERT_EQ(shields.size(), 1u);
    // Half of the 200 healed, as a positive size. Sized before the critical roll it would be 50.
    EXPECT_EQ(shields[0]->Get<ShieldDataComponent>()->ShieldSize, 100.0f);
    EXPECT_EQ(Names(shields[0]->Get<SourceComponent>()->Sources), (Strings{"priest", "strong"}));

    Apply(heal, hero, foe);
    EXPECT_TRUE(BuffsOf(foe, "shield").empty());

    // A shield record without its shield data is refused with an error.
    hero->Remove<BuffGroupComponent>();
    hero->Add<BuffGroupComponent>();
    Perk<AddShieldPerkBuffComponent>(hero, [](auto& p) { p.ShieldBuffConfigPath = "plain-buff"; p.FactorShieldSize = 0.5f; });
    Apply(heal, hero, ally);
    EXPECT_TRUE(BuffsOf(ally, "plain-buff").empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ShieldDataComponent"), std::string::npos) << errors[0];
}

TEST_F(PriestHealPerksTest, LowHealthEchoCarriesTheCriticalHealToTheWeakestOtherMember) {
    // Without this the caster could count among the members the echo may choose.
    hero->Remove<PartyMemberComponent>();
    // At 100 health the target is weaker than first and second, so the expected echo to first also
    // shows that the healed unit itself is left out.
    EntityPtr target = Member("target", 100.0f);
    EntityPtr first = Member("first", 500.0f);
    EntityPtr second = Member("second", 500.0f);
    // With 10 health, dead and boss would win by weakness alone, yet neither may be chosen.
    EntityPtr dead = Member("dead", 10.0f);
    dead->Add<DeadComponent>();
    EntityPtr boss = Member("boss", 10.0f);
    boss->Add<BossComponent>();
    EntityPtr incoming = Use("repeat-bonus", target);
    incoming->Name = "incoming";
    Perk<HealLowHPUnitPerkBuffComponent>(hero, [](auto& p) { p.PowerFactor = 0.3f; });
    EntityPtr heal = StrongHeal(-1.5f);
    SetCrit(heal, 100.0f, 1.0f); // -150 doubled
    Apply(heal, hero, target);

    ASSERT_EQ(dealt.size(), 2u);
    EXPECT_EQ(dealt[0].Unit, "first") << "ties go to the unit met first; the echo comes before the heal";
    // 0.3 of the critical -300, not of the plain -150, which would give -45; the tolerance covers
    // 0.3 not being exact in a float.
    EXPECT_NEAR(dealt[0].Damages[0].Value, -90.0f, 1e-3f);
    EXPECT_TRUE(dealt[0].IsCrit);
    EXPECT_EQ(dealt[1].Unit, "target");
    EXPECT_EQ(dealt[1].Damages[0].Value, -300.0f);
    EXPECT_EQ(told.back(), "affect incoming HEALTH:-90") << "the echo passes the main target's incoming buffs";

    // With every other member dead or a boss, there is no echo.
    dealt.clear();
    first->Add<DeadComponent>();
    second->Add<BossComponent>();
    Apply(heal, hero, target);
    ASSERT_EQ(dealt.size(), 1u);
    EXPECT_EQ(dealt[0].Unit, "target");
}

TEST_F(PriestHealPerksTest, FreeCastEndsARunningCooldownAndRefundsManaUpToTheMaximum) {
    auto mana = OstrumEcs::NewComponent<ManaComponent>();
    mana->CurrentMana = 90.0f;
    mana->MaxMana = 100.0f;
    hero->AddComponent(mana);
    Perk<FreeResourceAndCooldownPerkBuffComponent>(hero, [](auto& p) { p.Chance = 100.0f; });
    EntityPtr heal = StrongHeal(-1.0f);
    auto cost = OstrumEcs::NewComponent<ManaCostComponent>();
    cost->ManaCost = 20;
    heal->AddComponent(cost);
    auto cooldown = OstrumEcs::NewComponent<CooldowningComponent>();
    cooldown->Time = 8.0f;
    cooldown->TimeLeft = 5.0f;
    heal->AddComponent(cooldown);

    Apply(heal, hero, hero);
    EXPECT_EQ(heal->Get<CooldowningComponent>()->TimeLeft, 0.0f);
    // 90 plus the cost of 20 would be 110; the refund stops at MaxMana.
    EXPECT_EQ(mana->CurrentMana, 100.0f);

    // A cooldown that has already ended is left alone; the mana still comes back.
    heal->Remove<CooldowningComponent>();
    // 50 leaves room for the whole refund, so the 20 comes back uncut.
    mana->CurrentMana = 50.0f;
    Apply(heal, hero, hero);
    EXPECT_FALSE(heal->Has<CooldowningComponent>());
    EXPECT_EQ(mana->CurrentMana, 70.0f);
}

} // namespace
} // namespace PriestTest
