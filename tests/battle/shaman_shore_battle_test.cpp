// The Shaman's shore battle played whole, headless, frame by frame from start-up with the bought
// Shaman at the level that brings her wave totem: a player who raises totems on the free hexes
// beside the wounded and heals from what she sees wins it; a player who does nothing loses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buff_stack_components.h"
#include "buffs/buffs_utils.h"
#include "classes/shaman/shaman_perk_markers.h"
#include "classes/shaman/totem_buffs.h"
#include "classes/shaman/totem_component.h"
#include "ecs/ecs.h"
#include "items/equipment_components.h"
#include "meta/level_events.h"
#include "meta/level_utils.h"
#include "registry/nodes/shaman.h"
#include "skills/unit_skill_components.h"
#include "tests/support/battle_harness.h"

namespace BattleFlowTest {
namespace {

using OstrumEcs::EntityPtr;
using TestSupport::BattleHarness;
using TestSupport::BattleRecord;
using TestSupport::ShamanSegments;
using TestSupport::UnitView;

constexpr const char* SHORE = "battles/training/shaman-battle";
constexpr const char* SHAMAN = "heroes/shaman/hero";
constexpr int32_t SHIELD_TOTEM = ShamanSegments::FIRST_TOTEM;
constexpr int32_t WAVE_TOTEM = ShamanSegments::SECOND_TOTEM;
constexpr const char* SHIELD_AURA = "heroes/shaman/skills/shield-totem/totem-buff";
constexpr const char* WAVE_AURA = "heroes/shaman/skills/earth-totem/totem-buff";
constexpr const char* WAVE_ARMOR = "heroes/shaman/perks/wave-armor/armor-buff";
constexpr const char* BRINE = "bosses/reef-crab/brine-buff";
// What the player's script saw over the battle.
struct Seen {
    std::set<EntityPtr> totems;
    std::set<std::string> kindsDied; // totem records whose totem died while the battle went on
    std::map<EntityPtr, float> capacities; // each shield aura's capacity as first seen
    float absorbed = 0.0f;                 // the most of a shield aura's capacity spent
    int brineStacks = 0;   // the most brine stacks seen on one member
    std::map<EntityPtr, int> brineCounts; // each brine's stacks as last seen
    int brineStripped = 0;                // stacks seen taken off a brine (it never loses one by time)
};
Seen seen;

// The level-3 Shaman, bought and chosen on the hero screen, her experience given as a battle's
// reward gives it: the wave totem learnt into segment 5.
void PrepareShaman(BattleHarness& battle) {
    const EntityPtr hero = battle.ChooseHero(SHAMAN);
    ASSERT_TRUE(hero);
    hero->SendEvent(Brevane::ChangeExperienceEvent(350));
    ASSERT_EQ(Brevane::LevelUtils::GetLevel(hero), 3);
}

int BrineStacks(const EntityPtr& unit) {
    int stacks = 0;
    for (const EntityPtr& buff : Brevane::BuffsUtils::GetBuffs(unit))
        if (buff->ConfigPath.value_or("") == BRINE)
            if (const auto* stack = buff->Get<Brevane::StackComponent>()) stacks = std::max(stacks, stack->Count);
    return stacks;
}

void Watch(BattleHarness& b) {
    for (const auto& node : OstrumEcs::Ecs::NodesOf<Brevane::Nodes::StormTotemBuffLogicSystem_TotemNode>())
        seen.totems.insert(node->EntityPtr());
    if (b.IsFighting())
        for (const EntityPtr& totem : seen.totems)
            if (totem->Has<Brevane::DeadComponent>() || !totem->IsRegistered())
                seen.kindsDied.insert(totem->ConfigPath.value_or(""));
    for (const auto& node : OstrumEcs::Ecs::NodesOf<Brevane::Nodes::EarthTotemBuffLogicSystem_AppliedBuffNode>()) {
        const float capacity = node->Get<Brevane::EarthTotemBuffComponent>().DamageCapacity;
        const float first = seen.capacities.emplace(node->EntityPtr(), capacity).first->second;
        seen.absorbed = std::max(seen.absorbed, first - capacity);
    }
    for (const UnitView& view : b.Party()) {
        seen.brineStacks = std::max(seen.brineStacks, BrineStacks(view.Unit));
        for (const EntityPtr& buff : Brevane::BuffsUtils::GetBuffs(view.Unit)) {
            const auto* stack = buff->Get<Brevane::StackComponent>();
            if (buff->ConfigPath.value_or("") != BRINE || !stack) continue;
            const auto [it, fresh] = seen.brineCounts.emplace(buff, stack->Count);
            if (!fresh && stack->Count < it->second) seen.brineStripped += it->second - stack->Count;
            it->second = stack->Count;
        }
    }
}

// The shore player: the Shaman's totem player, watched.
void ShorePlayer(BattleHarness& b) {
    Watch(b);
    TestSupport::ShamanTotemsScript(b);
}

void NoInput(BattleHarness& b) { Watch(b); }

struct Script {
    const char* name;
    void (*play)(BattleHarness&);
    bool wins;
};
const std::vector<Script> SCRIPTS = {{"shore player", &ShorePlayer, true}, {"no input", &NoInput, false}};

// The two perks of the wave totem, given and equipped as the perk choice does it with a chosen
// perk: their markers on the Shaman.
void GiveWavePerks(BattleHarness& battle) {
    for (const char* path : {"heroes/shaman/perks/earth-heal-weakest/perk", "heroes/shaman/perks/wave-armor/perk"}) {
        const EntityPtr perk = battle.GivePerk(path);
        ASSERT_TRUE(perk) << path;
        const auto* equipped = perk->Get<Brevane::EquippedComponent>();
        ASSERT_TRUE(equipped) << path;
        EXPECT_EQ(equipped->Slot.SlotType, Brevane::EquipmentSlotType::PERK);
    }
    EXPECT_TRUE(battle.Hero()->Has<Brevane::EarthTotemHealWeakestPerkComponent>());
    EXPECT_TRUE(battle.Hero()->Has<Brevane::WaveArmorPerkComponent>());
}

// Nothing of the totems outlives the unload: no totem, aura, ward or wave armor, no routine, and
// no chain heal lands afterwards.
void ExpectNothingLeft(BattleHarness& battle, const Seen& s) {
    EXPECT_TRUE(battle.TimerMapsEmpty());
    EXPECT_TRUE(OstrumEcs::Ecs::NodesOf<Brevane::Nodes::StormTotemBuffLogicSystem_TotemNode>().empty());
    EXPECT_TRUE(OstrumEcs::Ecs::NodesOf<Brevane::Nodes::EarthTotemBuffLogicSystem_BuffNode>().empty());
    EXPECT_TRUE(OstrumEcs::Ecs::NodesOf<Brevane::Nodes::WaveTotemBuffLogicSystem_BuffNode>().empty());
    for (const EntityPtr& totem : s.totems) EXPECT_FALSE(totem->IsRegistered());
    for (const auto& node : OstrumEcs::Ecs::NodesOf<Brevane::Nodes::BuffsSystem_BuffNode>()) {
        const std::string path = node->GetEntity().ConfigPath.value_or("");
        EXPECT_NE(path, WAVE_ARMOR);
        EXPECT_NE(path, "heroes/shaman/perks/totems-attack/perk-buff");
        EXPECT_NE(path, "heroes/shaman/skills/shield-totem/protective-buff");
    }
    const int chainHeals = battle.Record().ChainHeals;
    battle.StepSeconds(2.0f);
    EXPECT_EQ(battle.Record().ChainHeals, chainHeals);
}

struct Played {
    BattleRecord record;
    Seen seen;
    float minutes = 0.0f;
};

Played PlayShore(BattleHarness& battle, const Script& script) {
    seen = Seen{};
    battle.LoadBattle(SHORE);
    Played out;
    if (!battle.Play(script.play)) return out;
    out.record = battle.Record();
    out.seen = seen;
    out.minutes = (out.record.Stats.EndTime - out.record.Stats.StartTime) / 60.0f;
    return out;
}

TEST(ShamanShoreBattleTest, ThePlayerWithTotemsWinsNoInputLosesAndNothingOfTheTotemsOutlivesTheBattle) {
    for (const Script& script : SCRIPTS) {
        SCOPED_TRACE(script.name);
        BattleHarness battle(7);
        PrepareShaman(battle);
        EXPECT_EQ(battle.SkillInSegment(SHIELD_TOTEM)->ConfigPath, "heroes/shaman/skills/shield-totem/skill");
        EXPECT_EQ(battle.SkillInSegment(WAVE_TOTEM)->ConfigPath, "heroes/shaman/skills/earth-totem/skill");
        const Played p = PlayShore(battle, script);
        const BattleRecord& r = p.record;
        ASSERT_EQ(r.Ends, std::vector<bool>{script.wins});
        EXPECT_EQ(r.Unloads, 1);
        if (script.wins) {
            // Two to three minutes of totems raised and dying with their auras, hits taken by the
            // shield totem's ward, waves and heat ticking, chains jumping, rites bringing mana.
            EXPECT_GE(p.minutes, 2.0f);
            EXPECT_LE(p.minutes, 3.0f);
            EXPECT_EQ(r.Stats.BossHealthLeft, 0);
            EXPECT_GT(r.BuffsAdded.count(SHIELD_AURA), 0u);
            EXPECT_GT(r.BuffsAdded.count(WAVE_AURA), 0u);
            EXPECT_TRUE(p.seen.kindsDied.count("heroes/shaman/skills/shield-totem/totem"));
            EXPECT_TRUE(p.seen.kindsDied.count("heroes/shaman/skills/earth-totem/totem"));
            EXPECT_GT(p.seen.absorbed, 0.0f);
            EXPECT_GT(r.WaveTicks, 0);
            EXPECT_GT(r.HeatTicks, 0);
            EXPECT_GT(r.ChainCasts, 0);
            EXPECT_GT(r.ChainHeals, r.ChainCasts) << "no chain jumped";
            EXPECT_GT(r.RiteManaGains, 0);
            EXPECT_GE(p.seen.brineStacks, 2) << "the brine never stacked";
        } else {
            // Unhealed, the party falls well before the boss.
            EXPECT_EQ(r.HealsLanded, 0);
            EXPECT_GT(r.Stats.BossHealthLeft, r.Stats.BossHealth / 3);
            EXPECT_LT(p.minutes, 2.0f);
        }
        ExpectNothingLeft(battle, p.seen);

        // A second battle in the same process ends the same way and leaves nothing either.
        const Played again = PlayShore(battle, script);
        EXPECT_EQ(again.record.Ends, std::vector<bool>{script.wins});
        ExpectNothingLeft(battle, again.seen);
    }
}

TEST(ShamanShoreBattleTest, EverySeedKeepsItsOutcomeWithOrWithoutTheWavePerks) {
    struct Row {
        uint64_t seed;
        const Script* script;
        bool perks = false;
    };
    const std::vector<Row> rows = {{1, &SCRIPTS[0]}, {2, &SCRIPTS[0]}, {3, &SCRIPTS[0], true},
                                   {1, &SCRIPTS[1]}, {4, &SCRIPTS[1]}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.script->name) + " seed " + std::to_string(row.seed) + (row.perks ? " with perks" : ""));
        BattleHarness battle(row.seed);
        PrepareShaman(battle);
        if (row.perks) GiveWavePerks(battle);
        const Played p = PlayShore(battle, *row.script);
        EXPECT_EQ(p.record.Ends, std::vector<bool>{row.script->wins});
        if (row.perks) {
            // The waves armored the members around them, and the armor went with them.
            EXPECT_GT(p.record.BuffsAdded.count(WAVE_ARMOR), 0u);
            ExpectNothingLeft(battle, p.seen);
        }
    }
}

