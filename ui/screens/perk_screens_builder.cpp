/*
 * Builds the perk offer dialog and the level-up screen as trees of scene objects and wires their
 * parts together. Both screens follow one plan: a root that fills the parent and carries the
 * controlling behaviour, and below it a Content object that starts hidden and is handed over as
 * the object to toggle. PerkCard, RarityMap and ImageMap serve both screens, so a change to them
 * shows in each. At the end each builder creates a screen entity and gives it a component that
 * points at the controller, which is how requests made on the entity reach the scene.
 */
#include "ui/screens/perk_screens_builder.h"

#include <memory>
#include <utility>

#include "ecs/ecs.h"
#include "meta/meta_scene_components.h"
#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/widgets.h"
#include "ui/battle/panel_building.h"
#include "ui/screens/level_up_screen.h"
#include "ui/screens/perk_selection_dialog_controller.h"
#include "ui/screens/screen_components.h"
#include "ui/screens/screen_entity.h"

namespace Brevane {

using Platform::SceneObject;
using Platform::Vector2;
using Platform::Art::ArtLibrary;
using namespace PanelBuilding;

namespace {

using Controller = Platform::AnimatorController;

// Each id is both the key a card asks for and the name of the sprite in the art library, so the
// two must stay the same.
std::shared_ptr<ScriptableObjects::ScriptableImageMap> ImageMap(const std::vector<std::string>& ids,
                                                               const std::string& fallback) {
    auto map = std::make_shared<ScriptableObjects::ScriptableImageMap>();
    for (const std::string& id : ids) map->collection.push_back({id, ArtLibrary::GetSprite(id)});
    map->fallback = ArtLibrary::GetSprite(fallback);
    return map;
}

// The place in the list is the rarity: the sprite at index 3 is stored under
// static_cast<Rarity>(3). The list must therefore follow the order of the enum without gaps.
std::shared_ptr<ScriptableObjects::RaritySpriteMap> RarityMap(const PerkCardArt& art) {
    auto map = std::make_shared<ScriptableObjects::RaritySpriteMap>();
    for (std::size_t i = 0; i < art.raritySprites.size(); ++i)
        map->collection.push_back({static_cast<Rarity>(i), ArtLibrary::GetSprite(art.raritySprites[i])});
    // The first frame also answers for rarities that are not listed; an empty list leaves the map
    // without entries and its fallback unset.
    if (!art.raritySprites.empty()) map->fallback = ArtLibrary::GetSprite(art.raritySprites.front());
    return map;
}

// Titles pass a fixed key here, while labels whose text is set later leave it empty and keep the
// returned state.
MultiLanguage::TextState* Label(const char* name, SceneObject* parent, Vector2 position, Vector2 size, float fontSize,
                                const std::string& fixedKey = {}) {
    return PanelBuilding::AddLabel(name, parent, position, size, fontSize, fixedKey);
}

// A perk card: frame, picture with its rarity frame, name and description, and a button over all.
UI::PerkSelectionElement* PerkCard(const char* name, SceneObject* parent, Vector2 size, const std::string& sprite,
                                   const PerkCardArt& art, Vector2 pictureSize, float nameFont, float descriptionFont,
                                   const std::string& selectorSprite, bool withTexts) {
    // The outer object takes the card's place in a row and holds the button. All that is drawn
    // sits in Body, so SetOffset can shift the look sideways without disturbing the place the row
    // gave the card.
    SceneObject* o = Place(name, parent, {0, 0}, size);
    auto* card = o->AddBehaviour<UI::PerkSelectionElement>();
    SceneObject* body = Place("Body", o, {0, 0}, size);
    AddImage(body, sprite);
    card->rectToOffset = body;
    // Without a selector sprite the reference stays empty, and MarkAsReadyToSelect then does
    // nothing for this card.
    if (!selectorSprite.empty()) {
        // The selector is 12 larger than the card in each direction, so a 200 by 300 card gets one
        // of 212 by 312 that shows 6 on every side.
        SceneObject* selector = Place("Selector", body, {0, 0}, {size.x + 12, size.y + 12});
        AddImage(selector, selectorSprite);
        // Hidden until MarkAsReadyToSelect(true) switches it on.
        selector->SetActive(false);
        card->selector = selector;
    }
    // Positions count from the card's centre with y upwards. With texts the picture's top edge
    // lies 16 below the card's: for a height of 300 and a picture of 116 this is 150 - 58 - 16 =
    // 76. Without texts the picture is centred.
    const float pictureY = withTexts ? size.y / 2 - pictureSize.y / 2 - 16 : 0;
    SceneObject* picture = Place("Picture", body, {0, pictureY}, pictureSize);
    auto* image = picture->AddBehaviour<StringIdImage>();
    // The fallback is only the starting picture; Set replaces it through the map once the card
    // gets its data.
    image->image = AddImage(picture, art.perkFallback);
    image->sprites = ImageMap(art.perkSprites, art.perkFallback);
    card->perkImage = image;
    // The rarity frame shares the picture's centre and is slightly larger: 120 by 120 around a
    // picture of 100 by 116.
    SceneObject* frame = Place("Rarity", body, {0, pictureY}, {pictureSize.x + 20, pictureSize.y + 4});
    auto* rarity = frame->AddBehaviour<UI::SpriteRarity>();
    rarity->rarityImage = AddImage(frame, art.raritySprites.empty() ? art.perkFallback : art.raritySprites.front());
    rarity->raritySprites = RarityMap(art);
    card->perkRarity = rarity;
    if (withTexts) {
        // The name is centred 24 below the picture's lower edge, at 76 - 58 - 24 = -6 on the
        // offered card, in a box two font heights tall. The description is placed from the card's
        // bottom edge instead, at -150 + 60 = -90, so a taller picture moves the name but not the
        // description.
        card->perkNameText = Label("Name", body, {0, pictureY - pictureSize.y / 2 - 24}, {size.x - 16, nameFont * 2},
                                   nameFont);
        card->perkDescriptionText =
            Label("Description", body, {0, -size.y / 2 + 60}, {size.x - 20, descriptionFont * 5}, descriptionFont);
    }
    auto* button = o->AddBehaviour<Platform::Button>();
    // The image beside the button has the card's sprite but a clear colour, so it covers the whole
    // card without changing its look.
    auto* hit = o->AddBehaviour<Platform::Image>();
    hit->sprite = ArtLibrary::GetSprite(sprite);
    hit->color = Platform::Color::Clear();
    card->button = button;
    return card;
}

// The dialog fades out on "Hide", says "Hide" at the end and stands ready for its next opening.
std::shared_ptr<const Controller> DialogAnimations(float hideDuration) {
    // The resting state holds alpha at 1. It is what makes the dialog visible again after a fade
    // that ended at alpha 0.
    Controller::State shown;
    shown.name = shown.clip.name = "Shown";
    shown.clip.tracks.push_back(
        {"", Platform::PropertyTrack::Property::Alpha, Platform::AnimationCurve::Linear(0, 1, 0, 1)});
    Controller::State hide;
    // HIDE names the state, the clip and the event below, and the controller uses the same
    // constant for its trigger and its handler. They have to change together.
    hide.name = hide.clip.name = UI::PerkSelectionDialogController::HIDE;
    hide.clip.duration = hideDuration;
    hide.clip.tracks.push_back(
        {"", Platform::PropertyTrack::Property::Alpha, Platform::AnimationCurve::Linear(0, 1, hideDuration, 0)});
    // The event comes at the moment alpha reaches 0, so the handler that switches Content off does
    // not cut the fade short.
    hide.clip.events.push_back({hideDuration, UI::PerkSelectionDialogController::HIDE});
    return PanelBuilding::PlayOnTrigger(shown, hide);
}

// The row is its own container, so the cards become its children and SetItems can spread them
// around its centre. The row is only as large as one card; the cards reach beyond it on both
// sides.
UI::PerkSelectionContainer* CardRow(const char* name, SceneObject* parent, Vector2 position, Vector2 cardSize,
                                    float spacing, UI::PerkSelectionElement* cardTemplate) {
    SceneObject* row = Place(name, parent, position, {cardSize.x, cardSize.y});
    auto* list = row->AddBehaviour<UI::PerkSelectionContainer>();
    list->container = row;
    list->itemViewTemplate = cardTemplate;
    list->spacing = spacing;
    list->initialPoolCount = 3;
    return list;
}

} // namespace

// The controller, the animator and the eventor sit on the root, which stays active while only
// Content is switched. The hide clip and its event thus do not depend on an object that Hide turns
// off.
PerkSelectionScreen BuildPerkSelectionScreen(SceneObject* parent, const PerkSelectionScreenLayout& layout) {
    PerkSelectionScreen out;
    out.root = Fill("PerkSelection", parent);
    auto* dialog = out.root->AddBehaviour<UI::PerkSelectionDialogController>();
    out.dialog = dialog;
    auto* animator = out.root->AddBehaviour<Platform::Animator>();
    animator->controller = DialogAnimations(layout.hideDuration);
    auto* eventor = out.root->AddBehaviour<UI::AnimatorEventor>();
    eventor->animator = animator;
    // The dialog is given the eventor and not the animator itself: it needs the eventor to hear
    // "Hide" and reaches the animator through it to set the trigger.
    dialog->animator = eventor;

    SceneObject* content = Place("Content", out.root, {0, 0}, layout.panelSize);
    AddImage(content, layout.panelSprite)->raycastTarget = true;
    // The dialog starts out of sight; Show switches Content on.
    content->SetActive(false);
    dialog->objectToToggle = content;
    // A run brought back by a restart shows the offer over the menu and its tab bar.
    AddPointerShade(content);
    // Inside the content: the loader that Hide shows again waits out of sight for the next opening
    // instead of standing over the next screen.
    SceneObject* loader = Place("MiniLoader", content, {0, 0}, {80, 80});
    AddImage(loader, layout.loaderSprite);
    dialog->miniLoader = loader;

    Label("Title", content, layout.titlePosition, {layout.panelSize.x - 40, layout.titleFontSize * 1.5f},
          layout.titleFontSize, layout.titleKey);
    Label("TakenTitle", content, layout.takenTitlePosition, {layout.panelSize.x - 40, layout.nameFontSize * 1.5f},
          layout.nameFontSize, layout.takenTitleKey);

    // Both templates are children of Content and not of the rows, because SetItems counts the
    // active children of a row when it centres the cards.
    UI::PerkSelectionElement* offeredTemplate =
        PerkCard("OfferedCardTemplate", content, layout.cardSize, layout.cardSprite, layout.art, layout.pictureSize,
                 layout.nameFontSize, layout.descriptionFontSize, layout.selectorSprite, true);
    // Switched off so that the template does not appear as an extra card when Content is shown.
    offeredTemplate->GetSceneObject()->SetActive(false);
    // Leaves a margin of 12 on every side: a taken card of 120 gets a picture of 96.
    const Vector2 smallPicture{layout.takenCardSize.x - 24, layout.takenCardSize.y - 24};
    // Cards already taken show only picture and rarity. They get no text labels and no selector,
    // and the card's setters skip these empty references.
    UI::PerkSelectionElement* takenTemplate =
        PerkCard("TakenCardTemplate", content, layout.takenCardSize, layout.takenCardSprite, layout.art, smallPicture,
                 layout.nameFontSize, layout.descriptionFontSize, {}, false);
    takenTemplate->GetSceneObject()->SetActive(false);
    dialog->perksSelector =
        CardRow("Offered", content, layout.offeredRowPosition, layout.cardSize, layout.cardSpacing, offeredTemplate);
    dialog->takenPerks = CardRow("Taken", content, layout.takenRowPosition, layout.takenCardSize,
                                 layout.takenCardSpacing, takenTemplate);

    // The component is the way from the screen entity to the dialog; the answers to the perk view
    // requests find the dialog through it.
    out.entity = CreateScreenEntity(*out.root, "PerkSelectionScreen", ScreenTypes::PERK_SELECTION);
    out.entity->AddComponent(OstrumEcs::NewComponent<PerkSelectionDialogControllerComponent>())
        ->PerkSelectionDialogController = dialog;
    return out;
}

// Follows the same plan as the perk dialog but has no animator, and it shows one fixed perk card
// instead of rows filled from templates.
LevelUpScreenObjects BuildLevelUpScreen(SceneObject* parent, const LevelUpScreenLayout& layout) {
    LevelUpScreenObjects out;
    out.root = Fill("LevelUp", parent);
    auto* screen = out.root->AddBehaviour<UI::LevelUpScreen>();
    out.screen = screen;
    SceneObject* content = Place("Content", out.root, {0, 0}, layout.panelSize);
    AddImage(content, layout.panelSprite)->raycastTarget = true;
    content->SetActive(false);
    screen->objectToToggle = content;

    Label("Title", content, layout.titlePosition, {layout.panelSize.x - 120, layout.titleFontSize * 1.5f},
          layout.titleFontSize, layout.titleKey);
    SceneObject* portraitObject = Place("Portrait", content, layout.portraitPosition, layout.portraitSize);
    auto* portrait = portraitObject->AddBehaviour<StringIdImage>();
    portrait->image = AddImage(portraitObject, layout.portraitFallback);
    portrait->sprites = ImageMap(layout.portraitSprites, layout.portraitFallback);
    screen->portrait = portrait;

    SceneObject* chestObject = Place("Chest", content, layout.chestPosition, layout.chestSize);
    auto* chest = chestObject->AddBehaviour<UI::RewardUI>();
    SceneObject* border = Place("Border", chestObject, {0, 0}, layout.chestSize);
    // The border starts with the first rarity frame, or with the chest fallback if no frames are
    // listed, so the image has a sprite before the first fill.
    chest->borderRarity = AddImage(border, layout.art.raritySprites.empty() ? layout.chestFallback
                                                                            : layout.art.raritySprites.front());
    chest->borderRaritySprites = RarityMap(layout.art);
    // The item is inset by 10 on every side, 120 within a chest of 140, which leaves the rarity
    // border visible around it.
    SceneObject* item = Place("Item", chestObject, {0, 0}, {layout.chestSize.x - 20, layout.chestSize.y - 20});
    chest->itemImage = AddImage(item, layout.chestFallback);
    chest->itemsIcons = ImageMap(layout.chestSprites, layout.chestFallback);
    // The level stands just below the chest, at -70 - 16 = -86 from its centre; the count sits at
    // the lower right corner, at 60 and -54.
    chest->levelText = Label("Level", chestObject, {0, -layout.chestSize.y / 2 - 16}, {layout.chestSize.x, 30},
                             layout.textFontSize);
    chest->countText = Label("Count", chestObject, {layout.chestSize.x / 2 - 10, -layout.chestSize.y / 2 + 16},
                             {60, 30}, layout.textFontSize);
    chest->tooltip = chestObject->AddBehaviour<UI::Tooltip>();
    screen->chestUI = chest;

    // The block holds both the title and the card, so switching this one object shows or hides
    // them together on a level that opens no perk.
    SceneObject* perkBlock = Place("PerkBlock", content, layout.perkBlockPosition, layout.perkCardSize);
    // The title is centred 24 above the card's top edge, at 150 + 24 = 174 from the block's
    // centre.
    Label("PerkTitle", perkBlock, {0, layout.perkCardSize.y / 2 + 24}, {layout.panelSize.x - 40, 36},
          layout.textFontSize, layout.perkTitleKey);
    screen->perkBlock = perkBlock;
    // This card is used directly and is no template, so it stays active inside its block. Its
    // sprite name and picture size are fixed here and do not follow the layout.
    screen->perk = PerkCard("Perk", perkBlock, layout.perkCardSize, "perk-card", layout.art, {100, 116},
                            layout.textFontSize, layout.textFontSize - 4, {}, true);

    SceneObject* close = Place("Close", content, layout.closePosition, layout.closeSize);
    auto* closeImage = AddImage(close, layout.closeSprite);
    // The image has to take the pointer for the button on the same object to be pressed.
    closeImage->raycastTarget = true;
    screen->closeButton = close->AddBehaviour<Platform::Button>();

    // Modal: it greets over the screen it opens on and closes itself, leaving that screen active.
    out.entity = CreateScreenEntity(*out.root, "LevelUpScreen", ScreenTypes::LEVEL_UP, true);
    out.entity->AddComponent(OstrumEcs::NewComponent<LevelUpScreenComponent>())->LevelUpScreen = screen;
    // The link back can only be set here, once the entity exists. The perk dialog gets no such
    // link.
    screen->screenEntity = out.entity;
    return out;
}

} // namespace Brevane
