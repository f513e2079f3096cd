/*
 * Builds the three screens a campaign shows between battles as trees of scene objects, with
 * places, sizes and picture ids taken from a layout struct. Each builder makes a root carrying the
 * screen's behaviour, hangs the visible parts under a "Content" child, hands the screen pointers
 * to the widgets it will drive, and switches the content off. Only then does it create the screen
 * entity and bind the screen's component to it. The animation clips find their targets by object
 * name, so the names used in the builders and the track paths have to agree. Perk and class cards
 * come from shared helpers, which also make the inactive templates for the card rows.
 */
#include "ui/screens/between_screens_builder.h"

#include <memory>

#include "ecs/ecs.h"
#include "ecs/engine/entity_behaviour.h"
#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/widgets.h"
#include "ui/battle/panel_building.h"
#include "ui/screens/campaign_screen_components.h"
#include "ui/screens/continue_campaign_screen.h"
#include "ui/screens/new_location_screen.h"
#include "ui/screens/rarity_view.h"
#include "ui/screens/screen_entity.h"
#include "ui/screens/units_upgrade_screen.h"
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

// These names serve both as the objects' names under "Islands" and as the track paths in
// IslandClips; if the two differed, the tracks would have nothing to move.
constexpr const char* CURRENT_ISLAND = "Current";
constexpr const char* NEXT_ISLAND = "Next";

// Puts the screen's own component, a behaviour of its root, on the screen entity and has the
// root's entity binding take it off again with the others.
template <class C>
void BindScreenComponent(SceneObject* root, const OstrumEcs::EntityPtr& entity, C* holder) {
    // The entity must exist by now, so the builders call this after CreateScreenEntity. Without a
    // binding on the root the component still reaches the entity, but nothing is listed for its
    // removal.
    if (auto* binding = root->GetBehaviour<OstrumEcs::EntityBehaviour>()) {
        binding->componentsToAdd.emplace_back(holder);
        binding->componentsToInstantRemoving.emplace_back(holder);
    }
    entity->AddComponent(AsComponent(holder));
}

// An id is both the key of its entry and the name of its sprite in the library, so a perk or bonus
// id has to match its picture's catalogue id.
std::shared_ptr<ScriptableObjects::ScriptableImageMap> ImageMap(const std::vector<std::string>& ids,
                                                               const std::string& fallback) {
    auto map = std::make_shared<ScriptableObjects::ScriptableImageMap>();
    for (const std::string& id : ids) map->collection.push_back({id, ArtLibrary::GetSprite(id)});
    map->fallback = ArtLibrary::GetSprite(fallback);
    return map;
}

// At rest the shown island stands in the middle and the next one out of sight on the right; the
// change slides both left and, at its end, says the shown island is to become the next one.
std::shared_ptr<AnimatorController> IslandClips(const NewLocationLayout& layout) {
    auto c = std::make_shared<AnimatorController>();
    // Both islands move by the same distance, so the gap between them stays constant. With the
    // default 1100 units and 0.8 seconds, after 0.4 seconds the shown island is at -550 and the
    // next one at 550.
    const float d = layout.nextIslandOffset;
    AnimationClip rest;
    rest.name = "Rest";
    // Both curves are constant, so this short length has no effect on where the islands rest.
    rest.duration = 0.01f;
    rest.tracks = {{CURRENT_ISLAND, PropertyTrack::Property::OffsetX, AnimationCurve::Constant(0, 0.01f, 0)},
                   {NEXT_ISLAND, PropertyTrack::Property::OffsetX, AnimationCurve::Constant(0, 0.01f, d)}};
    AnimationClip change;
    change.name = NewLocationScreen::CHANGE_LOCATION_RIGHT;
    change.duration = layout.changeSeconds;
    change.tracks = {
        {CURRENT_ISLAND, PropertyTrack::Property::OffsetX, AnimationCurve::Linear(0, 0, layout.changeSeconds, -d)},
        {NEXT_ISLAND, PropertyTrack::Property::OffsetX, AnimationCurve::Linear(0, d, layout.changeSeconds, 0)}};
    // The event sits at the very end of the slide, when the next island has reached the middle.
    // The return to "Rest" puts the "Current" object back there, so it needs the new picture by
    // then or the old island would show again.
    change.events = {{layout.changeSeconds, NewLocationScreen::READY_TO_CHANGE_LOCATION}};
    c->states = {{"Rest", rest}, {NewLocationScreen::CHANGE_LOCATION_RIGHT, change}};
    c->defaultState = "Rest";
    // The move starts on its trigger. The way back has no condition, so no second trigger is
    // needed to return to "Rest".
    c->transitions = {{"Rest",
                       NewLocationScreen::CHANGE_LOCATION_RIGHT,
                       {{AnimatorController::Condition::Kind::Trigger, NewLocationScreen::CHANGE_LOCATION_RIGHT}},
                       false},
                      {NewLocationScreen::CHANGE_LOCATION_RIGHT, "Rest", {}, true}};
    return c;
}

