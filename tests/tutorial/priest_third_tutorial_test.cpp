// The third lesson, the strong heal and its cooldown, on the shipped game: the novice Priest's
// stored tutorial progress at 2, the campaign button plays the battle with its tutorial object, and
// the tests drive the lesson's stages as the battle's own triggers do.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "app/ecs_initializer.h"
#include "app/settings/time_scale_channels.h"
#include "ecs/engine/time_controller.h"
#include "presentation/text_state.h"
#include "battle/battle_field_util.h"
#include "battle/battlefield_components.h"
#include "battle/end_battle_system.h"
#include "battle/health_components.h"
#include "battle/mana_components.h"
#include "battle/self_component.h"
#include "battle/unit_state_markers.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buffs_utils.h"
#include "classes/priest/priest_heal_skills.h"
#include "ecs/ecs.h"
#include "ecs/system.h"
#include "platform/settings_store.h"
#include "platform/time.h"
#include "presentation/ui_group_components.h"
#include "skills/cast_components.h"
#include "skills/skill_events.h"
#include "skills/skills_utils.h"
#include "skills/unit_skill_components.h"
#include "tests/support/battle_harness.h"
#include "tests/tutorial/lesson_players.h"
#include "tutorial/scripted_battle/priest_third_tutorial_custom_logic_system.h"
#include "tutorial/scripted_battle/priest_third_tutorial_input_restriction_system.h"
#include "tutorial/scripted_battle/priest_third_tutorial_stage_system.h"
#include "tutorial/scripted_battle/scripted_battle.h"
#include "tutorial/tutorial_battle_lose_ui_controller.h"
#include "meta/tutorial_progress_components.h"
#include "tutorial/tutorial_skill_grant.h"
#include "ui/battle/input/circle_input_controller.h"
#include "ui/battle/input/input_events.h"
#include "ui/screens/main_menu_view.h"
#include "tutorial/tutorial_battle_win_ui_controller.h"
#include "ui/text/dialog_controller.h"

namespace {

using namespace Brevane;
using namespace Brevane::Tutorial;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using TestSupport::BattleHarness;
using TestSupport::UnitView;
using Stage = PriestThirdTutorialStages;
using Frame = ScriptedBattle<PriestThirdTutorial>;

constexpr const char* VENOM = "bosses/training-dummy/venom-buff";

// Every stage the battle enters, in order.
class ThirdStageWatcher : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "ThirdLessonStageWatcher";
    static inline std::vector<Stage>* entered = nullptr;
    void Entered(ChangePriestThirdTutorialStageEvent& e, Nodes::PriestThirdTutorialInputRestrictionSystem_PriestThirdTutorialControllerNode&) {
        if (entered && !e.IsCanceled) entered->push_back(e.NewStage);
    }
    static void Bind(OstrumEcs::Binder<ThirdStageWatcher>& b) { b.On<&ThirdStageWatcher::Entered>(1000); }
};

class PriestThirdTutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        ThirdStageWatcher::entered = &entered;
        battle = std::make_unique<BattleHarness>(23, [] {
            Logic::EcsInitializer::AddWatcher<ThirdStageWatcher>();
            Platform::SettingsStore::SetString("TutorialProgress", "{heroes/novice/hero: 2}");
        });
        ASSERT_TRUE(battle->IsMainOpen());
        battle->StepSeconds(1.0f);
        controller = battle->Main().tutorialControllers.third;
        ASSERT_NE(controller, nullptr);
        battle->Main().mainMenu.view->campaignButton.Get()->Click();
        ASSERT_TRUE(StepUntil([&] { return battle->Record().CountedDown >= 1; })) << "the lesson did not begin";
        ASSERT_TRUE(Frame::Node()) << "the lesson's tutorial object is on";
    }
    void TearDown() override {
        ThirdStageWatcher::entered = nullptr;
        battle.reset();
    }

    bool StepUntil(const std::function<bool()>& done, float seconds = 30.0f) {
        for (int f = 0; f < static_cast<int>(seconds / BattleHarness::FRAME) && !done(); ++f) battle->Step();
        return done();
    }
    Stage Current() const { return controller->CurrentStage; }
    // Enters a stage as its trigger would, then keeps the boss still so that its own blows do not
    // move the lesson on while a test looks at the stage.
    void Enter(Stage stage, bool holdBoss = true) {
        Frame::SendStage(stage);
        if (holdBoss) ScriptedBattleCommon::HoldBoss();
    }
    static void Tap() { Ecs::STUB()->SendEvent(TapEvent{}); }
    EntityPtr Player() const { return TutorialSkillGrant::PlayerUnit(); }
    EntityPtr Boss() const { return battle->Boss(); }
    // The living companions, the player's unit left out.
    std::vector<EntityPtr> Companions() const {
        std::vector<EntityPtr> out;
        for (const UnitView& view : battle->Party())
            if (!view.Dead && view.Unit != Player()) out.push_back(view.Unit);
        return out;
    }
    static EntityPtr SkillOf(const EntityPtr& owner, const std::function<bool(const EntityPtr&)>& is) {
        for (const EntityPtr& skill : OstrumEcs::SkillsUtils::GetSkills(owner))
            if (is(skill)) return skill;
        return nullptr;
    }
    static EntityPtr SkillAt(const EntityPtr& owner, const std::string& path) {
        return SkillOf(owner, [&](const EntityPtr& s) { return s->ConfigPath == path; });
    }
    static void SetHealth(const EntityPtr& unit, float share) {
        HealthComponent* health = unit->Get<HealthComponent>();
        health->CurrentHealth = health->MaxHealth * share;
    }
    void MakeMainTarget(const EntityPtr& unit) const {
        for (const UnitView& view : battle->Party()) view.Unit->RemoveIfPresent<BossMainTargetComponent>();
        unit->AddComponentIfAbsent(OstrumEcs::NewComponent<BossMainTargetComponent>());
    }
    bool FingerShown() const { return controller->FingerHelper->IsActive(); }
    Platform::Vector2 FingerAt() const { return controller->FingerHelper->objectToMove->Rect().Position(); }
    static Platform::Vector2 FrameOf(const EntityPtr& unit) {
        return unit->Get<UnitUIPositionComponent>()->ScreenPosition().value_or(Platform::Vector2{-9999, -9999});
    }
    bool FingerPlays(const std::string& trigger) const {
        return controller->FingerHelper->animator->IsTriggerSet(trigger);
    }
    void ResetFingerTriggers() const {
        for (const std::string* t : {&UI::FingerHelper::SWIPE_UP_RIGHT, &UI::FingerHelper::SWIPE_DOWN_LEFT})
            controller->FingerHelper->animator->ResetTrigger(*t);
    }
    bool HasBuff(const EntityPtr& unit, const std::string& path) const {
        for (const EntityPtr& buff : BuffsUtils::GetBuffs(unit))
            if (buff->ConfigPath == path) return true;
        return false;
    }
    std::set<int32_t> Closed() const { return controller->InputController->RestrictedMoves(); }

    std::unique_ptr<BattleHarness> battle;
    PriestThirdTutorialController* controller = nullptr;
    std::vector<Stage> entered;
};

