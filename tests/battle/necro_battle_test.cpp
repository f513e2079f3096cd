// The shipped Necro bought and selected as the hero screen does it, then the shipped battles played
// whole, headless: the testers' battle by a player who swipes the blood heal onto the wounded and the
// dispel onto the poisoned, the crypt by a player who raises skeletons and feeds them to the pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ecs_initializer.h"
#include "battle/battle_field_util.h"
#include "battle/health_components.h"
#include "battle/unit_kind_markers.h"
#include "battle/bonus_components.h"
#include "classes/necro/necro_buffs.h"
#include "classes/necro/necro_perk_components.h"
#include "classes/necro/necro_skills.h"
#include "items/equipment_components.h"
#include "registry/nodes/necro.h"
#include "skills/unit_stage_components.h"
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

bool IsSkeleton(const OstrumEcs::Entity& unit) { return unit.ConfigPath.value_or("") == SKELETON; }

bool HasSourceWith(const Brevane::EntityList& sources, bool (*test)(const EntityPtr&)) {
    return std::any_of(sources.begin(), sources.end(), [&](const EntityPtr& source) { return source && test(source); });
}

// What happened in the crypt beyond the harness's record: the Necro's own events, as the game
// sent them.
struct NecroSeen {
    int summoned = 0;       // skeletons that stepped onto the field
    int sacrificed = 0;     // skeletons the blood pool's sacrifice killed
    int bloodPaid = 0;      // party members a blood heal took health from
    int bonesBack = 0;      // bone buffs whose leaving gave their bones back to the Necro as mana
    int shieldsBroken = 0;  // bone shields a hit used up
    int hotTicks = 0;       // ticks of the skulls' heal over time that raised a member's health
    int golemHeals = 0;     // units a fallen golem healed
    // The boss rotation's advance per second of battle, summed over frames with and without the
    // curse on the boss.
    float cursedAdvance = 0.0f, cursedTime = 0.0f, freeAdvance = 0.0f, freeTime = 0.0f;
    float lowestCastFactor = 1.0f; // the Necro's lowest cast factor while the battle went on
    float lowestShare = 1.0f;      // the lowest health share of a living member but a skeleton
    std::vector<EntityPtr> skeletons;
    // The boss queue's head as last seen.
    uint64_t headId = 0;
    EntityPtr headSkill;
    float headDelay = 0.0f;
    bool headCursed = false;
    bool headSeen = false;
    int leavingBones = 0; // bones of the bone buff leaving now, until the Necro's mana takes them
};
NecroSeen seen;

class NecroWatcher : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "NecroWatcher";
    using SkeletonNode = Brevane::Nodes::SkeletonPerkLogicSystem_ActiveSkeletonNode;
    using BoneNode = Brevane::Nodes::BoneBuffLogicSystem_AppliedBuffNode;

    void Summoned(OstrumEcs::NodeAddedEvent&, SkeletonNode& node) {
        ++seen.summoned;
        seen.skeletons.push_back(node.EntityPtr());
    }
    void Health(Brevane::HealthChangeEvent& e, Brevane::Nodes::HealthSystem_HealthNode& node) {
        const OstrumEcs::Entity& unit = node.GetEntity();
        if (e.Ignored) return;
        const float health = unit.Get<Brevane::HealthComponent>()->CurrentHealth;
        if (IsSkeleton(unit) && e.Sources.empty() && e.HPDelta <= -1500.0f && health <= 0.0f) ++seen.sacrificed;
        const bool member = unit.Has<Brevane::PartyMemberComponent>();
        if (member && e.RealHPDelta < 0.0f &&
            HasSourceWith(e.Sources, [](const EntityPtr& s) { return s->Has<Brevane::NecroSimpleSkillComponent>(); }))
            ++seen.bloodPaid;
        if (member && e.RealHPDelta > 0.0f &&
            HasSourceWith(e.Sources, [](const EntityPtr& s) { return s->Has<Brevane::NecroHotTickSkillComponent>(); }))
            ++seen.hotTicks;
        if (e.RealHPDelta > 0.0f && !e.Sources.empty() && e.Sources.back() &&
            e.Sources.back()->Has<Brevane::GolemComponent>())
            ++seen.golemHeals;
    }
    // Before the buff gives its bones back, and after.
    void BonesLeaving(OstrumEcs::NodeRemoveEvent&, BoneNode& node) {
        seen.leavingBones = node.Get<Brevane::BoneBuffComponent>().BonesCount;
    }
    void BonesLeft(OstrumEcs::NodeRemoveEvent&, BoneNode&) { seen.leavingBones = 0; }
    void Mana(Brevane::ManaChangeEvent& e, Brevane::Nodes::ManaSystem_ActiveManaNode& node) {
        if (seen.leavingBones > 0 && node.GetEntity().Has<Brevane::NecroComponent>() &&
            e.Delta == static_cast<float>(seen.leavingBones))
            ++seen.bonesBack;
    }
    void Broken(Brevane::ShieldBreakedEvent&, Brevane::Nodes::BoneShieldBuffSystem_ShieldNode&) { ++seen.shieldsBroken; }

    static void Bind(OstrumEcs::Binder<NecroWatcher>& b) {
        b.On<&NecroWatcher::Summoned>(1000);
        b.On<&NecroWatcher::Health>(1000);
        b.On<OstrumEcs::NodeRemoveEvent, BoneNode, &NecroWatcher::BonesLeaving>(-1000);
        b.On<OstrumEcs::NodeRemoveEvent, BoneNode, &NecroWatcher::BonesLeft>(1000);
        b.On<&NecroWatcher::Mana>(-1000);
        b.On<&NecroWatcher::Broken>(-1000);
    }
};