// A perk card: frame, picture with its rarity frame, name and description, and a button over all.
UI::PerkSelectionElement* PerkCard(const char* name, SceneObject* parent, Vector2 size, const ContinueCampaignLayout& l) {
    SceneObject* o = Place(name, parent, {0, 0}, size);
    auto* card = o->AddBehaviour<UI::PerkSelectionElement>();
    // The visible parts hang under the body, while the button and its hit image stay on the card
    // itself. Offsetting the body therefore doesn't shift the area that takes presses.
    SceneObject* body = Place("Body", o, {0, 0}, size);
    AddImage(body, l.cardSprite);
    card->rectToOffset = body;
    // Leaves 16 units between the card's top edge and the picture. For a card 300 high and a
    // picture 116 high this is 150 - 58 - 16 = 76, so the picture's top is at 134.
    const float pictureY = size.y / 2 - l.pictureSize.y / 2 - 16;
    SceneObject* picture = Place("Picture", body, {0, pictureY}, l.pictureSize);
    auto* image = picture->AddBehaviour<StringIdImage>();
    image->image = AddImage(picture, l.art.perkFallback);
    image->sprites = ImageMap(l.art.perkSprites, l.art.perkFallback);
    card->perkImage = image;
    // Shares the picture's centre and is a little larger: 120 by 120 around the default 100 by 116
    // picture.
    SceneObject* frame = Place("Rarity", body, {0, pictureY}, {l.pictureSize.x + 20, l.pictureSize.y + 4});
    auto* rarity = frame->AddBehaviour<UI::SpriteRarity>();
    // The check for an empty list is needed because front() on an empty vector is undefined.
    rarity->rarityImage = AddImage(frame, l.art.raritySprites.empty() ? l.art.perkFallback : l.art.raritySprites.front());
    auto rarities = std::make_shared<ScriptableObjects::RaritySpriteMap>();
    // The position in the list becomes the Rarity value, so the sprites must be listed in the
    // order of that enum; inserting one in the middle shifts the frames of those after it.
    for (std::size_t i = 0; i < l.art.raritySprites.size(); ++i)
        rarities->collection.push_back({static_cast<Rarity>(i), ArtLibrary::GetSprite(l.art.raritySprites[i])});
    if (!l.art.raritySprites.empty()) rarities->fallback = ArtLibrary::GetSprite(l.art.raritySprites.front());
    rarity->raritySprites = rarities;
    card->perkRarity = rarity;
    // The name hangs from the picture's lower edge. On the 300 high card its centre is 76 - 58 -
    // 24 = -6, and its default height of 48 makes the box begin right at that edge.
    card->perkNameText = AddLabel("Name", body, {0, pictureY - l.pictureSize.y / 2 - 24},
                                  {size.x - 16, l.nameFontSize * 2}, l.nameFontSize);
    // Measured from the bottom edge instead, so on the taller dialog card the extra height falls
    // between the name and the description.
    card->perkDescriptionText = AddLabel("Description", body, {0, -size.y / 2 + 70},
                                         {size.x - 20, l.descriptionFontSize * 6}, l.descriptionFontSize);
    // An invisible image over the whole card: it draws nothing but is a raycast target, so a press
    // anywhere on the card reaches the button.
    auto* hit = o->AddBehaviour<Platform::Image>();
    hit->sprite = ArtLibrary::GetSprite(l.cardSprite);
    hit->color = Platform::Color::Clear();
    hit->raycastTarget = true;
    card->button = o->AddBehaviour<Platform::Button>();
    return card;
}

