// The first tutorial battle's stage machine and script on a small battle made in place: the
// battlefield, the player's unit with its simple heal, one ally, the boss, and the battle's own
// script as its systems fill it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/boss_components.h"
#include "ai/unit_ai_components.h"
#include "app/settings/time_scale_channels.h"
#include "battle/battle_events.h"
#include "battle/battlefield_components.h"
#include "battle/health_components.h"
#include "battle/mana_components.h"
#include "battle/self_component.h"
#include "battle/source_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "battle/vitals_events.h"
#include "classes/priest/priest_heal_skills.h"
#include "ecs/ecs.h"
#include "ecs/engine/time_controller.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/widgets.h"
#include "presentation/ui_group_components.h"
#include "skills/kinds/auto_attack_components.h"
#include "skills/skill_components.h"
#include "skills/unit_skill_components.h"
#include "skills/unit_stage_components.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "tutorial/scripted_battle/priest_first_tutorial_custom_logic_system.h"
#include "tutorial/scripted_battle/priest_first_tutorial_stage_system.h"
#include "tutorial/scripted_battle/tutorial_controller_object.h"
#include "tutorial/widgets/hint_widgets_builder.h"
#include "ui/battle/input/input_events.h"

namespace {

using namespace Brevane;
using namespace Brevane::Tutorial;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Platform::SceneObject;
using Stage = PriestFirstTutorialStages;
using Frame = ScriptedBattle<PriestFirstTutorial>;

constexpr float kDt = 1.0f / 64;

// What reached the stub and the controller while the test ran.
struct Heard {
    std::vector<std::pair<std::string, Coord>> allies;
    std::vector<Stage> stages;
};

class FirstLessonRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "FirstLessonRecorder";
    static inline Heard* heard = nullptr;
    void Ally(AddUnitToBattleEvent& e, OstrumEcs::EntityStubNode&) {
        if (heard) heard->allies.emplace_back(e.UnitConfigPath, e.BattleFieldCoord);
    }
    void StageHeard(ChangePriestFirstTutorialStageEvent& e, PriestFirstTutorial::ControllerNode&) {
        if (heard) heard->stages.push_back(e.NewStage);
    }
    static void Bind(OstrumEcs::Binder<FirstLessonRecorder>& b) {
        b.On<&FirstLessonRecorder::Ally>(1000);
        b.On<&FirstLessonRecorder::StageHeard>(1000);
    }
};

class FirstTutorialStagesTest : public ::testing::Test {
public:
    void SetUp() override {
        TestSupport::ResetGameState();
        FirstLessonRecorder::heard = &heard;
        TestSupport::StartGameRegistry<FirstLessonRecorder>();
        field = Ecs::CreateEntity(std::string("battlefield"));
        field->Add<BattleFieldComponent>();
        field->Add<BattleConfigComponent>();
        Platform::ScopedSceneBuild build;
        root = SceneObject::Create("Battle");
        root->AddBehaviour<Platform::Canvas>();
        object = SceneObject::Create("priest-tutorial-1", root);
        object->SetActive(false);
        controller = AddTutorialController<PriestFirstTutorial>(object, "priest-tutorial-1");
        controller->FingerHelper = UI::BuildFingerHelper(UI::HintWidgetsLayout{}, 0, root);
        controller->Hint = UI::BuildGameHint(UI::HintWidgetsLayout{}, 0, root);
        player = Member("player", 200, {0, 0});
        auto mana = player->Add<ManaComponent>();
        mana->Regen = 4;
        mana->MaxMana = 100;
        mana->CurrentMana = 100;
        player->Add<SelfComponent>();
        player->AddComponent(std::make_shared<SkillsGroupComponent>(player->Id(), true));
        heal = Skill("simple heal");
        heal->Add<PriestSimpleHealSkillComponent>();
        autoAttack = Skill("auto-attack");
        autoAttack->Add<AutoAttackSkillComponent>();
        ally = Member("ally", 300, {200, 0});
        boss = Ecs::CreateEntity(std::string("boss"));
        boss->Add<AIComponent>();
        boss->AddComponent(std::make_shared<SkillsGroupComponent>(boss->Id(), true));
        boss->Add<BossComponent>();
        boss->Add<UnitStagesComponent>();
        boss->Add<StunComponent>();
        boss->AddComponent(std::make_shared<UIGroupComponent>(boss->Id(), true));
        boss->Add<HealthComponent>();
        boss->Add<ActiveComponent>();
        object->SetActive(true); // INITIALIZE
    }
    void TearDown() override {
        FirstLessonRecorder::heard = nullptr;
        TestSupport::ResetGameState();
    }

