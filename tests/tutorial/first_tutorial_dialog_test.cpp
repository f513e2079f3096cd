// The first tutorial battle's talk and circle, stage by stage: which box says what, how long a
// phrase holds back the click that ends it, what that click hides, and which circle segments are
// shut. The stages are driven by the battle's own stage event, as the stage machine sends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/battlefield_components.h"
#include "battle/mana_components.h"
#include "battle/vitals_events.h"
#include "ecs/ecs.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/scene_manager.h"
#include "presentation/ui_group_components.h"
#include "skills/cooldown_components.h"
#include "tests/support/battle_harness.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "tutorial/scripted_battle/priest_first_tutorial_input_restriction_system.h"
#include "tutorial/scripted_battle/scripted_battle.h"
#include "tutorial/scripted_battle/tutorial_controllers_builder.h"
#include "meta/tutorial_progress_components.h"
#include "ui/battle/battle_essentials.h"
#include "ui/battle/input/circle_input_controller.h"
#include "ui/battle/skill_using_ui_notifier.h"
#include "ui/battle/input/input_events.h"
#include "ui/screens/main_menu_view.h"
#include "ui/text/dialog_controller.h"
#include "ui/text/i18n.h"

namespace {

using namespace Brevane;
using namespace Brevane::Tutorial;
using MultiLanguage::I18N;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Platform::Vector2;
using Stage = PriestFirstTutorialStages;
using Frame = ScriptedBattle<PriestFirstTutorial>;
using Key = std::string PriestFirstTutorialController::*;

constexpr float kDt = 1.0f / 64;
const std::set<int32_t> ALL{0, 1, 2, 3, 4, 5};
const std::set<int32_t> HEAL_ONLY{1, 2, 3, 4, 5};

// The battle screen with its tutorial part, headless, over a standing battlefield and the shipped
// language files: the first battle's tutorial object is switched on as the battle's loader does.
class FirstTutorialTalk : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
        I18N::SwitchLanguage("en");
        TestSupport::StartGameRegistry();
        // The talk alone: the test walks the stages itself, so the stage machine's own follow-ups
        // and the script's actions stay out of the way.
        auto& script = PriestFirstTutorial::Script();
        script.automatic.clear();
        script.onTap.clear();
        script.actions.clear();
        script.tapActions.clear();
        field = Ecs::CreateEntity(std::string("battlefield"));
        field->Add<BattleFieldComponent>();
        field->Add<BattleConfigComponent>();
        Platform::ScopedSceneBuild build;
        essentials = BuildBattleEssentials(nullptr);
        screen = BattleScreen::Build(BattleScreen::Layout{}, essentials.pauseDialog);
        tutorial = BuildTutorialControllers(TutorialControllersLayout{}, screen,
                                            &essentials.pauseDialog->pauseButton->Owner(), essentials.tutorialStorage);
        controller = tutorial.first;
        screen.views->SetActive(true); // the battle screen on show
    }
    void TearDown() override { TestSupport::ResetGameState(); }

    void StartRun() {
        essentials.tutorialStorage->ActivateTutorial("priest-tutorial-1");
        Step(kDt);
    }
    static void Step(float seconds) { Platform::Engine::StepFrames(std::max(1, static_cast<int>(seconds / kDt + 0.5f)), kDt); }
    static void Click() { Ecs::STUB()->SendEvent(TapEvent{}); }
    // The stage the walk goes on to: the stage machine's own follow-up when it comes within the
    // wait, else sent as the stage machine would.
    void Enter(Stage stage, float wait) {
        for (float waited = 0.0f; waited < wait && controller->CurrentStage != stage; waited += kDt) Step(kDt);
        if (controller->CurrentStage != stage) Frame::SendStage(stage);
    }
    static std::string Said(const UI::DialogController* box) { return box->IsShowing() ? box->TextToShow() : ""; }
    std::string Text(Key key) const { return key ? I18N::GetString(controller->*key) : ""; }
    bool TapHintShown() const { return tutorial.tapHint->ActiveSelf(); }
    std::set<int32_t> Closed() const { return screen.input.input->RestrictedMoves(); }

    EntityPtr field;
    BattleEssentials essentials;
    BattleScreen::Objects screen;
    TutorialControllers tutorial;
    PriestFirstTutorialController* controller = nullptr;
};

