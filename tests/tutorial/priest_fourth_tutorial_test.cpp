// The fourth tutorial battle on the shipped content, headless: the novice Priest, the tutorial
// progress stored at 3, the campaign button. A script plays it as a player would, from what the
// screen shows: it taps while the tap-to-continue hint shows, swipes the newly given skill onto the
// unit the finger points at, and heals the weakest companion in the free fight.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "ai/boss_components.h"
#include "battle/battle_field_util.h"
#include "battle/battlefield_components.h"
#include "buffs/buff_components.h"
#include "ecs/group.h"
#include "ui/screens/canvas_order_switcher.h"
#include "tutorial/tutorial_battle_win_ui_controller.h"
#include "app/settings/time_scale_channels.h"
#include "battle/health_components.h"
#include "battle/vitals_events.h"
#include "battle/self_component.h"
#include "buffs/buffs_utils.h"
#include "skills/cooldown_components.h"
#include "config/service/ecs_config_service.h"
#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "ecs/engine/time_controller.h"
#include "meta/campaign_system.h"
#include "platform/settings_store.h"
#include "platform/time.h"
#include "presentation/ui_group_components.h"
#include "registry/nodes/ai.h"
#include "skills/cast_components.h"
#include "skills/unit_skill_components.h"
#include "skills/skill_components.h"
#include "tests/support/battle_harness.h"
#include "tests/tutorial/lesson_players.h"
#include "tutorial/scripted_battle/priest_fourth_tutorial_custom_logic_system.h"
#include "tutorial/scripted_battle/priest_fourth_tutorial_input_restriction_system.h"
#include "tutorial/scripted_battle/priest_fourth_tutorial_stage_system.h"
#include "ui/battle/battle_screen_components.h"
#include "ui/battle/battle_skills_info_controller.h"
#include "skills/skill_events.h"
#include "skills/unit_skill_components.h"
#include "skills/skill_components.h"
#include "meta/tutorial_progress_components.h"
#include "tutorial/tutorial_skill_grant.h"
#include "ui/battle/input/circle_input_controller.h"
#include "ui/battle/input/input_events.h"
#include "ui/screens/main_menu_view.h"
#include "ui/screens/screen_components.h"
#include "ui/text/dialog_controller.h"

namespace {

using namespace Brevane;
using namespace Brevane::Tutorial;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using TestSupport::BattleHarness;
using Stage = PriestFourthTutorialStages;
using Frame = ScriptedBattle<PriestFourthTutorial>;
using Script = PriestFourthTutorialCustomLogicSystem;
using Rules = PriestFourthTutorialInputRestrictionSystem;

// The key under which the progress map stores this hero. SetUp spells the same path out inside its
// YAML text, so the two must change together, or Stored finds no entry and answers nullopt.
constexpr const char* NOVICE = "heroes/novice/hero";

// What the screen and the battle show on the first frame of a stage.
struct Seen {
    bool bossHeld = false;     // the boss stands still (any stun source)
    bool provoked = false;     // the party strikes the boss
    float channel0 = 1.0f;     // the tutorial's time-scale request
    bool finger = false;
    bool spotlight = false;
    std::set<int32_t> closed;  // closed circle segments
    std::string playerLine;    // the player's box, empty when hidden
    std::string bossLine;      // the boss's box, empty when hidden
    bool hotLifted = false;    // the frame at (0, 1) above the spotlight
    bool dispelLifted = false; // the frame at (1, 1) above the spotlight
};

// Each test starts from the main menu and enters the battle through the campaign button, so the
// way in is exercised too. The tests then either let the scripted player play on, or set the stage
// themselves through Frame::SendStage and fire single events.
class PriestFourthTutorialBattle : public ::testing::Test {
protected:
    void SetUp() override {
        battle = std::make_unique<BattleHarness>(
            17, [] { Platform::SettingsStore::SetString("TutorialProgress", "{heroes/novice/hero: 3}"); });
        ASSERT_TRUE(battle->IsMainOpen());
        battle->StepSeconds(1.0f);
        Menu().campaignButton.Get()->Click();
        // Waits for the countdown and for the controller together: the controller is kept as a raw
        // pointer just below, and the scripted player records the skills in the circle as it is
        // made. Made after a lesson had given its skill, it would take that skill for an old one
        // and never swipe it.
        ASSERT_TRUE(StepUntil([&] { return battle->Record().CountedDown > 0 && Frame::ControllerNow(); }))
            << "the fourth battle did not begin";
        controller = Frame::ControllerNow();
        player = std::make_unique<TestSupport::Lessons::FourthLessonPlayer>(*battle);
    }
    void TearDown() override {
        // The scripted player holds a reference to the battle, so it goes first. One test also
        // calls TearDown and SetUp itself to get a second battle, so the pair has to leave nothing
        // of the old battle in use.
        player.reset();
        battle.reset();
    }