// The dialog's card fades in on "NewPerk".
std::shared_ptr<const AnimatorController> NewPerkClips(float seconds) {
    // The track path starts at the object holding the animator, the root of the continue screen.
    // Renaming "Content", "Panel", "Dialog" or "Perk" there means changing the path in both states
    // here.
    AnimatorController::State rest;
    rest.name = rest.clip.name = "Rest";
    // Start and end are both time 0 with value 1, so at rest the card is fully opaque.
    rest.clip.tracks.push_back({"Content/Panel/Dialog/Perk", PropertyTrack::Property::Alpha, AnimationCurve::Linear(0, 1, 0, 1)});
    AnimatorController::State played;
    played.name = played.clip.name = ContinueCampaignScreen::REROLL_ANIM;
    played.clip.duration = seconds;
    played.clip.tracks.push_back(
        {"Content/Panel/Dialog/Perk", PropertyTrack::Property::Alpha, AnimationCurve::Linear(0, 0, seconds, 1)});
    return PlayOnTrigger(rest, played);
}

Platform::Text* StatText(const char* name, SceneObject* parent, Vector2 position, Vector2 size, float fontSize) {
    SceneObject* o = Place(name, parent, position, size);
    return AddText(o, fontSize, Platform::Color::White(), Platform::Text::Alignment::Center);
}

UI::ClassBonusUI* BonusWidget(const char* name, SceneObject* parent, Vector2 position, float width,
                              const UnitsUpgradeLayout& l, const std::shared_ptr<ScriptableObjects::ScriptableImageMap>& icons) {
    SceneObject* o = Place(name, parent, position, {width, 80});
    auto* bonus = o->AddBehaviour<UI::ClassBonusUI>();
    // Puts the icon's left edge 12 units inside the widget: its centre is 44 from the edge and
    // half its width is 32.
    SceneObject* icon = Place("Icon", o, {-width / 2 + 44, 0}, {64, 64});
    bonus->skillImage = AddImage(icon, l.bonusFallback);
    bonus->skillsImages = icons;
    // A child of the icon, so it keeps to the icon's upper right corner and reaches 8 units past
    // it. It starts hidden, and the widget gets it as the object to switch on.
    SceneObject* mark = Place("Active", icon, {26, 26}, {28, 28});
    AddImage(mark, l.activeBonusSprite);
    mark->SetActive(false);
    bonus->activatable = mark;
    // From the icon's right edge to the cooldown's place: wide enough for a narrow card's text.
    bonus->description = AddLabel("Description", o, {10, 0}, {width - 140, 76}, l.textFontSize,
                                  {}, Platform::Text::Alignment::Left);
    bonus->cdText = AddLabel("Cooldown", o, {width / 2 - 50, 0}, {90, 40}, l.textFontSize);
    return bonus;
}