// One stage as the player meets it on the way through the battle.
struct StageTalk {
    Stage stage;
    float waitForStage;         // how long the previous stage may take to move on by itself
    Key player;                 // what the player's box says once the stage's phrases are out; none: hidden
    Key boss;                   // the same of the boss's box
    bool tapHintAtStart;        // the indicator as the stage begins
    std::optional<float> block; // when a click may end the phrase; none: never
    bool clickHidesPlayerBox;   // what a click that ends it hides besides...
    bool clickHidesTapHint;     // ...or with the indicator
    std::set<int32_t> closed;   // shut circle segments
};

TEST_F(FirstTutorialTalk, EachStageSaysItsPhrasesHoldsTheClickForItsTimeAndShutsItsSegments) {
    using C = PriestFirstTutorialController;
    const std::vector<StageTalk> walk = {
        {Stage::PLAYER_GREETINGS, 0.0f, &C::PlayerGreetingsText, &C::BossGreetingsText, false, 3.5f, true, true, ALL},
        {Stage::BOSS_FIRST_HIT, 0.7f, nullptr, nullptr, false, std::nullopt, false, false, ALL},
        {Stage::UNIT_HEX_HINT, 0.7f, &C::UnitHexHintText, nullptr, false, 1.25f, true, true, ALL},
        {Stage::USE_FIRST_HEAL, 0.7f, &C::PlayerUseFirstHealText, nullptr, false, std::nullopt, false, false, HEAL_ONLY},
        {Stage::HEAL_TO_FULL, 0.7f, &C::HealToFullText, nullptr, false, std::nullopt, false, false, HEAL_ONLY},
        {Stage::MANA_HINT, 0.7f, &C::PlayerManaHintText, nullptr, false, 1.25f, false, false, HEAL_ONLY},
        // The mana hint's click goes on at once; its indicator goes with the new phrase, which
        // brings its own once typed out.
        {Stage::ALLY_APPEAR, 0.7f, &C::FirstAllyWillHelpText, nullptr, false, 1.0f, false, true, HEAL_ONLY},
        {Stage::ALLY_DAMAGE_HINT, 0.7f, &C::AllyDealDamageHint, nullptr, false, std::nullopt, false, false, HEAL_ONLY},
        {Stage::BOSS_MUDA_MUDA_HIT_PLAYER_THEN_DD, 6.5f, nullptr, &C::BossHitPlayerThenDDText, false, std::nullopt,
         false, false, HEAL_ONLY},
        {Stage::BOSS_TARGET_HINT, 6.5f, &C::BossTargetExplanationText, nullptr, false, 1.0f, false, false, HEAL_ONLY},
        {Stage::HEAL_ALLIES_TO_FULL, 0.7f, &C::HealAlliesToFullText, nullptr, false, std::nullopt, false, false, HEAL_ONLY},
        {Stage::PREPARE_FOR_BATTLE, 0.7f, &C::PrepareForBattleText, nullptr, false, 1.5f, false, true, ALL},
        {Stage::BATTLE, 0.7f, nullptr, nullptr, false, std::nullopt, false, false, {}},
    };
    StartRun();
    EXPECT_EQ(Closed(), ALL) << "nothing can be swiped before the first heal is taught";
    for (const StageTalk& row : walk) {
        SCOPED_TRACE(StageName(row.stage));
        Enter(row.stage, row.waitForStage);
        EXPECT_EQ(TapHintShown(), row.tapHintAtStart);
        EXPECT_EQ(Closed(), row.closed);
        // Every phrase is out after its delay and the box's opening; the click is still held.
        const float before = row.block ? *row.block - 0.2f : 3.0f;
        Step(std::min(before, 2.9f));
        if (before > 2.9f) Step(before - 2.9f);
        EXPECT_EQ(Said(controller->PlayerDialog.Get()), Text(row.player));
        EXPECT_EQ(Said(controller->BossDialog.Get()), Text(row.boss));
        EXPECT_FALSE(controller->CanEndPhrase);
        Click();
        EXPECT_FALSE(controller->IsStageChangeInProcess) << "a click within the block moves nothing";
        EXPECT_EQ(Said(controller->PlayerDialog.Get()), Text(row.player)) << "nor hides anything";
        if (!row.block) continue;
        Step(0.3f);
        EXPECT_TRUE(controller->CanEndPhrase);
        // The indicator waits for the boxes to have typed their words out.
        for (int i = 0; i < 64 * 10 && !TapHintShown(); ++i) Step(kDt);
        EXPECT_TRUE(TapHintShown());
        EXPECT_FALSE(controller->PlayerDialog->IsTyping() || controller->BossDialog->IsTyping())
            << "the indicator under a phrase still being typed";
        Click();
        EXPECT_FALSE(controller->CanEndPhrase) << "one click ends the phrase";
        EXPECT_EQ(Said(controller->PlayerDialog.Get()), row.clickHidesPlayerBox ? "" : Text(row.player));
        EXPECT_EQ(TapHintShown(), !row.clickHidesTapHint);
        if (row.stage == Stage::PLAYER_GREETINGS)
            EXPECT_EQ(Said(controller->BossDialog.Get()), Text(row.boss)) << "the boss's greeting stays to its hit";
    }
    // The battle's end opens every segment, win or loss.
    Frame::SendStage(Stage::INITIALIZE);
    ASSERT_EQ(Closed(), ALL) << "a new run shuts the circle again whatever the last one left";
    field->SendEvent(EndBattleEvent(false));
    EXPECT_TRUE(Closed().empty());
}