    EntityPtr Member(const char* name, float maxHealth, Platform::Vector2 at) {
        SceneObject* frame = SceneObject::Create(name, root);
        frame->Rect().SetPosition(at);
        auto* position = frame->AddBehaviour<UnitUIPositionComponent>();
        EntityPtr unit = Ecs::CreateEntity(std::string(name));
        auto hp = unit->Add<HealthComponent>();
        hp->CurrentHealth = maxHealth;
        hp->MaxHealth = maxHealth;
        unit->AddComponent(std::shared_ptr<UnitUIPositionComponent>(position->shared_from_this(), position));
        unit->Add<UnitComponent>();
        unit->Add<PartyMemberComponent>();
        unit->Add<AggroComponent>();
        unit->AddComponent(std::make_shared<UIGroupComponent>(unit->Id(), true));
        unit->Add<ActiveComponent>();
        return unit;
    }
    static EntityPtr Skill(const char* name) {
        EntityPtr skill = Ecs::CreateEntity(std::string(name));
        skill->Add<SkillComponent>();
        skill->Add<SourceComponent>();
        return skill;
    }
    static void Wound(const EntityPtr& unit, float by) { unit->Get<HealthComponent>()->CurrentHealth -= by; }
    // The player asks for a skill; the gate's own answer plays no part in the lesson.
    void Use(const EntityPtr& skill, const EntityPtr& target) { skill->SendEvent(UseSkillEvent(player, target)); }
    void CloseHint() { controller->Hint->Owner().FindChild("Close")->GetBehaviour<Platform::Button>()->Click(); }
    void TapWhileThePhraseMayEnd() {
        controller->CanEndPhrase = true;
        Ecs::STUB()->SendEvent(TapEvent{});
    }
    static void Freeze(bool frozen) {
        Utils::TimeController::SetTimeScale(Utils::TimeScaleChannels::TUTORIAL, frozen ? 0.0f : 1.0f);
    }
    static void StepSeconds(float seconds) { Platform::Engine::StepFrames(static_cast<int>(seconds / kDt) + 1, kDt); }
    bool Held() const { return boss->Get<StunComponent>()->Sources.Contains(boss->Id()); }

    Heard heard;
    EntityPtr field, player, ally, boss, heal, autoAttack;
    SceneObject* root = nullptr;
    SceneObject* object = nullptr;
    PriestFirstTutorialController* controller = nullptr;
};

