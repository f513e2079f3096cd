// The shipped Necro bought and selected as the hero screen does it, then the shipped battle played
// whole, headless, by a player who swipes the blood heal onto the wounded and the dispel onto the
// poisoned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_field_util.h"
#include "battle/health_components.h"
#include "battle/unit_kind_markers.h"
#include "battle/bonus_components.h"
#include "classes/necro/necro_buffs.h"
#include "classes/necro/necro_perk_components.h"
#include "skills/unit_skill_components.h"
#include "buffs/buff_components.h"
#include "meta/hero_components.h"
#include "buffs/buffs_utils.h"
#include "classes/hero_class_markers.h"
#include "ecs/ecs.h"
#include "tests/support/battle_harness.h"

namespace BattleFlowTest {
namespace {

using OstrumEcs::EntityPtr;
using TestSupport::BattleHarness;

constexpr const char* NECRO = "heroes/necro/hero";
constexpr const char* BLOOD_HEAL = "heroes/necro/skills/simple-heal/skill";
constexpr const char* DISPEL = "heroes/necro/skills/dispel/skill";
constexpr const char* SKULLS = "heroes/necro/skills/skulls/skill";
constexpr const char* SKELETON = "units/necro-skeleton/unit";
constexpr const char* BONE = "heroes/necro/skills/bone/skill";
constexpr const char* BLOOD_POOL = "heroes/necro/skills/aoe-heal/skill";
constexpr const char* CURSE = "heroes/necro/skills/curse/skill";
constexpr const char* CRYPT = "battles/training/crypt";
constexpr const char* ROT = "bosses/crypt-warden/rot-buff";
constexpr const char* CURSE_BUFF = "heroes/necro/skills/curse/curse-buff";

// The segment of the skill circle that holds the skill of the path; none when none does.
std::optional<int32_t> SegmentOf(const BattleHarness& battle, const std::string& path) {
    for (int32_t segment = 0; segment < 6; ++segment)
        if (const EntityPtr skill = battle.SkillInSegment(segment); skill && skill->ConfigPath == path) return segment;
    return std::nullopt;
}

bool ShowsDispelableDebuff(const EntityPtr& unit) {
    for (const EntityPtr& buff : Brevane::BuffsUtils::GetBuffs(unit))
        if (buff->Has<Brevane::DispelableComponent>() && buff->Has<Brevane::NegativeComponent>()) return true;
    return false;
}

// Party members whose health a blood heal lowered as it landed: the payers.
int bloodPayers = 0;

float HealthOf(const EntityPtr& unit) { return unit->Get<Brevane::HealthComponent>()->CurrentHealth; }

// The Necro's player: cleanses the poisoned, then blood-heals the most wounded below 80 %.
void NecroScript(BattleHarness& battle) {
    const std::vector<TestSupport::UnitView> party = battle.Party();
    const std::optional<int32_t> dispelSegment = SegmentOf(battle, DISPEL);
    const std::optional<int32_t> healSegment = SegmentOf(battle, BLOOD_HEAL);
    if (!dispelSegment || !healSegment) return; // reported by the test
    const int32_t dispel = *dispelSegment;
    const int32_t heal = *healSegment;
    if (battle.IsReady(battle.SkillInSegment(dispel)))
        for (const auto& view : party)
            if (!view.Dead && ShowsDispelableDebuff(view.Unit)) {
                battle.Swipe(dispel, view.Unit);
                ++battle.Record().Dispels;
                return;
            }
    const TestSupport::UnitView* weakest = nullptr;
    for (const auto& view : party)
        if (!view.Dead && view.HealthShare < 0.8f && (!weakest || view.HealthShare < weakest->HealthShare))
            weakest = &view;
    if (!weakest || !battle.IsReady(battle.SkillInSegment(heal))) return;
    // The blood heal has no cast: it lands with the swipe.
    std::vector<std::pair<EntityPtr, float>> others;
    for (const auto& view : party)
        if (!view.Dead && view.Unit != weakest->Unit && view.Unit != battle.Hero())
            others.emplace_back(view.Unit, HealthOf(view.Unit));
    battle.Swipe(heal, weakest->Unit);
    for (const auto& [unit, before] : others)
        if (HealthOf(unit) < before) ++bloodPayers;
}

TEST(NecroBattleTest, TheBoughtNecroPlaysTheShippedBattleWithItsSkillsInTheirSegments) {
    BattleHarness battle(7);
    ASSERT_TRUE(battle.IsMainOpen());
    const EntityPtr hero = battle.ChooseHero(NECRO);
    ASSERT_TRUE(hero);
    EXPECT_EQ(battle.Hero(), hero);
    EXPECT_EQ(hero->ConfigPath, std::optional<std::string>(NECRO));
    EXPECT_TRUE(hero->Has<Brevane::NecroComponent>());
    EXPECT_FALSE(hero->Has<Brevane::HeroLockedComponent>());
    EXPECT_EQ(OstrumEcs::Ecs::NodesOf<Brevane::Nodes::BattleLoadingSystem_SelectedPlayerHeroNode>().size(), 1u);
    // The blood heal in the first segment; the second is the bone skill's once it ships.
    EXPECT_EQ(SegmentOf(battle, BLOOD_HEAL), std::optional<int32_t>(0));
    EXPECT_TRUE(SegmentOf(battle, DISPEL).has_value());

    battle.LoadBattle();
    battle.StepSeconds(2.0f);
    // The battle's "player" slot is the selected hero: the Necro stands on the field.
    const auto party = battle.Party();
    EXPECT_TRUE(std::any_of(party.begin(), party.end(), [&](const auto& view) { return view.Unit == hero; }));
    bloodPayers = 0;
    ASSERT_TRUE(battle.Play(&NecroScript));
    const TestSupport::BattleRecord& r = battle.Record();
    EXPECT_EQ(r.Ends, std::vector<bool>{true});
    EXPECT_EQ(r.Unloads, 1);
    EXPECT_GT(r.HealsLanded, 10);
    EXPECT_GT(bloodPayers, 10) << "the others pay for the blood heals";
    EXPECT_GT(r.ManaSpent, 0.0f);
    EXPECT_GT(r.Dispels, 0);
    EXPECT_FALSE(r.Dispelled.empty());
    EXPECT_EQ(battle.Hero(), hero) << "the Necro stays the player's hero";
}

// Skulls swiped as the player does it: onto an empty hex it raises a skeleton that joins the party,
// onto a party member it shields.
TEST(NecroBattleTest, SkullsSwipedOntoAnEmptyHexRaisesASkeletonAndOntoAnAllyShieldsIt) {
    BattleHarness battle(7);
    ASSERT_TRUE(battle.ChooseHero(NECRO));
    const std::optional<int32_t> skulls = SegmentOf(battle, SKULLS);
    ASSERT_EQ(skulls, std::optional<int32_t>(3));
    battle.LoadBattle();
    battle.StepSeconds(2.0f);
    ASSERT_TRUE(battle.IsReady(battle.SkillInSegment(*skulls)));

    const Brevane::BattleFieldComponent* field = Brevane::BattleFieldUtil::GetBattleField();
    ASSERT_TRUE(field && field->Units);
    std::optional<Pellwick::OffsetCoord> hex;
    for (int32_t x = 0; x < field->Units->ColumnsCount() && !hex; ++x)
        for (int32_t y = 0; y < field->Units->RowsCount() && !hex; ++y)
            if (const EntityPtr unit = field->Units->GetItem({x, y}); unit && unit->Has<Brevane::EmptyUnitComponent>())
                hex = Pellwick::OffsetCoord{x, y};
    ASSERT_TRUE(hex) << "the shipped battle leaves hexes free";
    const size_t partyBefore = battle.Party().size();
    battle.Swipe(*skulls, field->Units->GetItem(*hex));
    battle.StepSeconds(0.5f);

    const EntityPtr skeleton = Brevane::BattleFieldUtil::GetBattleField()->Units->GetItem(*hex);
    ASSERT_TRUE(skeleton);
    EXPECT_EQ(skeleton->ConfigPath, std::optional<std::string>(SKELETON));
    EXPECT_TRUE(skeleton->Has<Brevane::ActiveComponent>());
    EXPECT_EQ(battle.Party().size(), partyBefore + 1) << "the skeleton fights for the party";
    EXPECT_FALSE(Brevane::BuffsUtils::GetBuffs(skeleton).empty()) << "its bones";

    battle.StepSeconds(9.0f);
    const auto party = battle.Party();
    const auto ally = std::find_if(party.begin(), party.end(), [&](const auto& view) {
        return !view.Dead && view.Unit != battle.Hero() && view.Unit != skeleton;
    });
    ASSERT_NE(ally, party.end());
    ASSERT_TRUE(battle.IsReady(battle.SkillInSegment(*skulls)));
    battle.Swipe(*skulls, ally->Unit);
    battle.StepSeconds(0.1f);
    bool shielded = false;
    for (const EntityPtr& buff : Brevane::BuffsUtils::GetBuffs(ally->Unit))
        shielded = shielded || buff->Has<Brevane::BoneShieldBuffComponent>();
    EXPECT_TRUE(shielded);
    EXPECT_EQ(Brevane::BattleFieldUtil::GetBattleField()->Units->GetItem(*hex), skeleton);
}

// The rising-skeleton perk, given and equipped as the perk choice does it, raises a skeleton on a
// free hex every 20 s of battle; skeleton mages then speed the Necro up for it.
TEST(NecroBattleTest, TheRisingSkeletonPerkRaisesSkeletonsThatSkeletonMagesCount) {
    BattleHarness battle(7);
    const EntityPtr hero = battle.ChooseHero(NECRO);
    ASSERT_TRUE(hero);
    ASSERT_TRUE(battle.GivePerk("heroes/necro/perks/skelet-spawn/perk"));
    ASSERT_TRUE(battle.GivePerk("heroes/necro/perks/skeleton-mages/perk"));
    battle.LoadBattle();
    battle.StepSeconds(2.0f);
    const float base = hero->Get<Brevane::CastSpeedComponent>()->CastDurationFactor;
    auto skeletons = [&] {
        int count = 0;
        for (const auto& view : battle.Party()) count += view.Unit->ConfigPath == SKELETON && !view.Dead;
        return count;
    };
    EXPECT_EQ(skeletons(), 0);
    battle.StepSeconds(21.0f);
    ASSERT_TRUE(battle.IsFighting()) << "the unhealed party still stands";
    EXPECT_EQ(skeletons(), 1);
    EXPECT_NEAR(hero->Get<Brevane::CastSpeedComponent>()->CastDurationFactor, base - 0.0625f, 1e-5f);

    // Unhealed the party falls; the unload takes every skeleton's share back.
    ASSERT_TRUE(battle.Play([](BattleHarness&) {}));
    EXPECT_EQ(battle.Record().Ends, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(hero->Get<Brevane::CastSpeedComponent>()->CastDurationFactor, base);
    EXPECT_FLOAT_EQ(hero->Get<Brevane::SpellDamageBonusComponent>()->Factor, 1.0f);
    EXPECT_TRUE(hero->Has<Brevane::SkeletonMagePerkComponent>()) << "the perk lasts the run";
}

// Swipes the skill of the path onto the unit when it is in a segment and ready; true when it did.
bool SwipeIfReady(BattleHarness& battle, const char* path, const EntityPtr& unit) {
    const std::optional<int32_t> segment = SegmentOf(battle, path);
    if (!segment || !unit || !battle.IsReady(battle.SkillInSegment(*segment))) return false;
    battle.Swipe(*segment, unit);
    return true;
}

// Blood pools the crypt's player cast.
int bloodPools = 0;

// The Necro's player in the crypt, from what the screen shows: the curse whenever it is ready,
// the rotted cleansed, the blood pool when several are hurt, bones on the wounded while mana
// lasts, the blood heal on the most wounded when the others can pay.
void CryptScript(BattleHarness& battle) {
    const std::vector<TestSupport::UnitView> party = battle.Party();
    if (SwipeIfReady(battle, CURSE, battle.Hero())) return;
    for (const auto& view : party)
        if (!view.Dead && ShowsDispelableDebuff(view.Unit) && SwipeIfReady(battle, DISPEL, view.Unit)) {
            ++battle.Record().Dispels;
            return;
        }
    int hurt = 0;
    const TestSupport::UnitView* weakest = nullptr;
    for (const auto& view : party) {
        if (view.Dead) continue;
        if (view.HealthShare < 0.85f) ++hurt;
        if (view.HealthShare < 0.85f && (!weakest || view.HealthShare < weakest->HealthShare)) weakest = &view;
    }
    if (hurt >= 2 && SwipeIfReady(battle, BLOOD_POOL, battle.Hero())) {
        ++bloodPools;
        return;
    }
    if (!weakest) return;
    if (SwipeIfReady(battle, BONE, weakest->Unit)) return;
    if (weakest->HealthShare < 0.6f) SwipeIfReady(battle, BLOOD_HEAL, weakest->Unit);
}

void NoInput(BattleHarness&) {}

// The crypt played by the Necro: a player deciding from what the screen shows wins in two to three
// minutes; without input the party falls well before the boss.
TEST(NecroBattleTest, TheCryptIsWonWhenPlayedAndLostWithoutInput) {
    struct Row {
        const char* name;
        uint64_t seed;
        void (*script)(BattleHarness&);
        bool wins;
    };
    const std::vector<Row> rows = {{"player", 3, &CryptScript, true}, {"no input", 3, &NoInput, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " seed " + std::to_string(row.seed));
        BattleHarness battle(row.seed);
        ASSERT_TRUE(battle.ChooseHero(NECRO));
        for (const char* path : {BLOOD_POOL, CURSE}) EXPECT_TRUE(SegmentOf(battle, path).has_value()) << path;
        battle.LoadBattle(CRYPT);
        bloodPools = 0;
        ASSERT_TRUE(battle.Play(row.script));
        const TestSupport::BattleRecord& r = battle.Record();
        ASSERT_EQ(r.Ends, std::vector<bool>{row.wins});
        const float minutes = (r.Stats.EndTime - r.Stats.StartTime) / 60.0f;
        std::printf("crypt %s seed %llu: %s after %.2f min, boss health left %d of %d, heals landed %d, mana spent %.0f, blood pools %d\n",
                    row.name, static_cast<unsigned long long>(row.seed), row.wins ? "won" : "lost", minutes,
                    static_cast<int>(r.Stats.BossHealthLeft), static_cast<int>(r.Stats.BossHealth), r.HealsLanded,
                    r.ManaSpent, bloodPools);
        if (row.wins) {
            EXPECT_EQ(r.Stats.BossHealthLeft, 0);
            EXPECT_GE(minutes, 2.0f);
            EXPECT_LE(minutes, 3.0f);
            EXPECT_GT(r.Dispels, 0);
            EXPECT_GT(bloodPools, 0);
            EXPECT_NE(std::find(r.Dispelled.begin(), r.Dispelled.end(), ROT), r.Dispelled.end());
            const auto curses = r.BuffsAdded.find(CURSE_BUFF);
            EXPECT_TRUE(curses != r.BuffsAdded.end() && curses->second > 2);
        } else {
            EXPECT_EQ(r.HealsLanded, 0);
            EXPECT_GT(r.Stats.BossHealthLeft, r.Stats.BossHealth / 3);
            EXPECT_LT(minutes, 2.0f);
        }
    }
}

} // namespace
} // namespace BattleFlowTest