bool IsCursed(const EntityPtr& boss) {
    for (const EntityPtr& buff : Brevane::BuffsUtils::GetBuffs(boss))
        if (buff->ConfigPath.value_or("") == CURSE_BUFF) return true;
    return false;
}

// Every frame: how far the boss's rotation moved its queue's head since the frame before, with
// and without the curse on the boss, and the Necro's cast factor.
void WatchFrame(BattleHarness& battle) {
    if (!battle.IsFighting()) {
        seen.headSeen = false;
        return;
    }
    if (const auto* cast = battle.Hero()->Get<Brevane::CastSpeedComponent>())
        seen.lowestCastFactor = std::min(seen.lowestCastFactor, cast->CastDurationFactor);
    for (const auto& view : battle.Party())
        if (!view.Dead && !IsSkeleton(*view.Unit)) seen.lowestShare = std::min(seen.lowestShare, view.HealthShare);
    const EntityPtr boss = battle.Boss();
    const auto* stages = boss ? boss->Get<Brevane::UnitStagesComponent>() : nullptr;
    if (!stages) return;
    const auto& queue = stages->SkillsQueue;
    const auto head = std::find_if(queue.begin(), queue.end(), [](const auto& entry) { return !entry.IsAlreadyUsed; });
    if (head == queue.end()) {
        seen.headSeen = false;
        return;
    }
    const bool cursed = IsCursed(boss);
    if (seen.headSeen && seen.headId == head->QueueSkillId && seen.headSkill == head->Skill &&
        seen.headCursed == cursed && head->Delay < seen.headDelay) {
        const float advance = seen.headDelay - head->Delay;
        (cursed ? seen.cursedAdvance : seen.freeAdvance) += advance;
        (cursed ? seen.cursedTime : seen.freeTime) += BattleHarness::FRAME;
    }
    seen.headSeen = true;
    seen.headId = head->QueueSkillId;
    seen.headSkill = head->Skill;
    seen.headDelay = head->Delay;
    seen.headCursed = cursed;
}

void CryptScript(BattleHarness& battle) {
    WatchFrame(battle);
    TestSupport::NecroCryptScript(battle);
}

void NoInput(BattleHarness& battle) { WatchFrame(battle); }

struct Script {
    const char* name;
    void (*play)(BattleHarness&);
    bool wins;
};
const std::vector<Script> SCRIPTS = {{"player", &CryptScript, true}, {"no input", &NoInput, false}};

// The bought Necro, the crypt's own events watched.
std::unique_ptr<BattleHarness> StartNecro(uint64_t seed) {
    auto battle = std::make_unique<BattleHarness>(
        seed, [] { Brevane::Logic::EcsInitializer::AddWatcher<NecroWatcher>(); });
    EXPECT_TRUE(battle->ChooseHero(NECRO));
    return battle;
}

