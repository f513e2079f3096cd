/*
 * Builds the win and loss screens as scene objects and ties each to its ECS screen entity. Both
 * start from the same root, which carries the animator, the eventor and a full-size content
 * object; the builder then adds its controller, fills the content and hands the controller the
 * references it works with. The content is switched off at the end, and a component holding the
 * controller joins the entity, which is how the screen systems reach the view.
 */
#include "tutorial/tutorial_end_screens_builder.h"

#include <memory>

#include "platform/animation.h"
#include "tutorial/widgets/game_hint.h"
#include "platform/layout.h"
#include "platform/widgets.h"
#include "ui/battle/panel_building.h"
#include "ui/rewards/battle_win_reward_container.h"
#include "ui/screens/screen_entity.h"
#include "tutorial/tutorial_battle_lose_ui_controller.h"
#include "tutorial/tutorial_battle_win_ui_controller.h"
#include "tutorial/tutorial_scene_components.h"

namespace Brevane {

using Platform::AnimationCurve;
using Platform::AnimatorController;
using Platform::PropertyTrack;
using Platform::SceneObject;
using Platform::Vector2;
using namespace PanelBuilding;

namespace {

// This is both the content object's name and the path of the clip's tracks, so the two have to
// stay equal for the fold to find its target.
constexpr const char* CONTENT_PATH = "Content";
// The same word names the state, its trigger and the clip's event. It must match the HIDE of both
// controllers, which set the trigger and listen for the event.
constexpr const char* HIDE = "Hide";

MultiLanguage::TextState* Label(const char* name, SceneObject* parent, Vector2 position, Vector2 size, float fontSize,
                                const std::string& key = {}) {
    return AddLabel(name, parent, position, size, fontSize, key, Platform::Text::Alignment::Center, false);
}

Platform::Button* KeyedButton(const char* name, SceneObject* parent, Vector2 position,
                              const TutorialEndScreensLayout& layout, const std::string& sprite, const std::string& key,
                              Vector2 size) {
    auto* button = AddButton(name, parent, position, size, sprite);
    // The label is a child of the button with the same size, so its centred text sits in the
    // middle of the picture.
    Label("Label", button->GetSceneObject(), {0, 0}, size, layout.buttonFontSize, key);
    return button;
}

// At rest the content shows; "Hide" folds it up, says "Hide" at its end and goes back to rest for
// the next showing.
std::shared_ptr<AnimatorController> HideClip(float seconds) {
    auto c = std::make_shared<AnimatorController>();
    AnimatorController::State shown{"Shown", {"Shown", 0.01f, false, {}, {}}};
    // This track holds the height scale at 1. Without it the content could stay folded at 0 after
    // a hide, and the next showing would be flat.
    shown.clip.tracks = {{CONTENT_PATH, PropertyTrack::Property::ScaleY, AnimationCurve::Constant(0, 0.01f, 1)}};
    AnimatorController::State hide{HIDE, {HIDE, seconds, false, {}, {}}};
    // With 0.25 seconds the scale runs from 1 through 0.5 at 0.125 seconds to 0 at the end.
    hide.clip.tracks = {{CONTENT_PATH, PropertyTrack::Property::ScaleY, AnimationCurve::Linear(0, 1, seconds, 0)}};
    // The event sits at the very end of the clip, so the controller switches the content off only
    // once it is fully folded.
    hide.clip.events = {{seconds, HIDE}};
    using Kind = AnimatorController::Condition::Kind;
    // The first transition needs the trigger; the second has no condition and leaves the hide
    // state when its clip has ended.
    c->transitions = {{"", HIDE, {{Kind::Trigger, HIDE}}, false}, {HIDE, "Shown", {}, true}};
    c->states = {shown, hide};
    c->defaultState = "Shown";
    return c;
}

// The screen's root with its clip and the hidden content over a backdrop that takes the pointer.
SceneObject* ScreenRoot(const char* name, SceneObject* parent, const TutorialEndScreensLayout& layout,
                        UI::AnimatorEventor*& eventor, SceneObject*& content) {
    SceneObject* root = Place(name, parent, {0, 0}, layout.screenSize);
    auto* animator = root->AddBehaviour<Platform::Animator>();
    animator->controller = HideClip(layout.hideSeconds);
    // Unscaled time lets the fold finish even when the game's time scale is 0; otherwise its end
    // event would not come and the screen would stay up.
    animator->useUnscaledTime = true;
    eventor = root->AddBehaviour<UI::AnimatorEventor>();
    // The controllers reach the animator through the eventor, so this reference is what lets them
    // set the trigger.
    eventor->animator = animator;
    content = Fill(CONTENT_PATH, root);
    AddImage(content, layout.backdropSprite)->raycastTarget = true;
    return root;
}

} // namespace

TutorialWinObjects BuildTutorialWinScreen(SceneObject* parent, const TutorialEndScreensLayout& layout) {
    TutorialWinObjects out;
    UI::AnimatorEventor* eventor = nullptr;
    SceneObject* content = nullptr;
    out.root = ScreenRoot("TutorialWin", parent, layout, eventor, content);
    auto* controller = out.root->AddBehaviour<UI::TutorialBattleWinUIController>();
    out.controller = controller;
    controller->animator = eventor;
    controller->objectToToggle = content;

    // This leaves 40 units free on each side: a 1080 wide screen gives 1000. A title of font size
    // 72 gets a box 108 high.
    const float width = layout.screenSize.x - 80;
    Label("Title", content, layout.titlePosition, {width, layout.titleFontSize * 1.5f}, layout.titleFontSize,
          layout.winTitleKey);
    SceneObject* oneOffTitle = Label("OneOffTitle", content, layout.oneOffTitlePosition,
                                     {width, layout.listTitleFontSize * 1.5f}, layout.listTitleFontSize,
                                     layout.oneOffTitleKey)
                                   ->GetSceneObject();
    // The title stays off until ShowReward finds one-off rewards to put under it.
    oneOffTitle->SetActive(false);
    controller->oneOffRewardTitle = oneOffTitle;
    controller->oneOffRewardsContainer = BuildRewardCardRow("OneOffRewards", content, layout.oneOffListPosition, layout.card, layout.cardSpacing);
    Label("RepeatTitle", content, layout.repeatTitlePosition, {width, layout.listTitleFontSize * 1.5f},
          layout.listTitleFontSize, layout.repeatTitleKey);
    controller->repeatRewardsContainer = BuildRewardCardRow("RepeatRewards", content, layout.repeatListPosition, layout.card, layout.cardSpacing);

    // In the default layout the loader stands at the same place as the repeat list, where cards
    // will appear once ShowReward has switched it off.
    SceneObject* loader = Place("MiniLoader", content, layout.loaderPosition, layout.loaderSize);
    AddImage(loader, layout.loaderSprite);
    controller->miniLoader = loader;
    controller->nextButton =
        KeyedButton("Next", content, layout.nextPosition, layout, layout.nextSprite, layout.nextKey, layout.buttonSize);
    // Only the content is switched off. The root stays as it is, since it carries the controller
    // and the animator that later showings need.
    content->SetActive(false);

    out.entity = CreateScreenEntity(*out.root, "TutorialWinScreen", ScreenTypes::TUTORIAL_WIN);
    auto* holder = out.root->AddBehaviour<TutorialBattleWinUIControllerComponent>();
    // The controller is set before the component joins the entity, so a system that meets the new
    // node finds the view already in place.
    holder->TutorialBattleWinUIController = controller;
    out.entity->AddComponent(AsComponent(holder));
    return out;
}

TutorialLoseObjects BuildTutorialLoseScreen(SceneObject* parent, const TutorialEndScreensLayout& layout) {
    TutorialLoseObjects out;
    UI::AnimatorEventor* eventor = nullptr;
    SceneObject* content = nullptr;
    out.root = ScreenRoot("TutorialLose", parent, layout, eventor, content);
    auto* controller = out.root->AddBehaviour<UI::TutorialBattleLoseUIController>();
    out.controller = controller;
    controller->animator = eventor;
    controller->objectToToggle = content;

    const float width = layout.screenSize.x - 80;
    Label("Title", content, layout.titlePosition, {width, layout.titleFontSize * 1.5f}, layout.titleFontSize,
          layout.loseTitleKey);
    // This calls AddLabel directly and so takes its default alignment and last setting, where
    // Label would fix both.
    AddLabel("Text", content, layout.loseTextPosition, layout.loseTextSize, layout.loseTextFontSize, layout.loseTextKey);
    controller->tryAgainButton = KeyedButton("TryAgain", content, layout.tryAgainPosition, layout,
                                             layout.tryAgainSprite, layout.tryAgainKey, layout.buttonSize);
    controller->helpButton =
        KeyedButton("Help", content, layout.helpPosition, layout, layout.helpSprite, layout.helpKey, layout.buttonSize);

    // The lessons' hint panel, last in the content, over the buttons: each showing plays its finger
    // and scrolls its page back to the top; its own button closes it.
    UI::HintWidgetsLayout panel = layout.hintPanel;
    // The keys are changed on a copy, so the caller's layout keeps the hint panel's own texts.
    panel.hintTextKey = layout.hintKey;
    panel.hintCloseKey = layout.hintCloseKey;
    UI::GameHint* hint = UI::BuildGameHint(panel, 0, content);
    // The controller gets the panel's scene object rather than the hint itself, because the help
    // button only switches it on.
    controller->gameHint = hint->GetSceneObject();
    // The hint panel is a child of the content, so it disappears and returns with it.
    content->SetActive(false);

    out.entity = CreateScreenEntity(*out.root, "TutorialLoseScreen", ScreenTypes::TUTORIAL_LOSE);
    auto* holder = out.root->AddBehaviour<TutorialBattleLoseUIControllerComponent>();
    // As on the win screen, the view is set before the entity receives the component.
    holder->TutorialBattleLoseUIController = controller;
    out.entity->AddComponent(AsComponent(holder));
    return out;
}

} // namespace Brevane