// A class card: picture, title, the health, armor and damage figures, description and bonuses.
UI::UnitClassUI* ClassCard(const char* name, SceneObject* parent, Vector2 position, Vector2 size,
                           const std::string& sprite, const UnitsUpgradeLayout& l, bool pressable,
                           const std::shared_ptr<ScriptableObjects::ClassImageMap>& classes,
                           const std::shared_ptr<ScriptableObjects::ScriptableImageMap>& icons) {
    SceneObject* o = Place(name, parent, position, size);
    auto* card = o->AddBehaviour<UI::UnitClassUI>();
    auto* back = AddImage(o, sprite);
    // Picture, title, figures and description are placed down from the top edge, the bonuses up
    // from the bottom one, so one helper serves cards of different heights. On a 640 high card the
    // title is at 170 and the bonuses at -170 and -260; on a 520 high one they are at 110, -110
    // and -200.
    const float top = size.y / 2;
    SceneObject* picture = Place("Class", o, {0, top - 70}, {96, 96});
    card->classImage = AddImage(picture, l.classFallback);
    card->classImages = classes;
    card->title = AddLabel("Title", o, {0, top - 150}, {size.x - 40, l.cardTitleFontSize * 1.5f}, l.cardTitleFontSize);
    // Three columns a third of the card apart, each 10 units narrower than its third, which leaves
    // a gap of 10 between neighbouring figures.
    const Vector2 statSize{size.x / 3 - 10, l.statFontSize * 1.5f};
    card->healthStat = StatText("Health", o, {-size.x / 3, top - 210}, statSize, l.statFontSize);
    card->armorStat = StatText("Armor", o, {0, top - 210}, statSize, l.statFontSize);
    card->damageStat = StatText("Damage", o, {size.x / 3, top - 210}, statSize, l.statFontSize);
    card->description = AddLabel("Description", o, {0, top - 290}, {size.x - 40, l.textFontSize * 4}, l.textFontSize);
    card->firstBonus = BonusWidget("FirstBonus", o, {0, -top + 150}, size.x - 40, l, icons);
    card->secondBonus = BonusWidget("SecondBonus", o, {0, -top + 60}, size.x - 40, l, icons);
    // Centred between the two bonus places, 105 being midway between 150 and 60, so the line
    // stands where they would be. It starts hidden, and the card gets it as noBonus.
    SceneObject* none = Place("NoBonus", o, {0, -top + 105}, {size.x - 40, l.textFontSize * 2});
    AddLabel("Text", none, {0, 0}, {size.x - 40, l.textFontSize * 2}, l.textFontSize, l.noBonusKey);
    none->SetActive(false);
    card->noBonus = none;
    // Only a pressable card gets a button, and its background must then take raycasts for presses
    // to arrive. For the current class's card this function sets no button, so code that uses it
    // has to allow for that.
    if (pressable) {
        back->raycastTarget = true;
        card->button = o->AddBehaviour<Platform::Button>();
    }
    return card;
}

} // namespace

NewLocationObjects BuildNewLocationScreen(SceneObject* parent, const NewLocationLayout& layout) {
    NewLocationObjects out;
    out.root = Place("NewLocation", parent, {0, 0}, layout.size);
    auto* screen = out.root->AddBehaviour<NewLocationScreen>();
    out.screen = screen;
    SceneObject* content = Fill("Content", out.root);
    // The backdrop takes raycasts, so presses beside the buttons don't go through to what lies
    // behind the screen.
    AddImage(content, layout.backdropSprite)->raycastTarget = true;
    screen->objectToToggle = content;
    AddLabel("Title", content, layout.titlePosition, {layout.size.x - 80, layout.titleFontSize * 1.5f},
             layout.titleFontSize, layout.titleKey);

    // A move that comes due once the screen is hidden sets its trigger all the same: the clip then
    // plays the next time the content shows.
    SceneObject* islands = Place("Islands", content, layout.islandsPosition, layout.islandsSize);
    auto* animator = islands->AddBehaviour<Platform::Animator>();
    animator->controller = IslandClips(layout);
    // The screen gets the eventor and not the bare animator, because it needs both directions:
    // setting the trigger for the move and hearing the event at its end.
    auto* eventor = islands->AddBehaviour<UI::AnimatorEventor>();
    eventor->animator = animator;
    screen->animator = eventor;
    SceneObject* current = Place(CURRENT_ISLAND, islands, {0, 0}, layout.islandsSize);
    // Starts at the same offset that the "Rest" clip holds, so the next island is out of the way
    // even before the animator first runs.
    SceneObject* next = Place(NEXT_ISLAND, islands, {layout.nextIslandOffset, 0}, layout.islandsSize);
    // The pictures are children of the moving objects. The clips move the parents, so the screen
    // can change a sprite without disturbing the slide; both show the fallback island until then.
    screen->currentIsland = AddImage(Place("Picture", current, {0, 0}, {520, 450}), layout.islandFallback);
    screen->nextIsland = AddImage(Place("Picture", next, {0, 0}, {520, 450}), layout.islandFallback);
    auto sprites = std::make_shared<ScriptableObjects::BackgroundSpriteMap>();
    for (const auto& [kind, sprite] : layout.islandSprites) sprites->collection.push_back({kind, ArtLibrary::GetSprite(sprite)});
    sprites->fallback = ArtLibrary::GetSprite(layout.islandFallback);
    screen->islandsMap = sprites;

    auto* start = AddButton("Start", content, layout.startPosition, layout.startSize, layout.startSprite);
    AddLabel("Label", start->GetSceneObject(), {0, 0}, layout.startSize, layout.buttonFontSize, layout.startKey);
    screen->startButton = start;
    // Only the content is switched off. The root, which carries the screen's behaviour and its
    // component, stays active.
    content->SetActive(false);

    out.entity = CreateScreenEntity(*out.root, "NewLocationScreen", ScreenTypes::NEW_LOCATION);
    // The holder is a behaviour of the root and carries the pointer to the screen, which must be
    // set before the holder is put on the entity.
    auto* holder = out.root->AddBehaviour<NewLocationScreenComponent>();
    holder->NewLocationScreen = screen;
    BindScreenComponent(out.root, out.entity, holder);
    return out;
}