// The lesson's way through its stages: each row's trigger fired in its stage asks for the next one
// after the row's delay of game time; the others change nothing.
TEST_F(PriestThirdTutorialTest, StageGraphRowsAndTriggersThatDoNotCount) {
    ASSERT_TRUE(StepUntil([&] { return Current() == Stage::PLAYER_GREETINGS; }, 3.0f)) << "1 s after INITIALIZE";
    EXPECT_EQ(entered.front(), Stage::INITIALIZE);

    const EntityPtr boss = Boss();
    auto apply = [](const EntityPtr& skill, const EntityPtr& caster) {
        ASSERT_TRUE(skill);
        skill->SendEvent(ApplySkillEvent(caster, caster));
    };
    auto bossSkill = [&](const char* path) { return [&, path] { apply(SkillAt(boss, path), boss); }; };
    auto playerStrongHeal = [&] {
        apply(SkillOf(Player(), [](const EntityPtr& s) { return s->Has<PriestStrongHealSkillComponent>(); }), Player());
    };
    auto tap = [&] {
        controller->CanEndPhrase = true;
        Tap();
    };
    struct Row {
        const char* name;
        Stage from;
        std::function<void()> trigger;
        std::optional<Stage> to; // none: the stage stays
        float delay;
    };
    const std::vector<Row> rows = {
        {"greeting ended by a tap", Stage::PLAYER_GREETINGS, tap, Stage::WAIT_FOR_STRONG_HIT, 0.5f},
        {"another boss skill", Stage::WAIT_FOR_STRONG_HIT, bossSkill("bosses/training-dummy/crush"), std::nullopt, 0.5f},
        {"the first strong hit of a unit that is no boss", Stage::WAIT_FOR_STRONG_HIT,
         [&] { apply(SkillAt(boss, PriestThirdTutorialStageSystem::FIRST_STRONG_HIT), Companions()[0]); }, std::nullopt, 0.5f},
        {"a tap while the boss fights", Stage::WAIT_FOR_STRONG_HIT, tap, std::nullopt, 0.5f},
        {"the boss's first strong hit", Stage::WAIT_FOR_STRONG_HIT,
         bossSkill(PriestThirdTutorialStageSystem::FIRST_STRONG_HIT), Stage::ADD_STRONG_HEAL, 0.25f},
        {"the strong heal's phrase ended by a tap", Stage::ADD_STRONG_HEAL, tap, Stage::USE_STRONG_HEAL, 0.5f},
        {"the player's simple heal", Stage::USE_STRONG_HEAL,
         [&] { apply(TutorialSkillGrant::SkillInSlot(Player(), 0), Player()); }, std::nullopt, 0.5f},
        {"a strong heal of another unit", Stage::USE_STRONG_HEAL,
         [&] {
             apply(SkillOf(Player(), [](const EntityPtr& s) { return s->Has<PriestStrongHealSkillComponent>(); }),
                   Companions()[0]);
         },
         std::nullopt, 0.5f},
        {"a tap while the strong heal is awaited", Stage::USE_STRONG_HEAL, tap, std::nullopt, 0.5f},
        {"the player's strong heal", Stage::USE_STRONG_HEAL, playerStrongHeal, Stage::CD_HINT, 0.5f},
        {"the cooldown's phrase ended by a tap", Stage::CD_HINT, tap, Stage::PREPARE_TO_FIGHT, 0.5f},
        {"the end of the boss's cooldown, before the strong heal's own", Stage::CD_HINT,
         [&] { SkillAt(boss, "bosses/training-dummy/crush")->SendEvent(EndCooldownEvent{}); }, Stage::PREPARE_TO_FIGHT,
         0.5f},
        {"the closing phrase ended by a tap", Stage::PREPARE_TO_FIGHT, tap, Stage::FIGHT, 0.5f},
        {"a tap in the free fight", Stage::FIGHT, tap, std::nullopt, 0.5f},
        {"a cooldown end in the free fight", Stage::FIGHT,
         [&] { SkillAt(boss, "bosses/training-dummy/crush")->SendEvent(EndCooldownEvent{}); }, std::nullopt, 0.5f},
    };
    // The strong heal the rows cast comes with ADD_STRONG_HEAL.
    Enter(Stage::ADD_STRONG_HEAL);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Enter(row.from);
        // Slowed time stretches the delay: the rows are timed at speed 1.
        Utils::TimeController::SetTimeScale(Utils::TimeScaleChannels::TUTORIAL, 1.0f);
        row.trigger();
        battle->StepSeconds(row.delay * 0.6f);
        EXPECT_EQ(Current(), row.from) << "not before the delay";
        battle->StepSeconds(row.delay * 0.6f);
        EXPECT_EQ(Current(), row.to.value_or(row.from));
    }
}

