#include <string>
#include <vector>

#include "buffs/buff_timers_controller.h"
#include "classes/shaman/shaman_perk_markers.h"
#include "tests/classes/shaman/totem_fixture.h"

namespace ShamanTest {
namespace {

using namespace Brevane;

class WaveTotemAuraTest : public TotemFixture {
protected:
    EntityPtr WaveSkill(const EntityPtr& hero) {
        return TotemSkill<ShamanWaveTotemSkillComponent>("wave-skill", hero, "totems/wave");
    }
    static void StepUntilEnded(const EntityPtr& aura) {
        for (int i = 0; i < 30 * 64 && aura->Has<BuffGroupComponent>(); ++i) Step();
        ASSERT_FALSE(aura->Has<BuffGroupComponent>());
    }
};

// Every 2 s ((8.15 - 0.15) / 4) a fresh tick skill heals each unit around the totem by
// 0.5 × the Shaman's power, party member or not, but no empty hex and no totem; critical for all
// or for none. After the fourth tick the aura runs out and takes the totem.
TEST_F(WaveTotemAuraTest, EachTickHealsTheUnitsAroundButEmptyHexesAndTotems) {
    struct Case {
        std::string name;
        float critChance;
        Strings expected; // one tick
    };
    const std::vector<Case> cases = {
        {"plain", 0.0f, {"deal member -50 from shaman>buff-tick-skill", "deal stranger -50 from shaman>buff-tick-skill"}},
        {"critical", 100.0f,
         {"deal member -75 crit from shaman>buff-tick-skill", "deal stranger -75 crit from shaman>buff-tick-skill"}},
    };
    for (const Case& c : cases) {
        SetUp();
        errors.clear();
        EntityPtr hero = Shaman(100);
        SetCrit(hero, c.critChance, 1.5f);
        Put(Ally("member"), {1, -1, 0});
        EntityPtr stranger = Ally("stranger");
        stranger->Remove<PartyMemberComponent>();
        Put(stranger, {0, 1, -1});
        EntityPtr fire = Summon(TotemSkill<ShamanFireTotemSkillComponent>("fire", hero, "totems/fire"), hero, {-1, 1, 0});
        const EntityPtr totem = Summon(WaveSkill(hero), hero);
        const EntityPtr aura = AuraOf(totem);
        ASSERT_TRUE(timers->TickTimers.IsRunning(aura)) << c.name;

        lines.clear();
        dealtAt.clear();
        StepSeconds(1.9f);
        EXPECT_TRUE(Lines("deal").empty()) << c.name << ": the first tick waits a whole period";
        StepSeconds(0.2f);
        EXPECT_EQ(Lines("deal"), c.expected) << c.name;
        StepUntilEnded(aura);
        EXPECT_EQ(dealtAt.size(), 8u) << c.name << ": four ticks of two heals";
        EXPECT_TRUE(IsDead(totem)) << c.name;
        EXPECT_FALSE(timers->TickTimers.IsRunning(aura)) << c.name;
        EXPECT_FALSE(IsDead(fire)) << c.name;
        EXPECT_TRUE(errors.empty()) << c.name << ": " << errors.front();
        TearDown();
    }
    SetUp();
}

// With the wave armor perk the party members around the totem carry the armor buff while it
// stands: no stranger, no empty hex, no totem. When the aura ends, whoever stands around then
// loses one, a member that came later included.
TEST_F(WaveTotemAuraTest, TheWaveArmorGoesWithTheAuraFromWhoeverStandsAroundAtItsEnd) {
    EntityPtr hero = Shaman(100);
    auto perk = OstrumEcs::NewComponent<WaveArmorPerkComponent>();
    perk->Buff = "totems/armor-buff";
    hero->AddComponent(perk);
    EntityPtr member = Ally("member");
    Put(member, {1, -1, 0});
    EntityPtr stranger = Ally("stranger");
    stranger->Remove<PartyMemberComponent>();
    Put(stranger, {0, 1, -1});
    const EntityPtr totem = Summon(WaveSkill(hero), hero);
    EXPECT_EQ(BuffsOf(member, "totems/armor-buff").size(), 1u);
    EXPECT_TRUE(BuffsOf(stranger, "totems/armor-buff").empty());
    EXPECT_EQ(BuffsOf(member, "totems/armor-buff")[0]->Get<SourceComponent>()->Sources.back(), totem);

    // A member arriving later, with an armor buff of the same record from elsewhere.
    EntityPtr late = Ally("late");
    Put(late, {-1, 0, 1});
    BuffsUtils::ApplyBuff(late, "totems/armor-buff", {});
    ASSERT_EQ(BuffsOf(late, "totems/armor-buff").size(), 1u);

    AuraOf(totem)->SendEvent(EndBuffEvent(true, false));
    EXPECT_TRUE(BuffsOf(member, "totems/armor-buff").empty());
    EXPECT_TRUE(BuffsOf(late, "totems/armor-buff").empty());
    EXPECT_TRUE(IsDead(totem));
}

// An aura whose chain holds no unit has no caster for its perks, yet its ending still stops its
// ticks and kills its totem: a wave totem must not heal around itself for the rest of the battle.
TEST_F(WaveTotemAuraTest, AnAuraWithoutCasterStillStopsTicking) {
    const EntityPtr totem = configs->CreateEntity("totems/bare");
    Put(totem, {});
    totem->Add<BattleUnitComponent>();
    totem->Add<ActiveComponent>();
    BuffsUtils::ApplyBuff(totem, "totems/wave-aura", {});
    const EntityPtr aura = AuraOf(totem);
    ASSERT_TRUE(aura);
    ASSERT_TRUE(timers->TickTimers.IsRunning(aura));

    aura->SendEvent(EndBuffEvent(false, false));
    EXPECT_FALSE(timers->TickTimers.IsRunning(aura));
    EXPECT_TRUE(IsDead(totem));
}

} // namespace
} // namespace ShamanTest
