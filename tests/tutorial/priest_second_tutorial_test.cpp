// The second lesson played in the shipped game, headless: the Priest's stored tutorial stands at
// the second battle, the campaign button plays it, and a player who acts on what the screen shows
// (the tap indicator, the finger, the open segments, the health bars) walks its stages to a win.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "app/settings/time_scale_channels.h"
#include "battle/battle_field_util.h"
#include "battle/end_battle_system.h"
#include "battle/health_components.h"
#include "battle/mana_components.h"
#include "battle/source_component.h"
#include "battle/vitals_events.h"
#include "buffs/buffs_utils.h"
#include "classes/priest/priest_area_heal_skills.h"
#include "ecs/ecs.h"
#include "ecs/engine/time_controller.h"
#include "items/equipment_components.h"
#include "meta/level_events.h"
#include "meta/level_utils.h"
#include "platform/settings_store.h"
#include "skills/cast_components.h"
#include "skills/cooldown_components.h"
#include "skills/kinds/damage_skill_components.h"
#include "skills/skill_events.h"
#include "skills/skills_utils.h"
#include "skills/unit_skill_components.h"
#include "tests/support/battle_harness.h"
#include "tests/tutorial/lesson_players.h"
#include "tutorial/scripted_battle/priest_second_tutorial_script.h"
#include "tutorial/scripted_battle/scripted_battle.h"
#include "tutorial/tutorial_battle_lose_ui_controller.h"
#include "meta/tutorial_progress_components.h"
#include "tutorial/tutorial_skill_grant.h"
#include "ui/battle/input/circle_input_controller.h"
#include "ui/battle/skill_using_ui_notifier.h"
#include "ui/battle/input/input_events.h"
#include "ui/screens/canvas_order_switcher.h"
#include "ui/screens/main_menu_view.h"
#include "ui/screens/screen_components.h"

namespace SecondLessonTest {
namespace {

using namespace Brevane;
using namespace Brevane::Tutorial;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using TestSupport::BattleHarness;
using Stage = PriestSecondTutorialStages;
using Frame = ScriptedBattle<PriestSecondTutorial>;

constexpr int32_t AOE = PRIEST_SECOND_AOE_HEAL_SLOT;

class SecondLesson : public ::testing::Test {
protected:
    // The game started with the Priest's tutorial at its second battle, that battle begun from the
    // campaign button and counted down.
    void Start(uint64_t seed = 21, const std::function<void()>& inTheMenu = {}) {
        battle.reset(); // one game at a time: the next starts from a reset process
        battle = std::make_unique<BattleHarness>(
            seed, [] { Platform::SettingsStore::SetString("TutorialProgress", "{heroes/novice/hero: 1}"); });
        ASSERT_TRUE(battle->IsMainOpen());
        battle->StepSeconds(1.0f);
        if (inTheMenu) inTheMenu();
        battle->Main().mainMenu.view->campaignButton.Get()->Click();
        ASSERT_TRUE(StepUntil([&] { return battle->Record().CountedDown >= 1; })) << "the lesson did not begin";
    }
    void TearDown() override { battle.reset(); }

    bool StepUntil(const std::function<bool()>& done, float seconds = 20.0f) {
        for (int f = 0; f < static_cast<int>(seconds / BattleHarness::FRAME) && !done(); ++f) battle->Step();
        return done();
    }
    PriestSecondTutorialController& C() const { return *battle->Main().tutorialControllers.second; }
    Stage Now() const { return C().CurrentStage; }