// Two ways out of CD_HINT within one half second: the second request is dropped, the stage changes
// once; and a tap before the phrase's skip block has ended changes nothing.
TEST_F(PriestThirdTutorialTest, OneStageChangeForATapAndACooldownEndTogether) {
    Enter(Stage::ADD_STRONG_HEAL);
    Enter(Stage::CD_HINT);
    Utils::TimeController::SetTimeScale(Utils::TimeScaleChannels::TUTORIAL, 1.0f);
    Tap();
    battle->StepSeconds(0.6f);
    EXPECT_EQ(Current(), Stage::CD_HINT) << "a tap during the skip block";
    ASSERT_TRUE(StepUntil([&] { return controller->CanEndPhrase; }, 3.0f));
    entered.clear();
    Tap();
    battle->StepSeconds(0.2f);
    SkillAt(Boss(), "bosses/training-dummy/crush")->SendEvent(EndCooldownEvent{});
    battle->StepSeconds(1.5f);
    EXPECT_EQ(entered, (std::vector<Stage>{Stage::PREPARE_TO_FIGHT}));
}

// A cooldown that ends while the cooldown's phrase is still blocked leads on to the closing phrase;
// the earlier phrase's block keeps running across the change and, when it runs out, makes the
// phrase then showing endable, as every lesson's talk does.
TEST_F(PriestThirdTutorialTest, AnEarlierPhrasesBlockMakesTheNextPhraseEndable) {
    Enter(Stage::ADD_STRONG_HEAL);
    Enter(Stage::CD_HINT);
    Utils::TimeController::SetTimeScale(Utils::TimeScaleChannels::TUTORIAL, 1.0f);
    SkillAt(Boss(), "bosses/training-dummy/crush")->SendEvent(EndCooldownEvent{});
    ASSERT_TRUE(StepUntil([&] { return Current() == Stage::PREPARE_TO_FIGHT; }, 1.0f));
    EXPECT_FALSE(controller->CanEndPhrase) << "the change clears the flag";
    const float blockLeft = controller->TimeBeforeSkipPhrase - 0.55f;
    ASSERT_GT(blockLeft, 0.1f);
    battle->StepSeconds(blockLeft + 0.1f); // past the end of CD_HINT's block, inside PREPARE_TO_FIGHT's
    EXPECT_TRUE(controller->CanEndPhrase);
    EXPECT_TRUE(StepUntil([&] { return controller->TapToHintObject->ActiveSelf(); }, 10.0f))
        << "the indicator, once the closing phrase is typed out";
    Tap();
    EXPECT_TRUE(StepUntil([&] { return Current() == Stage::FIGHT; }, 1.0f)) << "the tap ends the closing phrase";
}

