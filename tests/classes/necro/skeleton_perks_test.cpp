// Skeleton mages and golem death: the selected Necro's perks that follow skeletons and golems in
// and out of play.
#include <string>
#include <vector>

#include "battle/bonus_components.h"
#include "classes/shaman/totem_component.h"
#include "skills/unit_skill_components.h"
#include "tests/classes/necro/necro_skulls_fixture.h"

namespace NecroBonesTest {
namespace {

using namespace Brevane;

// Drives two hero perks through skeletons and golems entering and leaving play, and reads the
// outcome from the hero's stat factors, the recorded hits and the logged errors. A skeleton's
// arrival lowers the cast duration factor and raises the spell factor; its departure reverses
// this, whether it dies, is removed or just loses its ActiveComponent. A golem's departure deals
// one shared heal record to units on the field. The hero must be active and selected before the
// units come, and looped cases remove it at their end so that the next case finds its own hero.
class NecroSkeletonPerks : public NecroSkullsFixture {
protected:
    EntityPtr SelectedNecro() {
        EntityPtr hero = configs->CreateEntity("skulls/selected-necro");
        hero->Name = "necro";
        hero->Add<ActiveComponent>();
        // The perks look for the selected hero, so a hero left over from an earlier case would
        // show up here as the first node instead of the new one.
        EXPECT_EQ(OstrumEcs::Ecs::FirstNode<Nodes::BattleLoadingSystem_SelectedPlayerHeroNode>()->EntityPtr(), hero);
        return hero;
    }
    // One skeleton is worth 0.1 off the cast duration factor and 0.2 on top of the spell factor.
    static void Mages(const EntityPtr& hero) {
        GivePerk<SkeletonMagePerkComponent>(hero, [](auto& p) {
            p.CastSpeedDelta = 0.1f;
            p.SpellPowerBonus = 0.2f;
        });
    }
    static float CastFactor(const EntityPtr& hero) { return hero->Get<CastSpeedComponent>()->CastDurationFactor; }
    static float SpellFactor(const EntityPtr& hero) { return hero->Get<SpellDamageBonusComponent>()->Factor; }
};

TEST_F(NecroSkeletonPerks, EverySkeletonSummonedSpeedsTheNecroAndOneLeavingGivesItsShareBack) {
    EntityPtr necro = SelectedNecro();
    Mages(necro);
    EntityPtr skill = Skulls(necro);
    Cast(skill, necro, At(0));
    Cast(skill, necro, At(2));
    // Two arrivals add up: 1 - 2 x 0.1 = 0.8 for the cast duration and 1 + 2 x 0.2 = 1.4 for the
    // spell factor.
    EXPECT_NEAR(CastFactor(necro), 0.8f, 1e-5f);
    EXPECT_NEAR(SpellFactor(necro), 1.4f, 1e-5f);

    // Dead and taken off the field; the perk's values are read as it leaves.
    necro->Get<SkeletonMagePerkComponent>()->CastSpeedDelta = 0.05f;
    // Held before the death, because the hex gives back an empty unit afterwards.
    const EntityPtr first = At(0);
    first->Add<DeadComponent>();
    EXPECT_TRUE(At(0)->Has<EmptyUnitComponent>());
    EXPECT_FALSE(first->Has<ActiveComponent>());
    // 0.8 + 0.05: the share returned is the perk's present value, not the 0.1 taken on arrival.
    EXPECT_NEAR(CastFactor(necro), 0.85f, 1e-5f);
    EXPECT_NEAR(SpellFactor(necro), 1.2f, 1e-5f);
    // Leaving the battle whole takes the other share back.
    OstrumEcs::Ecs::RemoveEntity(At(2));
    // 0.85 + 0.05 = 0.9, so the changed delta leaves the cast factor short of 1, while the
    // untouched spell bonus comes back in full.
    EXPECT_NEAR(CastFactor(necro), 0.9f, 1e-5f);
    EXPECT_NEAR(SpellFactor(necro), 1.0f, 1e-5f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(NecroSkeletonPerks, NobodyButASelectedNecroHoldingThePerkGainsAnything) {
    struct Case {
        const char* what;
        bool necroMarker;
        bool perks;
    };
    for (const Case& c : {Case{"a hero that is no Necro", false, true}, Case{"a Necro without the perks", true, false}}) {
        SCOPED_TRACE(c.what);
        hits.clear();
        EntityPtr hero = SelectedNecro();
        // Removed after the selection check, so the hero is still the selected one and lacks the
        // class marker alone.
        if (!c.necroMarker) hero->Remove<NecroComponent>();
        if (c.perks) {
            Mages(hero);
            GivePerk<GolemDeathHealPerkComponent>(hero, [](auto& p) { p.HealFactor = 0.3f; });
        }
        EntityPtr ally = Member("ally", 500.0f);
        EntityPtr skeleton = Skeleton("skeleton");
        EntityPtr golem = Member("golem");
        golem->Add<GolemComponent>();
        golem->Add<SourceComponent>();
        skeleton->Remove<ActiveComponent>();
        golem->Remove<ActiveComponent>();
        EXPECT_FLOAT_EQ(CastFactor(hero), 1.0f);
        EXPECT_FLOAT_EQ(SpellFactor(hero), 1.0f);
        EXPECT_TRUE(hits.empty());
        OstrumEcs::Ecs::RemoveEntity(hero);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(NecroSkeletonPerks, AGolemLeavingHealsEveryUnitOnTheFieldButGolemsTotemsAndEmptyHexes) {
    EntityPtr necro = SelectedNecro();
    necro->Get<SpellDamageBonusComponent>()->Factor = 1.5f;
    GivePerk<GolemDeathHealPerkComponent>(necro, [](auto& p) { p.HealFactor = 0.2f; });
    EntityPtr boss = Unit("boss", 500.0f);
    EntityPtr ally = Member("ally", 500.0f);
    EntityPtr other = Member("other-golem", 500.0f);
    other->Add<GolemComponent>();
    other->Add<SourceComponent>();
    Member("totem", 10.0f, 50.0f)->Add<TotemComponent>();
    Member("dead", 0.0f)->Add<DeadComponent>();
    EntityPtr golem = Member("golem", 0.0f);
    golem->Add<GolemComponent>();
    // The golem's own chain holds the boss, which lets the hits show that the heal's sources are
    // that chain followed by the golem.
    golem->AddComponent(std::make_shared<SourceComponent>(std::vector<EntityPtr>{boss}));
    golem->Add<DeadComponent>();
    SummonUtils::RemoveUnit(golem);

    std::vector<std::string> healed;
    for (const auto& hit : hits) {
        healed.push_back(hit.Target);
        // -(1.5 x 100 x 0.2), one data for all.
        EXPECT_EQ(hit.Damages, (std::vector<DamageTypeFloatTuple>{{DamageType::HEALTH, -30.0f}}));
        EXPECT_EQ(hit.Sources, (std::vector<std::string>{"boss", "golem"}));
        EXPECT_EQ(hit.Record, hits.front().Record);
        EXPECT_FALSE(hit.Record->IsCrit);
    }
    // The dead member is passed over too, though the boss and the Necro itself are healed.
    EXPECT_EQ(healed, (std::vector<std::string>{"necro", "boss", "ally"})) << "empty hexes stand on the field too";
    EXPECT_FLOAT_EQ(Health(boss), 530.0f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(NecroSkeletonPerks, AStatTheNecroLacksIsLeftAloneAndLoggedComingAndGoing) {
    struct Case {
        const char* what;
        bool castSpeed;
        bool spellBonus;
    };
    for (const Case& c : {Case{"no cast speed", false, true}, Case{"no spell damage bonus", true, false}}) {
        SCOPED_TRACE(c.what);
        errors.clear();
        hits.clear();
        EntityPtr hero = SelectedNecro();
        Mages(hero);
        GivePerk<GolemDeathHealPerkComponent>(hero, [](auto& p) { p.HealFactor = 0.2f; });
        if (!c.castSpeed) hero->Remove<CastSpeedComponent>();
        if (!c.spellBonus) hero->Remove<SpellDamageBonusComponent>();
        EntityPtr skeleton = Skeleton("skeleton");
        if (c.castSpeed) EXPECT_NEAR(CastFactor(hero), 0.9f, 1e-5f);
        if (c.spellBonus) EXPECT_NEAR(SpellFactor(hero), 1.2f, 1e-5f);
        // The missing stat costs one error on arrival and another on departure, while the stat
        // that is present still moves both ways.
        EXPECT_EQ(errors.size(), 1u);
        skeleton->Remove<ActiveComponent>();
        if (c.castSpeed) EXPECT_NEAR(CastFactor(hero), 1.0f, 1e-5f);
        if (c.spellBonus) EXPECT_NEAR(SpellFactor(hero), 1.0f, 1e-5f);
        EXPECT_EQ(errors.size(), 2u);

        EntityPtr golem = Member("golem");
        golem->Add<GolemComponent>();
        golem->Add<SourceComponent>();
        golem->Remove<ActiveComponent>();
        // The golem heal needs the spell damage bonus only.
        EXPECT_EQ(hits.empty(), !c.spellBonus);
        // Without the spell damage bonus the golem's heal is dropped and logged as the third
        // error; a missing cast speed doesn't matter to it.
        EXPECT_EQ(errors.size(), c.spellBonus ? 2u : 3u);
        OstrumEcs::Ecs::RemoveEntity(hero);
    }
}

} // namespace
} // namespace NecroBonesTest
