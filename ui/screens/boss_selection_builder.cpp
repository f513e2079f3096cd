/*
 * Builds the boss selection screen from a layout and wires it to its controller: a progress line
 * of level cells, a row of boss cards with their drops, and a panel of drop chances. Repeated
 * parts are built once as inactive templates and handed to containers along with a starting pool
 * size. Pictures reach the views as maps from an id or a rarity to a sprite, with a fallback. The
 * animations are assembled in code around the controller's own HIDE and SHOW_CHANCE names, so both
 * sides use the same words. At the end the root receives a screen entity carrying the controller's
 * component.
 */
#include "ui/screens/boss_selection_builder.h"

#include <memory>

#include "ecs/ecs.h"
#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/layout.h"
#include "platform/widgets.h"
#include "ui/battle/panel_building.h"
#include "ui/battle/unit_frame_view_components.h"
#include "ui/battle/unit_frame_views.h"
#include "ui/screens/boss_selection_ui_controller.h"
#include "ui/screens/campaign_screen_components.h"
#include "ui/screens/card_grid.h"
#include "ui/screens/screen_entity.h"
#include "ui/text/string_id_image.h"

namespace Brevane {

using Platform::AnimationCurve;
using Platform::AnimatorController;
using Platform::PropertyTrack;
using Platform::SceneObject;
using Platform::Vector2;
using Platform::Art::ArtLibrary;
using namespace PanelBuilding;

namespace {

std::shared_ptr<ScriptableObjects::ScriptableImageMap> ImageMap(const std::vector<std::string>& ids,
                                                               const std::string& fallback) {
    auto map = std::make_shared<ScriptableObjects::ScriptableImageMap>();
    // The catalogue id is also the key the views look up; ids outside the list get the fallback.
    for (const std::string& id : ids) map->collection.push_back({id, ArtLibrary::GetSprite(id)});
    map->fallback = ArtLibrary::GetSprite(fallback);
    return map;
}

std::shared_ptr<ScriptableObjects::RaritySpriteMap> RarityMap(const std::vector<std::string>& sprites) {
    auto map = std::make_shared<ScriptableObjects::RaritySpriteMap>();
    // The position in the list is the rarity's number, so the layout must list sprites in the
    // order of the Rarity values. With {a, b, c}, rarity 1 shows b, and a rarity of 3, having no
    // entry, falls back to a. An empty list gives an empty map without a fallback.
    for (std::size_t i = 0; i < sprites.size(); ++i)
        map->collection.push_back({static_cast<Rarity>(i), ArtLibrary::GetSprite(sprites[i])});
    if (!sprites.empty()) map->fallback = ArtLibrary::GetSprite(sprites.front());
    return map;
}

// A text shown only while it has something to say.
MultiLanguage::HideableText* Hideable(const char* name, SceneObject* parent, Vector2 position, Vector2 size,
                                      float fontSize) {
    SceneObject* o = Place(name, parent, position, size);
    auto* hideable = o->AddBehaviour<MultiLanguage::HideableText>();
    hideable->text = AddLabel("Text", o, {0, 0}, size, fontSize, {}, Platform::Text::Alignment::Center, false);
    // The host is switched, not the label inside it, so whatever else is put into the host, such
    // as the plates of DropTemplate, disappears with the text.
    hideable->objectToToggle = o;
    return hideable;
}

// The screen fades out on "Hide" and says "Hide" at the end.
std::shared_ptr<const AnimatorController> ScreenAnimations(float hideDuration) {
    AnimatorController::State shown;
    shown.name = shown.clip.name = "Shown";
    // Both keys lie at time 0 with alpha 1: entering the state makes the screen opaque at once,
    // also after an earlier fade.
    shown.clip.tracks.push_back({"", PropertyTrack::Property::Alpha, AnimationCurve::Linear(0, 1, 0, 1)});
    AnimatorController::State hide;
    hide.name = hide.clip.name = UI::BossSelectionUIController::HIDE;
    hide.clip.duration = hideDuration;
    hide.clip.tracks.push_back({"", PropertyTrack::Property::Alpha, AnimationCurve::Linear(0, 1, hideDuration, 0)});
    // Set at the very moment alpha reaches 0, so whoever waits for the event does not act on a
    // screen still in sight.
    hide.clip.events.push_back({hideDuration, UI::BossSelectionUIController::HIDE});
    return PlayOnTrigger(shown, hide);
}

// The chances panel: out of sight until "ShowDetail" holds, faded in and out as it changes.
std::shared_ptr<AnimatorController> DetailAnimations(float seconds) {
    auto c = std::make_shared<AnimatorController>();
    const char* flag = UI::BossSelectionUIController::SHOW_CHANCE;
    // Holds alpha at 0 by a track of its own; without it the panel would keep its full alpha until
    // the first fade.
    Platform::AnimationClip hidden{"Hidden", seconds, false, {}, {{"", PropertyTrack::Property::Alpha,
                                                                   AnimationCurve::Constant(0, seconds, 0)}}};
    Platform::AnimationClip shown{"ShowDetail", seconds, false, {}, {{"", PropertyTrack::Property::Alpha,
                                                                      AnimationCurve::Linear(0, 0, seconds, 1)}}};
    Platform::AnimationClip hiding{"HideDetail", seconds, false, {}, {{"", PropertyTrack::Property::Alpha,
                                                                       AnimationCurve::Linear(0, 1, seconds, 0)}}};
    c->states = {{"Hidden", hidden}, {"ShowDetail", shown}, {"HideDetail", hiding}};
    c->defaultState = "Hidden";
    using Kind = AnimatorController::Condition::Kind;
    // No transition leads back to "Hidden". After its first showing the panel rests at the end of
    // "HideDetail", where alpha is 0 too, and the second entry lets it appear again from there.
    // The flag is a held condition and not a one-time trigger: the panel stays shown as long as it
    // is true.
    c->transitions = {{"Hidden", "ShowDetail", {{Kind::IfTrue, flag}}, false},
                      {"HideDetail", "ShowDetail", {{Kind::IfTrue, flag}}, false},
                      {"ShowDetail", "HideDetail", {{Kind::IfFalse, flag}}, false}};
    return c;
}

// Makes the cell that stands for one level on the progress line. It holds the pictures for the
// possible states side by side; which of them show is left to CampaignLevelUI.
UI::CampaignLevelUI* CellTemplate(SceneObject* parent, const BossSelectionLayout& layout) {
    const Vector2 size = layout.cellSize;
    SceneObject* o = Place("CellTemplate", parent, {0, 0}, size);
    auto* cell = o->AddBehaviour<UI::CampaignLevelUI>();
    auto* switcher = o->AddBehaviour<CanvasOrderSwitcher>();
    switcher->defaultOrder = layout.cellDefaultOrder;
    switcher->switchedOrder = layout.cellSwitchedOrder;
    cell->canvasSwitcher = switcher;
    // The line reaches out to the next cell, under the frames.
    const float gap = static_cast<float>(layout.cellPitch) - size.x;
    // With a pitch of 200 and a cell 160 wide the gap is 40: the line is centred at 80 + 20 = 100
    // and is 48 wide, from 76 to 124. It thus runs 4 units under this cell's frame and 4 under the
    // next one's. Being placed first, it lies beneath the frames.
    SceneObject* line = Place("RightLine", o, {size.x / 2 + gap / 2, 0}, {gap + 8, 12});
    AddImage(line, layout.cellLineSprite);
    cell->rightLine = line;
    SceneObject* border = Place("Border", o, {0, 0}, size);
    AddImage(border, layout.cellBorderSprite);
    cell->border = border;
    // Twenty units larger than the cell each way, so it stands out by 10 on every side.
    SceneObject* current = Place("CurrentBorder", o, {0, 0}, {size.x + 20, size.y + 20});
    AddImage(current, layout.cellCurrentSprite);
    cell->currentBorder = current;
    // Has the same place and size as the border above, so one can replace the other without a
    // shift.
    SceneObject* currentEnd = Place("CurrentBorderWithoutRight", o, {0, 0}, {size.x + 20, size.y + 20});
    AddImage(currentEnd, layout.cellCurrentEndSprite);
    cell->currentBorderWithoutRight = currentEnd;
    // A square taken from the cell's height, leaving 8 units free above and below whatever the
    // cell's width.
    SceneObject* portrait = Place("BossImage", o, {0, 0}, {size.y - 16, size.y - 16});
    cell->bossImage = AddImage(portrait, layout.bossFallback);
    cell->bossImages = ImageMap(layout.bossSprites, layout.bossFallback);
    SceneObject* skull = Place("Skull", o, {0, 10}, layout.cellIconSize);
    AddImage(skull, layout.skullSprite);
    cell->skull = skull;
    SceneObject* secret = Place("Secret", o, {0, 10}, layout.cellIconSize);
    AddImage(secret, layout.secretSprite);
    cell->secret = secret;
    // Centred 4 units above the lower edge, so the text straddles the frame. At font size 30 it is
    // 39 high and reaches 15.5 units below the cell.
    cell->progressText = Hideable("Progress", o, {0, -size.y / 2 + 4}, {size.x, layout.progressFontSize * 1.3f},
                                  layout.progressFontSize);
    o->SetActive(false);
    return cell;
}

// Makes one drop: the item over its rarity background, with count, level and chance texts, a
// tooltip and a detail button. Sprites given here are placeholders with valid names; the rarity
// and item maps serve to choose the real ones.
UI::BossDropUI* DropTemplate(SceneObject* parent, const BossSelectionLayout& layout) {
    const Vector2 cell = layout.dropCellSize;
    const Vector2 icon = layout.dropIconSize;
    // The icon at the cell's top leaves room under it for the level and the chance, one line each.
    const float iconY = cell.y / 2 - icon.y / 2 - 4;
    // For a cell 170 high and an icon 100 high, iconY is 85 - 50 - 4 = 31: the icon spans 81 down
    // to -19, 4 units below the cell's top.
    SceneObject* o = Place("DropTemplate", parent, {0, 0}, cell);
    auto* drop = o->AddBehaviour<UI::BossDropUI>();
    SceneObject* bg = Place("RarityBg", o, {0, iconY}, icon);
    drop->rarityBg = AddImage(bg, layout.rarityBgSprites.empty() ? layout.itemFallback : layout.rarityBgSprites.front());
    // The tooltip sits on this same object, so the background has to take presses.
    drop->rarityBg.Get()->raycastTarget = true;
    drop->tooltip = bg->AddBehaviour<UI::Tooltip>();
    SceneObject* item = Place("Item", bg, {0, 0}, {icon.x - 10, icon.y - 10});
    // Scales the drawn picture while its rect stays 10 units smaller than the icon.
    item->Rect().localScale = {layout.itemPictureScale, layout.itemPictureScale};
    drop->itemImage = AddImage(item, layout.itemFallback);
    drop->itemsIcons = ImageMap(layout.itemSprites, layout.itemFallback);
    // Placed after the item, so the frame covers the edges of an enlarged picture.
    SceneObject* border = Place("RarityBorder", bg, {0, 0}, icon);
    drop->rarityBorder = AddImage(border, layout.rarityBorderSprites.empty() ? layout.itemFallback
                                                                             : layout.rarityBorderSprites.front());
    drop->rarityBorderSprites = RarityMap(layout.rarityBorderSprites);
    drop->rarityBgSprites = RarityMap(layout.rarityBgSprites);
    drop->rarityLevelAndCountSprites = RarityMap(layout.rarityPlateSprites);
    const std::string plate = layout.rarityPlateSprites.empty() ? layout.itemFallback : layout.rarityPlateSprites.front();
    const float textHeight = layout.dropFontSize * 1.3f;
    auto addPlate = [&](MultiLanguage::HideableText* text) {
        SceneObject* host = text->GetSceneObject();
        SceneObject* back = Place("Plate", host, {0, 0}, host->Rect().sizeDelta);
        // The label was already made by Hideable, so the plate would lie over the text unless
        // moved to the front of the sibling list.
        back->SetSiblingIndex(0);
        // Plates of the count and the level are gathered in one list, so both can take their
        // sprite from the same rarity map. The chance gets no plate.
        drop->rarityLevelAndCount.emplace_back(AddImage(back, plate));
    };
    // A child of the background, so measured from the icon's centre. The box is 40 wide and
    // centred 16 units inside the right edge, so it sticks out by 4.
    drop->countText = Hideable("Count", bg, {icon.x / 2 - 16, -icon.y / 2 + 10}, {40, textHeight}, layout.dropFontSize);
    addPlate(drop->countText.Get());
    // In the example above with font size 20, a line is 26 high: the level spans -21 to -47 and
    // the chance -59 to -85. The two stay apart while the cell is at least the icon's height plus
    // two lines plus 6, here 158.
    drop->levelText = Hideable("Level", o, {0, iconY - icon.y / 2 - textHeight / 2 - 2}, {cell.x, textHeight},
                               layout.dropFontSize);
    addPlate(drop->levelText.Get());
    drop->chanceText = Hideable("Chance", o, {0, -cell.y / 2 + textHeight / 2}, {cell.x, textHeight},
                                layout.dropFontSize);
    auto* detail = AddButton("Detail", bg, {icon.x / 2 - 6, icon.y / 2 - 6}, layout.detailButtonSize,
                             layout.detailButtonSprite);
    drop->button = detail;
    // Marks a point, the middle of the cell's lower edge, for the view's detailPosition.
    SceneObject* anchor = Place("DetailPosition", o, {0, -cell.y / 2}, {1, 1});
    drop->detailPosition = anchor;
    o->SetActive(false);
    return drop;
}

// Makes the boss card. Its root keeps the place the row gives it, while everything visible hangs
// under a body that can be shifted by itself. The controller is passed in because the press
// handler on the body reports to it.
UI::BossSelectionElement* CardTemplate(SceneObject* parent, const BossSelectionLayout& layout,
                                       UI::BossSelectionUIController* controller) {
    const Vector2 size = layout.cardSize;
    SceneObject* o = Place("CardTemplate", parent, {0, 0}, size);
    auto* card = o->AddBehaviour<UI::BossSelectionElement>();
    SceneObject* body = Place("Body", o, {0, 0}, size);
    // Moving the body and not the root leaves the row's layout of the cards undisturbed.
    card->rectToOffset = body;
    auto* surface = AddImage(body, layout.cardBackgroundFallback);
    // The press handler is added to this same object, so its background must be a raycast target.
    surface->raycastTarget = true;
    card->background = surface;
    auto backgrounds = std::make_shared<ScriptableObjects::BackgroundSpriteMap>();
    for (const auto& [kind, sprite] : layout.cardBackgrounds)
        backgrounds->collection.push_back({kind, ArtLibrary::GetSprite(sprite)});
    backgrounds->fallback = ArtLibrary::GetSprite(layout.cardBackgroundFallback);
    card->backgroundsMap = backgrounds;
    // Needs both references: the controller to tell, and the card to name as the one pressed.
    auto* press = body->AddBehaviour<UI::BossCardPress>();
    press->controller = controller;
    press->card = card;
    SceneObject* frame = Place("Frame", body, {0, 0}, size);
    AddImage(frame, layout.cardSprite);
    // Stands 8 units out on every side and stays off until a card is selected.
    SceneObject* selector = Place("Selector", body, {0, 0}, {size.x + 16, size.y + 16});
    AddImage(selector, layout.cardSelectorSprite);
    selector->SetActive(false);
    card->selector = selector;

    // The boss's own widgets: they follow the boss through the card entity's group.
    SceneObject* portraitObject = Place("BossPortrait", body, layout.portraitPosition, layout.portraitSize);
    // The parts form a chain: the entity's component points to SpriteUI, which points to the image
    // that turns a sprite id into a picture. The name below is wired the same way, with a language
    // label at the end.
    auto* portraitImage = portraitObject->AddBehaviour<StringIdImage>();
    portraitImage->image = AddImage(portraitObject, layout.bossFallback);
    portraitImage->sprites = ImageMap(layout.bossSprites, layout.bossFallback);
    auto* portrait = portraitObject->AddBehaviour<SpriteUI>();
    portrait->image = portraitImage;
    auto* portraitHolder = portraitObject->AddBehaviour<SpriteUIComponent>();
    portraitHolder->SpriteUI = portrait;
    SceneObject* nameObject = Place("BossName", body, layout.namePosition, {size.x - 20, layout.nameFontSize * 1.4f});
    auto* name = nameObject->AddBehaviour<NameUI>();
    name->nameText = AddLabel("Text", nameObject, {0, 0}, {size.x - 20, layout.nameFontSize * 1.4f}, layout.nameFontSize);
    auto* nameHolder = nameObject->AddBehaviour<NameUIComponent>();
    nameHolder->NameUI = name;
    // Both holders go onto the card's entity; without them there, the portrait and the name could
    // not be reached from the ECS side.
    card->entityBehaviour = AttachEntity(o, "BossSelectionCard", {portraitHolder, nameHolder});

    card->info = AddButton("Info", body, layout.infoPosition, layout.infoSize, layout.infoSprite);
    auto* select = AddButton("Select", body, layout.selectPosition, layout.selectSize, layout.selectSprite);
    // A child of the button, so it keeps its place on it when the card's body moves.
    AddLabel("Label", select->GetSceneObject(), {0, 0}, layout.selectSize, layout.selectFontSize, layout.selectKey);
    card->selectButton = select;

    AddLabel("DropsTitle", body, layout.dropsTitlePosition, {size.x - 20, layout.dropsTitleFontSize * 1.4f},
             layout.dropsTitleFontSize, layout.dropsTitleKey);
    // There is one gap fewer than columns: 4 columns of 100 with a spacing of 10 make 400 + 30 =
    // 430. The grid below must use the same three layout values, or its cells would not fit this
    // width.
    const float gridWidth = layout.dropCellSize.x * static_cast<float>(layout.dropColumns) +
                            layout.dropSpacing.x * static_cast<float>(layout.dropColumns - 1);
    SceneObject* drops = Place("Drops", body, layout.dropsPosition, {gridWidth, 0});
    // Hung from the top edge, so further rows of drops extend downward, away from the title.
    drops->Rect().pivot = {0.5f, 1.0f};
    auto* grid = drops->AddBehaviour<UI::CardGrid>();
    grid->columns = layout.dropColumns;
    grid->cellSize = layout.dropCellSize;
    grid->spacing = layout.dropSpacing;
    auto* list = drops->AddBehaviour<UI::BossDropContainer>();
    list->container = drops;
    list->itemViewTemplate = DropTemplate(drops, layout);
    list->initialPoolCount = 8;
    card->bossDropContainer = list;
    o->SetActive(false);
    return card;
}

} // namespace

// Builds the screen hidden and wired. The controller is made first because the card template needs
// it; the entity comes last, when the controller has all its parts.
BossSelectionObjects BuildBossSelectionScreen(SceneObject* parent, const BossSelectionLayout& layout) {
    BossSelectionObjects out;
    out.root = Place("BossSelection", parent, {0, 0}, layout.size);
    auto* controller = out.root->AddBehaviour<UI::BossSelectionUIController>();
    out.controller = controller;
    auto* animator = out.root->AddBehaviour<Platform::Animator>();
    animator->controller = ScreenAnimations(layout.hideDuration);
    // The controller does not hold the animator itself but this go-between, which carries the
    // animation's events as well.
    auto* eventor = out.root->AddBehaviour<UI::AnimatorEventor>();
    eventor->animator = animator;
    controller->animator = eventor;
    controller->draggingLengthToSelect = layout.draggingLengthToSelect;
    controller->showDetailDropToUpThreshold = layout.showDetailDropToUpThreshold;
    controller->upDetailOffset = layout.upDetailOffset;
    // The same pitch also spaces the cells below. Were the two to differ, a shift by one pitch
    // would no longer bring the next cell to the same spot.
    controller->progressCellPitch = layout.cellPitch;
    controller->progressEndCorrection = layout.progressEndCorrection;

    SceneObject* content = Fill("Content", out.root);
    // Takes presses over the whole screen, so the menu underneath gets none while the content is
    // shown.
    AddImage(content, layout.backdropSprite)->raycastTarget = true;
    controller->objectToToggle = content;
    // A run brought back by a restart shows the choice over the menu and its tab bar.
    AddPointerShade(content);
    // Inside the content: the loader Hide shows again waits out of sight for the next opening.
    SceneObject* loader = Place("MiniLoader", content, {0, 0}, {80, 80});
    AddImage(loader, layout.loaderSprite);
    controller->miniLoader = loader;
    AddLabel("Title", content, layout.titlePosition, {layout.size.x - 80, layout.titleFontSize * 1.5f},
             layout.titleFontSize, layout.titleKey);

    // The line stands so that, unshifted, its second cell is in the middle.
    const float firstCellLeft = -(static_cast<float>(layout.cellPitch) + layout.cellSize.x / 2);
    // With a pitch of 200 and cells 160 wide, firstCellLeft is -(200 + 80) = -280. The first cell
    // then spans -280 to -120 and the second -80 to 80, centred on progressPosition.
    SceneObject* line = Place("ProgressLine", content, {layout.progressPosition.x + firstCellLeft, layout.progressPosition.y},
                              {0, layout.cellSize.y});
    SceneObject* cells = Place("Cells", line, {0, 0}, {0, layout.cellSize.y});
    // With the pivot on the left edge, added cells extend the row to the right and the first one
    // stays put.
    cells->Rect().pivot = {0.0f, 0.5f};
    auto* row = cells->AddBehaviour<Platform::LayoutGroup>();
    row->axis = Platform::LayoutGroup::Axis::Horizontal;
    // The layout group wants the space between cells, not the distance of their centres: 200 - 160
    // = 40 puts the centres one pitch apart.
    row->spacing = static_cast<float>(layout.cellPitch) - layout.cellSize.x;
    auto* progress = cells->AddBehaviour<UI::CampaignLevelUIContainer>();
    progress->container = cells;
    // Made under the line and not under the cells, so the template is no member of the row being
    // laid out.
    progress->itemViewTemplate = CellTemplate(line, layout);
    progress->initialPoolCount = 10;
    controller->progress = progress;

    SceneObject* cards = Place("Cards", content, layout.cardsPosition, layout.cardSize);
    auto* cardRow = cards->AddBehaviour<Platform::LayoutGroup>();
    cardRow->axis = Platform::LayoutGroup::Axis::Horizontal;
    cardRow->spacing = layout.cardSpacing;
    auto* selector = cards->AddBehaviour<UI::BossSelector>();
    selector->container = cards;
    // Likewise kept out of the card row: its parent is the content, and the container puts the
    // cards into "Cards".
    selector->itemViewTemplate = CardTemplate(content, layout, controller);
    selector->initialPoolCount = 3;
    controller->bossSelector = selector;

    // Last, so it stands over the cards.
    SceneObject* detail = Place("DropDetail", content, {0, 0}, layout.detailSize);
    // The pivot on the top edge makes the panel hang from the point it is placed at, its rows
    // going down from there.
    detail->Rect().pivot = {0.5f, 1.0f};
    AddImage(detail, layout.detailSprite);
    auto* column = detail->AddBehaviour<Platform::LayoutGroup>();
    column->padding = 10;
    auto* detailAnimator = detail->AddBehaviour<Platform::Animator>();
    detailAnimator->controller = DetailAnimations(layout.detailFadeSeconds);
    controller->dropChanceRect = detail;
    controller->dropChanceAnimator = detailAnimator;
    SceneObject* rowObject = Place("RowTemplate", detail, {0, 0}, layout.detailRowSize);
    auto* rowTexts = rowObject->AddBehaviour<MultiLanguage::DoubleText>();
    // Each text gets half the row. In a row 300 wide both are 150 wide, centred at -75 and 75, so
    // they meet in the middle; the level is aligned to the left end, the chance to the right.
    const Vector2 half{layout.detailRowSize.x / 2, layout.detailRowSize.y};
    rowTexts->firstText = AddLabel("Level", rowObject, {-half.x / 2, 0}, half, layout.detailFontSize, {},
                                   Platform::Text::Alignment::Left, false);
    rowTexts->secondText = AddLabel("Chance", rowObject, {half.x / 2, 0}, half, layout.detailFontSize, {},
                                    Platform::Text::Alignment::Right, false);
    // Unlike the cell and card templates this one stands inside its own container, so it has to be
    // off not to show as an empty row.
    rowObject->SetActive(false);
    auto* chances = detail->AddBehaviour<UI::DropChanceContainer>();
    chances->container = detail;
    chances->itemViewTemplate = rowTexts;
    controller->dropChance = chances;
    // Switches off the content and not the root, which keeps the controller and the animator on an
    // active object.
    content->SetActive(false);

    auto* holder = out.root->AddBehaviour<BossSelectionUIControllerComponent>();
    holder->BossSelectionUIController = controller;
    out.entity = CreateScreenEntity(*out.root, "BossSelectionScreen", ScreenTypes::BOSS_SELECTION);
    // The entity must share ownership of the behaviour that already exists. shared_from_this
    // yields a pointer with the same owner, and the cast brings it back to the component's type; a
    // new shared_ptr from the raw pointer would delete the object twice.
    out.entity->AddComponent(std::dynamic_pointer_cast<BossSelectionUIControllerComponent>(holder->shared_from_this()));
    return out;
}

} // namespace Brevane
