// The tutorial road in the window from a fresh user data folder: a guest clicks the campaign
// button, wins tutorial battle 0 with the drags a healer would make, sees the reward card and the
// next button, clicks next twice while the screen folds away (battle 1 loads once), gives battle 1
// up and tries it again.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_field_util.h"
#include "battle/battlefield_components.h"
#include "battle/end_battle_system.h"
#include "battle/health_components.h"
#include "battle/mana_components.h"
#include "battle/unit_kind_markers.h"
#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "items/equipment_components.h"
#include "meta/level_components.h"
#include "presentation/ui_group_components.h"
#include "registry/nodes/battle.h"
#include "skills/cooldown_components.h"
#include "skills/skill_components.h"
#include "skills/skills_utils.h"
#include "tests/desktop/entrance_window_fixture.h"
#include "tutorial/scripted_battle/priest_tutorial_battles.h"
#include "tutorial/scripted_battle/scripted_battle_common.h"
#include "tutorial/tutorial_battle_lose_ui_controller.h"
#include "tutorial/widgets/finger_helper.h"
#include "tutorial/widgets/game_hint.h"
#include "tutorial/tutorial_battle_win_ui_controller.h"
#include "meta/tutorial_progress_components.h"
#include "ui/battle/skill_slots.h"
#include "ui/screens/main_menu_view.h"
#include "ui/screens/screen_components.h"

#include <optional>