// At level five the storm totem takes the shield totem's segment: raised beside the brined, it
// strips the brine's stacks, and it dies with its aura like the others.
TEST(ShamanStormShoreBattleTest, AtLevelFiveTheStormTotemStripsTheBrineAroundIt) {
    BattleHarness battle(7);
    const EntityPtr hero = battle.ChooseHero(SHAMAN);
    ASSERT_TRUE(hero);
    hero->SendEvent(Brevane::ChangeExperienceEvent(900));
    ASSERT_EQ(Brevane::LevelUtils::GetLevel(hero), 5);
    EXPECT_EQ(battle.SkillInSegment(SHIELD_TOTEM)->ConfigPath, "heroes/shaman/skills/storm-totem/skill");
    EXPECT_EQ(battle.SkillInSegment(WAVE_TOTEM)->ConfigPath, "heroes/shaman/skills/earth-totem/skill");
    const Played p = PlayShore(battle, SCRIPTS[0]);
    EXPECT_EQ(p.record.Ends, std::vector<bool>{true});
    EXPECT_GT(p.record.BuffsAdded.count("heroes/shaman/skills/storm-totem/totem-buff"), 0u);
    EXPECT_TRUE(p.seen.kindsDied.count("heroes/shaman/skills/storm-totem/totem"));
    // A stack taken off a brine, or a brine's last stack taken off with the dispel.
    const auto dispelled = std::count(p.record.Dispelled.begin(), p.record.Dispelled.end(), std::string(BRINE));
    EXPECT_GT(p.seen.brineStripped + dispelled, 0) << "no brine stack was taken off";
    ExpectNothingLeft(battle, p.seen);
}