    // What the screen shows and how the game runs.
    bool BossHeld() const {
        const EntityPtr boss = battle->Boss();
        const auto* stun = boss ? boss->Get<StunComponent>() : nullptr;
        return stun && stun->Sources.Contains(boss->Id());
    }
    static float TutorialScale() {
        const auto& m = Utils::TimeController::Modifiers();
        const auto it = m.find(Utils::TimeScaleChannels::TUTORIAL);
        return it == m.end() ? 1.0f : it->second;
    }
    bool SpotlightShown() const { return C().TutorialFade->animator->CurrentState() == UI::TutorialUIFade::SHOW; }
    bool FingerShown() const { return C().FingerHelper->IsActive(); }
    bool QueueShown() const { return C().BossQueue->ActiveSelf(); }
    bool QueueRaised() const { return !C().BossQueueObject->IsDefault(); }
    bool TapHintShown() const { return C().TapToHintObject->ActiveSelf(); }
    std::set<int32_t> Closed() const { return C().InputController->RestrictedMoves(); }
    EntityPtr Player() const { return battle->Hero(); }
    float Mana() const { return Player()->Get<ManaComponent>()->CurrentMana; }
    int SkillsInSlot(int32_t slot) const {
        int count = 0;
        for (const EntityPtr& skill : OstrumEcs::SkillsUtils::GetSkills(Player())) {
            const auto* equipped = skill->Get<EquippedComponent>();
            if (equipped && equipped->Slot.SlotNumber == slot) ++count;
        }
        return count;
    }
    EntityPtr BossAoe() const {
        for (const EntityPtr& skill : OstrumEcs::SkillsUtils::GetSkills(battle->Boss()))
            if (skill->Has<SimpleAoeDamageSkillLevelComponent>()) return skill;
        return nullptr;
    }

    // A player's swipe: a closed segment does nothing, as the gesture recogniser ignores it.
    bool Swipe(int32_t segment, const EntityPtr& unit) {
        if (Closed().count(segment)) return false;
        battle->Swipe(segment, unit);
        return true;
    }
    static void TapScreen() { Ecs::STUB()->SendEvent(TapEvent{}); }