namespace DesktopTest {
namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Platform::Vector2;

class TutorialWindowTest : public EntranceWindowFixture {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) window.Frame(kDt);
    }
    static bool Active(const EntityPtr& screen) { return screen && screen->Has<Brevane::ActiveComponent>(); }
    static int32_t FieldLevel() {
        const auto node = Ecs::FirstNode<Brevane::Nodes::BattleLoadingSystem_TutorialBattleFieldReadyToBattleNode>();
        return node ? node->Get<Brevane::LevelComponent>().Level : -1;
    }
    static EntityPtr Hero() { return Brevane::SkillSlots::PlayerUnit(); }
    static int32_t Progress() {
        const auto node = Ecs::FirstNode<Brevane::Nodes::BattleLoadingSystem_SelectedPlayerHeroNode>();
        return node ? node->Get<Brevane::HeroTutorialProgressComponent>().Progress : -100;
    }
    // The heal the novice knows, in the circle's first segment.
    static EntityPtr Heal() {
        const EntityPtr hero = Hero();
        if (!hero) return nullptr;
        for (const EntityPtr& skill : OstrumEcs::SkillsUtils::GetSkills(hero)) {
            const auto* equipped = skill->Get<Brevane::EquippedComponent>();
            if (equipped && equipped->Slot.SlotNumber == 0 && skill->Has<Brevane::SkillComponent>()) return skill;
        }
        return nullptr;
    }
    static bool Ready(const EntityPtr& skill) {
        if (!skill || skill->Has<Brevane::CooldowningComponent>()) return false;
        const auto* cost = skill->Get<Brevane::ManaCostComponent>();
        const auto* mana = Hero()->Get<Brevane::ManaComponent>();
        return !cost || (mana && static_cast<float>(cost->ManaCost) <= mana->CurrentMana);
    }
    // The living member below 85 % whose health is lowest, as the healer script picks it.
    static EntityPtr Weakest() {
        const Brevane::BattleFieldComponent* field = Brevane::BattleFieldUtil::GetBattleField();
        if (!field || !field->Units) return nullptr;
        EntityPtr weakest;
        float lowest = 0.85f;
        for (const auto& column : field->Units->Grid())
            for (const EntityPtr& unit : column) {
                if (!unit || !unit->Has<Brevane::PartyMemberComponent>() || unit->Has<Brevane::EmptyUnitComponent>() ||
                    unit->Has<Brevane::DeadComponent>())
                    continue;
                const auto* health = unit->Get<Brevane::HealthComponent>();
                if (!health || health->MaxHealth <= 0) continue;
                const float share = health->CurrentHealth / health->MaxHealth;
                if (share < lowest) {
                    lowest = share;
                    weakest = unit;
                }
            }
        return weakest;
    }
    // A drag from the unit's hex straight up, the first segment's way.
    // An ally brought in on an empty hex is found through the frame that links it.
    void Drag(const EntityPtr& unit) {
        const auto* frame = Brevane::Tutorial::ScriptedBattleCommon::FrameOf(unit);
        if (!frame) return window.Frame(kDt);
        DragAt(frame->ScreenPosition().value_or(Vector2{}));
    }
    void DragAt(Vector2 hex) {
        DesktopTest::DragUpFrom(window, hex);
    }
    // The tap stages need a phrase whose skip block lets a click end it; while the lesson's own
    // phrases are not laid on, each of them plays a stand-in on the player's box.
    static void StandInPhrasesWhereTheLessonHasNone() {
        using Brevane::PriestFirstTutorialStages;
        using Brevane::Tutorial::TutorialBattleController;
        auto& script = Brevane::Tutorial::PriestFirstTutorial::Script();
        if (!script.phrases.empty()) return;
        for (PriestFirstTutorialStages stage :
             {PriestFirstTutorialStages::PLAYER_GREETINGS, PriestFirstTutorialStages::UNIT_HEX_HINT,
              PriestFirstTutorialStages::MANA_HINT, PriestFirstTutorialStages::ALLY_APPEAR,
              PriestFirstTutorialStages::BOSS_TARGET_HINT, PriestFirstTutorialStages::PREPARE_FOR_BATTLE})
            script.phrases.push_back({stage, &TutorialBattleController::PlayerDialog,
                                      &Brevane::Tutorial::PriestFirstTutorialController::PlayerGreetingsText});
        for (PriestFirstTutorialStages stage :
             {PriestFirstTutorialStages::PLAYER_GREETINGS, PriestFirstTutorialStages::UNIT_HEX_HINT,
              PriestFirstTutorialStages::ALLY_APPEAR, PriestFirstTutorialStages::PREPARE_FOR_BATTLE})
            script.phraseEnds.push_back({stage, true, false});
    }
    // Plays the first battle's lesson with the mouse until the end screen shows: the hint panel's
    // button, a click on the background while the tap indicator shows, a drag up from the hex the
    // finger marks, one more heal on the own hex when nothing else asks, and in the free fight the
    // weakest healed as well; answers the drags made.
    int PlayLessonUntilWon(int frameLimit) {
        StandInPhrasesWhereTheLessonHasNone();
        auto& views = main.tutorialControllers;
        int drags = 0;
        int nextDrag = 0, nextTap = 0, lastDrag = 0;
        std::optional<Vector2> ownHex;
        for (int f = 0; f < frameLimit && !Active(main.tutorialWin.entity); ++f) {
            if (main.tutorialLose.entity->Has<Brevane::ActiveComponent>()) break;
            const EntityPtr heal = Heal();
            const EntityPtr target = Weakest();
            if (views.hint->Owner().ActiveInHierarchy()) {
                ClickOn(views.hint->Owner().FindChild("Close")->Rect());
            } else if (views.finger->IsActive() && f >= nextDrag) {
                const Vector2 marked = views.finger->objectToMove->Rect().Position();
                if (!ownHex) ownHex = marked;
                DragAt(marked);
                ++drags;
                nextDrag = f + 100;
                lastDrag = f;
            } else if (views.tapHint->ActiveInHierarchy() && f >= nextTap) {
                PushMouse(SDL_MOUSEBUTTONDOWN, 20, kHeight / 2);
                window.Frame(kDt);
                PushMouse(SDL_MOUSEBUTTONUP, 20, kHeight / 2);
                window.Frame(kDt);
                nextTap = f + 64;
            } else if (target && Ready(heal) && views.first->CurrentStage == Brevane::PriestFirstTutorialStages::BATTLE) {
                Drag(target);
                ++drags;
            } else if (ownHex && f - lastDrag > 320 && views.first->CurrentStage != Brevane::PriestFirstTutorialStages::BATTLE) {
                DragAt(*ownHex);
                ++drags;
                lastDrag = f;
            } else {
                window.Frame(kDt);
            }
        }
        return drags;
    }
    Brevane::UI::TutorialBattleWinUIController& Win() { return *main.tutorialWin.controller; }
    Brevane::UI::TutorialBattleLoseUIController& Lose() { return *main.tutorialLose.controller; }
    int Pixels(const Platform::SceneObject* o, const std::string& sprite) {
        window.Advance(kDt);
        return PixelsOf(o, sprite);
    }
    static int Area(const Platform::SceneObject* o) {
        const Platform::Corners c = o->Rect().WorldCorners();
        return static_cast<int>((c.points[3].x - c.points[0].x) * (c.points[1].y - c.points[0].y));
    }
};