    MainMenuView& Menu() const { return *battle->Main().mainMenu.view; }
    UI::TutorialBattleWinUIController& Win() const { return *battle->Main().tutorialWin.controller; }
    static bool Active(const EntityPtr& screen) { return screen && screen->Has<ActiveComponent>(); }
    bool WinShown() const { return Active(battle->Main().tutorialWin.entity); }
    bool MenuShown() const { return Active(battle->Main().mainMenuScreen); }
    // Turns the seconds into a number of frames and asks the condition before each step, so one
    // that already holds costs no step. The condition is asked once more for the return value, so
    // it runs twice on the frame where it comes true. A condition that also plays must therefore
    // test for its goal before it acts.
    bool StepUntil(const std::function<bool()>& done, float seconds = 30.0f) {
        for (int f = 0; f < static_cast<int>(seconds / BattleHarness::FRAME) && !done(); ++f) battle->Step();
        return done();
    }
    bool StepUntilStage(Stage stage, float seconds = 30.0f) {
        return StepUntil([&] { return controller->CurrentStage == stage; }, seconds);
    }
    // Answers nullopt both for an empty setting and for a map without the novice, so missing
    // progress can't be mistaken for a stored number.
    static std::optional<int32_t> Stored() {
        const std::string text = Platform::SettingsStore::GetString("TutorialProgress");
        if (text.empty()) return std::nullopt;
        const YAML::Node map = YAML::Load(text);
        if (!map[NOVICE]) return std::nullopt;
        return map[NOVICE].as<int32_t>();
    }
    // Goes from a hex to its unit by way of the UI frame: it takes the frame at the hex and looks
    // for the node that owns that very component, compared by address. With no frame at the hex
    // nothing matches and the answer is null.
    static EntityPtr Unit(int32_t x, int32_t y) {
        const UnitUIPositionComponent* frame = Rules::FrameAt(x, y);
        for (const auto& node : Ecs::NodesOf<Nodes::BattleUISystem_UnitUINode>())
            if (&node->Get<UnitUIPositionComponent>() == frame) return node->Get<EntityLinkComponent>().LinkedEntity;
        return nullptr;
    }
    // Whether the frame at a hex has been moved out of its default canvas order. An empty hex, or
    // a frame without the switcher, counts as not lifted.
    static bool Lifted(int32_t x, int32_t y) {
        const UnitUIPositionComponent* frame = Rules::FrameAt(x, y);
        const auto* order = frame ? frame->Owner().GetBehaviour<CanvasOrderSwitcher>() : nullptr;
        return order && !order->IsDefault();
    }
    // Reads only the tutorial's own channel, so a scale requested on another channel doesn't show
    // here. No entry means no request, which counts as normal speed, 1.0.
    static float Channel0() {
        const auto& modifiers = Utils::TimeController::Modifiers();
        const auto it = modifiers.find(Utils::TimeScaleChannels::TUTORIAL);
        return it == modifiers.end() ? 1.0f : it->second;
    }
    static EntityPtr BossEntity() {
        const auto boss = Ecs::FirstNode<Nodes::AISystem_ActiveBossNode>();
        return boss ? boss->EntityPtr() : nullptr;
    }
    // The provocation is recognised by the config path of a buff in the boss's group. Without an
    // active boss the answer is false, as it is when the buff is absent.
    static bool Provoked() {
        const EntityPtr boss = BossEntity();
        if (!boss) return false;
        for (const EntityPtr& buff : OstrumEcs::EcsGroupController::MembersOf(*boss->Get<BuffGroupComponent>()))
            if (buff && buff->ConfigPath.value_or("") == Script::PROVOCATION_BUFF) return true;
        return false;
    }
    // A hidden box gives an empty string whatever text it still holds, so an empty line means that
    // nothing is up.
    static std::string Line(const Platform::Ref<UI::DialogController>& dialog) {
        return dialog && dialog->IsShowing() ? dialog->TextToShow() : "";
    }
    Seen Look() const {
        Seen seen;
        const EntityPtr boss = BossEntity();
        // Asks whether there is any stun source at all, not for a particular one, because the boss
        // is held as long as a single source remains.
        seen.bossHeld = boss && !boss->Get<StunComponent>()->Sources.Empty();
        seen.provoked = Provoked();
        seen.channel0 = Channel0();
        seen.finger = controller->FingerHelper->IsActive();
        seen.spotlight = controller->TutorialFade->animator->CurrentState() == UI::TutorialUIFade::SHOW;
        seen.closed = controller->InputController->RestrictedMoves();
        seen.playerLine = Line(controller->PlayerDialog);
        seen.bossLine = Line(controller->BossDialog);
        seen.hotLifted = Lifted(0, 1);
        seen.dispelLifted = Lifted(1, 1);
        return seen;
    }

