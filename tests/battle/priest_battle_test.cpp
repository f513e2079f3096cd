// The shipped Priest battle played whole, headless, frame by frame from start-up: a healer who
// decides from what the player sees wins it; a player who does nothing loses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ai/boss_components.h"
#include "battle/battle_field_util.h"
#include "battle/health_components.h"
#include "battle/mana_components.h"
#include "battle/self_component.h"
#include "battle/shield_components.h"
#include "battle/unit_state_markers.h"
#include "buffs/buffs_utils.h"
#include "classes/priest/priest_perk_components.h"
#include "config/entity_cache/entity_cache_components.h"
#include "config/entity_cache/entity_cache_system.h"
#include "ecs/ecs.h"
#include "items/equipment_components.h"
#include "skills/cooldown_components.h"
#include "skills/skills_utils.h"
#include "battle/damage_data.h"
#include "battle/vitals_events.h"
#include "registry/nodes/ai.h"
#include "tests/support/battle_harness.h"
#include "ui/battle/boss_queue_ui_controller.h"

namespace BattleFlowTest {
namespace {

// Entities the entity cache keeps for cachable records.
std::size_t CachedRecords() {
    const auto storage = OstrumEcs::EntityCacheSystem::GetStorageOrCreateNew();
    return storage && storage->Cache ? storage->Cache->size() : 0;
}

using TestSupport::BattleHarness;
using TestSupport::BattleRecord;
using Brevane::ScreenTypes;
using OstrumEcs::EntityPtr;

constexpr float FRAME = BattleHarness::FRAME;
constexpr float DELAY_BEFORE_WIN = 2.0f; // the shipped battle's
// The boss's poison, which the dispel takes off.
constexpr const char* VENOM = "bosses/training-dummy/venom-buff";

struct Script {
    const char* name;
    void (*prepare)(BattleHarness&); // the skills given before the battle
    void (*play)(BattleHarness&);
    bool wins;
};

void Nothing(BattleHarness&) {}

const std::vector<Script> SCRIPTS = {
    {"healer", &TestSupport::GiveHealerSkills, &TestSupport::HealerScript, true},
    {"no input", &Nothing, &Nothing, false},
};

// The end as the player lives it: one end with the right outcome, the boss put away, the battle
// unloaded and the main menu shown once DelayBeforeWin of real time has passed.
void ExpectEndAndUnload(const BattleRecord& r, bool wins) {
    ASSERT_EQ(r.Ends, std::vector<bool>{wins});
    EXPECT_EQ(r.Unloads, 1);
    EXPECT_NEAR(r.UnloadRealTime - r.EndRealTime, DELAY_BEFORE_WIN, 2 * FRAME);
    EXPECT_TRUE(r.BossDeactivatedAtUnload);
    ASSERT_FALSE(r.Screens.empty());
    EXPECT_EQ(r.Screens.back(), ScreenTypes::MAIN_MENU);
    EXPECT_NEAR(r.ScreenRealTimes.back(), r.UnloadRealTime, FRAME);
}

TEST(PriestBattleTest, HealerWinsAndNoInputLoses) {
    for (const Script& script : SCRIPTS) {
        SCOPED_TRACE(script.name);
        BattleHarness battle(7);
        ASSERT_TRUE(battle.IsMainOpen());
        // Start-up's own hero, selected by the progress loader, is the one hero selected.
        const EntityPtr hero = battle.Hero();
        ASSERT_TRUE(hero);
        EXPECT_EQ(hero->ConfigPath, std::optional<std::string>("heroes/novice/hero"));
        EXPECT_EQ(OstrumEcs::Ecs::NodesOf<Brevane::Nodes::BattleLoadingSystem_SelectedPlayerHeroNode>().size(), 1u);
        script.prepare(battle);
        battle.LoadBattle();
        ASSERT_TRUE(battle.Play(script.play));
        const BattleRecord& r = battle.Record();
        ExpectEndAndUnload(r, script.wins);

        // Loaded behind the loading screen step by step; the boss active 0.8 s of real time
        // before the countdown ends.
        EXPECT_EQ(r.LoaderTargets, (std::vector<int32_t>{0, 10, 15, 25, 60, 100}));
        EXPECT_EQ(r.CountedDown, 1);
        EXPECT_NEAR(r.CountedDownRealTime - r.BossActiveRealTime, 0.8f, 2 * FRAME);
        ASSERT_FALSE(r.BossStages.empty());
        EXPECT_EQ(r.BossStages.front().first, 0);

        const float minutes = (r.Stats.EndTime - r.Stats.StartTime) / 60.0f;
        if (script.wins) {
            // Enraged at half health; healed for two to three minutes, paying mana and regaining it.
            ASSERT_EQ(r.BossStages.size(), 2u);
            EXPECT_EQ(r.BossStages[1].first, 1);
            EXPECT_LE(r.BossStages[1].second, 0.5f);
            EXPECT_GT(r.BossStages[1].second, 0.45f);
            EXPECT_GT(r.HealsLanded, 20);
            EXPECT_GT(r.ManaSpent, 100.0f);
            EXPECT_GT(r.ManaRegained, 0.0f);
            // The poisoned swiped with the dispel, the party's shields taking blows, the squire's
            // bash tapped.
            EXPECT_GT(r.Dispels, 0);
            EXPECT_NE(std::find(r.Dispelled.begin(), r.Dispelled.end(), VENOM), r.Dispelled.end());
            EXPECT_GT(r.HotTicks, 0);
            EXPECT_GT(r.ShieldAbsorbed, 0.0f);
            EXPECT_GT(r.Taps, 0);
            EXPECT_EQ(r.Stats.BossHealthLeft, 0);
            EXPECT_GE(minutes, 2.0f);
            EXPECT_LE(minutes, 3.0f);
        } else {
            // Unhealed, the party falls well before the boss.
            EXPECT_EQ(r.HealsLanded, 0);
            EXPECT_TRUE(r.Dispelled.empty());
            EXPECT_GT(r.Stats.BossHealthLeft, r.Stats.BossHealth / 3);
            EXPECT_LT(minutes, 2.0f);
        }
    }
}

// Two perks a won campaign battle may offer the Priest, and the buffs they put on the hero.
const std::vector<std::string> PERKS = {"heroes/novice/perks/heal-adds-hot/perk",
                                        "heroes/novice/perks/dispel-bonus-heal/perk"};
const std::vector<std::string> PERK_BUFFS = {"heroes/novice/perks/heal-adds-hot/buff",
                                             "heroes/novice/perks/dispel-bonus-heal/buff"};

// The perks given and equipped as the perk choice does it: in the hero's unit group, in its perk
// slots, their buffs on the hero and the dispel carrying what its perk adds.
void GivePerks(BattleHarness& battle) {
    const EntityPtr hero = battle.Hero();
    for (const std::string& path : PERKS) {
        const EntityPtr perk = battle.GivePerk(path);
        ASSERT_TRUE(perk) << path;
        const auto* equipped = perk->Get<Brevane::EquippedComponent>();
        ASSERT_TRUE(equipped) << path;
        EXPECT_EQ(equipped->Slot.SlotType, Brevane::EquipmentSlotType::PERK);
        EXPECT_TRUE(perk->Has<Brevane::SelfComponent>()) << path;
    }
    std::vector<std::string> buffs;
    for (const EntityPtr& buff : Brevane::BuffsUtils::GetBuffs(hero)) buffs.push_back(buff->ConfigPath.value_or(""));
    for (const std::string& path : PERK_BUFFS)
        EXPECT_NE(std::find(buffs.begin(), buffs.end(), path), buffs.end()) << path;
    const EntityPtr dispel = battle.SkillInSegment(TestSupport::HealerSegments::DISPEL);
    ASSERT_TRUE(dispel);
    EXPECT_TRUE(dispel->Has<Brevane::PriestDispelBonusHealComponent>());
}

struct Played {
    BattleRecord record;
    int endFrame = -1;
};

Played PlayOnce(uint64_t seed, const Script& script, bool perks = false) {
    BattleHarness battle(seed);
    script.prepare(battle);
    if (perks) GivePerks(battle);
    battle.LoadBattle();
    Played out;
    if (!battle.Play(script.play)) return out;
    out.record = battle.Record();
    out.endFrame = battle.Record().EndFrame;
    return out;
}

TEST(PriestBattleTest, OneSeedPlaysTheSameBattleTwiceAndEverySeedKeepsItsOutcome) {
    struct Row {
        uint64_t seed;
        const Script* script;
        bool perks = false;
    };
    const std::vector<Row> rows = {{1, &SCRIPTS[0]}, {2, &SCRIPTS[0]}, {3, &SCRIPTS[0]}, {6, &SCRIPTS[0], true},
                                   {1, &SCRIPTS[1]}, {4, &SCRIPTS[1]}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.script->name) + " seed " + std::to_string(row.seed) + (row.perks ? " with perks" : ""));
        const Played first = PlayOnce(row.seed, *row.script, row.perks);
        ASSERT_GE(first.endFrame, 0);
        EXPECT_EQ(first.record.Ends, std::vector<bool>{row.script->wins});
        if (row.perks) {
            // The venom dispelled, the ally takes the perk's stronger heals.
            EXPECT_NE(std::find(first.record.Dispelled.begin(), first.record.Dispelled.end(), VENOM),
                      first.record.Dispelled.end());
            const auto bonus = first.record.BuffsAdded.find("heroes/novice/perks/dispel-bonus-heal/bonus-heal-buff");
            EXPECT_TRUE(bonus != first.record.BuffsAdded.end() && bonus->second > 0);
        }
        if (row.seed != 1) continue;
        const Played second = PlayOnce(row.seed, *row.script);
        EXPECT_EQ(second.endFrame, first.endFrame);
        const auto& a = first.record.Stats;
        const auto& b = second.record.Stats;
        EXPECT_EQ(a.EndTime, b.EndTime);
        EXPECT_EQ(a.TotalHeal, b.TotalHeal);
        EXPECT_EQ(a.Overheal, b.Overheal);
        EXPECT_EQ(a.BossHealthLeft, b.BossHealthLeft);
        EXPECT_EQ(a.DeadUnitsCount, b.DeadUnitsCount);
        EXPECT_EQ(a.TotalDebuffsCount, b.TotalDebuffsCount);
        EXPECT_EQ(first.record.HealsLanded, second.record.HealsLanded);
    }
}

