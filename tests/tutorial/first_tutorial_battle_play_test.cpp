// The first tutorial battle played headless from a fresh guest start, through the campaign button,
// by a player who acts only on what the screen shows: the hint panel's close button, a tap when the
// tap indicator shows, and a drag up from the hex the finger marks.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <yaml-cpp/yaml.h>

#include "battle/mana_components.h"
#include "battle/unit_state_markers.h"
#include "buffs/buffs_utils.h"
#include "platform/settings_store.h"
#include "platform/widgets.h"
#include "tests/support/battle_harness.h"
#include "tests/tutorial/lesson_players.h"
#include "tutorial/scripted_battle/priest_tutorial_battles.h"
#include "tutorial/tutorial_battle_lose_ui_controller.h"
#include "meta/tutorial_progress_components.h"
#include "tutorial/widgets/finger_helper.h"
#include "tutorial/widgets/game_hint.h"
#include "ui/screens/main_menu_controller.h"
#include "ui/screens/main_menu_view.h"

namespace {

using Brevane::PriestFirstTutorialStages;
using TestSupport::BattleHarness;

// Holds one headless game and the scripted player that acts in it. PlayToTheEnd drives both and
// notes on the way what the tests check afterwards, such as when the free fight began and how many
// provocations the boss held as each stage was first seen.
class FirstTutorialBattlePlay : public ::testing::Test {
protected:
    void SetUp() override {
        battle = std::make_unique<BattleHarness>(23);
        ASSERT_TRUE(battle->IsMainOpen());
        battle->StepSeconds(1.0f);
        // Read before the campaign button is clicked, so it is the hero's own value, untouched by
        // the lesson. Both tests compare against it after the battle.
        regenBefore = Mana().Regen;
        player = std::make_unique<TestSupport::Lessons::FirstLessonPlayer>(*battle);
        StandInPhrasesWhereTheLessonHasNone();
    }
    // The tap stages need a phrase whose skip block lets a tap end it; while the lesson's own
    // phrases are not laid on, each of them plays a stand-in on the player's box.
    static void StandInPhrasesWhereTheLessonHasNone() {
        using Brevane::Tutorial::PriestFirstTutorial;
        using Brevane::Tutorial::PriestFirstTutorialController;
        using Brevane::Tutorial::TutorialBattleController;
        auto& script = PriestFirstTutorial::Script();
        if (!script.phrases.empty()) return;
        for (PriestFirstTutorialStages stage :
             {PriestFirstTutorialStages::PLAYER_GREETINGS, PriestFirstTutorialStages::UNIT_HEX_HINT,
              PriestFirstTutorialStages::MANA_HINT, PriestFirstTutorialStages::ALLY_APPEAR,
              PriestFirstTutorialStages::BOSS_TARGET_HINT, PriestFirstTutorialStages::PREPARE_FOR_BATTLE})
            script.phrases.push_back({stage, &TutorialBattleController::PlayerDialog,
                                      &PriestFirstTutorialController::PlayerGreetingsText});
        for (PriestFirstTutorialStages stage :
             {PriestFirstTutorialStages::PLAYER_GREETINGS, PriestFirstTutorialStages::UNIT_HEX_HINT,
              PriestFirstTutorialStages::ALLY_APPEAR, PriestFirstTutorialStages::PREPARE_FOR_BATTLE})
            script.phraseEnds.push_back({stage, true, false});
    }
    void TearDown() override {
        // The player was built on a reference to the harness, so it has to go first.
        player.reset();
        battle.reset();
    }

    Brevane::Tutorial::PriestFirstTutorialController& Controller() const {
        return *battle->Main().tutorialControllers.first;
    }
    Brevane::ManaComponent& Mana() const { return *battle->Hero()->Get<Brevane::ManaComponent>(); }
    // A null object counts as not shown, so callers may pass a widget that does not exist yet.
    bool Shown(Platform::SceneObject* object) const { return object && object->ActiveInHierarchy(); }
    bool Screen(Brevane::ScreenTypes type) const {
        // Only the last recorded screen counts. An end screen that another screen has followed no
        // longer matches, and an empty record matches nothing.
        const auto& screens = battle->Record().Screens;
        return !screens.empty() && screens.back() == type;
    }