// What the script does on entering each stage: the boss held or fighting under provocation (a
// foreign stun dropped with the hold), the time scale of channel 0, the spotlight and the finger.
TEST_F(PriestThirdTutorialTest, ScriptPerStage) {
    const EntityPtr boss = Boss();
    const EntityPtr stranger = Ecs::CreateEntity(std::string("stunner"));
    struct Row {
        Stage stage;
        bool bossHeld;
        bool provoked;
        float timeScale;
        bool fadeShown;
        bool fingerShown;
    };
    const std::vector<Row> rows = {
        {Stage::WAIT_FOR_STRONG_HIT, false, true, 1.0f, false, false},
        {Stage::ADD_STRONG_HEAL, true, false, 1.0f, true, false},
        {Stage::USE_STRONG_HEAL, true, false, 1.0f, false, true},
        {Stage::CD_HINT, true, false, 0.7f, true, false},
        {Stage::PREPARE_TO_FIGHT, true, false, 1.0f, false, false},
        {Stage::FIGHT, false, true, 1.0f, false, false},
    };
    SetHealth(Companions()[0], 0.5f); // someone for the finger
    for (const Row& row : rows) {
        SCOPED_TRACE(StageName(row.stage));
        boss->Get<StunComponent>()->Sources.Insert(stranger->Id(), stranger);
        Enter(row.stage, false);
        const auto& sources = boss->Get<StunComponent>()->Sources;
        EXPECT_EQ(sources.Contains(boss->Id()), row.bossHeld);
        EXPECT_EQ(sources.Contains(stranger->Id()), row.bossHeld) << "a release drops every stun";
        EXPECT_EQ(HasBuff(boss, PriestThirdTutorialCustomLogicSystem::PROVOCATION), row.provoked);
        EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), row.timeScale);
        EXPECT_EQ(controller->TutorialFade->animator->IsTriggerSet(UI::TutorialUIFade::SHOW) &&
                      !controller->TutorialFade->animator->IsTriggerSet(UI::TutorialUIFade::HIDE),
                  row.fadeShown);
        EXPECT_EQ(FingerShown(), row.fingerShown);
        ScriptedBattleCommon::HoldBoss();
    }
}

// The lesson's skill lands in slot 1 once, however often the stage is entered, and the swipe
// into segment 1 casts it.
TEST_F(PriestThirdTutorialTest, TheStrongHealIsGrantedIntoSlotOneAndSegmentOneCastsIt) {
    Enter(Stage::ADD_STRONG_HEAL);
    Enter(Stage::ADD_STRONG_HEAL);
    const EntityPtr player = Player();
    const EntityPtr skill = TutorialSkillGrant::SkillInSlot(player, 1);
    ASSERT_TRUE(skill);
    EXPECT_TRUE(skill->Has<PriestStrongHealSkillComponent>());
    EXPECT_EQ(skill->ConfigPath, std::optional<std::string>(PriestThirdTutorialCustomLogicSystem::STRONG_HEAL));
    int strongHeals = 0;
    for (const EntityPtr& s : OstrumEcs::SkillsUtils::GetSkills(player)) strongHeals += s->Has<PriestStrongHealSkillComponent>();
    EXPECT_EQ(strongHeals, 1);
    EXPECT_EQ(battle->SkillInSegment(1), skill);

    const EntityPtr wounded = Companions()[1];
    SetHealth(wounded, 0.3f);
    Enter(Stage::USE_STRONG_HEAL);
    battle->Swipe(1, wounded);
    const auto* casting = player->Get<CastingCasterComponent>();
    ASSERT_TRUE(casting) << "the strong heal is cast";
    EXPECT_EQ(casting->CastTarget, wounded);
}