TEST(PriestBattleTest, TheUnloadKeepsTheHeroResetAndASecondBattleLeavesNothingOfTheFirst) {
    BattleHarness battle(5);
    const EntityPtr hero = battle.Hero();
    ASSERT_TRUE(hero);
    // The configuration service reads a prototype of every record in the background after
    // start-up and keeps them for the whole process: counted once they all stand.
    ASSERT_TRUE(battle.StepUntilRecordsCached());
    TestSupport::GiveHealerSkills(battle);
    const std::size_t liveBefore = OstrumEcs::Entity::LiveObjects();
    const std::size_t registeredBefore = OstrumEcs::Ecs::EntitiesCount();

    battle.LoadBattle();
    std::vector<OstrumEcs::EntityWeak> party, partySkills;
    battle.StepSeconds(2.0f);
    for (const auto& view : battle.Party()) {
        if (view.Unit == hero) continue;
        party.push_back(view.Unit);
        for (const EntityPtr& skill : OstrumEcs::SkillsUtils::GetSkills(view.Unit))
            if (skill != view.Unit) partySkills.push_back(skill);
    }
    ASSERT_EQ(party.size(), 4u);
    ASSERT_FALSE(partySkills.empty());
    const EntityPtr boss = battle.Boss();
    ASSERT_TRUE(boss);
    ASSERT_TRUE(battle.Play(&TestSupport::HealerScript));
    ASSERT_EQ(battle.Record().Ends, std::vector<bool>{true});

    // The hero is kept, whole again: full health, default mana, no shield, every skill ready.
    EXPECT_TRUE(hero->IsRegistered());
    EXPECT_FALSE(hero->Has<Brevane::ActiveComponent>());
    const auto* health = hero->Get<Brevane::HealthComponent>();
    EXPECT_EQ(health->CurrentHealth, health->MaxHealth);
    const auto* mana = hero->Get<Brevane::ManaComponent>();
    EXPECT_EQ(mana->CurrentMana, mana->DefaultMana);
    const auto* shield = hero->Get<Brevane::ShieldComponent>();
    EXPECT_TRUE(!shield || shield->TotalShield == 0.0f);
    for (const EntityPtr& skill : OstrumEcs::SkillsUtils::GetSkills(hero))
        EXPECT_FALSE(skill->Has<Brevane::CooldowningComponent>()) << skill->ToString();
    // The party is gone with its skills; the boss stays only as a deactivated boss.
    for (const auto& unit : party) EXPECT_TRUE(unit.expired() || !unit.lock()->IsRegistered());
    for (const auto& skill : partySkills) EXPECT_TRUE(skill.expired() || !skill.lock()->IsRegistered());
    EXPECT_TRUE(boss->Has<Brevane::DeactivatedBossComponent>());
    EXPECT_FALSE(boss->Has<Brevane::BossComponent>());
    EXPECT_TRUE(battle.TimerMapsEmpty());
    // The battle screen's frames of the battle leave through the deferred removal, one a frame.
    battle.StepSeconds(1.0f);
    const std::size_t liveAfterFirst = OstrumEcs::Entity::LiveObjects();
    const std::size_t cachedAfterFirst = CachedRecords();
    const std::size_t registeredAfterFirst = OstrumEcs::Ecs::EntitiesCount();
    // All the first battle leaves is registered: its deactivated boss with its skills, and what
    // the game makes once for every later battle (the battlefield, the statistics and cache
    // holders, the entity cache's entries). No removed unit lives on unregistered, in the field's
    // cells or elsewhere.
    EXPECT_GE(registeredAfterFirst, registeredBefore + OstrumEcs::SkillsUtils::GetSkills(boss).size() + cachedAfterFirst);
    EXPECT_EQ(liveAfterFirst - liveBefore, registeredAfterFirst - registeredBefore);

    // A second battle in the same process ends the same way. Its load removes the first boss with
    // its skills, and it leaves exactly its own deactivated boss with the skills it holds.
    std::vector<OstrumEcs::EntityWeak> keptOfFirst;
    for (const EntityPtr& kept : OstrumEcs::SkillsUtils::GetSkills(boss)) keptOfFirst.push_back(kept);
    battle.LoadBattle();
    battle.StepSeconds(1.0f);
    const EntityPtr secondBoss = battle.Boss();
    ASSERT_TRUE(secondBoss);
    ASSERT_NE(secondBoss, boss);
    ASSERT_TRUE(battle.Play(&TestSupport::HealerScript));
    EXPECT_EQ(battle.Record().Ends, std::vector<bool>{true});
    EXPECT_TRUE(battle.TimerMapsEmpty());
    EXPECT_TRUE(secondBoss->Has<Brevane::DeactivatedBossComponent>());
    battle.StepSeconds(1.0f);
    const std::size_t keptOfSecond = OstrumEcs::SkillsUtils::GetSkills(secondBoss).size(); // the boss among them
    EXPECT_EQ(CachedRecords(), cachedAfterFirst);
    for (const auto& kept : keptOfFirst) EXPECT_TRUE(kept.expired() || !kept.lock()->IsRegistered());
    EXPECT_EQ(OstrumEcs::Ecs::EntitiesCount(), registeredAfterFirst - keptOfFirst.size() + keptOfSecond);
    // Of the first boss and its skills only the boss lives on, held by this test.
    EXPECT_EQ(OstrumEcs::Entity::LiveObjects() + keptOfFirst.size() - 1, liveAfterFirst + keptOfSecond);
    // The field holds none of the units the unload removed.
    const Brevane::BattleFieldComponent* field = Brevane::BattleFieldUtil::GetBattleField();
    ASSERT_TRUE(field && field->Units);
    for (const auto& column : field->Units->Grid())
        for (const EntityPtr& unit : column) EXPECT_TRUE(!unit || unit->IsRegistered()) << unit->ToString();
}