// Every phrase has its text in both languages, and a run in Russian says its first phrases in
// Cyrillic on the boxes.
TEST_F(FirstTutorialTalk, ARunInRussianSpeaksCyrillic) {
    using C = PriestFirstTutorialController;
    const Key keys[] = {&C::BossGreetingsText, &C::PlayerGreetingsText, &C::UnitHexHintText, &C::PlayerUseFirstHealText,
                        &C::HealToFullText, &C::PlayerManaHintText, &C::FirstAllyWillHelpText, &C::AllyDealDamageHint,
                        &C::BossHitPlayerThenDDText, &C::BossTargetExplanationText, &C::HealAlliesToFullText,
                        &C::PrepareForBattleText};
    auto cyrillic = [](const std::string& text) {
        // Cyrillic letters are two UTF-8 bytes led by 0xD0 or 0xD1.
        return std::any_of(text.begin(), text.end(), [](char c) {
            const auto b = static_cast<unsigned char>(c);
            return b == 0xD0 || b == 0xD1;
        });
    };
    for (const char* language : {"en", "ru"}) {
        I18N::SwitchLanguage(language);
        for (Key key : keys) {
            SCOPED_TRACE(std::string(language) + " " + controller->*key);
            EXPECT_FALSE(Text(key).empty());
            EXPECT_EQ(cyrillic(Text(key)), std::string(language) == "ru");
        }
    }
    StartRun();
    Frame::SendStage(Stage::PLAYER_GREETINGS);
    Step(3.0f);
    EXPECT_TRUE(cyrillic(Said(controller->BossDialog.Get()))) << Said(controller->BossDialog.Get());
    EXPECT_TRUE(cyrillic(Said(controller->PlayerDialog.Get()))) << Said(controller->PlayerDialog.Get());
    EXPECT_EQ(Said(controller->PlayerDialog.Get()), "Я здесь, чтобы лечить, а не падать. Посмотрим, кто выстоит!");
}

// The shipped first tutorial battle from the campaign button: what a drag on the Priest's hex does
// while the circle is shut in part, and the notice a refused heal shows.
class FirstTutorialCircle : public ::testing::Test {
protected:
    void SetUp() override {
        battle = std::make_unique<TestSupport::BattleHarness>(7);
        ASSERT_TRUE(battle->IsMainOpen());
        battle->StepSeconds(1.0f);
        // The hero's first tutorial battle lays the first script on.
        auto& entries = battle->Hero()->Get<HeroTutorialComponent>()->TutorialBattleConfigPaths;
        ASSERT_FALSE(entries.empty());
        auto& paths = entries[0].TutorialPaths;
        if (std::find(paths.begin(), paths.end(), "priest-tutorial-1") == paths.end()) paths.push_back("priest-tutorial-1");
        battle->Main().mainMenu.view->campaignButton.Get()->Click();
        for (int i = 0; i < 60 * 15 && battle->Record().CountedDown == 0; ++i) battle->Step();
        ASSERT_GT(battle->Record().CountedDown, 0);
        controller = battle->Main().tutorialControllers.first;
        ASSERT_TRUE(controller && Frame::ControllerNow() == controller);
        heal = battle->SkillInSegment(0);
        ASSERT_TRUE(heal);
        // A second prayer in segment 1 shows what a shut segment keeps from the player.
        strong = battle->GiveSkill("heroes/novice/skills/strong-heal/skill", 1);
        ASSERT_TRUE(strong);
    }
    void TearDown() override { battle.reset(); }