// Per stage: the phrase each box plays, the tap indicator a tap leaves, the closed segments and the
// target rule (main target, a unit at full health, a wounded companion).
TEST_F(PriestThirdTutorialTest, PhrasesSegmentsAndTargetRulesByStage) {
    auto* c = controller;
    const std::vector<EntityPtr> companions = Companions();
    const EntityPtr mainTarget = companions[0], full = companions[1], wounded = companions[2];
    MakeMainTarget(mainTarget);
    SetHealth(mainTarget, 0.4f);
    SetHealth(full, 1.0f);
    SetHealth(wounded, 0.5f);
    enum class Box { None, Player, Boss };
    struct Row {
        Stage stage;
        Box box;
        std::string text;
        bool tapHidesPhrase; // a tap after the block hides the box and the indicator
        std::set<int32_t> closed;
        bool refusesMain, refusesFull, refusesWounded;
    };
    const std::vector<Row> rows = {
        {Stage::PLAYER_GREETINGS, Box::Boss, c->PlayerGreetingsText, true, {}, false, false, false},
        {Stage::WAIT_FOR_STRONG_HIT, Box::None, "", false, {}, false, false, false},
        {Stage::ADD_STRONG_HEAL, Box::Player, c->AddStrongHealText, true, {}, false, false, false},
        {Stage::USE_STRONG_HEAL, Box::Player, c->UseStrongHealText, false, {0, 3}, true, true, false},
        {Stage::CD_HINT, Box::Player, c->CDHintText, false, {0, 3}, false, false, false},
        {Stage::PREPARE_TO_FIGHT, Box::Boss, c->PrepareForBattleText, false, {0, 3}, false, false, false},
        {Stage::FIGHT, Box::None, "", false, {}, false, false, false},
    };
    auto rendered = [](const std::string& key) { return MultiLanguage::Render(MultiLanguage::TextStateData{key, std::nullopt}); };
    controller->InputController->AddRestriction({5}); // left by an earlier run
    // A new run starts from INITIALIZE with every segment free; its greeting follows by itself.
    Enter(Stage::INITIALIZE);
    EXPECT_TRUE(Closed().empty());
    for (const Row& row : rows) {
        SCOPED_TRACE(StageName(row.stage));
        if (row.stage == Stage::PLAYER_GREETINGS) ASSERT_TRUE(StepUntil([&] { return Current() == row.stage; }, 2.0f));
        else Enter(row.stage);
        EXPECT_EQ(Closed(), row.closed);
        auto refuses = [&](const EntityPtr& target) {
            return PriestThirdTutorial::Script().forbids(*c, UseSkillEvent(Player(), target));
        };
        EXPECT_EQ(refuses(mainTarget), row.refusesMain);
        EXPECT_EQ(refuses(full), row.refusesFull);
        EXPECT_EQ(refuses(wounded), row.refusesWounded);
        // The skip block: the indicator comes after it; USE_STRONG_HEAL has none and cannot end.
        const bool blocked = row.box != Box::None && row.stage != Stage::USE_STRONG_HEAL;
        EXPECT_EQ(StepUntil([&] { return c->CanEndPhrase; }, 1.5f), blocked);
        // The indicator comes once the phrase is typed out.
        if (blocked) {
            EXPECT_TRUE(StepUntil([&] { return c->TapToHintObject->ActiveSelf(); }, 10.0f));
            EXPECT_FALSE(c->PlayerDialog->IsTyping() || c->BossDialog->IsTyping());
        } else {
            EXPECT_FALSE(c->TapToHintObject->ActiveSelf());
        }
        UI::DialogController* player = c->PlayerDialog.Get();
        UI::DialogController* bossBox = c->BossDialog.Get();
        EXPECT_EQ(player->IsShowing(), row.box == Box::Player);
        EXPECT_EQ(bossBox->IsShowing(), row.box == Box::Boss);
        if (row.box != Box::None)
            EXPECT_EQ((row.box == Box::Player ? player : bossBox)->TextToShow(), rendered(row.text));
        if (!blocked) continue;
        // The tap's stage change is what the graph test checks: here only what the phrase does.
        c->IsStageChangeInProcess = true;
        Tap();
        EXPECT_EQ(c->TapToHintObject->ActiveSelf(), !row.tapHidesPhrase);
        EXPECT_EQ((row.box == Box::Player ? player : bossBox)->IsShowing(), !row.tapHidesPhrase);
    }
    EndBattleSystem::EndBattle(false);
    EXPECT_TRUE(Closed().empty()) << "the battle's end opens every segment";
}