// The boss falls: its skill-queue bar stops and empties with the battle's end, in the pause
// before the end screen opens, rather than going on showing what the boss will never cast.
TEST(PriestBattleTest, TheBossQueueBarEmptiesWhenTheBossFalls) {
    BattleHarness battle(5);
    battle.LoadBattle();
    battle.StepSeconds(3.0f);
    ASSERT_TRUE(battle.IsFighting());
    const auto bar = OstrumEcs::Ecs::FirstNode<Brevane::Nodes::BossQueueUIConnectionSystem_BossSkillsQueueUINode>();
    ASSERT_TRUE(bar);
    const auto* holder = bar->Find<Brevane::BossQueueUIControllerComponent>();
    Brevane::BossQueueUIController* controller = holder ? holder->BossQueueUIController.Get() : nullptr;
    ASSERT_TRUE(controller && controller->bossQueueUI.Get());
    ASSERT_TRUE(controller->IsRunning());
    ASSERT_GT(controller->bossQueueUI->ElementCount(), 0u);

    const EntityPtr boss = battle.Boss();
    ASSERT_TRUE(boss);
    auto hit = std::make_shared<Brevane::DamageData>(
        std::vector<Brevane::DamageTypeFloatTuple>{{Brevane::DamageType::PURE, 1.0e7f}}, false);
    boss->SendEvent(Brevane::DealDamageEvent({}, hit));
    for (int f = 0; f < 64 && !battle.IsEnded(); ++f) battle.Step();
    ASSERT_TRUE(battle.IsEnded());
    battle.Step();
    EXPECT_FALSE(controller->IsRunning());
    EXPECT_EQ(controller->bossQueueUI->ElementCount(), 0u);
}

} // namespace
} // namespace BattleFlowTest
