/*
 * Builds the tutorial layer of a battle screen: one set of shared widgets, the player's talk
 * views, and a switched-off controller object for each of the four priest battles. The widgets are
 * made first, because AddBattle copies references to them out of the partly filled result into
 * each new controller. After that each battle gets what is its own: phrase keys, the swipe hint,
 * spotlights. Since the battles share the same finger, fade, portrait and tap indicator, a change
 * one script makes to them is seen by the others.
 */
#include "tutorial/scripted_battle/tutorial_controllers_builder.h"

#include "tutorial/scripted_battle/priest_first_tutorial_scene.h"
#include "tutorial/scripted_battle/priest_fourth_tutorial_custom_logic_system.h"
#include "tutorial/scripted_battle/priest_tutorial_battles.h"
#include "tutorial/scripted_battle/tutorial_controller_object.h"
#include "ui/battle/panel_building.h"
#include "ui/battle/input/circle_input_controller.h"
#include "ui/battle/input/circle_input_ui_controller.h"
#include "ui/battle/input/unit_info_ui_controller.h"
#include "ui/battle/skill_ui.h"
#include "ui/screens/canvas_order.h"
#include "ui/screens/canvas_order_switcher.h"
#include "ui/battle/skill_ui.h"

namespace Brevane::Tutorial {

using Platform::SceneObject;
using PanelBuilding::Place;

namespace {

// Reads playerDialog, tapHint, portrait, finger, fade and objects from `views`, so those must be
// filled before the call; a reference set later does not reach the controller. Fields that belong
// to one battle keep their defaults and are left to the caller.
template <class Battle>
typename Battle::Controller* AddBattle(const TutorialControllersLayout& layout, const BattleScreen::Objects& screen,
                                       const TutorialControllers& views, SceneObject* pauseButton,
                                       TutorialStorage* storage, const std::string& id) {
    // Beside the screen's views, not under them: the battle's loader, not the screen, decides when
    // the object goes off, and the end's handlers still need it while the end screen shows.
    SceneObject* object = SceneObject::Create(id, views.objects);
    // Has to come before the behaviours are added: the entity behaviour registers itself on
    // enable, and its name and component list are filled in only after it is added.
    object->SetActive(false); // the battle's loader switches it on
    // The same id names the scene object and the entity, and is the key in the storage below.
    auto* controller = AddTutorialController<Battle>(object, id);
    controller->PlayerDialog = views.playerDialog;
    controller->BossDialog = screen.bossBubble;
    controller->TapToHintObject = views.tapHint;
    controller->PlayerImageForDialog = views.portrait;
    controller->PauseButton = pauseButton;
    controller->TimeBeforeSkipPhrase = layout.timeBeforeSkipPhrase;
    controller->InputController = screen.input.input;
    controller->CircleInputUIController = screen.input.circle;
    controller->UnitInfoUIController = screen.input.unitInfo;
    controller->FingerHelper = views.finger;
    controller->TutorialFade = views.fade;
    // Storage is optional: without it the battle is still built and returned, but no list holds
    // its id and object.
    if (storage) storage->tutorials.push_back({id, object});
    return controller;
}

// The second battle points at the boss's skill queue (drawn above the spotlight while it does), at
// the new prayer's button of slot 3 and at the mana bar. The finger's place on the player's own hex
// is read from the player's frame when no rectangle is set.
void WireSecondBattle(PriestSecondTutorialController& second, const BattleScreen::Objects& screen) {
    // Without a queue on the screen both BossQueue and BossQueueObject stay empty.
    if (SceneObject* queue = screen.bossQueue.root) {
        second.BossQueue = queue;
        auto* order = queue->AddBehaviour<CanvasOrderSwitcher>();
        order->isNeedToUseEnums = true;
        // The bar draws with the screen's canvas by default: the canvas the switch adds goes again.
        order->defaultOrderEnum = CanvasOrder::HEX;
        order->switchedOrderEnum = CanvasOrder::CIRCLE_HINT;
        second.BossQueueObject = order;
    }
    // Puts the state on the second controller's own object, so both of this battle's states sit
    // there side by side and each refers to its target only through `size`. A null target gives an
    // empty reference instead of a state.
    auto spotlightOn = [&second](SceneObject* target, UI::TutorialUIFadeShapeType shape) {
        if (!target) return Platform::Ref<UI::TutorialUIFadeState>();
        auto* state = second.Owner().AddBehaviour<UI::TutorialUIFadeState>();
        state->shapeType = shape;
        state->size = target;
        return Platform::Ref<UI::TutorialUIFadeState>(state);
    };
    const auto& buttons = screen.input.skillButtons;
    // Slots count from 0, so slot 3 needs at least four buttons: with three, the size test fails
    // and the target is null. A slot that exists may still hold no button, hence the second test.
    SceneObject* aoeButton = buttons.size() > 3 && buttons[3] ? &buttons[3]->Owner() : nullptr;
    second.AoeHealFadeState = spotlightOn(aoeButton, UI::TutorialUIFadeShapeType::CIRCLE);
    // The mana bar is looked up by its object name, so renaming that child of the hero panel loses
    // this spotlight's target.
    SceneObject* mana = screen.heroPanel ? screen.heroPanel->FindChild("Mana") : nullptr;
    second.ManaFadePosition = spotlightOn(mana, UI::TutorialUIFadeShapeType::SQUARE);
}

} // namespace

// `screen.root` is needed even when `screen.views` is set, because the controller objects are
// parented to it. Skill buttons, the circle, the hero panel, the boss queue and the storage may be
// missing; what depends on them is then skipped.
TutorialControllers BuildTutorialControllers(const TutorialControllersLayout& layout, const BattleScreen::Objects& screen,
                                             SceneObject* pauseButton, TutorialStorage* storage) {
    TutorialControllers out;
    SceneObject* views = screen.views ? screen.views : screen.root;
    out.root = Place("Tutorial", views, {0, 0}, layout.widgets.referenceResolution);
    const int order = layout.sortingOrder;
    out.fade = UI::BuildTutorialUIFade(layout.widgets, order, out.root);
    out.finger = UI::BuildFingerHelper(layout.widgets, order, out.root);
    out.arrow = UI::BuildTutorialArrow(layout.widgets, order, out.root);
    out.hint = UI::BuildGameHint(layout.widgets, order, out.root);
    out.swipeHint = UI::BuildSwipeHint(layout.widgets, order, out.root);

    // The player's side of the talk: portrait and speech box, over the dialog layer.
    SceneObject* talk = Place("PlayerTalk", out.root, {0, 0}, {0, 0});
    // A canvas with its own sorting lets the portrait and both player dialogs be ordered together,
    // as the base order plus the layer's enum value.
    auto* canvas = talk->AddBehaviour<Platform::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order + static_cast<int>(CanvasOrder::HERO_IMAGE_FOR_DIALOG);
    out.portrait = Place("Portrait", talk, layout.portraitPosition, layout.portraitSize);
    PanelBuilding::AddImage(out.portrait, layout.portraitSprite);
    out.portrait->SetActive(false);
    out.playerDialog = UI::BuildDialogBox("PlayerDialog", talk, layout.playerDialogPosition, layout.playerDialog);
    // Same look as the common player dialog, only at another position; it replaces that dialog for
    // the fourth battle below.
    out.fourthPlayerDialog =
        UI::BuildDialogBox("FourthPlayerDialog", talk, layout.fourthPlayerDialogPosition, layout.playerDialog);
    SceneObject* tap = Place("TapToContinue", out.root, {0, 0}, {0, 0});
    auto* tapCanvas = tap->AddBehaviour<Platform::Canvas>();
    tapCanvas->overrideSorting = true;
    tapCanvas->sortingOrder = order + static_cast<int>(CanvasOrder::TAP_TO_CONTINUE);
    // The indicator handed to the controllers is the label's own object, not the canvas object
    // around it, so hiding it leaves the canvas switched on.
    out.tapHint = &PanelBuilding::AddLabel("Label", tap, layout.tapHintPosition, layout.tapHintSize,
                                           layout.tapHintFontSize, layout.tapHintKey)
                       ->Owner();
    out.tapHint->SetActive(false);

    // Must exist before the first AddBattle, which parents each controller object to it.
    out.objects = SceneObject::Create("TutorialObjects", screen.root);
    out.first = AddBattle<PriestFirstTutorial>(layout, screen, out, pauseButton, storage, layout.firstId);
    out.first->Hint = out.hint;
    out.first->TutorialArrow = out.arrow;
    // These two strings belong to the common base and start empty, so the first battle's keys are
    // copied in from its constants.
    out.first->PlayerGreetingsText = PriestFirstTutorialController::PLAYER_GREETINGS_KEY;
    out.first->PrepareForBattleText = PriestFirstTutorialController::PREPARE_FOR_BATTLE_KEY;
    WirePriestFirstTutorialScene(*out.first, screen, order);
    out.second = AddBattle<PriestSecondTutorial>(layout, screen, out, pauseButton, storage, layout.secondId);
    out.third = AddBattle<PriestThirdTutorial>(layout, screen, out, pauseButton, storage, layout.thirdId);
    out.fourth = AddBattle<PriestFourthTutorial>(layout, screen, out, pauseButton, storage, layout.fourthId);
    out.second->SwipeHint = out.swipeHint;
    // Replaces the controller's default of 3 taps with the layout's value.
    out.second->TapCircleCountToHint = layout.tapCircleCountToHint;
    WireSecondBattle(*out.second, screen);
    out.third->SwipeHint = out.swipeHint;
    out.third->TapCircleCountToHint = layout.tapCircleCountToHint;
    // The third battle's phrases and spotlights: its new skill on the bar (slot 1), the circle.
    out.third->PlayerGreetingsText = "tutorial.priest-3.greetings";
    out.third->PrepareForBattleText = "tutorial.priest-3.prepare-to-fight";
    // Unlike the second battle's states, each of these gets its own object under the tutorial
    // root. It does not check `over`, so callers test the target first.
    auto fadeState = [&out](const char* name, Platform::SceneObject* over, UI::TutorialUIFadeShapeType shape) {
        auto* state = SceneObject::Create(name, out.root)->AddBehaviour<UI::TutorialUIFadeState>();
        state->shapeType = shape;
        state->size = over;
        return state;
    };
    // Slot 1 needs at least two buttons; otherwise the field stays empty.
    if (screen.input.skillButtons.size() > 1 && screen.input.skillButtons[1])
        out.third->StrongHealSkillFadeState = fadeState("StrongHealSkillFadeState",
            screen.input.skillButtons[1]->GetSceneObject(), UI::TutorialUIFadeShapeType::SQUARE);
    if (screen.input.circle)
        out.third->SkillsCircleFadeState = fadeState("SkillsCircleFadeState", screen.input.circle->GetSceneObject(),
                                                     UI::TutorialUIFadeShapeType::CIRCLE);
    // The fourth battle's spotlight on the heal over time's bar button when the lesson hands it over.
    constexpr std::size_t hotSlot = static_cast<std::size_t>(PriestFourthTutorialCustomLogicSystem::HOT_SLOT);
    // The slot number comes from the battle's own logic system, so the spotlight follows if that
    // constant changes.
    if (screen.input.skillButtons.size() > hotSlot && screen.input.skillButtons[hotSlot])
        out.fourth->HotSkillFadeState = fadeState("HotSkillFadeState", screen.input.skillButtons[hotSlot]->GetSceneObject(),
                                                  UI::TutorialUIFadeShapeType::SQUARE);
    // Overrides the common dialog that AddBattle assigned, so it has to stay after that call.
    out.fourth->PlayerDialog = out.fourthPlayerDialog;
    out.fourth->SwipeHint = out.swipeHint;
    out.fourth->TapCircleCountToHint = layout.tapCircleCountToHint;
    return out;
}

} // namespace Brevane::Tutorial