// The heat-cast-speed perk taken in a run: the heat the Shaman swipes onto herself speeds her
// casts for as long as it lasts, and its end gives the speed back.
TEST(ShamanShoreBattleTest, HeatOnTheShamanWithTheCastSpeedPerkSpeedsHerCastsWhileItLasts) {
    BattleHarness battle(7);
    const EntityPtr hero = battle.ChooseHero(SHAMAN);
    ASSERT_TRUE(hero);
    ASSERT_TRUE(battle.GivePerk("heroes/shaman/perks/heat-cast-speed/perk"));
    battle.LoadBattle(SHORE);
    battle.StepSeconds(2.0f);
    ASSERT_TRUE(battle.IsFighting());
    const auto* speed = hero->Get<Brevane::CastSpeedComponent>();
    ASSERT_TRUE(speed) << "the Shaman's record carries no cast speed for the perk to change";
    const float base = speed->CastDurationFactor;
    ASSERT_TRUE(battle.IsReady(battle.SkillInSegment(ShamanSegments::HEAT)));
    battle.Swipe(ShamanSegments::HEAT, TestSupport::FieldHero());
    int frames = 0;
    while (speed->CastDurationFactor == base && frames++ < 64 * 5) battle.Step();
    EXPECT_NEAR(speed->CastDurationFactor, base - 0.2f, 1e-5f);
    frames = 0;
    while (speed->CastDurationFactor != base && frames++ < 64 * 30) battle.Step();
    EXPECT_FLOAT_EQ(speed->CastDurationFactor, base) << "the heat's end keeps the speed";
}

} // namespace
} // namespace BattleFlowTest