    // Plays from the campaign button until an end screen shows; answers the game seconds played.
    float PlayToTheEnd(bool healsInFreeFight, float maxSeconds = 400.0f) {
        // Time is measured by the harness's frame counter, not by the passes of the loop, because
        // a pass in which the player acts makes no step of its own here.
        const int start = battle->Frame();
        // The limit is a number of passes, 24000 for the default 400. Running into it returns
        // normally, so the caller has to check which end screen shows.
        for (int i = 0; i < static_cast<int>(maxSeconds * 60.0f); ++i) {
            if (Screen(Brevane::ScreenTypes::TUTORIAL_WIN) || Screen(Brevane::ScreenTypes::TUTORIAL_LOSE)) break;
            // The -1 guard keeps the first frame on which the free fight was seen; later passes
            // leave it alone.
            if (Controller().CurrentStage == PriestFirstTutorialStages::BATTLE && fightStart < 0) fightStart = battle->Frame();
            // Runs before the player acts, so the count shows what the stage itself brought about.
            // As lastStage begins at INITIALIZE, the opening stage gets no entry when the run
            // starts.
            if (Controller().CurrentStage != lastStage) {
                lastStage = Controller().CurrentStage;
                provocationOnEntry[lastStage] = BossProvocations();
            }
            // The game is stepped here only when the player found nothing to do.
            if (!player->Act(healsInFreeFight)) battle->Step();
            // Looked at on every pass and never cleared, so a prayer that was granted and taken
            // away again during the battle still counts.
            if (battle->SkillInSegment(1)) grantedBeyondTheHeal = true;
        }
        return static_cast<float>(battle->Frame() - start) * BattleHarness::FRAME;
    }
    // The provocation buffs the boss holds now.
    int BossProvocations() const {
        // A buff already marked dead may still be in the list and is not counted. Without a boss
        // the answer is 0, and a buff without a config path matches nothing.
        int count = 0;
        if (const auto boss = battle->Boss())
            for (const auto& buff : Brevane::BuffsUtils::GetBuffs(boss))
                if (buff->ConfigPath.value_or("") == "buffs/boss-provocation" && !buff->Has<Brevane::DeadComponent>()) ++count;
        return count;
    }
    float FreeFightSeconds() const {
        // Counts to the recorded end of the battle, not to the current frame, so the wait for the
        // end screen stays out. It means something only once the free fight has been reached and
        // the battle has ended.
        return static_cast<float>(battle->Record().EndFrame - fightStart) * BattleHarness::FRAME;
    }

