#include <string>
#include <vector>

#include "buffs/buff_timers_controller.h"
#include "classes/shaman/shaman_perk_markers.h"
#include "tests/classes/shaman/totem_fixture.h"

namespace ShamanTest {
namespace {

using namespace Brevane;

class EarthTotemAuraTest : public TotemFixture {
protected:
    EntityPtr EarthSkill(const EntityPtr& hero, const std::string& totem = "totems/earth") {
        return TotemSkill<ShamanEarthTotemSkillComponent>("earth-skill", hero, totem);
    }
    // Steps frame by frame until the aura has left its totem (at most 30 s).
    static void StepUntilEnded(const EntityPtr& aura) {
        for (int i = 0; i < 30 * 64 && aura->Has<BuffGroupComponent>(); ++i) Step();
        ASSERT_FALSE(aura->Has<BuffGroupComponent>());
    }
    static float Capacity(const EntityPtr& aura) { return aura->Get<EarthTotemBuffComponent>()->DamageCapacity; }
};

// Each protective buff hands its unit's hit to the aura, which lets the reducing factor of the
// covered part through and pays the covered part × that factor from its capacity.
TEST_F(EarthTotemAuraTest, AnAbsorbedHitCostsCapacityAndASpentAuraKillsTheTotem) {
    struct Case {
        std::string name;
        std::string totem;
        int32_t power;
        float spellFactor; // 0: no spell damage bonus
        float taken;
        float capacityLeft;
        bool ended;
    };
    const std::vector<Case> cases = {
        // Capacity |-0.25 × 120| = 30 at 0.5: 60 of the 100 is covered, 30 of it lands, 40 not covered.
        {"spent", "totems/earth", 120, 0.0f, 70.0f, 0.0f, true},
        // |2 × -0.25 × 60| = 30 likewise.
        {"spell bonus", "totems/earth", 60, 2.0f, 70.0f, 0.0f, true},
        // Capacity 300: the whole hit is covered, half lands, 50 paid.
        {"ample", "totems/earth-big", 100, 0.0f, 50.0f, 250.0f, false},
        // A factor of 0 covers the whole hit for nothing.
        {"free", "totems/earth-free", 120, 0.0f, 0.0f, 30.0f, false},
    };
    for (const Case& c : cases) {
        SetUp();
        errors.clear();
        lines.clear();
        EntityPtr hero = Shaman(c.power);
        if (c.spellFactor != 0.0f) {
            auto spell = OstrumEcs::NewComponent<SpellDamageBonusComponent>();
            spell->Factor = c.spellFactor;
            hero->AddComponent(spell);
        }
        EntityPtr member = Ally("member");
        Put(member, {1, -1, 0});
        const EntityPtr totem = Summon(EarthSkill(hero, c.totem), hero);
        const EntityPtr aura = AuraOf(totem);
        ASSERT_TRUE(aura) << c.name;
        // Every unit around gets one, the empty hexes' units too.
        EXPECT_EQ(aura->Get<EarthTotemBuffComponent>()->Buffs.size(), 6u) << c.name;
        const std::vector<EntityPtr> protectives = BuffsOf(member, "totems/protective");
        ASSERT_EQ(protectives.size(), 1u) << c.name;
        EXPECT_EQ(protectives[0]->Get<SourceComponent>()->Sources.back(), aura) << c.name;

        Hit(member, 100.0f);
        EXPECT_FLOAT_EQ(1000.0f - Health(member), c.taken) << c.name;
        EXPECT_FLOAT_EQ(Capacity(aura), c.capacityLeft) << c.name;
        EXPECT_EQ(aura->Has<BuffGroupComponent>(), !c.ended) << c.name;
        EXPECT_EQ(IsDead(totem), c.ended) << c.name;
        EXPECT_EQ(BuffsOf(member, "totems/protective").empty(), c.ended) << c.name;
        if (c.ended) {
            // The dead totem gives its hex back to an empty one and leaves on a later frame (the
            // queue removes one entity a frame).
            EXPECT_TRUE(At()->Has<EmptyUnitComponent>()) << c.name;
            EXPECT_TRUE(totem->IsRegistered()) << c.name;
            Step(30);
            EXPECT_FALSE(totem->IsRegistered()) << c.name;
            EXPECT_FALSE(aura->IsRegistered()) << c.name;
        }
        EXPECT_TRUE(errors.empty()) << c.name << ": " << errors.front();
        TearDown();
    }
    SetUp();
}

// Only the first entry of a hit comes back from the aura, reduced.
TEST_F(EarthTotemAuraTest, AHitOfTwoEntriesComesOutAsItsFirstAlone) {
    EntityPtr hero = Shaman(1000);
    EntityPtr member = Ally("member");
    Put(member, {0, 1, -1});
    Summon(EarthSkill(hero), hero);

    auto data = std::make_shared<DamageData>(
        std::vector<DamageTypeFloatTuple>{{DamageType::EARTH, 100.0f}, {DamageType::FIRE, 40.0f}}, false);
    DamageRoad::TellBuffs(DamageRoad::AffectionBuffsOf(member, true), data, {});
    EXPECT_EQ(data->Damages, (std::vector<DamageTypeFloatTuple>{{DamageType::EARTH, 50.0f}}));
    // A hit of another kind than the protective buff's is not handed over.
    auto fire = std::make_shared<DamageData>(DamageType::FIRE, 100.0f);
    DamageRoad::TellBuffs(DamageRoad::AffectionBuffsOf(member, true), fire, {});
    EXPECT_EQ(fire->Damages, (std::vector<DamageTypeFloatTuple>{{DamageType::FIRE, 100.0f}}));
}

// Two earth totems that cover one unit both shield it, each forwarding what reaches it to its own
// aura: the first takes its share, the second the rest of what is left.
TEST_F(EarthTotemAuraTest, OverlappingTotemsEachShieldTheSharedUnit) {
    EntityPtr hero = Shaman(120);
    EntityPtr shared = Ally("shared");
    Put(shared, {1, 0, -1}); // next to the centre and to the hex at (1, -1, 0)
    const EntityPtr first = Summon(EarthSkill(hero), hero);
    const EntityPtr second = Summon(EarthSkill(hero, "totems/earth-big"), hero, {1, -1, 0});
    ASSERT_EQ(BuffsOf(shared, "totems/protective").size(), 2u);

    Hit(shared, 20.0f);
    // The first aura covers all 20 and lets 10 through, paying 10 of its 30; the second covers
    // the 10 and lets 5 through, paying 5 of its 360.
    EXPECT_FLOAT_EQ(1000.0f - Health(shared), 5.0f);
    EXPECT_FLOAT_EQ(Capacity(AuraOf(first)), 20.0f);
    EXPECT_FLOAT_EQ(Capacity(AuraOf(second)), 355.0f);
}

// Its time up, the aura ends: its protective buffs end, the totem dies and its hex is empty again,
// and nothing of the totem is left registered or timed.
TEST_F(EarthTotemAuraTest, AnAuraThatRunsOutOfTimeTakesItsTotemAndBuffsWithIt) {
    EntityPtr hero = Shaman(100);
    auto perk = OstrumEcs::NewComponent<TotemsSpellPowerBuffComponent>();
    perk->BuffConfig = "totems/sp-buff";
    hero->AddComponent(perk);
    EntityPtr member = Ally("member");
    Put(member, {-1, 0, 1});
    const EntityPtr totem = Summon(EarthSkill(hero), hero);
    const EntityPtr aura = AuraOf(totem);
    const std::vector<EntityPtr> protectives = BuffsOf(member, "totems/protective");
    ASSERT_EQ(protectives.size(), 1u);
    // The spell power buff comes with the aura and names it last in its chain.
    ASSERT_EQ(BuffsOf(hero, "totems/sp-buff").size(), 1u);
    EXPECT_EQ(BuffsOf(hero, "totems/sp-buff")[0]->Get<SourceComponent>()->Sources.back(), aura);
    // A second earth totem adds a second spell power buff.
    const EntityPtr other = Summon(EarthSkill(hero), hero, {0, -1, 1});
    EXPECT_EQ(BuffsOf(hero, "totems/sp-buff").size(), 2u);

    EXPECT_TRUE(timers->DurationTimers.IsRunning(aura));
    StepSeconds(19.5f);
    EXPECT_FALSE(IsDead(totem));
    StepUntilEnded(aura);
    EXPECT_TRUE(IsDead(totem));
    EXPECT_TRUE(IsDead(other));
    EXPECT_TRUE(At()->Has<EmptyUnitComponent>());
    EXPECT_TRUE(BuffsOf(member, "totems/protective").empty());
    EXPECT_TRUE(BuffsOf(hero, "totems/sp-buff").empty());
    Step(30);
    for (const EntityPtr& gone : {totem, other, aura, protectives[0]}) EXPECT_FALSE(gone->IsRegistered());
    EXPECT_TRUE(timers->DurationTimers.empty());
    EXPECT_TRUE(timers->TickTimers.empty());
    EXPECT_TRUE(OstrumEcs::Ecs::NodesOf<Nodes::StormTotemBuffLogicSystem_TotemNode>().empty());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A totem summoned by no hero has no capacity and shields nobody, and says so; its aura still
// gives it its life and its death.
TEST_F(EarthTotemAuraTest, AnAuraOfNoHeroShieldsNobodyButTheTotemStillDies) {
    EntityPtr caster = Hero("not-a-hero", 100); // no HeroComponent
    EntityPtr member = Ally("member");
    Put(member, {1, -1, 0});
    const EntityPtr totem = Summon(EarthSkill(caster), caster);
    const EntityPtr aura = AuraOf(totem);
    ASSERT_TRUE(aura);
    EXPECT_TRUE(aura->Get<EarthTotemBuffComponent>()->Buffs.empty());
    EXPECT_FLOAT_EQ(Capacity(aura), 0.0f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no hero"), std::string::npos) << errors[0];

    StepUntilEnded(aura);
    EXPECT_TRUE(IsDead(totem));
}

} // namespace
} // namespace ShamanTest