// The finger of USE_STRONG_HEAL points at a companion the rule lets the player heal: once it
// pointed at the weakest, who may be the boss's main target, which the rule silently refuses.
TEST_F(PriestThirdTutorialTest, TheStrongHealsFingerSkipsUnitsTheRuleRefuses) {
    const std::vector<EntityPtr> companions = Companions();
    for (const EntityPtr& unit : companions) SetHealth(unit, 1.0f);
    SetHealth(Player(), 1.0f);
    const EntityPtr mainTarget = companions[0], other = companions[1];
    MakeMainTarget(mainTarget);
    SetHealth(mainTarget, 0.2f);
    SetHealth(other, 0.7f);
    Enter(Stage::ADD_STRONG_HEAL);
    Enter(Stage::USE_STRONG_HEAL);
    ASSERT_TRUE(FingerShown());
    EXPECT_EQ(FingerAt(), FrameOf(other)) << "the weakest the rule accepts, not the main target";
    EXPECT_FALSE(PriestThirdTutorial::Script().forbids(*controller, UseSkillEvent(Player(), other)));

    // Only the main target is wounded: nobody the rule accepts, and the finger stays as it was.
    SetHealth(other, 1.0f);
    controller->FingerHelper->Hide();
    controller->FingerHelper->SetPosition({12, 34});
    Enter(Stage::USE_STRONG_HEAL);
    EXPECT_FALSE(FingerShown());
    EXPECT_EQ(FingerAt(), (Platform::Vector2{12, 34}));
}

// A swipe on the empty hex left where a unit died: its unit has no health. The rule lets it pass
// (it once read the missing health), and the skill-use gate refuses it as it refuses any such
// target: nothing is cast or paid. A use the rule cancels costs nothing either.
TEST_F(PriestThirdTutorialTest, ASwipeOnAnEmptyHexPassesTheRuleAndTheGateRefusesIt) {
    Enter(Stage::ADD_STRONG_HEAL);
    Enter(Stage::USE_STRONG_HEAL);
    const EntityPtr fallen = Companions()[0];
    const Coord hex = *BattleFieldUtil::GetUnitCoord(fallen);
    fallen->AddComponentIfAbsent(OstrumEcs::NewComponent<DeadComponent>());
    const EntityPtr empty = BattleFieldUtil::GetUnitOnField(hex);
    ASSERT_TRUE(empty && empty != fallen) << "the hex holds its empty unit";
    ASSERT_FALSE(empty->Has<HealthComponent>());
    EXPECT_FALSE(PriestThirdTutorialInputRestrictionSystem::RefusesTarget(empty));
    const EntityPtr strongHeal = TutorialSkillGrant::SkillInSlot(Player(), 1);
    const float mana = battle->Mana();
    for (const EntityPtr& target : {empty, Companions()[1]}) {
        SetHealth(Companions()[1], 1.0f); // full: the rule refuses it
        strongHeal->SendEvent(UseSkillEvent(Player(), target));
        EXPECT_FALSE(Player()->Has<CastingCasterComponent>());
        EXPECT_FLOAT_EQ(battle->Mana(), mana);
    }
}