    std::unique_ptr<BattleHarness> battle;
    float regenBefore = 0.0f;
    std::unique_ptr<TestSupport::Lessons::FirstLessonPlayer> player;
    int fightStart = -1;
    bool grantedBeyondTheHeal = false;
    PriestFirstTutorialStages lastStage = PriestFirstTutorialStages::INITIALIZE;
    std::map<PriestFirstTutorialStages, int> provocationOnEntry; // read a frame after each stage began
};

TEST_F(FirstTutorialBattlePlay, APlayerWhoHealsAsShownWinsAndTheTutorialMovesOn) {
    battle->Main().mainMenu.view->campaignButton.Get()->Click();
    // The real time is only reported, never checked, so a slow machine cannot fail the test.
    const auto wall = std::chrono::steady_clock::now();
    const float played = PlayToTheEnd(true);
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    RecordProperty("GameSeconds", std::to_string(played));
    RecordProperty("WallSeconds", std::to_string(wallSeconds));
    std::printf("first tutorial battle: %.1f s of play, free fight %.1f s, %.2f s of real time headless\n", played,
                FreeFightSeconds(), wallSeconds);

    // The stage number in the message tells where a run that never reached the win came to a halt.
    ASSERT_TRUE(Screen(Brevane::ScreenTypes::TUTORIAL_WIN)) << "stage " << static_cast<int>(Controller().CurrentStage);
    // Comparing the whole list demands a single end as well as a win: a battle that ended twice
    // would fail here.
    ASSERT_EQ(battle->Record().Ends, (std::vector<bool>{true}));
    EXPECT_EQ(player->hintCloses, 1);
    // Six is the number of stages that wait for a tap: greetings, hex hint, mana hint, ally's
    // arrival, boss target hint and preparation. Extra taps do no harm.
    EXPECT_GE(player->taps, 6) << "every tap stage was ended by a tap";
    EXPECT_GT(player->drags, 3);
    EXPECT_FALSE(grantedBeyondTheHeal) << "the simple heal stays the only prayer";
    // The provocation joins the boss for the allies' first blows, leaves while the allies are
    // healed, and comes back, the ordinary way, for the free fight.
    EXPECT_EQ(battle->Record().BuffsAdded["buffs/boss-provocation"], 2);
    // The four counts read 0, 1, 0, 1, which fits the two additions above: one for the allies'
    // first blows and one for the free fight.
    EXPECT_EQ(provocationOnEntry[PriestFirstTutorialStages::ALLY_APPEAR], 0);
    EXPECT_EQ(provocationOnEntry[PriestFirstTutorialStages::BOSS_MUDA_MUDA_HIT_PLAYER_THEN_DD], 1);
    EXPECT_EQ(provocationOnEntry[PriestFirstTutorialStages::HEAL_ALLIES_TO_FULL], 0);
    EXPECT_EQ(provocationOnEntry[PriestFirstTutorialStages::BATTLE], 1);
    // Keeps the free fight between one and two minutes of game time, so changes to damage, healing
    // or health that make it much shorter or longer show up here.
    EXPECT_GE(FreeFightSeconds(), 60.0f);
    EXPECT_LE(FreeFightSeconds(), 120.0f);
    EXPECT_EQ(battle->Hero()->Get<Brevane::HeroTutorialProgressComponent>()->Progress, 1);
    // The component holds the progress in memory; the settings store must hold it too, as YAML
    // keyed by the hero's path.
    const YAML::Node stored = YAML::Load(Platform::SettingsStore::GetString("TutorialProgress"));
    EXPECT_EQ(stored["heroes/novice/hero"].as<int32_t>(), 1);
    EXPECT_FLOAT_EQ(Mana().Regen, regenBefore) << "the lesson's regeneration is given back";
}

TEST_F(FirstTutorialBattlePlay, APlayerWhoStopsHealingInTheFreeFightLosesAndTriesAgainFromTheStart) {
    battle->Main().mainMenu.view->campaignButton.Get()->Click();
    // The player still heals where the lesson asks for it and stops only in the free fight. The
    // seconds played are not needed here.
    PlayToTheEnd(false);
    ASSERT_TRUE(Screen(Brevane::ScreenTypes::TUTORIAL_LOSE));
    EXPECT_EQ(battle->Record().Ends, (std::vector<bool>{false}));
    EXPECT_EQ(battle->Hero()->Get<Brevane::HeroTutorialProgressComponent>()->Progress, 0);
    // A defeat has to give the regeneration back as well, since the hero outlives the battle.
    EXPECT_FLOAT_EQ(Mana().Regen, regenBefore);

    battle->Main().tutorialLose.controller->tryAgainButton.Get()->Click();
    // Waits for the lost battle to be unloaded before looking for the hint, so that a hint of the
    // old battle is not taken for the new one. Each wait gives up after 600 steps, and the check
    // below then fails.
    for (int i = 0; i < 600 && battle->Record().Unloads < 1; ++i) battle->Step();
    for (int i = 0; i < 600 && !Shown(&battle->Main().tutorialControllers.hint->Owner()); ++i) battle->Step();
    EXPECT_TRUE(Shown(&battle->Main().tutorialControllers.hint->Owner())) << "the lesson starts again";
    EXPECT_EQ(Controller().CurrentStage, PriestFirstTutorialStages::INITIALIZE);
    // A change still pending from the lost battle would make the new lesson drop its first
    // trigger, and a phrase still allowed to end would let an early tap through.
    EXPECT_FALSE(Controller().IsStageChangeInProcess);
    EXPECT_FALSE(Controller().CanEndPhrase);
}

} // namespace