    std::unique_ptr<BattleHarness> battle;
};


// What the screen and the game showed a few frames into a stage.
struct Seen {
    Stage stage;
    std::optional<bool> bossHeld; // none: not looked at
    float tutorialScale;
    bool spotlight;
    std::optional<bool> finger;
    bool queue;
    bool queueRaised;
    std::set<int32_t> closed;
};
bool operator==(const Seen& a, const Seen& b) {
    return a.stage == b.stage && a.bossHeld == b.bossHeld && a.tutorialScale == b.tutorialScale &&
           a.spotlight == b.spotlight && a.finger == b.finger && a.queue == b.queue &&
           a.queueRaised == b.queueRaised && a.closed == b.closed;
}
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    out << StageName(s.stage) << " held " << (s.bossHeld ? std::to_string(*s.bossHeld) : "-") << " scale "
        << s.tutorialScale << " spot " << s.spotlight << " finger " << (s.finger ? std::to_string(*s.finger) : "-")
        << " queue " << s.queue << " raised " << s.queueRaised << " closed {";
    for (int32_t c : s.closed) out << c << ' ';
    return out << '}';
}

// The whole lesson through the tutorial road: the player's acts alone walk it to a win, the
// stored progress moves on to the third battle, and every stage on the way shows what it should.
TEST_F(SecondLesson, APlayerReadingTheScreenWinsItAndEachStageShowsItsPointers) {
    Start();
    EXPECT_TRUE(BossHeld()) << "the countdown ended while the boss greets";
    std::vector<Seen> seen;
    std::optional<Stage> last;
    int framesInStage = 0;
    float manaAtFinish = -1.0f;
    TestSupport::Lessons::SecondLessonPlayer player(*battle);
    const bool unloaded = battle->Play(
        [&](BattleHarness&) {
            if (Now() != last) {
                last = Now();
                framesInStage = 0;
                // The free fight's mana top-up shows when mana ran low first.
                if (Now() == Stage::FINISH_BATTLE) manaAtFinish = Mana();
            }
            if (++framesInStage == 4) {
                const bool held = Now() == Stage::INITIALIZE || Now() == Stage::BOSS_GREETINGS || BossHeld();
                const bool fingerLooked = Now() != Stage::PREPARE_TO_FINISH;
                seen.push_back({Now(), held, TutorialScale(), SpotlightShown(),
                                fingerLooked ? std::optional<bool>(FingerShown()) : std::nullopt, QueueShown(),
                                QueueRaised(), Closed()});
                if (Now() == Stage::USE_AOE_HEAL) {
                    EXPECT_EQ(SkillsInSlot(AOE), 1);
                    const EntityPtr heal = battle->SkillInSegment(AOE);
                    ASSERT_TRUE(heal) << "segment 3 offers the new heal";
                    EXPECT_EQ(heal->ConfigPath, std::optional<std::string>(PRIEST_SECOND_AOE_HEAL_PATH));
                }
            }
            // Low on mana as the free fight begins: the lesson tops it up.
            if (Now() == Stage::PREPARE_TO_FINISH && TapHintShown()) {
                Player()->Get<ManaComponent>()->CurrentMana = 4.0f;
                TapScreen();
            }
            player.Turn();
        },
        900.0f);
    ASSERT_TRUE(unloaded) << "the battle did not end; stage " << StageName(Now());
    ASSERT_FALSE(battle->Record().Ends.empty());
    EXPECT_TRUE(battle->Record().Ends.back()) << "lost in " << StageName(Now());
    EXPECT_EQ(Now(), Stage::NO_MANA_SKIP) << "the free fight ran out of mana once";
    EXPECT_EQ(battle->Hero()->Get<HeroTutorialProgressComponent>()->Progress, 2);
    const YAML::Node stored = YAML::Load(Platform::SettingsStore::GetString("TutorialProgress"));
    EXPECT_EQ(stored["heroes/novice/hero"].as<int32_t>(), 2);
    EXPECT_GE(manaAtFinish, 14.0f);
    EXPECT_LT(manaAtFinish, 22.0f);
    EXPECT_GT(battle->Record().BuffsAdded["buffs/boss-provocation"], 0) << "the free fight provokes the boss";

    using S = Stage;
    const std::vector<Seen> expected{
        {S::BOSS_GREETINGS, true, 1.0f, false, false, false, false, {2}},
        {S::WAIT_FOR_BOSS_AOE, false, 1.0f, false, false, true, false, {}},
        {S::BOSS_QUEUE_HINT, false, 0.2f, true, false, true, true, {0, 1, 2, 3}},
        {S::USE_AOE_HEAL, true, 1.0f, true, false, true, false, {0, 1, 2, 3}},
        {S::USE_AOE_HEAL_2, true, 1.0f, false, true, true, false, {0, 1, 2}},
        {S::USE_AOE_HEAL_3, true, 1.0f, false, true, true, false, {0, 1, 2}},
        {S::PREPARE_TO_FINISH, true, 1.0f, false, std::nullopt, true, false, {0, 1, 2}},
        {S::FINISH_BATTLE, false, 1.0f, false, false, true, false, {}},
        {S::NO_MANA, false, 0.0f, true, false, true, false, {}},
        {S::NO_MANA_SKIP, false, 1.0f, false, false, true, false, {}},
    };
    // The run may begin before the first look, in INITIALIZE: what follows is the main road.
    if (!seen.empty() && seen.front().stage == S::INITIALIZE) seen.erase(seen.begin());
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(Closed().empty()) << "the end opens every segment";
    EXPECT_EQ(TutorialScale(), 1.0f);
}


// Every transition of the stage machine from a stage set in place, with game time stopped so that
// neither the boss nor a game-time follow-up moves anything; real-time delays still run out.
TEST_F(SecondLesson, StageGraphRowsAndTheirEdgeCases) {
    Start();
    ASSERT_TRUE(TutorialSkillGrant::Grant(Player(), PRIEST_SECOND_AOE_HEAL_PATH, AOE));
    const EntityPtr aoeHeal = battle->SkillInSegment(AOE);
    const EntityPtr bossAoe = BossAoe();
    ASSERT_TRUE(aoeHeal && bossAoe);
    const EntityPtr setHealth = OstrumEcs::SkillsUtils::CreateFromRecord("skills/set-health-skill", "the test");
    ASSERT_TRUE(setHealth);
    // As a battle's own skill carries it: the skill node wants a source chain.
    setHealth->AddComponentIfAbsent(OstrumEcs::NewComponent<SourceComponent>());
    Utils::TimeController::SetTimeScale(Utils::TimeScaleChannels::PAUSE_DIALOG, 0.0f);
    const EntityPtr member = battle->Party().back().Unit;

    using Trigger = std::function<void()>;
    const Trigger tap = [&] {
        C().CanEndPhrase = true;
        TapScreen();
    };
    const Trigger bossStamps = [&] { bossAoe->SendEvent(UseSkillEvent(battle->Boss(), member)); };
    // Asked for without the mana to pay: the use request alone counts.
    const Trigger playerAoeWithoutMana = [&] {
        Player()->Get<ManaComponent>()->CurrentMana = 0.0f;
        aoeHeal->SendEvent(UseSkillEvent(Player(), Player()));
    };
    const Trigger setHealthApplied = [&] { setHealth->SendEvent(ApplySkillEvent(battle->Boss(), member)); };
    auto healthChange = [&](bool allFull) {
        return [&, allFull] {
            for (const auto& view : battle->Party()) {
                auto* h = view.Unit->Get<HealthComponent>();
                h->CurrentHealth = h->MaxHealth;
            }
            if (!allFull) member->Get<HealthComponent>()->CurrentHealth -= 50.0f;
            HealthChangeEvent change({}, 0.0f, false, false);
            battle->Boss()->SendEvent(change); // any active unit's change looks at the whole party
        };
    };
    auto refused = [&](TargetRestrictionTypes type) {
        return [&, type] { Ecs::STUB()->SendEvent(PlayerSkillRestrictedEvent(Player(), member, aoeHeal, {}, type)); };
    };
    struct Row {
        const char* name;
        Stage from;
        Trigger trigger;
        std::optional<Stage> to; // none: the stage stays
        float delay;             // seconds of real time
    };
    using S = Stage;
    using R = TargetRestrictionTypes;
    const std::vector<Row> rows{
        {"greeting ended by a tap", S::BOSS_GREETINGS, tap, S::WAIT_FOR_BOSS_AOE, 0.5f},
        {"set health in the greeting", S::BOSS_GREETINGS, setHealthApplied, S::NEW_HOT_SKILL, 0.5f},
        {"set health later", S::BOSS_QUEUE_HINT, setHealthApplied, std::nullopt, 0.5f},
        {"the stamp pointed out", S::BOSS_QUEUE_HINT, bossStamps, S::USE_AOE_HEAL, 1.25f},
        {"an early stamp", S::WAIT_FOR_BOSS_AOE, bossStamps, std::nullopt, 1.25f},
        {"a tap on the queue hint", S::BOSS_QUEUE_HINT, tap, std::nullopt, 0.5f},
        {"the new heal shown", S::USE_AOE_HEAL, tap, S::USE_AOE_HEAL_2, 0.5f},
        {"the heal asked for without mana", S::USE_AOE_HEAL_2, playerAoeWithoutMana, S::USE_AOE_HEAL_3, 0.5f},
        {"a wounded member left", S::USE_AOE_HEAL_3, healthChange(false), std::nullopt, 0.65f},
        {"the party healed up", S::USE_AOE_HEAL_3, healthChange(true), S::PREPARE_TO_FINISH, 0.65f},
        {"the last phrase", S::PREPARE_TO_FINISH, tap, S::FINISH_BATTLE, 0.5f},
        {"no mana in the free fight", S::FINISH_BATTLE, refused(R::NOT_ENOUGH_MANA), S::NO_MANA, 0.35f},
        {"a cooldown in the free fight", S::FINISH_BATTLE, refused(R::SKILL_ON_CD), std::nullopt, 0.35f},
        {"a dead target in the free fight", S::FINISH_BATTLE, refused(R::CANT_CAST_ON_DEAD), std::nullopt, 0.35f},
        {"no mana after the lesson", S::NO_MANA_SKIP, refused(R::NOT_ENOUGH_MANA), std::nullopt, 0.35f},
        {"no mana before the free fight", S::PREPARE_TO_FINISH, refused(R::NOT_ENOUGH_MANA), std::nullopt, 0.35f},
        {"the mana lesson ended", S::NO_MANA, tap, S::NO_MANA_SKIP, 0.0f},
        {"no way on from the side road", S::NEW_HOT_SKILL, tap, std::nullopt, 0.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Frame::SendStage(S::INITIALIZE); // a new run: nothing of the last row comes due
        C().CurrentStage = row.from;
        C().IsStageChangeInProcess = false; // INITIALIZE's own follow-up waits for game time
        row.trigger();
        battle->StepSeconds(std::max(0.0f, row.delay - 0.1f));
        if (row.delay > 0.0f) EXPECT_EQ(StageName(Now()), StageName(row.from)) << "too early";
        battle->StepSeconds(0.25f);
        EXPECT_EQ(StageName(Now()), StageName(row.to.value_or(row.from)));
    }

    // The tap and the set-health application race in the greeting: the first one asked wins and
    // the other is dropped while it is pending; the same for a use and a tap within half a second.
    struct Race {
        Stage from;
        Trigger first, second;
        Stage to;
    };
    for (const Race& race : {Race{S::BOSS_GREETINGS, tap, setHealthApplied, S::WAIT_FOR_BOSS_AOE},
                             Race{S::BOSS_GREETINGS, setHealthApplied, tap, S::NEW_HOT_SKILL},
                             Race{S::USE_AOE_HEAL_2, playerAoeWithoutMana, tap, S::USE_AOE_HEAL_3}}) {
        SCOPED_TRACE(StageName(race.to));
        Frame::SendStage(S::INITIALIZE);
        C().CurrentStage = race.from;
        C().IsStageChangeInProcess = false;
        race.first();
        battle->StepSeconds(0.2f);
        race.second();
        battle->StepSeconds(1.5f);
        EXPECT_EQ(StageName(Now()), StageName(race.to));
    }

    // The game-time follow-ups stand still while game time does, and come once it runs.
    Frame::SendStage(S::INITIALIZE);
    battle->StepSeconds(3.0f);
    EXPECT_EQ(Now(), S::INITIALIZE);
    Utils::TimeController::SetTimeScale(Utils::TimeScaleChannels::PAUSE_DIALOG, 1.0f);
    battle->StepSeconds(1.1f);
    EXPECT_EQ(Now(), S::BOSS_GREETINGS);
}

// The side road's target rule: a use of the player's skill on any unit but the one at (2, 1) is
// not cast, costs nothing and shows no notice; the one at (2, 1) is healed as ever.
TEST_F(SecondLesson, AUseTheSideRoadForbidsCostsNothingAndShowsNothing) {
    Start();
    Frame::SendStage(Stage::NEW_HOT_SKILL);
    const EntityPtr heal = battle->SkillInSegment(0);
    ASSERT_TRUE(heal);
    EntityPtr other;
    const EntityPtr allowed = BattleFieldUtil::GetUnitOnField(2, 1);
    for (const auto& view : battle->Party())
        if (view.Unit != allowed && view.Unit != Player()) other = view.Unit;
    ASSERT_TRUE(other && allowed);
    for (const EntityPtr& unit : {other, allowed}) unit->Get<HealthComponent>()->CurrentHealth *= 0.5f;
    const float mana = Mana();
    const auto* notice = battle->Main().battleScreen.input.notice;
    ASSERT_TRUE(notice);
    const std::string noticeBefore = notice->notificationText->GetText();
    heal->SendEvent(UseSkillEvent(Player(), other));
    EXPECT_FALSE(Player()->Has<CastingCasterComponent>());
    EXPECT_FALSE(heal->Has<CooldowningComponent>());
    EXPECT_EQ(Mana(), mana);
    EXPECT_EQ(notice->notificationText->GetText(), noticeBefore) << "no notice";
    heal->SendEvent(UseSkillEvent(Player(), allowed));
    battle->StepSeconds(3.0f);
    EXPECT_LT(Mana(), mana + 12.0f) << "the allowed use is paid";
    EXPECT_GT(battle->Record().HealsLanded, 0);
}

// Each replay of the lesson from its start grants into the same slot: one area heal stays there.
TEST_F(SecondLesson, TwoReplaysLeaveOneAreaHealInSlotThree) {
    Start();
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        Frame::SendStage(Stage::USE_AOE_HEAL);
        EXPECT_EQ(SkillsInSlot(AOE), 1);
        EndBattleSystem::EndBattle(false);
        ASSERT_TRUE(StepUntil([&] { return battle->Main().tutorialLose.entity &&
                                           battle->Main().tutorialLose.entity->Has<ActiveComponent>(); }));
        if (run == 2) break;
        battle->Main().tutorialLose.controller->tryAgainButton.Get()->Click();
        const int counted = battle->Record().CountedDown;
        ASSERT_TRUE(StepUntil([&] { return battle->Record().CountedDown > counted; }));
    }
    EXPECT_EQ(TutorialScale(), 1.0f);
    EXPECT_TRUE(QueueShown()) << "the lesson's end gives the screen its queue bar back";
}

// A block left running by the queue hint's phrase still ends when it comes due: the stamp
// brought the area heal's phrase meanwhile, and that phrase becomes endable before its own block
// has run out.
TEST_F(SecondLesson, AStaleBlockMakesTheNextPhraseEndable) {
    Start();
    C().TimeBeforeSkipPhrase = 2.0f;
    Frame::SendStage(Stage::BOSS_QUEUE_HINT);
    BossAoe()->SendEvent(UseSkillEvent(battle->Boss(), Player()));
    ASSERT_TRUE(StepUntil([&] { return Now() == Stage::USE_AOE_HEAL; }, 1.5f));
    EXPECT_FALSE(C().CanEndPhrase);
    battle->StepSeconds(0.85f); // 2.1 s after the queue hint's phrase began, 0.85 s into the new one
    EXPECT_TRUE(C().CanEndPhrase);
    EXPECT_TRUE(StepUntil([&] { return TapHintShown(); }, 10.0f)) << "the indicator, once the phrase is typed out";
}


// The novice's levels teach the lessons' prayers into the lessons' segments, so that the lesson
// played again later finds the hero's own area heal in segment 3 and hands out no second one.
TEST_F(SecondLesson, TheLevelsFillTheLessonsSegmentsAndAReplayFindsItsHealThere) {
    Start(21, [&] {
        // 100 + 1400 is where the stage of level 5 begins.
        battle->Hero()->SendEvent(ChangeExperienceEvent(1400));
        ASSERT_EQ(LevelUtils::GetLevel(battle->Hero()), 5);
    });
    const std::vector<std::string> segments{
        "heroes/novice/skills/simple-heal/skill", "heroes/novice/skills/strong-heal/skill",
        "heroes/novice/skills/hot/skill", "heroes/novice/skills/mass-heal/skill", "heroes/novice/skills/dispel/skill"};
    for (int32_t segment = 0; segment < static_cast<int32_t>(segments.size()); ++segment) {
        const EntityPtr skill = battle->SkillInSegment(segment);
        EXPECT_EQ(skill ? skill->ConfigPath.value_or("") : "", segments[static_cast<std::size_t>(segment)]) << segment;
    }
    Frame::SendStage(Stage::USE_AOE_HEAL);
    EXPECT_EQ(SkillsInSlot(AOE), 1);
    const EntityPtr heal = battle->SkillInSegment(AOE);
    ASSERT_TRUE(heal);
    EXPECT_TRUE(heal->Has<PriestMassHealSkillComponent>()) << "the lesson goes on with the hero's own heal";
    // And the lesson's swipe down from the own hex casts it: the party can be healed up.
    Frame::SendStage(Stage::USE_AOE_HEAL_2);
    const EntityPtr member = battle->Party().back().Unit;
    auto* health = member->Get<HealthComponent>();
    health->CurrentHealth = health->MaxHealth * 0.5f;
    const float before = health->CurrentHealth;
    ASSERT_TRUE(StepUntil([&] { return battle->IsReady(heal); }, 5.0f));
    ASSERT_TRUE(Swipe(AOE, Player()));
    battle->StepSeconds(3.0f);
    EXPECT_GT(health->CurrentHealth, before);
    EXPECT_EQ(Now(), Stage::USE_AOE_HEAL_3);
}


// A lesson lost while it points at the queue (slowed, dimmed, the bar raised) or before the bar
// was first shown leaves none of that to the battles after it.
TEST_F(SecondLesson, ALessonEndedMidwayGivesTheScreenBackAsItFoundIt) {
    for (const Stage stage : {Stage::BOSS_QUEUE_HINT, Stage::BOSS_GREETINGS}) {
        SCOPED_TRACE(StageName(stage));
        Start();
        Frame::SendStage(stage);
        battle->StepSeconds(0.2f);
        EndBattleSystem::EndBattle(false);
        battle->StepSeconds(0.5f);
        EXPECT_EQ(TutorialScale(), 1.0f);
        EXPECT_FALSE(SpotlightShown());
        EXPECT_TRUE(QueueShown());
        EXPECT_FALSE(QueueRaised());
        EXPECT_TRUE(Closed().empty());
    }
}

} // namespace
} // namespace SecondLessonTest