// In the free fight the finger follows the latest unit struck by a ticking buff, boss included;
// the player's own skill on it or its death hides it, another unit's skill does not; before the
// free fight a ticking buff moves nothing.
TEST_F(PriestThirdTutorialTest, TheFreeFightsFingerFollowsTickingBuffs) {
    const EntityPtr boss = Boss();
    const std::vector<EntityPtr> companions = Companions();
    const EntityPtr struck = companions[1];
    Enter(Stage::CD_HINT);
    BuffsUtils::ApplyBuff(struck, VENOM, {boss});
    EXPECT_FALSE(FingerShown()) << "nothing before the free fight";

    Enter(Stage::FIGHT);
    const EntityPtr simpleHeal = TutorialSkillGrant::SkillInSlot(Player(), 0);
    struct Case {
        const char* name;
        EntityPtr holder;
        std::function<void(const EntityPtr&)> then;
        bool stillShown;
    };
    const std::vector<Case> cases = {
        {"another unit's skill", struck,
         [&](const EntityPtr& u) { SkillAt(boss, "bosses/training-dummy/crush")->SendEvent(ApplySkillEvent(boss, u)); },
         true},
        {"the player's skill on another unit", struck,
         [&](const EntityPtr& u) { simpleHeal->SendEvent(ApplySkillEvent(Player(), companions[2])); (void)u; }, true},
        {"the player's skill", struck, [&](const EntityPtr& u) { simpleHeal->SendEvent(ApplySkillEvent(Player(), u)); }, false},
        {"a tick buff on the boss, then the player's skill", boss,
         [&](const EntityPtr& u) { simpleHeal->SendEvent(ApplySkillEvent(Player(), u)); }, false},
        {"death", companions[2], [](const EntityPtr& u) { u->AddComponentIfAbsent(OstrumEcs::NewComponent<DeadComponent>()); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetFingerTriggers();
        controller->FingerHelper->Hide();
        BuffsUtils::EndBuff(c.holder, VENOM, false);
        BuffsUtils::ApplyBuff(c.holder, VENOM, {boss});
        ASSERT_TRUE(FingerShown());
        EXPECT_TRUE(FingerPlays(UI::FingerHelper::SWIPE_DOWN_LEFT));
        EXPECT_EQ(controller->FightStageFingerTarget, c.holder);
        if (c.holder->Has<UnitUIPositionComponent>()) EXPECT_EQ(FingerAt(), FrameOf(c.holder));
        c.then(c.holder);
        EXPECT_EQ(FingerShown(), c.stillShown);
    }
}

// The lesson as a player plays it, by what the screen shows: a tap while "tap to continue" shows,
// the finger's swipe on the unit under it, and between phrases heals on the weakest companion. A
// run lost in the middle of the lesson is tried again from its start and won; the win stores the
// raised progress.
TEST_F(PriestThirdTutorialTest, PlayedThroughTheRoadALossIsRetriedAndTheWinStoresProgressThree) {
    TestSupport::Lessons::ThirdLessonPlayer player(*battle);
    auto winShown = [&] { return battle->Main().tutorialWin.entity && battle->Main().tutorialWin.entity->Has<ActiveComponent>(); };
    auto loseShown = [&] { return battle->Main().tutorialLose.entity && battle->Main().tutorialLose.entity->Has<ActiveComponent>(); };
    auto play = [&](const std::function<bool()>& until, float seconds) {
        for (int f = 0; f < static_cast<int>(seconds / BattleHarness::FRAME) && !until(); ++f) {
            player.Turn();
            battle->Step();
        }
        return until();
    };

    // The first run: lost while the strong heal is awaited.
    ASSERT_TRUE(play([&] { return Current() == Stage::USE_STRONG_HEAL; }, 60.0f)) << StageName(Current());
    EXPECT_EQ(Closed(), (std::set<int32_t>{0, 3}));
    EXPECT_TRUE(FingerShown()) << "the first stamp wounded a companion the lesson lets the player heal";
    EndBattleSystem::EndBattle(false);
    ASSERT_TRUE(StepUntil(loseShown));
    EXPECT_TRUE(Closed().empty());
    entered.clear();
    battle->Main().tutorialLose.controller->tryAgainButton.Get()->Click();
    ASSERT_TRUE(StepUntil([&] { return battle->Record().CountedDown >= 2; })) << "the retry did not begin";

    // The retry, from its start, to the win.
    ASSERT_FALSE(entered.empty());
    EXPECT_EQ(entered.front(), Stage::INITIALIZE);
    ASSERT_TRUE(play(winShown, 400.0f)) << "stage " << StageName(Current()) << ", boss at "
                                        << battle->BossHealthShare();
    const std::vector<Stage> lesson = {Stage::INITIALIZE,      Stage::PLAYER_GREETINGS, Stage::WAIT_FOR_STRONG_HIT,
                                       Stage::ADD_STRONG_HEAL, Stage::USE_STRONG_HEAL,  Stage::CD_HINT,
                                       Stage::PREPARE_TO_FIGHT, Stage::FIGHT};
    EXPECT_EQ(entered, lesson);
    EXPECT_EQ(battle->Hero()->Get<HeroTutorialProgressComponent>()->Progress, 3);
    const YAML::Node stored = YAML::Load(Platform::SettingsStore::GetString("TutorialProgress"));
    EXPECT_EQ(stored["heroes/novice/hero"].as<int32_t>(), 3);
}

} // namespace