struct Played {
    TestSupport::BattleRecord record;
    NecroSeen seen;
    TestSupport::NecroCryptTurns turns;
    float minutes = 0.0f;
};

Played PlayCrypt(BattleHarness& battle, const Script& script) {
    seen = NecroSeen{};
    TestSupport::NecroCryptTally() = {};
    battle.LoadBattle(CRYPT);
    Played out;
    if (!battle.Play(script.play)) return out;
    out.record = battle.Record();
    out.seen = seen;
    out.turns = TestSupport::NecroCryptTally();
    out.minutes = (out.record.Stats.EndTime - out.record.Stats.StartTime) / 60.0f;
    std::printf("crypt %s: %s after %.2f min, boss health left %d of %d, heals %d, mana spent %.0f, skulls %d+%d, "
                "summoned %d, sacrificed %d, pools %d, bones back %d, shields broken %d, hot ticks %d, golem heals %d, "
                "blood paid %d, rotation cursed %.2f free %.2f, lowest share %.2f\n",
                script.name, out.record.Ends == std::vector<bool>{true} ? "won" : "lost", out.minutes,
                static_cast<int>(out.record.Stats.BossHealthLeft), static_cast<int>(out.record.Stats.BossHealth),
                out.record.HealsLanded, out.record.ManaSpent, out.turns.SkullsOnHexes, out.turns.SkullsOnAllies, seen.summoned,
                seen.sacrificed, out.turns.BloodPools, seen.bonesBack, seen.shieldsBroken, seen.hotTicks, seen.golemHeals, seen.bloodPaid,
                seen.cursedTime > 0 ? seen.cursedAdvance / seen.cursedTime : 0.0f,
                seen.freeTime > 0 ? seen.freeAdvance / seen.freeTime : 0.0f, seen.lowestShare);
    return out;
}

// Nothing of the skeletons and bones outlives the unload: no skeleton, bone buff, bone shield or
// routine, and the Necro's cast factor and spell factor are back at their base.
void ExpectNothingLeft(BattleHarness& battle, const Played& p, float castBase) {
    EXPECT_TRUE(battle.TimerMapsEmpty());
    EXPECT_TRUE(OstrumEcs::Ecs::NodesOf<Brevane::Nodes::SkeletonPerkLogicSystem_ActiveSkeletonNode>().empty());
    EXPECT_TRUE(OstrumEcs::Ecs::NodesOf<Brevane::Nodes::BoneBuffLogicSystem_BuffNode>().empty());
    EXPECT_TRUE(OstrumEcs::Ecs::NodesOf<Brevane::Nodes::BoneShieldBuffSystem_ShieldNode>().empty());
    for (const EntityPtr& skeleton : p.seen.skeletons) EXPECT_FALSE(skeleton->IsRegistered());
    const EntityPtr hero = battle.Hero();
    EXPECT_FLOAT_EQ(hero->Get<Brevane::CastSpeedComponent>()->CastDurationFactor, castBase);
    EXPECT_FLOAT_EQ(hero->Get<Brevane::SpellDamageBonusComponent>()->Factor, 1.0f);
}