ContinueCampaignObjects BuildContinueCampaignScreen(SceneObject* parent, const ContinueCampaignLayout& layout) {
    ContinueCampaignObjects out;
    out.root = Place("ContinueCampaign", parent, {0, 0}, layout.size);
    auto* screen = out.root->AddBehaviour<ContinueCampaignScreen>();
    out.screen = screen;
    // The animator sits on the root and not on the dialog, since the paths in NewPerkClips are
    // counted from here.
    auto* animator = out.root->AddBehaviour<Platform::Animator>();
    animator->controller = NewPerkClips(layout.newPerkSeconds);
    screen->animator = animator;

    SceneObject* content = Fill("Content", out.root);
    AddImage(content, layout.backdropSprite)->raycastTarget = true;
    screen->objectToToggle = content;
    SceneObject* panel = Place("Panel", content, {0, 0}, layout.panelSize);
    AddImage(panel, layout.panelSprite);
    AddLabel("Title", panel, layout.titlePosition, {layout.panelSize.x - 60, layout.titleFontSize * 1.5f},
             layout.titleFontSize, layout.titleKey);
    AddLabel("PerksTitle", panel, layout.perksTitlePosition, {layout.panelSize.x - 60, layout.nameFontSize * 1.6f},
             layout.nameFontSize * 1.4f, layout.perksKey);

    UI::PerkSelectionElement* cardTemplate = PerkCard("CardTemplate", panel, layout.cardSize, layout);
    // The template is only a pattern for the row's cards; left active, it would show as an empty
    // card in the middle of the panel.
    cardTemplate->GetSceneObject()->SetActive(false);
    SceneObject* row = Place("Perks", panel, layout.perksRowPosition, layout.cardSize);
    auto* perks = row->AddBehaviour<UI::PerkSelectionContainer>();
    perks->container = row;
    perks->itemViewTemplate = cardTemplate;
    perks->spacing = layout.cardSpacing;
    perks->initialPoolCount = 3;
    screen->perksContainer = perks;

    auto* continueButton =
        AddButton("Continue", panel, layout.continuePosition, layout.buttonSize, layout.continueSprite);
    AddLabel("Label", continueButton->GetSceneObject(), {0, 0}, layout.buttonSize, layout.buttonFontSize,
             layout.continueKey);
    screen->continueButton = continueButton;
    auto* restart = AddButton("Restart", panel, layout.restartPosition, layout.buttonSize, layout.restartSprite);
    AddLabel("Label", restart->GetSceneObject(), {0, 0}, layout.buttonSize, layout.buttonFontSize, layout.restartKey);
    screen->restartButton = restart;

    SceneObject* dialog = Place("Dialog", panel, {0, 0}, layout.dialogSize);
    // The dialog lies over part of the continue button: it reaches 350 units down from the panel's
    // middle, and the button is centred at -300. Taking raycasts keeps presses on the dialog from
    // reaching that button.
    AddImage(dialog, layout.dialogSprite)->raycastTarget = true;
    // The name "Perk" is the last step of the path in NewPerkClips; with another name the fade
    // would miss the card.
    UI::PerkSelectionElement* shown = PerkCard("Perk", dialog, layout.dialogCardSize, layout);
    screen->rerollablePerk = shown;
    screen->closeReroll = AddButton("Close", dialog, layout.closePosition, layout.closeSize, layout.closeSprite);
    auto* reroll = AddButton<UsefullButton>("Reroll", dialog, layout.rerollPosition, layout.rerollSize, layout.rerollSprite);
    // Unlike the labels of the other buttons, this one gets no text key here; the button holds it
    // as buttonText so that its words can be set later.
    reroll->buttonText = AddLabel("Label", reroll->GetSceneObject(), {0, 0}, layout.rerollSize, layout.buttonFontSize * 0.8f);
    // No reroll is offered yet.
    reroll->GetSceneObject()->SetActive(false);
    screen->rerollButton = reroll;
    // The dialog has its own switch besides the content's, so showing the screen doesn't open it.
    dialog->SetActive(false);
    screen->rerollDialog = dialog;
    content->SetActive(false);

    out.entity = CreateScreenEntity(*out.root, "ContinueCampaignScreen", ScreenTypes::CONTINUE_CAMPAIGN);
    auto* holder = out.root->AddBehaviour<ContinueCampaignScreenComponent>();
    holder->ContinueCampaignScreen = screen;
    BindScreenComponent(out.root, out.entity, holder);
    return out;
}