    EntityPtr UnderFinger() const { return player->UnderFinger(); }
    // To be called once per step, since the scripted player counts these calls as frames. It may
    // tap on each of them but considers a swipe only on every fifteenth. The finger must be up on
    // three such frames in a row, adding 15, 30 and then 45, before the newly given skill is
    // swiped.
    void PlayFrame(bool healInFight) { player->Frame(healInFight); }

    // Plays as the player until the battle reaches `stage`.
    bool PlayUntilStage(Stage stage, float seconds = 120.0f) {
        return StepUntil(
            [&] {
                // Checked before the player acts, so the battle is handed over with no move made
                // in the wanted stage. Free-fight heals are off here, which keeps the scripted
                // player from adding heals the test didn't ask for.
                if (controller->CurrentStage == stage) return true;
                if (battle->IsFighting()) PlayFrame(false);
                return false;
            },
            seconds);
    }

    std::unique_ptr<BattleHarness> battle;
    // Borrowed from the running battle and set anew by SetUp. It is not owned here and must not be
    // used once that battle is gone.
    PriestFourthTutorialController* controller = nullptr;
    // Declared after the battle so that it is also destroyed before it, as it refers to it.
    std::unique_ptr<TestSupport::Lessons::FourthLessonPlayer> player;
};

// Played through as a player would: every stage in its order, what each shows, the player's unit
// alive at the dispel without a heal of its own, the win, the stored progress and the way on to the
// first campaign location.
TEST_F(PriestFourthTutorialBattle, PlayedThroughTheRoadItWinsAndLeadsToTheCampaign) {
    std::vector<Stage> stages;
    std::map<Stage, Seen> seen;
    bool playerAliveAtDispel = false;
    int framesInStage = 0;
    // One condition does the recording and the playing. In each frame it checks for the win, notes
    // a new stage, takes the look and only then lets the player act, so what is recorded is the
    // screen the player answers, not the result of the answer.
    const bool won = StepUntil(
        [&] {
            if (WinShown()) return true;
            if (!battle->IsFighting() || !Frame::ControllerNow()) return false;
            // Stages are sampled between steps and added only on a change, so the list holds each
            // visit once. Comparing the whole list further down then catches a stage that is
            // skipped, repeated or out of order.
            if (stages.empty() || stages.back() != controller->CurrentStage) {
                stages.push_back(controller->CurrentStage);
                framesInStage = 0;
                if (controller->CurrentStage == Stage::USE_DISPEL) {
                    // Inside this block the name means the Priest's unit and hides the fixture's
                    // scripted player.
                    const EntityPtr player = TutorialSkillGrant::PlayerUnit();
                    playerAliveAtDispel = player && !player->Has<DeadComponent>();
                }
            }
            // A third of a second in: the stage's lines have come up, no tap has ended them yet.
            if (++framesInStage == 20) seen[controller->CurrentStage] = Look();
            PlayFrame(true);
            return false;
        },
        400.0f);
    ASSERT_TRUE(won) << "no win; the battle stood at stage " << static_cast<int>(controller->CurrentStage);
    EXPECT_EQ(stages, (std::vector<Stage>{Stage::PLAYER_GREETINGS, Stage::WAIT_FOR_STRONG_HIT, Stage::ADD_HOT,
                                          Stage::USE_HOT, Stage::HOT_HINT, Stage::WAIT_FOR_STRONG_HIT_2,
                                          Stage::DEBUFF_HINT, Stage::USE_DISPEL, Stage::PREPARE_TO_FIGHT, Stage::FIGHT}));
    EXPECT_TRUE(playerAliveAtDispel) << "no hit before the free fight may kill the Priest";

    // The lines are compared only as shown or not shown, so the wording of the phrases can change
    // without touching this table.
    struct Row {
        Stage stage;
        bool bossHeld, provoked;
        float channel0;
        bool finger, spotlight;
        std::set<int32_t> closed;
        bool playerLine, bossLine;
        bool hotLifted, dispelLifted;
    };
    // In each row the boss is either held or provoked, never both and never neither. The closed
    // segments leave the lesson's own one open: USE_HOT closes 0, 1 and 3 and leaves 2 for the
    // heal over time, USE_DISPEL closes 0 to 3 and leaves 4 for the dispel. The spotlight goes
    // with a lifted frame, the finger with the two stages that wait for a skill. The greeting has
    // no row.
    const std::vector<Row> rows = {
        {Stage::WAIT_FOR_STRONG_HIT, false, true, 1.0f, false, false, {}, false, false, false, false},
        {Stage::ADD_HOT, true, false, 1.0f, false, true, {}, true, false, true, false},
        {Stage::USE_HOT, true, false, 1.0f, true, false, {0, 1, 3}, true, false, false, false},
        {Stage::HOT_HINT, true, false, 0.7f, false, true, {0, 1, 3}, true, false, true, false},
        {Stage::WAIT_FOR_STRONG_HIT_2, false, true, 1.0f, false, false, {}, false, false, false, false},
        {Stage::DEBUFF_HINT, true, false, 0.7f, false, true, {}, true, false, false, true},
        {Stage::USE_DISPEL, true, false, 0.0f, true, false, {0, 1, 2, 3}, true, false, false, false},
        {Stage::PREPARE_TO_FIGHT, true, false, 1.0f, false, false, {0, 1, 2, 3}, false, true, false, false},
        {Stage::FIGHT, false, true, 1.0f, false, false, {}, false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "stage " << static_cast<int>(row.stage));
        // A stage that was never looked at gets a default entry here. It still fails its row,
        // because the defaults say neither held nor provoked and each row expects one of the two.
        const Seen& s = seen[row.stage];
        EXPECT_EQ(s.bossHeld, row.bossHeld);
        EXPECT_EQ(s.provoked, row.provoked);
        EXPECT_FLOAT_EQ(s.channel0, row.channel0);
        EXPECT_EQ(s.finger, row.finger);
        EXPECT_EQ(s.spotlight, row.spotlight);
        EXPECT_EQ(s.closed, row.closed);
        EXPECT_EQ(!s.playerLine.empty(), row.playerLine) << s.playerLine;
        EXPECT_EQ(!s.bossLine.empty(), row.bossLine) << s.bossLine;
        EXPECT_EQ(s.hotLifted, row.hotLifted);
        EXPECT_EQ(s.dispelLifted, row.dispelLifted);
    }

    // The progress must have moved from 3 to 4 in both places, on the hero's component and in the
    // stored settings. A change in memory alone would be lost at the next start.
    EXPECT_EQ(battle->Hero()->Get<HeroTutorialProgressComponent>()->Progress, 4);
    EXPECT_EQ(Stored(), 4);
    ASSERT_TRUE(StepUntil([&] { return Win().nextButton.Get()->interactable; })) << "no reward came";
    Win().nextButton.Get()->Click();
    ASSERT_TRUE(StepUntil(
        [&] {
            const auto& selected = CampaignSystem::GetOrCreateSelectedLocationCampaign();
            return MenuShown() && !selected.IsTutorial && selected.LocationNumber == 0;
        },
        10.0f))
        << "the menu did not move on to location 0";
    // Location 0 is selected by now, but selecting must not start anything. Checking for no run
    // here makes sure that the run found at the end comes from the click.
    EXPECT_FALSE(CampaignSystem::Campaign()) << "no run before the button";
    ASSERT_TRUE(StepUntil([&] { return Menu().campaignButton.Get()->interactable; }, 10.0f)) << "the glide never ended";
    Menu().campaignButton.Get()->Click();
    EXPECT_TRUE(StepUntil([&] { return CampaignSystem::Campaign() != nullptr; }, 5.0f)) << "no campaign run began";
}

// The unit a lesson names has fallen by the time the lesson asks for its skill: its hex is empty,
// so the rule and the finger take another living companion and the lesson still leads on.
TEST_F(PriestFourthTutorialBattle, ALessonGoesOnWhenItsUnitHasFallen) {
    // A unit is killed in the stage just before the lesson that would point at it: the one at (0,
    // 1) before the heal over time is asked for, the one at (1, 1) before the dispel.
    struct Case {
        Stage fallsIn;
        int32_t x, y;
        Stage lesson, next;
    };
    bool fresh = true;
    for (const Case c : {Case{Stage::ADD_HOT, 0, 1, Stage::USE_HOT, Stage::HOT_HINT},
                         Case{Stage::DEBUFF_HINT, 1, 1, Stage::USE_DISPEL, Stage::PREPARE_TO_FIGHT}}) {
        SCOPED_TRACE(testing::Message() << "lesson " << static_cast<int>(c.lesson));
        if (!fresh) { // each case in a battle of its own
            TearDown();
            SetUp();
        }
        fresh = false;
        ASSERT_TRUE(PlayUntilStage(c.fallsIn));
        // Looked up before the blow, because once the unit has fallen its hex no longer leads to
        // it.
        const EntityPtr marked = Unit(c.x, c.y);
        ASSERT_TRUE(marked);
        // Far more damage than is needed, so the outcome doesn't hang on the unit's health. The
        // death marker is waited for, as it need not be there right after the event.
        marked->SendEvent(HealthChangeEvent({}, -100000.0f, false, false));
        ASSERT_TRUE(StepUntil([&] { return marked->Has<DeadComponent>(); }, 2.0f));
        ASSERT_TRUE(PlayUntilStage(c.lesson, 10.0f));
        battle->StepSeconds(0.2f);
        EXPECT_TRUE(Rules::IsLivingPartyMember(UnderFinger())) << "the finger points at a living companion";
        // The scripted player swipes at whatever unit the finger marks, so moving on proves that
        // the rule accepts the same substitute the finger has chosen.
        EXPECT_TRUE(PlayUntilStage(c.next, 10.0f)) << "the lesson stays locked";
    }
}

// A cast is running as the dispel is asked for: stopping time would hold the cast, and with it the
// dispel, for ever. Time stays slowed, the cast ends, the dispel leads on.
TEST_F(PriestFourthTutorialBattle, ACastRunningAsTheDispelIsAskedForStillEnds) {
    const EntityPtr strongHeal = battle->GiveSkill("heroes/novice/skills/strong-heal/skill", 5);
    ASSERT_TRUE(strongHeal);
    // The scripted player takes the highest segment with an unknown skill for the lesson's gift.
    // Left unknown, the strong heal in segment 5 would be swiped in place of the heal over time in
    // segment 2, and the first lesson would not be passed.
    player->Knows(strongHeal); // not one the lessons give
    ASSERT_TRUE(PlayUntilStage(Stage::DEBUFF_HINT));
    // The dispel is asked for 3 s of game time (at 0.7) later; the 2 s cast starts 1 s before.
    battle->StepSeconds(2.0f / Script::HINT_TIME_SCALE);
    // Makes sure the wait did not overrun. Two of the three game seconds are gone, which took
    // about 2.86 real seconds at 0.7. One is left, so a cast of two seconds begun now is half done
    // when the stage changes.
    ASSERT_EQ(controller->CurrentStage, Stage::DEBUFF_HINT);
    battle->Swipe(5, TutorialSkillGrant::PlayerUnit());
    // From here on the name means the Priest's unit and hides the fixture's scripted player used
    // above.
    const EntityPtr player = TutorialSkillGrant::PlayerUnit();
    ASSERT_TRUE(player->Has<CastingCasterComponent>()) << "the cast did not start";
    // Only steps and does not play, so no tap or swipe of the scripted player disturbs the running
    // cast.
    ASSERT_TRUE(StepUntilStage(Stage::USE_DISPEL, 5.0f));
    battle->StepSeconds(0.3f);
    // 0.3 real seconds at 0.7 are about 0.2 game seconds, well within the second the cast still
    // has to run.
    EXPECT_TRUE(player->Has<CastingCasterComponent>());
    EXPECT_FLOAT_EQ(Channel0(), Script::HINT_TIME_SCALE) << "time stays as the debuff hint left it";
    EXPECT_TRUE(PlayUntilStage(Stage::PREPARE_TO_FIGHT, 10.0f)) << "the lesson stays locked";
    EXPECT_FALSE(player->Has<CastingCasterComponent>());
}

// Every way on through the stage machine, and the triggers that must not move it. Each row enters
// its stage afresh (a new run, so nothing pending from the row before arrives), fires its trigger
// and waits.
TEST_F(PriestFourthTutorialBattle, TheStageGraphMovesOnOnlyByItsOwnTriggers) {
    // The Priest's unit, hiding the fixture's scripted player, which takes no part in this test:
    // the rows fire their triggers by hand.
    const EntityPtr player = TutorialSkillGrant::PlayerUnit();
    const EntityPtr boss = BossEntity();
    ASSERT_TRUE(player && boss);
    // Finds one of the boss's own skills by config path. Both returns must have the same type for
    // the lambda to compile, hence the empty EntityPtr in place of nullptr.
    auto bossSkill = [&](const std::string& path) {
        for (const EntityPtr& skill : OstrumEcs::EcsGroupController::MembersOf(*boss->Get<SkillsGroupComponent>()))
            if (skill && skill->ConfigPath.value_or("") == path) return skill;
        return EntityPtr{};
    };
    const EntityPtr strongHit = bossSkill(PriestFourthTutorialStageSystem::FIRST_STRONG_HIT_SKILL);
    const EntityPtr dot = bossSkill(PriestFourthTutorialStageSystem::DOT_SKILL);
    ASSERT_TRUE(strongHit && dot);
    // Both lesson skills are given up front, so a row can start in any stage without playing
    // through the lessons before it.
    const EntityPtr hot = TutorialSkillGrant::Grant(player, Script::HOT_SKILL, Script::HOT_SLOT);
    const EntityPtr dispel = TutorialSkillGrant::Grant(player, Script::DISPEL_SKILL, Script::DISPEL_SLOT);
    ASSERT_TRUE(hot && dispel);
    const EntityPtr target = Unit(1, 1);
    // Builds a trigger that reports the skill as applied, without a swipe or a cast. The inner
    // lambda copies what it uses, because the skill and caster parameters are gone by the time a
    // row fires it.
    auto apply = [&](const EntityPtr& skill, const EntityPtr& caster) {
        return [=] { skill->SendEvent(ApplySkillEvent(caster, target)); };
    };
    // A tap that is allowed to end the phrase. The flag is set first, as a tap alone must not move
    // the stage, which the row with the bare TapEvent checks.
    auto tap = [this] {
        controller->CanEndPhrase = true;
        Ecs::STUB()->SendEvent(TapEvent{});
    };
    BattleSkillsInfoController* skillDialog = nullptr;
    if (const auto node = Ecs::FirstNode<Nodes::BattleUISystem_BattleSkillInfoControllerNode>())
        skillDialog = node->Get<BattleSkillsInfoControllerComponent>().BattleSkillsInfoController.Get();
    ASSERT_TRUE(skillDialog);

    // The trigger fires shortly after the stage is entered, then realSeconds pass. A row whose
    // from and to are the same demands that the trigger leads nowhere. The time is unscaled, so
    // waits in the slowed hint stages are divided by the hint's time scale.
    struct Row {
        const char* name;
        Stage from;
        std::function<void()> trigger;
        float realSeconds;
        Stage to;
    };
    const std::function<void()> nothing = [] {};
    // The waits stand close on both sides of a limit. For the hint that ends by itself after 7
    // game seconds, 6.8 plus the 0.2 real seconds of settling, about 0.14 at 0.7, makes 6.94 and
    // must not move, while 7.0 / 0.7 + 0.1 real seconds is past it. For the debuff hint's 3
    // seconds the same sums give about 2.64 and 3.24.
    const std::vector<Row> rows = {
        {"greeting after 1 s", Stage::INITIALIZE, nothing, 1.2f, Stage::PLAYER_GREETINGS},
        {"greeting ended", Stage::PLAYER_GREETINGS, tap, 0.7f, Stage::WAIT_FOR_STRONG_HIT},
        {"a tap before the greeting may end", Stage::PLAYER_GREETINGS, [] { Ecs::STUB()->SendEvent(TapEvent{}); }, 1.0f,
         Stage::PLAYER_GREETINGS},
        {"the first strong hit", Stage::WAIT_FOR_STRONG_HIT, apply(strongHit, boss), 0.7f, Stage::ADD_HOT},
        {"venom before the hit", Stage::WAIT_FOR_STRONG_HIT, apply(dot, boss), 1.0f, Stage::WAIT_FOR_STRONG_HIT},
        {"a tap while waiting for the hit", Stage::WAIT_FOR_STRONG_HIT, tap, 1.0f, Stage::WAIT_FOR_STRONG_HIT},
        {"the skill given", Stage::ADD_HOT, tap, 0.7f, Stage::USE_HOT},
        {"a heal over time before it is asked for", Stage::ADD_HOT, apply(hot, player), 1.0f, Stage::ADD_HOT},
        {"the heal over time", Stage::USE_HOT, apply(hot, player), 0.7f, Stage::HOT_HINT},
        {"a dispel in place of it", Stage::USE_HOT, apply(dispel, player), 1.0f, Stage::USE_HOT},
        {"the hint ended by a tap", Stage::HOT_HINT, tap, 0.5f / Script::HINT_TIME_SCALE + 0.1f,
         Stage::WAIT_FOR_STRONG_HIT_2},
        {"the hint ends by itself", Stage::HOT_HINT, nothing, 7.0f / Script::HINT_TIME_SCALE + 0.1f,
         Stage::WAIT_FOR_STRONG_HIT_2},
        {"not before its time", Stage::HOT_HINT, nothing, 6.8f / Script::HINT_TIME_SCALE, Stage::HOT_HINT},
        {"the venom", Stage::WAIT_FOR_STRONG_HIT_2, apply(dot, boss), 0.7f, Stage::DEBUFF_HINT},
        {"another strong hit", Stage::WAIT_FOR_STRONG_HIT_2, apply(strongHit, boss), 1.0f, Stage::WAIT_FOR_STRONG_HIT_2},
        {"the debuff hint ignores taps", Stage::DEBUFF_HINT, tap, 2.5f / Script::HINT_TIME_SCALE, Stage::DEBUFF_HINT},
        {"the dispel asked for after 3 s", Stage::DEBUFF_HINT, tap, 3.1f / Script::HINT_TIME_SCALE, Stage::USE_DISPEL},
        {"the dispel, with time stopped", Stage::USE_DISPEL, apply(dispel, player), 0.3f, Stage::PREPARE_TO_FIGHT},
        {"a heal over time in place of it", Stage::USE_DISPEL, apply(hot, player), 1.0f, Stage::USE_DISPEL},
        {"the dispel with the skill dialog open",
         Stage::USE_DISPEL,
         [&] {
             skillDialog->IsOpen = true;
             dispel->SendEvent(ApplySkillEvent(player, target));
         },
         1.0f, Stage::USE_DISPEL},
        {"the last word ended", Stage::PREPARE_TO_FIGHT, tap, 0.7f, Stage::FIGHT},
        {"a cooldown ending leads nowhere", Stage::ADD_HOT, [&] { hot->SendEvent(EndCooldownEvent{}); }, 1.0f,
         Stage::ADD_HOT},
        {"a tap and a cooldown end in one half second move once", Stage::ADD_HOT,
         [&] {
             tap();
             hot->SendEvent(EndCooldownEvent{});
             tap();
         },
         0.7f, Stage::USE_HOT},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        skillDialog->IsOpen = false;
        ++controller->Run; // what an earlier row left pending comes to nothing
        // An earlier row may have left time stopped or slowed. The reset comes before the stage is
        // sent, so that a scale the new stage asks for is kept.
        Utils::TimeController::SetTimeScale(Utils::TimeScaleChannels::TUTORIAL, 1.0f);
        Frame::SendStage(row.from);
        battle->StepSeconds(0.2f);
        // Cleared after the settling time, in case the stage's own phrase has meanwhile become
        // ready to end. Only the tap helper then sets it, right before its tap.
        controller->CanEndPhrase = false;
        row.trigger();
        battle->StepSeconds(row.realSeconds);
        EXPECT_EQ(controller->CurrentStage, row.to);
    }
    // The dialog closed, the dispel's change comes through at last.
    skillDialog->IsOpen = true;
    ++controller->Run;
    Frame::SendStage(Stage::USE_DISPEL);
    dispel->SendEvent(ApplySkillEvent(player, target));
    battle->StepSeconds(1.0f);
    // The row without the dialog moved on within 0.3 seconds, so a full second without a change
    // shows that the open dialog holds it back.
    EXPECT_EQ(controller->CurrentStage, Stage::USE_DISPEL);
    skillDialog->IsOpen = false;
    battle->StepSeconds(0.2f);
    // No second event is sent, so the change was kept while the dialog was open and not dropped.
    EXPECT_EQ(controller->CurrentStage, Stage::PREPARE_TO_FIGHT);

    // Letting the boss go clears every stun source, also one the script did not put there.
    boss->Get<StunComponent>()->Sources.Insert(player->Id(), player);
    Frame::SendStage(Stage::FIGHT);
    // Checked without a step in between: the sources must be cleared while the stage is being
    // sent.
    EXPECT_TRUE(boss->Get<StunComponent>()->Sources.Empty());
}

// Which uses of the player's skills each stage lets through; a cancelled use is not cast, costs
// nothing and shows nothing.
TEST_F(PriestFourthTutorialBattle, EachLessonTakesItsSkillOnlyOnItsUnit) {
    const EntityPtr player = TutorialSkillGrant::PlayerUnit();
    const EntityPtr hot = TutorialSkillGrant::Grant(player, Script::HOT_SKILL, Script::HOT_SLOT);
    const EntityPtr dispel = TutorialSkillGrant::Grant(player, Script::DISPEL_SKILL, Script::DISPEL_SLOT);
    const EntityPtr heal = battle->SkillInSegment(0);
    ASSERT_TRUE(hot && dispel && heal);
    // The circle must show each granted skill in the slot it was granted for.
    EXPECT_EQ(battle->SkillInSegment(Script::HOT_SLOT), hot);
    EXPECT_EQ(battle->SkillInSegment(Script::DISPEL_SLOT), dispel);
    const EntityPtr archer = Unit(0, 1);
    const EntityPtr mage = Unit(1, 1);
    struct Case {
        Stage stage;
        EntityPtr skill;
        EntityPtr target;
        bool cancelled;
    };
    // A use is cancelled only when the lesson's own skill goes to the wrong unit. In USE_HOT the
    // heal over time is refused on the mage but the simple heal passes, although the circle closes
    // segment 0 then: these events go straight to the skill, so the closed segments play no part.
    // Outside the two lessons the same skills go through on either unit.
    const std::vector<Case> cases = {
        {Stage::ADD_HOT, hot, mage, false},         {Stage::USE_HOT, hot, archer, false},
        {Stage::USE_HOT, hot, mage, true},          {Stage::USE_HOT, heal, mage, false},
        {Stage::USE_DISPEL, dispel, archer, true},  {Stage::USE_DISPEL, dispel, mage, false},
        {Stage::USE_DISPEL, hot, archer, false},    {Stage::FIGHT, dispel, archer, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << static_cast<int>(c.stage) << " skill in segment "
                                        << (c.skill == hot ? 2 : c.skill == dispel ? 4 : 0));
        ++controller->Run;
        Frame::SendStage(c.stage);
        // Set after the stage is sent, unlike in the stage graph test, because USE_DISPEL asks for
        // a scale of 0. With time stopped the cooldowns would not run out during the wait below.
        Utils::TimeController::SetTimeScale(Utils::TimeScaleChannels::TUTORIAL, 1.0f);
        battle->StepSeconds(2.0f); // cooldowns of the row before run out
        // Read right before the use, with no step until it is compared, so mana coming back over
        // time can't blur the result.
        const float mana = battle->Mana();
        // The event is a named variable because the answer comes back in it: a rule that refuses
        // the use sets IsCanceled, which is read after sending.
        UseSkillEvent use(player, c.target);
        c.skill->SendEvent(use);
        EXPECT_EQ(use.IsCanceled, c.cancelled);
        if (c.cancelled) {
            EXPECT_FLOAT_EQ(battle->Mana(), mana) << "a cancelled use costs nothing";
            EXPECT_FALSE(c.skill->Has<CooldowningComponent>()) << "nor starts a cooldown";
        }
    }
}

// The rule on the first strong hit closes the circle only for a skill of the player's own.
TEST_F(PriestFourthTutorialBattle, OnlyThePlayersOwnStrongHitClosesTheCircle) {
    ASSERT_TRUE(PlayUntilStage(Stage::WAIT_FOR_STRONG_HIT));
    // A second copy of the boss's strong hit, turned into a skill of the player's own by the
    // SelfComponent. The boss's hit is covered by the played-through test, where ADD_HOT follows
    // it with no segment closed.
    const EntityPtr own = OstrumEcs::EcsConfigService::Current().CreateEntity(PriestFourthTutorialStageSystem::FIRST_STRONG_HIT_SKILL);
    ASSERT_TRUE(own);
    own->Add<SelfComponent>();
    EXPECT_TRUE(controller->InputController->RestrictedMoves().empty());
    own->SendEvent(ApplySkillEvent(TutorialSkillGrant::PlayerUnit(), BossEntity()));
    EXPECT_EQ(controller->InputController->RestrictedMoves(), (std::set<int32_t>{0, 1, 2, 3}));
    // Made by hand and belonging to no unit, so it is removed by hand as well.
    Ecs::RemoveEntity(own);
}

// The free fight's finger follows the unit a ticking buff lands on, and goes once the player's skill
// reaches that unit or the unit dies; before the free fight it stays where the lessons put it.
TEST_F(PriestFourthTutorialBattle, TheFreeFightFingerFollowsTickingBuffs) {
    const EntityPtr player = TutorialSkillGrant::PlayerUnit();
    const EntityPtr boss = BossEntity();
    const EntityPtr hot = TutorialSkillGrant::Grant(player, Script::HOT_SKILL, Script::HOT_SLOT);
    const EntityPtr archer = Unit(0, 1);
    const EntityPtr squire = Unit(2, 0);
    ASSERT_TRUE(hot && archer && squire);
    auto venom = [&](const EntityPtr& unit) {
        BuffsUtils::ApplyBuff(unit, "tutorial/priest-4/boss/dot-buff", {boss});
        battle->Step();
    };
    // A hidden finger must give null, and UnderFinger alone would still name the nearest frame,
    // hence the check that it is active.
    auto finger = [&] { return controller->FingerHelper->IsActive() ? UnderFinger() : EntityPtr{}; };

    ++controller->Run;
    Frame::SendStage(Stage::WAIT_FOR_STRONG_HIT_2);
    venom(archer);
    EXPECT_EQ(finger(), nullptr) << "nothing before the free fight";

    Frame::SendStage(Stage::FIGHT);
    // The buff is applied again although the archer got it before the free fight: the finger
    // answers to a buff landing now, not to one already there.
    venom(archer);
    EXPECT_EQ(finger(), archer);
    venom(squire);
    EXPECT_EQ(finger(), squire) << "a later buff takes the finger along";
    // The same skill on the same unit as in the next use, with only the caster changed, so the
    // caster alone decides whether the finger goes.
    hot->SendEvent(ApplySkillEvent(boss, squire));
    EXPECT_EQ(finger(), squire) << "another's skill leaves it";
    hot->SendEvent(ApplySkillEvent(player, squire));
    EXPECT_EQ(finger(), nullptr) << "the player's skill takes it away";

    venom(archer);
    ASSERT_EQ(finger(), archer);
    archer->SendEvent(HealthChangeEvent({}, -100000.0f, false, false));
    ASSERT_TRUE(StepUntil([&] { return archer->Has<DeadComponent>(); }, 2.0f));
    EXPECT_EQ(finger(), nullptr) << "its death takes it away";
}

// A ticking buff that lands once the battle has ended leaves the finger down: the end took it away,
// and shown again it would stand over the end screen.
TEST_F(PriestFourthTutorialBattle, ATickingBuffAfterTheEndLeavesTheFingerDown) {
    const EntityPtr archer = Unit(0, 1);
    ASSERT_TRUE(archer);
    ++controller->Run;
    Frame::SendStage(Stage::FIGHT);
    // Puts the finger down first, as the battle's end does, so that the check below can only fail
    // if the buff brings it back.
    controller->FingerHelper->Hide();
    const EntityPtr field = BattleFieldUtil::GetBattleFieldEntity();
    // The end is imitated by its marker on the battlefield alone, without a win or a loss, and it
    // must be there before the buff lands.
    field->AddComponentIfAbsent(OstrumEcs::NewComponent<BattleEndedComponent>());
    BuffsUtils::ApplyBuff(archer, "tutorial/priest-4/boss/dot-buff", {BossEntity()});
    EXPECT_FALSE(controller->FingerHelper->IsActive());
}

} // namespace
