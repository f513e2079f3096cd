/*
 * Builds two scene trees in code, the main menu and the battle background, and gives each an
 * entity that carries its components. The menu goes up in stages: objects and widgets first, then
 * the view that is handed references to them, then the screen entity. Animation clips address
 * objects by name path, so the names given while building and the paths in the clips have to
 * agree. The layouts supply places, sizes and sprite ids, and sprite maps built here turn game
 * values into pictures.
 */
#include "ui/screens/main_menu_builder.h"

#include <memory>

#include "ecs/ecs.h"
#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/widgets.h"
#include "ui/badges/badge_builder.h"
#include "ui/battle/battle_essentials.h"
#include "ui/battle/music_components.h"
#include "ui/battle/panel_building.h"
#include "ui/screens/battle_background.h"
#include "ui/screens/main_menu_controller.h"
#include "ui/screens/main_menu_view.h"
#include "ui/screens/screen_components.h"
#include "ui/screens/screen_entity.h"
#include "ui/swipe/swipe_controller.h"
#include "ui/text/animator_eventor.h"
#include "ui/text/text_widgets.h"

namespace Brevane {

using Platform::AnimationClip;
using Platform::AnimationCurve;
using Platform::AnimatorController;
using Platform::PropertyTrack;
using Platform::SceneObject;
using Platform::Vector2;
using Platform::Art::ArtLibrary;
using namespace PanelBuilding;

namespace {

// Paths start below the object that carries the animator, "Location" in BuildMainMenu. Renaming
// "Move", "Current" or "Incoming" there without changing these leaves the clips with nothing to
// move.
constexpr const char* CURRENT_PATH = "Move/Current";
constexpr const char* INCOMING_PATH = "Move/Incoming";

// The curve runs from the first offset at time 0 to the second at the clip's end, at constant
// speed.
PropertyTrack MoveX(const char* path, float from, float to, float seconds) {
    return {path, PropertyTrack::Property::OffsetX, AnimationCurve::Linear(0, from, seconds, to)};
}

// The shown picture leaves from 0 to currentTo while the incoming one travels from incomingFrom to
// 0. The name serves as clip name and state name, and LocationClips uses the same string as the
// trigger.
AnimatorController::State Change(const char* name, float seconds, float currentTo, float incomingFrom) {
    AnimationClip clip;
    clip.name = name;
    clip.duration = seconds;
    clip.tracks = {MoveX(CURRENT_PATH, 0, currentTo, seconds), MoveX(INCOMING_PATH, incomingFrom, 0, seconds)};
    // The event sits at the clip's very end, when the incoming picture has reached the middle.
    // Rest then puts "Current" back at 0, so the new picture has to be in "Current" by that time
    // or the old one would reappear.
    clip.events = {{seconds, MainMenuView::READY_TO_CHANGE_LOCATION}};
    return {name, clip};
}

// The location's clips: at rest the shown picture stands in the middle and the incoming one out of
// sight; each change slides the two across and ends by raising "ReadyToChangeLocation".
std::shared_ptr<AnimatorController> LocationClips(const MainMenuLayout& layout) {
    auto c = std::make_shared<AnimatorController>();
    // With the default distance of 1100, a left change sends the shown picture from 0 to 1100 and
    // brings the new one from -1100 to 0. A right change mirrors this.
    const float d = layout.locationChangeDistance;
    AnimationClip rest;
    rest.name = "Rest";
    rest.duration = 0.01f;
    rest.tracks = {{CURRENT_PATH, PropertyTrack::Property::OffsetX, AnimationCurve::Constant(0, 0.01f, 0)},
                   {INCOMING_PATH, PropertyTrack::Property::OffsetX,
                    AnimationCurve::Constant(0, 0.01f, layout.incomingRestOffset)}};
    // Moves the same way as a right change but over its own duration, and the extra track below
    // fades the incoming picture from clear to opaque during the slide.
    AnimatorController::State newLocation =
        Change(MainMenuView::CHANGE_LOCATION_NEW, layout.newLocationSeconds, -d, d);
    newLocation.clip.tracks.push_back({INCOMING_PATH, PropertyTrack::Property::Alpha,
                                       AnimationCurve::Linear(0, 0, layout.newLocationSeconds, 1)});
    c->states = {{"Rest", rest},
                 Change(MainMenuView::CHANGE_LOCATION_LEFT, layout.locationChangeSeconds, d, -d),
                 Change(MainMenuView::CHANGE_LOCATION_RIGHT, layout.locationChangeSeconds, -d, d),
                 newLocation};
    c->defaultState = "Rest";
    // Each change starts from Rest on the trigger that bears its state's name. The way back has no
    // condition, so nobody needs to fire a trigger for it. There is no transition from one change
    // to another.
    for (const char* trigger : {MainMenuView::CHANGE_LOCATION_LEFT, MainMenuView::CHANGE_LOCATION_RIGHT,
                                MainMenuView::CHANGE_LOCATION_NEW}) {
        c->transitions.push_back({"Rest", trigger, {{AnimatorController::Condition::Kind::Trigger, trigger}}, false});
        c->transitions.push_back({trigger, "Rest", {}, true});
    }
    return c;
}

// The bonus note: faded in while "IsVisible" holds, out when it no longer does.
std::shared_ptr<AnimatorController> NoteClips(float seconds) {
    auto c = std::make_shared<AnimatorController>();
    // The empty path addresses the animator's own object, here the note itself.
    AnimationClip hidden{"Hidden", seconds, false, {}, {{"", PropertyTrack::Property::Alpha,
                                                         AnimationCurve::Linear(0, 1, seconds, 0)}}};
    AnimationClip shown{"Shown", seconds, false, {}, {{"", PropertyTrack::Property::Alpha,
                                                       AnimationCurve::Linear(0, 0, seconds, 1)}}};
    // Holds alpha at 0 for the whole clip in place of the falling curve set above. Hidden is the
    // default state, so a curve starting at 1 would flash the note as the menu first appears.
    hidden.tracks.front().curve = AnimationCurve::Constant(0, seconds, 0);
    c->states = {{"Hidden", hidden}, {"Shown", shown}};
    c->defaultState = "Hidden";
    using Kind = AnimatorController::Condition::Kind;
    // Both directions test the same flag, so the note follows its current value and no trigger has
    // to be reset.
    c->transitions = {{"Hidden", "Shown", {{Kind::IfTrue, MainMenuView::DIFFICULTY_IS_VISIBLE}}, false},
                      {"Shown", "Hidden", {{Kind::IfFalse, MainMenuView::DIFFICULTY_IS_VISIBLE}}, false}};
    return c;
}

} // namespace

// The returned pointers refer to objects in the scene under the parent. Widgets are made before
// the view because the view's references are filled from these local variables.
MainMenuObjects BuildMainMenu(SceneObject* parent, const MainMenuLayout& layout, const std::string& musicClip) {
    MainMenuObjects out;
    out.root = Fill("MainMenu", parent);
    auto* controller = out.root->AddBehaviour<MainMenuController>();
    out.controller = controller;
    SceneObject* content = Fill("Content", out.root);
    // The backdrop takes touches itself, so a press beside the buttons does not fall through to
    // whatever lies behind the menu.
    AddImage(content, layout.backdropSprite)->raycastTarget = true;
    // The toggled object is the content, not the root. The controller and the music and menu
    // components sit outside it and are not switched off with it.
    controller->objectToToggle = content;

    // The location's pictures, copied into place as the menu shows a location.
    SceneObject* templates = Place("LocationTemplates", content, {0, 0}, layout.locationSize);
    auto pictures = std::make_shared<ScriptableObjects::BackgroundSceneObjectMap>();
    for (const auto& [background, sprite] : layout.locationSprites) {
        SceneObject* picture = Place(sprite.c_str(), templates, {0, 0}, layout.locationSize);
        AddImage(picture, sprite);
        pictures->collection.push_back({background, picture});
        // The fallback is one of the listed pictures. If locationFallback is missing from
        // locationSprites, no fallback is assigned here.
        if (background == layout.locationFallback) pictures->fallback = picture;
    }
    // Switches off the holder alone; the pictures keep their own active flags.
    templates->SetActive(false);

    SceneObject* area = Place("Location", content, layout.locationPosition, layout.locationSize);
    auto* animator = area->AddBehaviour<Platform::Animator>();
    animator->controller = LocationClips(layout);
    auto* eventor = area->AddBehaviour<UI::AnimatorEventor>();
    eventor->animator = animator;
    // The swipe shifts "Move" while the clips shift its two children, so a drag and a change write
    // to different objects and do not overwrite each other's offset.
    SceneObject* move = Place("Move", area, {0, 0}, layout.locationSize);
    SceneObject* current = Place("Current", move, {0, 0}, layout.locationSize);
    // Starts at the offset the Rest clip holds. With the defaults it spans 950 to 1850, clear of
    // the shown picture, which ends at 450.
    SceneObject* incoming = Place("Incoming", move, {layout.incomingRestOffset, 0}, layout.locationSize);

    SceneObject* swipeArea = Place("SwipeArea", content, layout.locationPosition, layout.locationSize);
    auto* swipeSurface = AddImage(swipeArea, "white");
    // Fully transparent but still a touch target: the image exists to give the swipe a surface
    // over the location.
    swipeSurface->color = {1, 1, 1, 0};
    swipeSurface->raycastTarget = true;
    auto* swiper = swipeArea->AddBehaviour<Kolvent::UI::SwipeController>();
    // A squared length, so 2500 means 50 pixels: a drag of 30 by 40 gives 900 + 1600 = 2500 and
    // just reaches it.
    swiper->deadSqrLength = layout.deadSqrLength;

    // The left button keeps an unturned surface to press, under its turned picture.
    auto* left = AddButton("LeftArrow", content, layout.leftArrowPosition, layout.arrowSize, layout.arrowSprite);
    left->GetSceneObject()->GetBehaviour<Platform::Image>()->color = Platform::Color::Clear();
    SceneObject* leftPicture = Place("Picture", left->GetSceneObject(), {0, 0}, layout.arrowSize);
    AddImage(leftPicture, layout.arrowSprite);
    // A scale of -1 across mirrors the right-pointing picture to point left.
    leftPicture->Rect().localScale = {-1, 1};
    auto* right = AddButton("RightArrow", content, layout.rightArrowPosition, layout.arrowSize, layout.arrowSprite);

    auto* campaign = AddButton("Campaign", content, layout.campaignPosition, layout.campaignSize, layout.campaignSprite);
    AddLabel("Label", campaign->GetSceneObject(), {0, 0}, layout.campaignSize, layout.buttonFontSize,
             layout.campaignKey);
    // Occupies exactly the campaign button's place, so it starts hidden and the two are meant to
    // take turns. Its label gets no translation key, because the view writes the text.
    auto* buy = AddButton<UsefullButton>("Buy", content, layout.campaignPosition, layout.campaignSize, layout.buySprite);
    buy->buttonText = AddLabel("Label", buy->GetSceneObject(), {0, 0}, layout.campaignSize, layout.buttonFontSize);
    buy->GetSceneObject()->SetActive(false);

    SceneObject* keys = Place("Keys", content, layout.keysPosition, {400, layout.keysFontSize * 1.5f});
    auto* keysText = AddLabel("Text", keys, {0, 0}, {400, layout.keysFontSize * 1.5f}, layout.keysFontSize);
    // The holder is hidden, not the text. The view receives both, one to write and one to show.
    keys->SetActive(false);

    auto* settings =
        AddButton("Settings", content, layout.settingsPosition, layout.settingsSize, layout.settingsSprite);

    SceneObject* difficultyObject = Place("Difficulty", content, layout.difficultyPosition, layout.difficultySize);
    auto* difficultyBack = AddImage(difficultyObject, layout.difficultyBackSprite);
    difficultyBack->raycastTarget = true;
    auto* difficulty = difficultyObject->AddBehaviour<DifficultyButton>();
    // The button sits on the same object as the background image, whose touch target flag lets it
    // be pressed.
    difficulty->button = difficultyObject->AddBehaviour<Platform::Button>();
    difficulty->bg = difficultyBack;
    SceneObject* iconObject = Place("Icon", difficultyObject, {0, 0}, layout.difficultySize);
    // The guard matters because front() on an empty vector is undefined behaviour.
    difficulty->icon = AddImage(iconObject, layout.difficultyIcons.empty() ? std::string() : layout.difficultyIcons.front());
    // The position in difficultyData is the difficulty's number, so the order of the icons in the
    // layout carries meaning. The background is the same for each entry.
    for (const std::string& icon : layout.difficultyIcons)
        difficulty->difficultyData.push_back(
            {ArtLibrary::GetSprite(layout.difficultyBackSprite), ArtLibrary::GetSprite(icon)});
    difficultyObject->SetActive(false);

    SceneObject* note = Place("DifficultyNote", content, layout.difficultyNotePosition, layout.difficultyNoteSize);
    Platform::Text* noteText =
        AddText(note, layout.difficultyNoteFontSize, Platform::Color::White(), Platform::Text::Alignment::Center);
    // Clear from the start, so the note cannot show before its animator first writes the alpha.
    noteText->color.a = 0;
    auto* noteState = note->AddBehaviour<MultiLanguage::TextState>();
    noteState->textMesh = noteText;
    auto* noteAnimator = note->AddBehaviour<Platform::Animator>();
    noteAnimator->controller = NoteClips(layout.difficultyNoteFadeSeconds);

    SceneObject* reward = Place("DailyQuestReward", content, layout.dailyQuestPosition, layout.dailyQuestSize);
    auto* rewardImage = AddImage(reward, layout.chestFallback);
    auto chests = std::make_shared<ScriptableObjects::ScriptableImageMap>();
    // The chest's id serves both as the lookup key and as the sprite's catalogue id.
    for (const std::string& id : layout.chestSprites) chests->collection.push_back({id, ArtLibrary::GetSprite(id)});
    chests->fallback = ArtLibrary::GetSprite(layout.chestFallback);
    reward->SetActive(false);
    // A sibling of the chest with the same place and size, not its child, so hiding the chest
    // leaves the badge's own visibility alone.
    SceneObject* badgeHolder = Place("DailyQuestBadge", content, layout.dailyQuestPosition, layout.dailyQuestSize);
    auto* badge = Kolvent::UI::Badges::BuildCounterBadge("Badge", badgeHolder, layout.badgePosition,
                                                         std::make_shared<Kolvent::UI::Badges::BadgeSettings>());

    std::vector<Platform::Button*> tutorials;
    // Stops at three because the view has three tutorial slots; further positions in the layout
    // are ignored.
    for (std::size_t i = 0; i < layout.tutorialPositions.size() && i < 3; ++i) {
        auto* button =
            AddButton("Tutorial", content, layout.tutorialPositions[i], layout.tutorialSize, layout.tutorialSprite);
        // A layout with more positions than keys gives the extra buttons an empty label instead of
        // reading past the end.
        AddLabel("Label", button->GetSceneObject(), {0, 0}, layout.tutorialSize, layout.tutorialFontSize,
                 i < layout.tutorialKeys.size() ? layout.tutorialKeys[i] : std::string());
        button->GetSceneObject()->SetActive(false);
        tutorials.push_back(button);
    }

    // Made after every label it writes, so a language switch reaches the view after the labels and
    // its price is the text that stays.
    auto* view = content->AddBehaviour<MainMenuView>();
    view->animator = eventor;
    // The view's "pseudo" position is the "Incoming" object, the one that slides in during a
    // change.
    view->locationPosition = current;
    view->pseudoLocationPosition = incoming;
    view->locationObjectToSwipeMove = move;
    view->maxSwipeLocationDistance = layout.maxSwipeLocationDistance;
    view->locationSprites = pictures;
    view->keysProgress = keysText;
    view->keysTextObject = keys;
    view->leftArrowButton = left;
    view->rightArrowButton = right;
    view->unusableArrowAlpha = layout.unusableArrowAlpha;
    // The vector holds only as many buttons as the layout has positions, so each slot is checked
    // by size and the rest stay unassigned.
    if (tutorials.size() > 0) view->tutorialButton1 = tutorials[0];
    if (tutorials.size() > 1) view->tutorialButton2 = tutorials[1];
    if (tutorials.size() > 2) view->tutorialButton3 = tutorials[2];
    view->campaignButton = campaign;
    view->settingsButton = settings;
    view->buyButton = buy;
    view->dailyQuestReward = rewardImage;
    view->chestsImages = chests;
    view->locationSwiper = swiper;
    view->locationReturnTime = layout.locationReturnTime;
    view->dailyQuestsBadge = badge;
    view->difficultyButton = difficulty;
    view->difficultyAnimator = noteAnimator;
    view->difficultyReward = noteState;
    controller->mainMenuView = view;
    out.view = view;
    // Hidden only after the view has been wired and handed to the controller. The root stays
    // active.
    content->SetActive(false);

    // The menu's marker comes first and its kind last: the screen turns active as its kind
    // arrives, and a hero that gained a level meanwhile is greeted then.
    auto* clipHolder = SceneObject::Create("MainMenuMusic", out.root)->AddBehaviour<MusicClipComponent>();
    clipHolder->Clip = ArtLibrary::GetClip(musicClip);
    auto* menuHolder = out.root->AddBehaviour<MainMenuComponent>();
    menuHolder->MainMenuController = controller;
    out.entity = OstrumEcs::Ecs::CreateEntity(std::string("MainMenuScreen"));
    out.entity->AddComponent(AsComponent(clipHolder));
    out.entity->AddComponent(AsComponent(menuHolder));
    auto screen = OstrumEcs::NewComponent<ScreenComponent>();
    // Set before the component is added, since adding it is what makes the screen's kind known,
    // and a later change would come after that reaction.
    screen->ScreenType = ScreenTypes::MAIN_MENU;
    out.entity->AddComponent(screen);
    return out;
}

BattleBackgroundObjects BuildBattleBackground(SceneObject* parent, const BattleBackgroundLayout& layout) {
    BattleBackgroundObjects out;
    out.root = Fill("BattleBackground", parent);
    // Its own order, whatever canvas it stands under, so it is drawn under the battle's canvases.
    auto* canvas = out.root->AddBehaviour<Platform::Canvas>();
    canvas->sortingOrder = layout.sortingOrder;
    canvas->overrideSorting = true;
    out.root->AddBehaviour<Platform::CanvasScaler>()->referenceResolution = layout.referenceResolution;
    SceneObject* picture = Fill("Picture", out.root);
    auto* background = out.root->AddBehaviour<BattleBackground>();
    // Shows the fallback picture from the start, so the field has a backdrop before a location is
    // chosen.
    background->image = AddImage(picture, layout.fallback);
    auto sprites = std::make_shared<ScriptableObjects::BackgroundSpriteMap>();
    for (const auto& [kind, sprite] : layout.sprites) sprites->collection.push_back({kind, ArtLibrary::GetSprite(sprite)});
    // The same sprite answers for a location that has no pair in the layout.
    sprites->fallback = ArtLibrary::GetSprite(layout.fallback);
    background->sprites = sprites;
    out.background = background;
    // The component that exposes the background to the entity lives on the root, beside the
    // background it points to.
    auto* holder = out.root->AddBehaviour<BackgroundUIComponent>();
    holder->Background = background;
    out.entity = OstrumEcs::Ecs::CreateEntity(std::string("BattleBackground"));
    out.entity->AddComponent(AsComponent(holder));
    // The root also lists the entity, in addition to the reference returned to the caller.
    out.root->AddBehaviour<SceneEntities>()->entities = {out.entity};
    return out;
}

} // namespace Brevane