// The crypt played by the Necro: a player deciding from what the screen shows wins in two to three
// minutes on skeletons, blood and bones; without input the party falls well before the boss. Either
// way nothing of the Necro's outlives the battle, and a second battle ends the same.
TEST(NecroBattleTest, TheCryptIsWonWhenPlayedAndLostWithoutInput) {
    for (const Script& script : SCRIPTS) {
        SCOPED_TRACE(script.name);
        const std::unique_ptr<BattleHarness> battle = StartNecro(3);
        for (const char* path : {BLOOD_POOL, CURSE, SKULLS}) EXPECT_TRUE(SegmentOf(*battle, path).has_value()) << path;
        const float castBase = battle->Hero()->Get<Brevane::CastSpeedComponent>()->CastDurationFactor;
        const Played p = PlayCrypt(*battle, script);
        const TestSupport::BattleRecord& r = p.record;
        const NecroSeen& s = p.seen;
        ASSERT_EQ(r.Ends, std::vector<bool>{script.wins});
        EXPECT_EQ(r.Unloads, 1);
        if (script.wins) {
            EXPECT_EQ(r.Stats.BossHealthLeft, 0);
            EXPECT_GE(p.minutes, 2.0f);
            EXPECT_LE(p.minutes, 3.0f);
            EXPECT_GT(r.Dispels, 0);
            EXPECT_NE(std::find(r.Dispelled.begin(), r.Dispelled.end(), ROT), r.Dispelled.end());
            const auto curses = r.BuffsAdded.find(CURSE_BUFF);
            EXPECT_TRUE(curses != r.BuffsAdded.end() && curses->second > 2);
            // Skeletons raised on the free hexes and fed to the pool; skulls on allies when none was free.
            EXPECT_GT(p.turns.SkullsOnHexes, 0);
            EXPECT_GT(p.turns.SkullsOnAllies, 0);
            EXPECT_GT(s.summoned, 1);
            EXPECT_GT(s.sacrificed, 0);
            EXPECT_GT(p.turns.BloodPools, 0);
            EXPECT_GT(s.bloodPaid, 0) << "no blood heal took its price from the party";
            EXPECT_GT(s.bonesBack, 0) << "no bones came back as mana";
            EXPECT_GT(s.shieldsBroken, 0);
            EXPECT_GT(s.hotTicks, 0);
            // The cursed boss's rotation runs at the curse's 70 %.
            ASSERT_GT(s.cursedTime, 5.0f);
            ASSERT_GT(s.freeTime, 5.0f);
            EXPECT_NEAR(s.cursedAdvance / s.cursedTime, 0.7f, 0.02f);
            EXPECT_NEAR(s.freeAdvance / s.freeTime, 1.0f, 0.02f);
        } else {
            EXPECT_EQ(r.HealsLanded, 0);
            EXPECT_EQ(s.summoned, 0);
            EXPECT_GT(r.Stats.BossHealthLeft, r.Stats.BossHealth / 3);
            EXPECT_LT(p.minutes, 2.0f);
        }
        ExpectNothingLeft(*battle, p, castBase);

        const Played again = PlayCrypt(*battle, script);
        EXPECT_EQ(again.record.Ends, std::vector<bool>{script.wins});
        ExpectNothingLeft(*battle, again, castBase);
    }
}

// The two perks of the skeletons and the golem, given and equipped as the perk choice does it
// with a chosen perk: their markers on the Necro.
void GiveSkeletonAndGolemPerks(BattleHarness& battle) {
    for (const char* path : {"heroes/necro/perks/skeleton-mages/perk", "heroes/necro/perks/golem-death/perk"}) {
        const EntityPtr perk = battle.GivePerk(path);
        ASSERT_TRUE(perk) << path;
        const auto* equipped = perk->Get<Brevane::EquippedComponent>();
        ASSERT_TRUE(equipped) << path;
        EXPECT_EQ(equipped->Slot.SlotType, Brevane::EquipmentSlotType::PERK);
    }
    EXPECT_TRUE(battle.Hero()->Has<Brevane::SkeletonMagePerkComponent>());
    EXPECT_TRUE(battle.Hero()->Has<Brevane::GolemDeathHealPerkComponent>());
}

TEST(NecroBattleTest, EverySeedKeepsItsCryptOutcomeWithOrWithoutTheSkeletonAndGolemPerks) {
    struct Row {
        uint64_t seed;
        const Script* script;
        bool perks = false;
    };
    const std::vector<Row> rows = {{1, &SCRIPTS[0]}, {5, &SCRIPTS[0], true}, {2, &SCRIPTS[1]}, {6, &SCRIPTS[1], true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.script->name) + " seed " + std::to_string(row.seed) + (row.perks ? " with perks" : ""));
        const std::unique_ptr<BattleHarness> battle = StartNecro(row.seed);
        const float castBase = battle->Hero()->Get<Brevane::CastSpeedComponent>()->CastDurationFactor;
        if (row.perks) GiveSkeletonAndGolemPerks(*battle);
        const Played p = PlayCrypt(*battle, *row.script);
        EXPECT_EQ(p.record.Ends, std::vector<bool>{row.script->wins});
        if (row.perks && row.script->wins) {
            // Skeleton mages sped the Necro up while skeletons stood; the fallen golem healed the field.
            EXPECT_LT(p.seen.lowestCastFactor, castBase - 0.06f);
            EXPECT_GT(p.seen.golemHeals, 0);
        }
        ExpectNothingLeft(*battle, p, castBase);
    }
}

} // namespace
} // namespace BattleFlowTest