// Every row of the stage graph: from a stage, a trigger under its condition leads to the next stage
// at once, after a delay of game time (which stands still while the tutorial channel stops time) or
// of real time (which does not), or not at all.
TEST_F(FirstTutorialStagesTest, TheStageGraph) {
    enum class When { AtOnce, Game, Real, Never };
    struct Row {
        Stage from;
        const char* trigger;
        std::function<void(FirstTutorialStagesTest&)> act;
        Stage to;
        When when;
        float delay;
    };
    auto closeHint = [](FirstTutorialStagesTest& t) { t.CloseHint(); };
    auto tap = [](FirstTutorialStagesTest& t) { t.TapWhileThePhraseMayEnd(); };
    auto healSelf = [](FirstTutorialStagesTest& t) { t.Use(t.heal, t.player); };
    const std::vector<Row> rows = {
        {Stage::INITIALIZE, "the hint closed", closeHint, Stage::PLAYER_GREETINGS, When::Game, 0.5f},
        {Stage::UNIT_HEX_HINT, "the hint closed late", closeHint, Stage::USE_FIRST_HEAL, When::Never, 0},
        {Stage::INITIALIZE, "a tap", tap, Stage::PLAYER_GREETINGS, When::Never, 0},
        {Stage::PLAYER_GREETINGS, "a tap", tap, Stage::BOSS_FIRST_HIT, When::Game, 0.5f},
        {Stage::PLAYER_GREETINGS, "a tap while the phrase may not end",
         [](FirstTutorialStagesTest&) { Ecs::STUB()->SendEvent(TapEvent{}); }, Stage::BOSS_FIRST_HIT, When::Never, 0},
        {Stage::BOSS_FIRST_HIT, "any health change",
         [](FirstTutorialStagesTest& t) { t.ally->SendEvent(HealthChangeEvent({}, 5.0f, false, false)); },
         Stage::UNIT_HEX_HINT, When::AtOnce, 0},
        {Stage::UNIT_HEX_HINT, "a tap", tap, Stage::USE_FIRST_HEAL, When::Real, 0.5f},
        {Stage::USE_FIRST_HEAL, "a simple heal asked for",
         [](FirstTutorialStagesTest& t) { Wound(t.player, 30); t.Use(t.heal, t.player); }, Stage::HEAL_TO_FULL,
         When::AtOnce, 0},
        {Stage::USE_FIRST_HEAL, "another skill", [](FirstTutorialStagesTest& t) { t.Use(t.autoAttack, t.player); },
         Stage::HEAL_TO_FULL, When::Never, 0},
        {Stage::HEAL_TO_FULL, "a simple heal at exactly full health", healSelf, Stage::MANA_HINT, When::Real, 0.65f},
        {Stage::HEAL_TO_FULL, "a simple heal at full health the gate refuses",
         [](FirstTutorialStagesTest& t) { t.player->Get<ManaComponent>()->CurrentMana = 0; t.Use(t.heal, t.player); },
         Stage::MANA_HINT, When::Real, 0.65f},
        {Stage::HEAL_TO_FULL, "a simple heal a hair below full",
         [](FirstTutorialStagesTest& t) { Wound(t.player, 0.001f); t.Use(t.heal, t.player); }, Stage::MANA_HINT,
         When::Never, 0},
        {Stage::MANA_HINT, "a tap", tap, Stage::ALLY_APPEAR, When::AtOnce, 0},
        {Stage::ALLY_APPEAR, "a tap", tap, Stage::ALLY_DAMAGE_HINT, When::Real, 0.5f},
        {Stage::ALLY_DAMAGE_HINT, "entering it", [](FirstTutorialStagesTest&) {},
         Stage::BOSS_MUDA_MUDA_HIT_PLAYER_THEN_DD, When::Real, 6.0f},
        {Stage::BOSS_MUDA_MUDA_HIT_PLAYER_THEN_DD, "entering it", [](FirstTutorialStagesTest&) {},
         Stage::BOSS_TARGET_HINT, When::Game, 6.0f},
        {Stage::BOSS_TARGET_HINT, "a tap", tap, Stage::HEAL_ALLIES_TO_FULL, When::Real, 0.5f},
        {Stage::HEAL_ALLIES_TO_FULL, "a simple heal with the whole party full", healSelf, Stage::PREPARE_FOR_BATTLE,
         When::Real, 0.65f},
        {Stage::HEAL_ALLIES_TO_FULL, "a simple heal with one ally below full",
         [](FirstTutorialStagesTest& t) { Wound(t.ally, 1); t.Use(t.heal, t.player); }, Stage::PREPARE_FOR_BATTLE,
         When::Never, 0},
        {Stage::HEAL_ALLIES_TO_FULL, "a simple heal with the player below full",
         [](FirstTutorialStagesTest& t) { Wound(t.player, 1); t.Use(t.heal, t.ally); }, Stage::PREPARE_FOR_BATTLE,
         When::Never, 0},
        {Stage::PREPARE_FOR_BATTLE, "a tap", tap, Stage::BATTLE, When::Real, 0.5f},
        {Stage::BATTLE, "a tap", tap, Stage::BATTLE, When::Never, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(StageName(row.from) + " on " + row.trigger);
        Freeze(false);
        for (const EntityPtr& unit : {player, ally})
            unit->Get<HealthComponent>()->CurrentHealth = unit->Get<HealthComponent>()->MaxHealth;
        player->Get<ManaComponent>()->CurrentMana = 100;
        Frame::SendStage(Stage::INITIALIZE); // a fresh run: nothing pending
        if (row.from != Stage::INITIALIZE) Frame::SendStage(row.from);
        Freeze(true);
        row.act(*this);
        switch (row.when) {
        case When::AtOnce:
            EXPECT_EQ(controller->CurrentStage, row.to);
            break;
        case When::Game:
            StepSeconds(row.delay + 0.5f);
            EXPECT_EQ(controller->CurrentStage, row.from) << "game time stands still";
            Freeze(false);
            StepSeconds(row.delay + 0.1f);
            EXPECT_EQ(controller->CurrentStage, row.to);
            break;
        case When::Real:
            StepSeconds(row.delay - 0.1f);
            EXPECT_EQ(controller->CurrentStage, row.from) << "not before the delay";
            StepSeconds(0.2f);
            EXPECT_EQ(controller->CurrentStage, row.to);
            break;
        case When::Never:
            Freeze(false);
            StepSeconds(7.0f);
            EXPECT_EQ(controller->CurrentStage, row.from);
            break;
        }
    }
}

// A pending change takes no second one: the hint closed twice, or two quick heals at full health,
// change the stage once.
TEST_F(FirstTutorialStagesTest, ASecondTriggerWhileAChangeIsPendingIsDropped) {
    CloseHint();
    CloseHint();
    StepSeconds(1.0f);
    CloseHint();
    StepSeconds(1.0f);
    EXPECT_EQ(std::count(heard.stages.begin(), heard.stages.end(), Stage::PLAYER_GREETINGS), 1);

    Frame::SendStage(Stage::HEAL_TO_FULL);
    Use(heal, player);
    Use(heal, player);
    StepSeconds(2.0f);
    EXPECT_EQ(std::count(heard.stages.begin(), heard.stages.end(), Stage::MANA_HINT), 1);
}

// The boss over the lesson: held by itself as its stun source where the lesson talks, let go where
// it strikes; and game time on the tutorial channel, stopped and let run as each stage asks (each
// stage entered as play enters it, with time running).
TEST_F(FirstTutorialStagesTest, TheBossAndTimeOverTheLesson) {
    struct Row {
        Stage stage;
        bool held;
        float scaleAtOnce;
        float scaleLater; // one and a half seconds later
    };
    const std::vector<Row> rows = {
        {Stage::BOSS_FIRST_HIT, false, 1, 1},     {Stage::UNIT_HEX_HINT, false, 1, 0},
        {Stage::USE_FIRST_HEAL, true, 1, 1},      {Stage::HEAL_TO_FULL, true, 1, 1},
        {Stage::MANA_HINT, true, 0, 0},           {Stage::ALLY_APPEAR, true, 1, 0},
        {Stage::ALLY_DAMAGE_HINT, true, 1, 1},    {Stage::BOSS_MUDA_MUDA_HIT_PLAYER_THEN_DD, false, 1, 1},
        {Stage::BOSS_TARGET_HINT, false, 0, 0},   {Stage::HEAL_ALLIES_TO_FULL, true, 1, 1},
        {Stage::PREPARE_FOR_BATTLE, true, 1, 1},  {Stage::BATTLE, false, 1, 1},
    };
    ScriptedBattleCommon::HoldBoss();
    const EntityPtr stunner = OstrumEcs::Ecs::CreateEntity(std::string("stunner"));
    for (const Row& row : rows) {
        SCOPED_TRACE(StageName(row.stage));
        Frame::SendStage(Stage::INITIALIZE); // no step of the stage before is left pending
        Freeze(false);
        auto& sources = boss->Get<StunComponent>()->Sources;
        if (!sources.Contains(stunner->Id())) sources.Insert(stunner->Id(), stunner);
        Frame::SendStage(row.stage);
        EXPECT_EQ(Held(), row.held);
        // A release lets the boss go from every stun, also one the lesson did not put there.
        const bool releases = row.stage == Stage::BOSS_FIRST_HIT ||
                              row.stage == Stage::BOSS_MUDA_MUDA_HIT_PLAYER_THEN_DD || row.stage == Stage::BATTLE;
        EXPECT_EQ(sources.Contains(stunner->Id()), !releases);
        EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), row.scaleAtOnce);
        StepSeconds(1.5f);
        EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), row.scaleLater);
    }
}

