// Skulls: a skeleton raised onto an empty hex, or a bone shield with its bones, perk buffs and
// heal over time put on a unit.
#include <string>
#include <vector>

#include "battle/bonus_components.h"
#include "battle/shield_data.h"
#include "skills/unit_skill_components.h"
#include "tests/classes/necro/necro_skulls_fixture.h"

namespace NecroBonesTest {
namespace {

using namespace Brevane;

// Casts the skulls skill at an empty hex, a unit and a hex outside the grid, and checks what it
// leaves behind. An empty hex is replaced in the grid by a summon that carries bones, while a unit
// gets a shield, bones, perk buffs and a heal over time in a fixed order. The main test runs a
// table of cases on one field, so a row brings its own caster and ally and clears away its
// skeletons and its summon. The second test lets time run to see the bones pay the mana cost back.
class NecroSkulls : public NecroSkullsFixture {};

// OffTheGrid is an empty hex like the first kind, but one that was never put into the
// battlefield's grid.
enum class Aim { EmptyHex, Unit, OffTheGrid };

TEST_F(NecroSkulls, SummonsOntoAnEmptyHexAndShieldsAUnitWithTheBuffsInTheirOrder) {
    struct Case {
        const char* what;
        Aim aim;
        std::string summon = "skulls/skeleton";
        bool armor = false, sword = false, damage = false, mastery = false;
        int skeletons = 0;
        float spellFactor = 0.0f; // 0: the caster has no spell damage bonus
        // On the hex (a summon) or the unit aimed at:
        std::vector<std::string> buffs;
        // Checked twice for a unit: as the size held in the shield buff and as the shield the unit
        // ends up with.
        float shield = 0.0f;
        float attackFactor = 0.0f; // of the summon
        size_t errors = 0;
    };
    // The shield is the skill's factor of 0.5 times the hero power of 100, so 50. The summon's
    // attack factor starts at 0.5 from its record, and the damage perk adds 0.25 to it, giving
    // 0.75.
    const std::vector<Case> cases = {
        {.what = "an empty hex summons, with its bones only", .aim = Aim::EmptyHex,
         .armor = true, .sword = true, .mastery = true, .skeletons = 2,
         .buffs = {"skulls/summon-bones"}, .attackFactor = 0.5f},
        {.what = "the summon damage perk raises the summon's attack", .aim = Aim::EmptyHex, .damage = true,
         .buffs = {"skulls/summon-bones"}, .attackFactor = 0.75f},
        {.what = "a summon without an auto-attack skips the bonus, logged", .aim = Aim::EmptyHex,
         .summon = "skulls/no-attack", .damage = true, .buffs = {"skulls/summon-bones"}, .errors = 1},
        // -0.5 x 100; the caster's doubling outgoing buff takes no part.
        {.what = "a unit gets shield, bones and heal over time", .aim = Aim::Unit, .damage = true,
         .buffs = {"skulls/shield", "skulls/shield-bones", "skulls/hot"}, .shield = 50.0f},
        {.what = "the perks' buffs come between the bones and the heal over time", .aim = Aim::Unit,
         .armor = true, .sword = true,
         .buffs = {"skulls/shield", "skulls/shield-bones", "skulls/armor", "skulls/sword", "skulls/hot"},
         .shield = 50.0f},
        {.what = "summon mastery with two skeletons", .aim = Aim::Unit, .mastery = true, .skeletons = 2,
         .buffs = {"skulls/shield", "skulls/shield-bones", "skulls/hot"}, .shield = 70.0f},
        {.what = "summon mastery with no skeleton", .aim = Aim::Unit, .mastery = true,
         .buffs = {"skulls/shield", "skulls/shield-bones", "skulls/hot"}, .shield = 50.0f},
        {.what = "the spell factor scales the shield", .aim = Aim::Unit, .spellFactor = 1.5f,
         .buffs = {"skulls/shield", "skulls/shield-bones", "skulls/hot"}, .shield = 75.0f},
        {.what = "a hex off the grid: nothing at all, logged", .aim = Aim::OffTheGrid, .armor = true,
         .buffs = {}, .errors = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        EntityPtr necro = Necro(100, 0.0f);
        AffectionBuff(necro, "double-out", false);
        if (c.armor) GivePerk<SkullsArmorPerkComponent>(necro, [](auto& p) { p.ArmorBuffConfig = "skulls/armor"; });
        if (c.sword) GivePerk<SkullsSwordPerkComponent>(necro, [](auto& p) { p.DamageBuffConfig = "skulls/sword"; });
        if (c.damage) GivePerk<SummonDamagePerkComponent>(necro, [](auto& p) { p.DamageBonus = 0.25f; });
        if (c.mastery)
            GivePerk<SummonMasteryPerkComponent>(necro, [](auto& p) {
                // With two skeletons the skill's factor becomes -0.5 + 2 x -0.1 = -0.7, which
                // makes a shield of 70; with none it stays at 50.
                p.ShieldFactorDelta = -0.1f;
                p.BoneFactorDelta = -5.0f; // the bone skill's, not read here
            });
        // A zero means the component is absent, not that the factor is zero. With 1.5 the shield
        // is 50 x 1.5 = 75.
        if (c.spellFactor != 0.0f)
            GivePerk<SpellDamageBonusComponent>(necro, [&](auto& p) { p.Factor = c.spellFactor; });
        std::vector<EntityPtr> skeletons;
        // Made before the cast, since the skill counts the skeletons in play when it is applied.
        for (int i = 0; i < c.skeletons; ++i) skeletons.push_back(Skeleton("skeleton-" + std::to_string(i)));
        EntityPtr ally = Member("ally");
        EntityPtr skill = Skulls(necro, c.summon);
        const EntityPtr hex = c.aim == Aim::OffTheGrid ? TestSupport::EmptyHex() : FreshHex(1);
        // Taken before the cast, to compare with the grid afterwards when nothing should be
        // summoned.
        const std::vector<EntityPtr> row = {At(0), At(1), At(2)};

        Cast(skill, necro, c.aim == Aim::Unit ? ally : hex);

        EntityPtr aimed = ally;
        if (c.aim == Aim::EmptyHex) {
            aimed = At(1);
            // The summon takes the hex's place in the grid as a different entity; if the hex were
            // still there, the checks below would read the wrong unit.
            ASSERT_NE(aimed, hex);
            EXPECT_EQ(aimed->ConfigPath, c.summon);
            EXPECT_TRUE(aimed->Has<BattleUnitComponent>());
            EXPECT_TRUE(aimed->Has<ActiveComponent>());
            EXPECT_EQ(aimed->Get<SourceComponent>()->Sources, (std::vector<EntityPtr>{necro, skill}));
            EXPECT_FALSE(hex->Has<ActiveComponent>()) << "the empty hex leaves";
            // The summon without an auto-attack has nothing to compare; its row relies on the
            // error count instead.
            if (const auto* attack = aimed->Get<AutoAttackComponent>())
                EXPECT_FLOAT_EQ(attack->BaseDamageFactor, c.attackFactor);
            EXPECT_TRUE(BuffsUtils::GetBuffs(ally).empty()) << "an empty hex never shields, heals, arms or swords";
        } else {
            EXPECT_EQ((std::vector<EntityPtr>{At(0), At(1), At(2)}), row) << "nothing is summoned";
        }
        // The hex that was aimed at must carry no buffs either.
        if (c.aim == Aim::OffTheGrid) aimed = hex;
        EXPECT_EQ(BuffPaths(aimed), c.buffs);
        for (const EntityPtr& buff : BuffsUtils::GetBuffs(aimed)) {
            SCOPED_TRACE(*buff->ConfigPath);
            EXPECT_EQ(buff->Get<SourceComponent>()->Sources, (std::vector<EntityPtr>{necro, skill}));
            const auto* slot = buff->Get<EquippedComponent>();
            ASSERT_TRUE(slot);
            // The buffs take over the slot in which the skill itself is equipped.
            EXPECT_EQ(slot->Slot.SlotNumber, 3);
            if (buff->Has<BoneBuffComponent>()) EXPECT_EQ(Bones(buff), 20) << "the skill's mana cost";
            if (const auto* data = buff->Get<ShieldDataComponent>()) EXPECT_FLOAT_EQ(data->ShieldSize, c.shield);
        }
        if (c.aim == Aim::Unit) EXPECT_FLOAT_EQ(Shield(ally), c.shield);
        EXPECT_EQ(errors.size(), c.errors) << (errors.empty() ? "" : errors.front());
        // The next row counts its own skeletons only.
        for (const EntityPtr& skeleton : skeletons) OstrumEcs::Ecs::RemoveEntity(skeleton);
        // The summon must not stay in play, or it would take part in the rows that follow.
        if (c.aim == Aim::EmptyHex) OstrumEcs::Ecs::RemoveEntity(aimed);
    }
}

TEST_F(NecroSkulls, BothBonesReturnTheCostWhenTheyRunOut) {
    // Starting from zero mana, so the amounts read below are what the bones gave back.
    EntityPtr necro = Necro(100, 0.0f);
    EntityPtr ally = Member("ally");
    EntityPtr skill = Skulls(necro);
    Cast(skill, necro, At(0));
    Cast(skill, necro, ally);
    // A tenth of a second past the 6 s bones; the next step reaches 12.1 s in total, just past the
    // 12 s ones. The two returns of 20 therefore arrive apart.
    Step(6.1f);
    EXPECT_FLOAT_EQ(Mana(necro), 20.0f) << "the shield's bones last 6 s";
    Step(6.0f);
    EXPECT_FLOAT_EQ(Mana(necro), 40.0f) << "the summon's 12 s";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace NecroBonesTest