UnitsUpgradeObjects BuildUnitsUpgradeScreen(SceneObject* parent, const UnitsUpgradeLayout& layout) {
    UnitsUpgradeObjects out;
    out.root = Place("UnitsUpgrade", parent, {0, 0}, layout.size);
    auto* screen = out.root->AddBehaviour<UI::UnitsUpgradeScreen>();
    out.screen = screen;
    SceneObject* content = Fill("Content", out.root);
    AddImage(content, layout.backdropSprite)->raycastTarget = true;
    screen->objectToToggle = content;
    // A run brought back by a restart shows the promotion over the menu and its tab bar.
    AddPointerShade(content);
    AddLabel("Title", content, layout.titlePosition, {layout.size.x - 80, layout.titleFontSize * 1.5f},
             layout.titleFontSize, layout.titleKey);
    AddLabel("Choose", content, layout.choosePosition, {layout.size.x - 80, layout.chooseFontSize * 1.5f},
             layout.chooseFontSize, layout.chooseKey);

    // Both picture maps are built once and shared by the current class's card and the template, so
    // a class or bonus has the same picture in either place.
    auto classes = std::make_shared<ScriptableObjects::ClassImageMap>();
    for (const auto& [unitClass, sprite] : layout.classSprites)
        classes->collection.push_back({unitClass, ArtLibrary::GetSprite(sprite)});
    classes->fallback = ArtLibrary::GetSprite(layout.classFallback);
    const auto icons = ImageMap(layout.bonusSprites, layout.bonusFallback);

    // Not pressable: this card only shows the class up for promotion, and the choice is made on
    // the cards in the row below.
    screen->currentUnitClassUI = ClassCard("Current", content, layout.currentPosition, layout.currentSize,
                                           layout.currentSprite, layout, false, classes, icons);
    UI::UnitClassUI* cardTemplate =
        ClassCard("CardTemplate", content, {0, 0}, layout.cardSize, layout.cardSprite, layout, true, classes, icons);
    // Switched off for the same reason as the perk template: it stands in the middle of the
    // content and would cover the screen's own texts.
    cardTemplate->GetSceneObject()->SetActive(false);
    SceneObject* row = Place("Classes", content, layout.rowPosition, layout.cardSize);
    auto* selector = row->AddBehaviour<UI::UnitClassSelector>();
    selector->container = row;
    selector->itemViewTemplate = cardTemplate;
    selector->spacing = layout.cardSpacing;
    selector->initialPoolCount = 2;
    screen->classSelector = selector;
    content->SetActive(false);

    // The entity is created only when the tree is complete and its content hidden, so the screen's
    // widgets are all in place before anything can find it through the entity.
    out.entity = CreateScreenEntity(*out.root, "UnitsUpgradeScreen", ScreenTypes::UNITS_UPGRADE);
    auto* holder = out.root->AddBehaviour<UnitsUpgradeScreenComponent>();
    holder->UnitsUpgradeScreen = screen;
    BindScreenComponent(out.root, out.entity, holder);
    return out;
}

} // namespace Brevane
