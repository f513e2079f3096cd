#include <string>
#include <vector>

#include "classes/shaman/shaman_perk_markers.h"
#include "presentation/description_events.h"
#include "tests/classes/shaman/totem_fixture.h"
#include "tests/support/description_lines.h"

namespace ShamanTest {
namespace {

using namespace Brevane;

class TotemSummoningTest : public TotemFixture {};

// The unit on the hex leaves the battle at once and the world a frame later; the totem stands in
// its place as an active battle unit with the skill's chain and its aura from the record.
TEST_F(TotemSummoningTest, ATotemTakesTheEmptyHexAndTheUnitThereLeaves) {
    EntityPtr hero = Shaman();
    EntityPtr skill = TotemSkill<ShamanEarthTotemSkillComponent>("earth-skill", hero, "totems/earth", false);
    const EntityPtr empty = At();

    skill->SendEvent(UseSkillEvent(hero, empty)); // through the gate, as the player's swipe goes
    const EntityPtr totem = At();
    ASSERT_NE(totem, empty);
    EXPECT_EQ(totem->ConfigPath, "totems/earth");
    EXPECT_TRUE(totem->Has<TotemComponent>());
    EXPECT_TRUE(totem->Has<BattleUnitComponent>());
    EXPECT_TRUE(totem->Has<ActiveComponent>());
    EXPECT_EQ(totem->Get<SourceComponent>()->Sources, (std::vector<EntityPtr>{hero, skill}));
    const EntityPtr aura = AuraOf(totem);
    ASSERT_TRUE(aura);
    EXPECT_EQ(aura->ConfigPath, "totems/earth-aura");
    // The aura's chain is the totem's followed by the totem, then the aura itself.
    EXPECT_EQ(aura->Get<SourceComponent>()->Sources, (std::vector<EntityPtr>{hero, skill, totem, aura}));

    EXPECT_FALSE(empty->Has<ActiveComponent>());
    EXPECT_FALSE(empty->Has<UIGroupComponent>());
    EXPECT_TRUE(empty->IsRegistered());
    Step(2);
    EXPECT_FALSE(empty->IsRegistered());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Totem skills are cast on free hexes only: the gate refuses a hex that holds a unit, and a unit
// off the field gets nothing.
TEST_F(TotemSummoningTest, AUnitIsRefusedAndAUnitOffTheFieldGetsNothing) {
    EntityPtr hero = Shaman();
    EntityPtr skill = TotemSkill<ShamanFireTotemSkillComponent>("fire-skill", hero, "totems/fire", false);
    EntityPtr member = Ally("member");
    Put(member, {1, -1, 0});

    skill->SendEvent(UseSkillEvent(hero, member));
    EXPECT_EQ(At({1, -1, 0}), member);
    EXPECT_TRUE(member->Has<ActiveComponent>());

    EntityPtr stranger = Ally("stranger");
    Apply(skill, hero, stranger);
    EXPECT_TRUE(stranger->Has<ActiveComponent>());
    EXPECT_TRUE(OstrumEcs::Ecs::NodesOf<Nodes::StormTotemBuffLogicSystem_TotemNode>().empty());
}

// With the heal-weakest perk the wave totem heals the party member around it with the lowest
// share of health by the perk's factor × power, untouched by bonuses, buffs or crits.
TEST_F(TotemSummoningTest, TheWaveTotemHealsItsWeakestNeighbourOnlyWithThePerk) {
    struct Case {
        std::string name;
        bool perk;
        bool party; // the neighbours are party members
        Strings expected;
        bool firstWithoutMaximum = false; // the first neighbour has no maximum health, and no health
    };
    const std::vector<Case> cases = {
        // Equal shares at the second and fourth searched hexes: the second stays.
        {"equal shares", true, true, {"deal second -20 from shaman>wave-skill"}},
        {"nobody around", true, false, {}},
        {"no perk", false, true, {}},
        // No share of nothing: met first, it must not stay the weakest.
        {"a neighbour without maximum health", true, true, {"deal second -20 from shaman>wave-skill"}, true},
    };
    for (const Case& c : cases) {
        SetUp();
        errors.clear();
        lines.clear();
        EntityPtr hero = Shaman();
        if (c.perk) {
            auto perk = OstrumEcs::NewComponent<EarthTotemHealWeakestPerkComponent>();
            perk->SpellPowerFactor = -0.2f;
            hero->AddComponent(perk);
        }
        // Everything a class heal would take from the caster; the neighbour heal takes none of it.
        auto spell = OstrumEcs::NewComponent<SpellDamageBonusComponent>();
        spell->Factor = 2.0f;
        hero->AddComponent(spell);
        auto bonus = OstrumEcs::NewComponent<DamageBonusComponent>();
        bonus->BonusFactor = 3.0f;
        hero->AddComponent(bonus);
        SetCrit(hero, 100.0f, 2.0f);
        Affection(hero, "outgoing", false);

        const std::vector<std::pair<std::string, Coord>> around = {
            {"first", {1, -1, 0}}, {"second", {1, 0, -1}}, {"third", {0, 1, -1}}, {"fourth", {-1, 1, 0}}};
        const std::vector<float> health = {900.0f, 500.0f, 800.0f, 500.0f};
        for (std::size_t i = 0; i < around.size(); ++i) {
            EntityPtr unit = Ally(around[i].first, health[i]);
            if (!c.party) unit->Remove<PartyMemberComponent>();
            if (c.firstWithoutMaximum && i == 0) {
                auto* empty = unit->Get<HealthComponent>();
                empty->CurrentHealth = empty->BaseMaxHealth = empty->MaxHealth = 0.0f;
            }
            Put(unit, around[i].second);
        }
        lines.clear();
        EntityPtr skill = TotemSkill<ShamanWaveTotemSkillComponent>("wave-skill", hero, "totems/wave");
        const EntityPtr totem = Summon(skill, hero);
        EXPECT_TRUE(totem->Has<TotemComponent>()) << c.name;
        EXPECT_EQ(Lines("deal"), c.expected) << c.name;
        EXPECT_TRUE(Lines("affect").empty()) << c.name;
        TearDown();
    }
    SetUp();
}

TEST_F(TotemSummoningTest, EachTotemSkillDescribesItsTotemFromTheRecords) {
    EntityPtr hero = Shaman(100);
    auto damage = OstrumEcs::NewComponent<PartyDamageStatComponent>();
    damage->PartyDamageStat = 1.5f;
    hero->AddComponent(damage);
    struct Case {
        std::string name;
        EntityPtr skill;
        DescriptionTypes type;
        Strings expected; // empty: no answer here
    };
    // The tick skill needs the hexes it covers to answer at all.
    auto area = [](EntityPtr skill) {
        skill->Add<CustomAoeComponent>();
        return skill;
    };
    const std::vector<Case> cases = {
        // |-0.25 × 100|, (1 - 0.5) × 100 per cent, 20 s.
        {"earth", TotemSkill<ShamanEarthTotemSkillComponent>("earth", hero, "totems/earth"),
         DescriptionTypes::NARRATIVE, {"skills.earth(f:25, f:50, f:20)"}},
        // 1.5 × (1.5 × 2), 12 s.
        {"fire", TotemSkill<ShamanFireTotemSkillComponent>("fire", hero, "totems/fire"), DescriptionTypes::NARRATIVE,
         {"skills.fire(f:4.5, f:12)"}},
        // The storm aura record's 6 ticks and 15 s, whatever the totem.
        {"storm", TotemSkill<ShamanStormTotemSkillComponent>("storm", hero, "totems/bare"),
         DescriptionTypes::NARRATIVE, {"skills.storm(i:6, f:15)"}},
        // |-0.5 × 100| × 4 ticks, 8.15 s.
        {"wave", TotemSkill<ShamanWaveTotemSkillComponent>("wave", hero, "totems/wave"), DescriptionTypes::NARRATIVE,
         {"skills.wave(f:200, f:8.15)"}},
        // One tick of the wave totem: |-0.5 × 100|.
        {"wave tick", area(Skill<ShamanWaveTotemTickSkillComponent>("wave-tick", hero, -0.5f, {hero})),
         DescriptionTypes::NARRATIVE, {"skills.wave-tick(\"50.0\")"}},
        {"earth asked its target", TotemSkill<ShamanEarthTotemSkillComponent>("earth", hero, "totems/earth"),
         DescriptionTypes::SKILL_TARGET, {}},
    };
    for (const Case& c : cases) {
        GetDescriptionEvent e(c.type);
        c.skill->SendEvent(e);
        EXPECT_EQ(TestSupport::ShowLines(e.Result), c.expected) << c.name;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();

    // A totem record without initial buffs has no aura to describe: the plain key answers, and
    // the log says why.
    GetDescriptionEvent bare(DescriptionTypes::NARRATIVE);
    TotemSkill<ShamanEarthTotemSkillComponent>("earth-bare", hero, "totems/bare")->SendEvent(bare);
    EXPECT_EQ(TestSupport::ShowLines(bare.Result), (Strings{"skills.earth-bare()"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no initial buff"), std::string::npos) << errors[0];
}

} // namespace
} // namespace ShamanTest