TEST_F(TutorialWindowTest, AGuestWinsTheFirstTutorialBattleGoesOnOnceAndTriesTheSecondAgain) {
    ReachMain();
    ASSERT_FALSE(HasFatalFailure());
    Brevane::MainMenuView* menu = nullptr;
    for (auto* root : Platform::SceneObject::Roots())
        if (!menu) menu = root->GetBehaviourInChildren<Brevane::MainMenuView>();
    ASSERT_TRUE(menu);
    Frames(5);
    Keep("tutorial-menu");
    ClickOn(menu->campaignButton->GetSceneObject()->Rect());
    WaitForMainWithItsBattle();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(FieldLevel(), 0);
    Frames(80); // the countdown

    const int drags = PlayLessonUntilWon(64 * 400);
    ASSERT_TRUE(Active(main.tutorialWin.entity)) << "battle 0 won after " << drags << " drags";
    EXPECT_GT(drags, 0);
    EXPECT_EQ(Progress(), 1);
    ASSERT_TRUE(FramesUntil([&] { return Win().nextButton->interactable; }, 64 * 5)) << "the reward came";
    Frames(10);
    Platform::SceneObject* card = nullptr;
    for (Platform::SceneObject* child : Win().repeatRewardsContainer->container->Children())
        if (child->ActiveSelf()) card = child;
    ASSERT_TRUE(card) << "the reward's card";
    EXPECT_GT(Pixels(card, "item-gold"), Area(card) / 6) << "the gold on the reward card";
    Platform::SceneObject* next = Win().nextButton->GetSceneObject();
    EXPECT_GT(Pixels(next, "battle-win-next-button"), Area(next) / 3);
    EXPECT_FALSE(Win().miniLoader->ActiveInHierarchy());
    Keep("tutorial-win-screen");

    // Twice, the second while the screen folds away: battle 1 loads once.
    ClickOn(next->Rect());
    Frames(2);
    ClickOn(next->Rect());
    ASSERT_TRUE(FramesUntil([&] { return !Win().objectToToggle->ActiveSelf(); }, 64 * 2)) << "the win screen hid";
    WaitForMainWithItsBattle();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(FieldLevel(), 1);
    Frames(80);
    EXPECT_EQ(Progress(), 1) << "one win, one raise";
    Keep("tutorial-second-battle");

    Brevane::EndBattleSystem::EndBattle(false);
    ASSERT_TRUE(FramesUntil([&] { return Active(main.tutorialLose.entity); }, 64 * 5));
    Frames(20);
    Platform::SceneObject* tryAgain = Lose().tryAgainButton->GetSceneObject();
    EXPECT_GT(Pixels(tryAgain, "battle-win-next-button"), Area(tryAgain) / 3);
    Keep("tutorial-lose-screen");
    // The help opens the hint panel over the screen; closed, the screen is as it was.
    ClickOn(Lose().helpButton->GetSceneObject()->Rect());
    ASSERT_TRUE(FramesUntil([&] { return Lose().gameHint.Get() && Lose().gameHint->ActiveInHierarchy(); }, 64 * 2)) << "the hint panel opened";
    Frames(60);
    Keep("tutorial-lose-help");
    // The panel stands over the screen's buttons until it is closed by its own.
    ClickOn(tryAgain->Rect());
    Frames(10);
    EXPECT_TRUE(Lose().objectToToggle->ActiveSelf()) << "a click through the open hint panel";
    Platform::SceneObject* gotIt = Lose().gameHint->FindChild("Close");
    ASSERT_TRUE(gotIt);
    ClickOn(gotIt->Rect());
    ASSERT_TRUE(FramesUntil([&] { return !Lose().gameHint->ActiveInHierarchy(); }, 64 * 2)) << "the hint panel closed";
    Frames(10);
    ClickOn(tryAgain->Rect());
    ASSERT_TRUE(FramesUntil([&] { return !Lose().objectToToggle->ActiveSelf(); }, 64 * 2)) << "the loss screen hid";
    WaitForMainWithItsBattle();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(FieldLevel(), 1) << "the same battle again";
    Frames(80);
    Keep("tutorial-second-battle-again");
}

} // namespace
} // namespace DesktopTest