TEST_F(FirstTutorialStagesTest, TheFiveAlliesComeInTheirOrderOnTheirHexes) {
    Frame::SendStage(Stage::ALLY_APPEAR);
    const std::vector<std::pair<std::string, Coord>> expected = {
        {"units/tutor-fighter/unit", {2, 1, 0}}, {"units/tutor-tank/unit", {1, 0, 0}},
        {"units/tutor-fighter/unit", {0, 1, 0}}, {"units/tutor-fighter/unit", {0, 2, 0}},
        {"units/tutor-fighter/unit", {2, 2, 0}}};
    EXPECT_EQ(heard.allies, expected);
}

// The hero outlives the battle: the slower regeneration of the allies' stage once stayed with it
// into every later battle. It is a change from what the hero had, given back at the battle's end,
// even when a buff changed the regeneration meanwhile.
TEST_F(FirstTutorialStagesTest, TheAlliesStagesManaRegenerationIsGivenBackAtTheEnd) {
    ManaComponent* mana = player->Get<ManaComponent>();
    Frame::SendStage(Stage::ALLY_APPEAR);
    EXPECT_FLOAT_EQ(mana->Regen, 1.0f);
    mana->Regen += 2.0f; // a regeneration buff comes
    field->SendEvent(EndBattleEvent(false));
    field->AddComponentIfAbsent(OstrumEcs::NewComponent<BattleEndedComponent>());
    mana->Regen -= 2.0f; // and goes with the battle
    EXPECT_FLOAT_EQ(mana->Regen, 4.0f);
    object->SetActive(false);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(mana->Regen, 4.0f) << "given back once";
}