    Vector2 Hex() const {
        const auto* place = battle->Hero()->Get<UnitUIPositionComponent>();
        return place->ScreenPosition().value_or(Vector2{-1, -1});
    }
    // Press on the Priest's hex, drag out along the direction, let go.
    void Drag(Vector2 direction) {
        const Vector2 hex = Hex();
        Platform::Input::InjectPointerDown(hex);
        battle->Step();
        Platform::Input::InjectPointerMove(hex + direction * 0.3f);
        battle->Step();
        Platform::Input::InjectPointerMove(hex + direction);
        battle->Step();
        Platform::Input::InjectPointerUp(hex + direction);
        battle->Step();
    }
    static bool Cast(const EntityPtr& skill) { return skill->Has<CooldowningComponent>(); }
    void Wound() {
        auto data = std::make_shared<DamageData>(std::vector<DamageTypeFloatTuple>{{DamageType::PURE, 60}}, false);
        battle->Hero()->SendEvent(DealDamageEvent({}, data));
    }

    std::unique_ptr<TestSupport::BattleHarness> battle;
    PriestFirstTutorialController* controller = nullptr;
    EntityPtr heal;
    EntityPtr strong;
};

TEST_F(FirstTutorialCircle, ADragIntoAShutSegmentCastsNothing) {
    const Vector2 up{0, 100};
    const Vector2 upRight{87, 50}; // 60 degrees clockwise from up: segment 1
    struct Case {
        Stage stage;
        Vector2 direction;
        bool heals;  // the simple heal of segment 0 is cast
        bool strongs; // the prayer of segment 1 is cast
    };
    for (const Case c : {Case{Stage::INITIALIZE, up, false, false}, Case{Stage::USE_FIRST_HEAL, upRight, false, false},
                         Case{Stage::PREPARE_FOR_BATTLE, up, false, false}, Case{Stage::USE_FIRST_HEAL, up, true, false},
                         Case{Stage::BATTLE, upRight, false, true}}) {
        SCOPED_TRACE(StageName(c.stage));
        if (controller->CurrentStage != c.stage) Frame::SendStage(c.stage);
        battle->StepSeconds(0.2f);
        ASSERT_FALSE(Cast(heal) || Cast(strong)) << "both ready";
        Wound();
        const float mana = battle->Mana();
        Drag(c.direction);
        EXPECT_EQ(Cast(heal), c.heals);
        EXPECT_EQ(Cast(strong), c.strongs);
        if (!c.heals && !c.strongs) EXPECT_FLOAT_EQ(battle->Mana(), mana) << "nothing paid";
        // Ready again for the next case.
        for (int i = 0; i < 60 * 30 && (Cast(heal) || Cast(strong)); ++i) battle->Step();
    }
}

TEST_F(FirstTutorialCircle, ARefusedHealShowsItsUsualNotice) {
    Frame::SendStage(Stage::USE_FIRST_HEAL);
    Wound();
    Drag({0, 100});
    ASSERT_TRUE(Cast(heal));
    if (controller->CurrentStage != Stage::HEAL_TO_FULL) Frame::SendStage(Stage::HEAL_TO_FULL);
    Drag({0, 100});
    const auto* notice = battle->Main().battleScreen.input.notice;
    EXPECT_EQ(notice->animator->CurrentState(), "Cooldown");
    EXPECT_TRUE(notice->notificationText->GetText().starts_with("<sprite name=cd>")) << notice->notificationText->GetText();
}

} // namespace
