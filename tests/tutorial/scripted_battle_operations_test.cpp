/*
 * Checks the operations that the scripted tutorial battles share: topping up mana, choosing the
 * weakest party member, placing the finger on a wounded one and holding the boss once the
 * countdown ends. The fixture starts each test with a battlefield entity and a canvas, and the
 * tests add the units they need. The operations look up the units for themselves instead of being
 * given them, so which entities exist at the moment of a call decides its result. That is why
 * repeated cases remove their units before the next one starts. Game time moves only when a test
 * steps the engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/boss_components.h"
#include "ai/unit_ai_components.h"
#include "battle/battlefield_components.h"
#include "battle/battle_events.h"
#include "battle/health_components.h"
#include "battle/mana_components.h"
#include "battle/self_component.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/scene_manager.h"
#include "presentation/ui_group_components.h"
#include "skills/cast_components.h"
#include "skills/skill_components.h"
#include "skills/unit_skill_components.h"
#include "skills/unit_stage_components.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "tutorial/scripted_battle/scripted_battle.h"
#include "tutorial/scripted_battle/tutorial_controller_object.h"
#include "tutorial/widgets/hint_widgets_builder.h"

namespace {

using namespace Brevane;
using namespace Brevane::Tutorial;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Platform::SceneObject;
using Platform::Vector2;

// A power of two, so a float holds it exactly and 64 frames add up to one second without rounding.
constexpr float kDt = 1.0f / 64;

// The shared operations on a small battle made in place: a battlefield, party members with frames,
// the player's unit and a boss.
class ScriptedBattleOperationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        TestSupport::StartGameRegistry();
        field = Ecs::CreateEntity(std::string("battlefield"));
        field->Add<BattleFieldComponent>();
        field->Add<BattleConfigComponent>();
        Platform::ScopedSceneBuild build;
        root = SceneObject::Create("Battle");
        root->AddBehaviour<Platform::Canvas>();
    }
    void TearDown() override { TestSupport::ResetGameState(); }

    // x and y are the member's cell on the field, which settles ties in health; framePosition is
    // where its frame stands on the screen, which is where the finger lands. The two are
    // independent, so tests that only compare health leave every frame at the origin.
    EntityPtr Member(float health, float maxHealth, int32_t x, int32_t y, Vector2 framePosition = {0, 0}) {
        SceneObject* frame = SceneObject::Create("Frame", root);
        frame->Rect().SetPosition(framePosition);
        auto* position = frame->AddBehaviour<UnitUIPositionComponent>();
        position->x = x;
        position->y = y;
        EntityPtr unit = Ecs::CreateEntity(std::string("member"));
        auto hp = unit->Add<HealthComponent>();
        hp->CurrentHealth = health;
        hp->MaxHealth = maxHealth;
        // The frame's scene object already owns this component. The pointer shares that ownership,
        // so the entity refers to the same instance and no second owner deletes it.
        unit->AddComponent(std::shared_ptr<UnitUIPositionComponent>(position->shared_from_this(), position));
        unit->Add<PartyMemberComponent>();
        unit->Add<ActiveComponent>();
        return unit;
    }
    // The player gets mana but neither health nor the party marker, so the weakest and wounded
    // members expected below all come from Member.
    EntityPtr Player(float mana) {
        EntityPtr unit = Ecs::CreateEntity(std::string("player"));
        auto m = unit->Add<ManaComponent>();
        m->CurrentMana = mana;
        m->MaxMana = 100;
        unit->Add<UnitComponent>();
        unit->Add<SelfComponent>();
        unit->AddComponent(std::make_shared<SkillsGroupComponent>(unit->Id(), true));
        unit->AddComponent(std::make_shared<UIGroupComponent>(unit->Id(), true));
        unit->Add<ActiveComponent>();
        return unit;
    }

    EntityPtr field;
    SceneObject* root = nullptr;
};

// The amount is added whole, not filled up to: 4 is below 10 and becomes 4 + 10 = 14, while 12
// stays. Exactly 10 already counts as enough.
TEST_F(ScriptedBattleOperationsTest, ManaIsToppedUpOnlyBelowTheAmount) {
    struct Case {
        float before, after;
    };
    for (const Case c : {Case{4, 14}, Case{12, 12}, Case{10, 10}}) {
        SCOPED_TRACE(c.before);
        EntityPtr player = Player(c.before);
        ScriptedBattleCommon::AddManaIfNotEnough(10);
        EXPECT_FLOAT_EQ(player->Get<ManaComponent>()->CurrentMana, c.after);
        // The operation finds the player by itself, so the one from this case must be gone before
        // the next is made.
        Ecs::RemoveEntity(player);
    }
}

// The living member with the least health, but the player's cast target; ties go to the one lower
// on the field (greater y) when it comes later.
TEST_F(ScriptedBattleOperationsTest, WeakestUnitSkipsTheCastTargetAndTheDead) {
    using Node = Nodes::PriestThirdTutorialCustomLogicSystem_PartyMemberHealthNode;
    // Three members tie at 50. b comes after a with y 2 against 1 and replaces it; c comes later
    // still, but its y of 0 does not beat 2.
    EntityPtr a = Member(50, 100, 0, 1);
    EntityPtr b = Member(50, 100, 1, 2);
    EntityPtr c = Member(50, 100, 2, 0);
    // Zero health would be the least of all if the dead were compared. There is no dead marker
    // here, so the health value alone has to rule it out.
    EntityPtr dead = Member(0, 100, 1, 1);
    EXPECT_EQ(ScriptedBattleCommon::GetWeakestUnitWithoutHeal<Node>(), b) << "a tie: the greater y wins";

    EntityPtr player = Player(50);
    auto casting = player->Add<CastingCasterComponent>();
    casting->CastTarget = b;
    // With b out, a and c still tie at 50, and a keeps its place with y 1 against 0.
    EXPECT_EQ(ScriptedBattleCommon::GetWeakestUnitWithoutHeal<Node>(), a) << "the cast target is skipped";
    // Health decides before position: 20 beats 50 although c has the smallest y.
    c->Get<HealthComponent>()->CurrentHealth = 20;
    EXPECT_EQ(ScriptedBattleCommon::GetWeakestUnitWithoutHeal<Node>(), c);

    a->Get<HealthComponent>()->CurrentHealth = 0;
    c->Get<HealthComponent>()->CurrentHealth = 0;
    EXPECT_EQ(ScriptedBattleCommon::GetWeakestUnitWithoutHeal<Node>(), nullptr) << "the only living one is cast on";
    // Without a cast target b could be chosen again, so its health goes to zero as well; this null
    // comes from death alone, the one before it from the skip.
    casting->CastTarget = nullptr;
    b->Get<HealthComponent>()->CurrentHealth = 0;
    EXPECT_EQ(ScriptedBattleCommon::GetWeakestUnitWithoutHeal<Node>(), nullptr) << "all dead";
    (void)dead;
}

// The finger goes to a wounded living member drawn at random and swipes up while the strong heal is
// unavailable (the player has none here); it stays as it was with nobody wounded or after the end.
TEST_F(ScriptedBattleOperationsTest, FingerIsDrawnOntoAWoundedMember) {
    UI::FingerHelper* finger = UI::BuildFingerHelper(UI::HintWidgetsLayout{}, 0, root);
    Platform::Engine::Step(kDt);
    // The unhurt and the dead member have frames at -300 and -100, places no case expects, so
    // drawing either of them would fail the position check.
    Member(100, 100, 0, 0, {-300, 0});
    EntityPtr deadOne = Member(0, 100, 0, 1, {-100, 0});
    deadOne->Add<DeadComponent>();
    Member(40, 100, 1, 0, {100, 0});
    Member(90, 100, 1, 1, {300, 0});
    Player(50);
    // The dead marker on a battle this small ends it at once; the finger's draws need it running.
    field->RemoveIfPresent<BattleEndedComponent>();
    // draw is the scripted random number, an index among the wounded: 0 gives the member with 40
    // of 100 at x 100, and 1 the one with 90 of 100 at x 300.
    struct Case {
        int draw;
        Vector2 at;
    };
    for (const Case c : {Case{0, {100, 0}}, Case{1, {300, 0}}}) {
        Platform::Random::Reset();
        Platform::Random::ScriptInts({c.draw});
        // Hidden before each case, so that being active afterwards is the work of this call and
        // not left from the previous one.
        finger->Hide();
        ScriptedBattleCommon::SetFingerOnWoundedUnit(finger);
        EXPECT_TRUE(finger->IsActive());
        EXPECT_EQ(finger->objectToMove->Rect().Position(), c.at);
        EXPECT_TRUE(finger->animator->IsTriggerSet(UI::FingerHelper::SWIPE_UP));
    }
    // The finger still rests at 300 from the last draw, so the checks below show that the call
    // neither shows nor moves it.
    finger->Hide();
    field->AddComponentIfAbsent(OstrumEcs::NewComponent<BattleEndedComponent>());
    ScriptedBattleCommon::SetFingerOnWoundedUnit(finger);
    EXPECT_FALSE(finger->IsActive()) << "nothing after the end";
    EXPECT_EQ(finger->objectToMove->Rect().Position(), (Vector2{300, 0}));
}

// When the countdown ends the boss is held, by itself as its stun source, in the stages where the
// battle still talks; the first battle waits 4 s of game time first.
template <class Battle>
struct HoldCase {
    // Runs one battle's countdown end with a fresh controller and boss. A delay of 0 means the
    // result must stand as soon as HideAndBlock returns; otherwise it is read after that many
    // seconds.
    static void Run(SceneObject* root, typename Battle::Stages stage, float delay, bool held) {
        SceneObject* object = SceneObject::Create(Battle::NAME, root);
        object->SetActive(false);
        auto* controller = AddTutorialController<Battle>(object, Battle::NAME);
        object->SetActive(true);
        EntityPtr boss = Ecs::CreateEntity(std::string("boss"));
        boss->Add<AIComponent>();
        boss->AddComponent(std::make_shared<SkillsGroupComponent>(boss->Id(), true));
        boss->Add<BossComponent>();
        boss->Add<UnitStagesComponent>();
        boss->Add<StunComponent>();
        boss->AddComponent(std::make_shared<UIGroupComponent>(boss->Id(), true));
        boss->Add<HealthComponent>();
        boss->Add<ActiveComponent>();
        // Set after the object is switched on, since switching on can begin a run and set the
        // stage itself. Writing the field directly sends no stage event.
        controller->CurrentStage = stage;
        ScriptedBattle<Battle>::HideAndBlock();
        if (delay > 0) {
            EXPECT_TRUE(boss->Get<StunComponent>()->Sources.Empty()) << "not before the delay";
            // For 4 s this is 4 * 64 = 256 frames, and two more to be past the end of the delay.
            Platform::Engine::StepFrames(static_cast<int>(delay / kDt) + 2, kDt);
        }
        EXPECT_EQ(boss->Get<StunComponent>()->Sources.Contains(boss->Id()), held) << Battle::NAME;
        Ecs::RemoveEntity(boss);
        SceneObject::Destroy(object);
        // Removal of the controller's entity is deferred, so frames must pass before the next case
        // builds its own.
        Platform::Engine::StepFrames(2, kDt);
    }
};

TEST_F(ScriptedBattleOperationsTest, CountdownEndHoldsTheBossInTheTalkingStagesOfEachBattle) {
    HoldCase<PriestFirstTutorial>::Run(root, PriestFirstTutorialStages::INITIALIZE, 4.0f, true);
    HoldCase<PriestFirstTutorial>::Run(root, PriestFirstTutorialStages::BOSS_GREETINGS, 4.0f, true);
    // The full wait applies here too, so the missing hold is not just a look taken too early.
    HoldCase<PriestFirstTutorial>::Run(root, PriestFirstTutorialStages::BOSS_FIRST_HIT, 4.0f, false);
    HoldCase<PriestSecondTutorial>::Run(root, PriestSecondTutorialStages::BOSS_GREETINGS, 0, true);
    HoldCase<PriestSecondTutorial>::Run(root, PriestSecondTutorialStages::NEW_HOT_SKILL, 0, false);
    HoldCase<PriestThirdTutorial>::Run(root, PriestThirdTutorialStages::PLAYER_GREETINGS, 0, true);
    HoldCase<PriestThirdTutorial>::Run(root, PriestThirdTutorialStages::WAIT_FOR_STRONG_HIT, 0, false);
    HoldCase<PriestFourthTutorial>::Run(root, PriestFourthTutorialStages::INITIALIZE, 0, true);
    HoldCase<PriestFourthTutorial>::Run(root, PriestFourthTutorialStages::FIGHT, 0, false);
}

} // namespace