// In the allies' heal and in the free fight each heal of the player hides the finger and 3 s later
// it points at a wounded member drawn at random, unless it already shows; the player's
// auto-attack leaves it be, and with nobody wounded nothing is shown.
TEST_F(FirstTutorialStagesTest, TheFingerComesBackToAWoundedMemberAfterEachHeal) {
    UI::FingerHelper* finger = controller->FingerHelper.Get();
    for (Stage stage : {Stage::HEAL_ALLIES_TO_FULL, Stage::BATTLE}) {
        SCOPED_TRACE(StageName(stage));
        Frame::SendStage(stage);
        Wound(ally, 50);
        StepSeconds(3.2f);
        ASSERT_TRUE(finger->IsActive()) << "the stage's own first pointing";
        EXPECT_EQ(finger->objectToMove->Rect().Position(), (Platform::Vector2{200, 0}));
        Use(autoAttack, ally);
        EXPECT_TRUE(finger->IsActive()) << "the auto-attack leaves it";
        Use(heal, ally);
        EXPECT_FALSE(finger->IsActive());
        Wound(player, 20);
        Platform::Random::Reset();
        Platform::Random::ScriptInts({0});
        StepSeconds(2.8f);
        EXPECT_FALSE(finger->IsActive());
        StepSeconds(0.4f);
        ASSERT_TRUE(finger->IsActive());
        EXPECT_EQ(finger->objectToMove->Rect().Position(), (Platform::Vector2{0, 0})) << "the scripted draw";
        // Healed up: the next pointing finds nobody.
        for (const EntityPtr& unit : {player, ally})
            unit->Get<HealthComponent>()->CurrentHealth = unit->Get<HealthComponent>()->MaxHealth;
        Use(heal, player);
        StepSeconds(3.5f);
        EXPECT_FALSE(finger->IsActive());
    }
}

} // namespace

namespace {

// An ally the lesson brings onto an empty hex joins a frame that is already there: the frame links
// it, but the ally does not carry the frame's place. The finger once found no such ally wounded.
TEST_F(FirstTutorialStagesTest, TheFingerFindsAnAllyLinkedOnlyByItsFrame) {
    SceneObject* frameObject = SceneObject::Create("EmptyHexFrame", root);
    frameObject->Rect().SetPosition({-200, 100});
    auto* position = frameObject->AddBehaviour<UnitUIPositionComponent>();
    auto* link = frameObject->AddBehaviour<EntityLinkComponent>();
    EntityPtr frame = Ecs::CreateEntity(std::string("frame"));
    frame->AddComponent(std::shared_ptr<UnitUIPositionComponent>(position->shared_from_this(), position));
    frame->AddComponent(std::shared_ptr<EntityLinkComponent>(link->shared_from_this(), link));
    ally->RemoveIfPresent<UnitUIPositionComponent>();
    link->LinkedEntity = ally;
    Wound(ally, 40);
    ScriptedBattleCommon::SetFingerOnWoundedUnit(controller->FingerHelper.Get());
    ASSERT_TRUE(controller->FingerHelper->IsActive());
    EXPECT_EQ(controller->FingerHelper->objectToMove->Rect().Position(), (Platform::Vector2{-200, 100}));
}

} // namespace
