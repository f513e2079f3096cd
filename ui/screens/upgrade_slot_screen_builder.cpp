/*
 * Builds the object tree of the slot upgrade panel from a layout of positions, sizes and sprite
 * names, and connects its parts to the UpgradeSlotScreen behaviour. The behaviour sits on the root
 * while the visible content is a child that starts hidden, so the panel can be switched without
 * touching the behaviour. Three steps fill the content: the upgrade controls, the item the slot
 * holds and the inventory, the last two sharing one set of icons and rarity borders. Rows and
 * inventory cards come from hidden templates. An entity carrying the screen is created last.
 */
#include "ui/screens/upgrade_slot_screen_builder.h"

#include <memory>

#include <boost/describe/enum_from_string.hpp>

#include "ecs/ecs.h"
#include "items/economy_screen_components.h"
#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/layout.h"
#include "platform/log.h"
#include "platform/widgets.h"
#include "ui/battle/panel_building.h"
#include "ui/screens/card_grid.h"
#include "ui/screens/upgrade_slot_screen.h"

namespace Brevane {

using Platform::SceneObject;
using Platform::Vector2;
using Platform::Art::ArtLibrary;
using namespace PanelBuilding;

namespace {

using Controller = Platform::AnimatorController;

MultiLanguage::TextState* Label(const char* name, SceneObject* parent, Vector2 position, Vector2 size, float fontSize,
                                const std::string& fixedKey = {},
                                Platform::Text::Alignment alignment = Platform::Text::Alignment::Center) {
    return PanelBuilding::AddLabel(name, parent, position, size, fontSize, fixedKey, alignment);
}

// A list of text rows, one below the other, each a copy of a hidden row.
MultiLanguage::TextStateContainer* TextRows(const char* name, SceneObject* parent, Vector2 position, float width,
                                            float fontSize, Platform::Text::Alignment alignment) {
    SceneObject* o = Place(name, parent, position, {width, 0});
    auto* layout = o->AddBehaviour<Platform::LayoutGroup>();
    layout->spacing = 4;
    auto* rows = o->AddBehaviour<MultiLanguage::TextStateContainer>();
    // A row is 1.4 times the font size high: a font of 20 gives 28. This hidden template lives in
    // the same object that receives the copies, so the layout group there stacks them.
    MultiLanguage::TextState* row = Label("Row", o, {0, 0}, {width, fontSize * 1.4f}, fontSize, {}, alignment);
    row->GetSceneObject()->SetActive(false);
    rows->itemViewTemplate = row;
    rows->container = o;
    rows->initialPoolCount = 2;
    return rows;
}

// The image and the button share one object; BuildUpgradeBlock relies on this when it fetches the
// image from the button's object.
UsefullButton* TextButton(const char* name, SceneObject* parent, Vector2 size, const std::string& sprite,
                          float fontSize) {
    SceneObject* o = Place(name, parent, {0, 0}, size);
    Platform::Image* image = AddImage(o, sprite);
    image->raycastTarget = true;
    auto* button = o->AddBehaviour<UsefullButton>();
    // The label is 24 narrower and 12 lower than the button, so a button of 300 by 80 gets a text
    // area of 276 by 68.
    button->buttonText = Label("Label", o, {0, 0}, {size.x - 24, size.y - 12}, fontSize);
    return button;
}

// A sprite's place in the list is its rarity's number: the third sprite goes with the value 2, so
// the layout must list them in the enum's order. The first one also serves as fallback; an empty
// list leaves the map empty and the fallback unset.
std::shared_ptr<ScriptableObjects::RaritySpriteMap> RarityMap(const std::vector<std::string>& sprites) {
    auto map = std::make_shared<ScriptableObjects::RaritySpriteMap>();
    for (std::size_t i = 0; i < sprites.size(); ++i)
        map->collection.push_back({static_cast<Rarity>(i), ArtLibrary::GetSprite(sprites[i])});
    if (!sprites.empty()) map->fallback = ArtLibrary::GetSprite(sprites.front());
    return map;
}

// An item card: its frame, the icon, the rarity border, the level, and the selection frame.
UI::InventoryItemUI* ItemCard(const char* name, SceneObject* parent, const UpgradeSlotScreenLayout& layout,
                              const std::shared_ptr<const ScriptableObjects::ScriptableImageMap>& icons,
                              const std::shared_ptr<const ScriptableObjects::RaritySpriteMap>& rarities,
                              bool selectable) {
    SceneObject* o = Place(name, parent, {0, 0}, layout.cardSize);
    Platform::Image* frame = AddImage(o, layout.cardSprite);
    frame->raycastTarget = selectable;
    auto* card = o->AddBehaviour<UI::InventoryItemUI>();
    SceneObject* item = Place("Item", o, {0, 0}, {layout.cardSize.x - 30, layout.cardSize.y - 30});
    card->itemImage = AddImage(item, layout.itemIconFallback);
    card->itemsIcons = icons;
    SceneObject* border = Place("Border", o, {0, 0}, {layout.cardSize.x - 6, layout.cardSize.y - 6});
    // A starting picture until the card is filled: the first rarity's border, or the card's own
    // sprite if the layout lists none.
    card->borderRarity = AddImage(border, layout.raritySprites.empty() ? layout.cardSprite : layout.raritySprites.front());
    card->borderRaritySprites = rarities;
    // With a card height of 160 the level stands at -64 and the count at 64, each 16 inside its
    // edge.
    card->levelText = Label("Level", o, {0, -layout.cardSize.y / 2 + 16}, {layout.cardSize.x, 28}, layout.smallFontSize);
    card->countText = Label("Count", o, {0, layout.cardSize.y / 2 - 16}, {layout.cardSize.x, 28}, layout.smallFontSize);
    if (selectable) {
        // The frame is 12 larger than the card in both directions, so 6 show on each side. It
        // starts hidden, and a card built with selectable false has none, leaving its selector
        // unset.
        SceneObject* selector = Place("Selector", o, {0, 0}, {layout.cardSize.x + 12, layout.cardSize.y + 12});
        AddImage(selector, layout.selectorSprite);
        selector->SetActive(false);
        card->selector = selector;
    }
    return card;
}

// The controls stand still until "NoExp" shakes them once.
std::shared_ptr<const Controller> NoExpAnimations(float duration, float shake) {
    Controller::State idle;
    idle.name = idle.clip.name = "Idle";
    Controller::State noExp;
    noExp.name = noExp.clip.name = UI::UpgradeSlotScreen::NO_EXP;
    noExp.clip.duration = duration;
    // The clip is cut into four equal steps: a duration of 0.4 and a shake of 20 give offsets of
    // 0, 20, -20, 10 and 0 at 0, 0.1, 0.2, 0.3 and 0.4. Ending at 0 puts the controls back in
    // their place.
    const float step = duration / 4;
    // The track names its object, so this has to match the object placed under the animator in
    // BuildUpgradeBlock.
    noExp.clip.tracks.push_back({"Controls", Platform::PropertyTrack::Property::OffsetX,
                                 Platform::AnimationCurve({{0, 0}, {step, shake}, {2 * step, -shake},
                                                           {3 * step, shake / 2}, {duration, 0}})});
    return PanelBuilding::PlayOnTrigger(idle, noExp);
}

void BuildUpgradeBlock(SceneObject* content, const UpgradeSlotScreenLayout& layout, UI::UpgradeSlotScreen* screen) {
    SceneObject* slotType = Place("SlotType", content, layout.slotTypePosition, layout.slotTypeSize);
    // Shows the first picture of the layout, or the panel sprite without one, until Set picks the
    // one for its slot type.
    screen->slotType = AddImage(slotType, layout.slotTypeSprites.empty() ? layout.panelSprite
                                                                        : layout.slotTypeSprites.front().second);
    auto sprites = std::make_shared<ScriptableObjects::SlotTypeSpriteMap>();
    for (const auto& [type, sprite] : layout.slotTypeSprites) {
        EquipmentSlotType value{};
        // Layout names must equal the enumerators' names. An unknown name is logged and skipped,
        // and the remaining ones still go in.
        if (boost::describe::enum_from_string(type.c_str(), value))
            sprites->collection.push_back({value, ArtLibrary::GetSprite(sprite)});
        else Platform::Log::Error("The slot upgrade panel's layout names no slot type \"" + type + "\"");
    }
    screen->slotTypeSpriteMap = sprites;
    screen->slotHeader = Label("Header", content, layout.headerPosition, {600, layout.headerFontSize * 1.5f},
                               layout.headerFontSize);

    SceneObject* back = Place("Back", content, layout.backPosition, layout.backSize);
    AddImage(back, layout.backSprite)->raycastTarget = true;
    screen->backButton = back->AddBehaviour<Platform::Button>();

    SceneObject* level = Place("Level", content, layout.levelPosition, layout.levelSize);
    AddImage(level, layout.levelSprite);
    screen->slotLevelText = Label("Value", level, {0, 0}, layout.levelSize, layout.levelFontSize);

    SceneObject* bar = Place("ExpBar", content, layout.barPosition, layout.barSize);
    AddImage(bar, layout.barBackSprite);
    // The fill is 8 smaller than the bar in both directions, so the back shows as a rim of 4.
    SceneObject* fill = Place("Fill", bar, {0, 0}, {layout.barSize.x - 8, layout.barSize.y - 8});
    Platform::Image* fillImage = AddImage(fill, layout.barFillSprite);
    // A filled image reveals a share of itself from one side, which lets the bar show progress
    // without resizing the object.
    fillImage->type = Platform::Image::Type::Filled;
    fillImage->fillMethod = Platform::Image::FillMethod::Horizontal;
    auto* durationBar = bar->AddBehaviour<FillDurationUI>();
    durationBar->durationImage = fillImage;
    durationBar->isReversed = true; // filled by the share reached
    screen->expBar = durationBar;
    screen->slotExpText = Label("Exp", bar, {0, 0}, layout.barSize, layout.smallFontSize);

    screen->slotLevelUpDescription = TextRows("LevelUp", content, layout.levelUpPosition, layout.levelUpWidth,
                                              layout.textFontSize, Platform::Text::Alignment::Center);

    // The three controls share one place; the shake moves them together.
    SceneObject* block = Place("UpgradeBlock", content, layout.upgradeButtonPosition, layout.upgradeButtonSize);
    // The animator sits one level above the controls it moves, so the block keeps its own position
    // while the child is shaken.
    auto* animator = block->AddBehaviour<Platform::Animator>();
    animator->controller = NoExpAnimations(layout.noExpDuration, layout.noExpShake);
    screen->noExpAnimator = animator;
    SceneObject* controls = Place("Controls", block, {0, 0}, layout.upgradeButtonSize);
    UsefullButton* upgrade =
        TextButton("Upgrade", controls, layout.upgradeButtonSize, layout.upgradeSprite, layout.buttonFontSize);
    screen->upgradeButton = upgrade;
    screen->upgradeButtonImage = upgrade->GetSceneObject()->GetBehaviour<Platform::Image>();
    // Both looks are loaded here so that UpdateUpgradability can swap them without asking the
    // library.
    screen->upgradeReadySprite = ArtLibrary::GetSprite(layout.upgradeSprite);
    screen->upgradeLockedSprite = ArtLibrary::GetSprite(layout.upgradeLockedSprite);
    // Same size and place as the upgrade button, so it stands in for that one when the screen
    // turns it on.
    screen->buyGoldButton =
        TextButton("BuyGold", controls, layout.upgradeButtonSize, layout.buyGoldSprite, layout.buttonFontSize);
    // Over the upgrade button while experience is short: it takes the tap and shakes the controls.
    SceneObject* noExp = Place("NoExp", controls, {0, 0}, layout.upgradeButtonSize);
    Platform::Image* catcher = AddImage(noExp, layout.upgradeSprite);
    // Transparent rather than switched off: an inactive image would catch no taps.
    catcher->color = Platform::Color::Clear();
    catcher->raycastTarget = true;
    screen->fakeNoExpUpgradeButton = noExp->AddBehaviour<Platform::Button>();
}

void BuildSelectedItem(SceneObject* content, const UpgradeSlotScreenLayout& layout, UI::UpgradeSlotScreen* screen,
                       const std::shared_ptr<const ScriptableObjects::ScriptableImageMap>& icons,
                       const std::shared_ptr<const ScriptableObjects::RaritySpriteMap>& rarities) {
    SceneObject* holder = Place("SelectedItem", content, layout.selectedCardPosition, layout.cardSize);
    // Passing false gives a card that takes no taps and has no selection frame.
    screen->selectedItem = ItemCard("Card", holder, layout, icons, rarities, false);
    SceneObject* texts = Place("SelectedTexts", content, layout.selectedTextsPosition, {layout.selectedTextsWidth, 0});
    // The pivot at the top edge makes the block grow downwards as its texts get longer, so its top
    // stays where it is.
    texts->Rect().pivot = {0.5f, 1.0f};
    auto* layoutGroup = texts->AddBehaviour<Platform::LayoutGroup>();
    layoutGroup->spacing = 8;
    // The screen rebuilds this layout after each change of item, as the number of bonus rows can
    // differ.
    screen->selectedItemContent = layoutGroup;
    screen->selectedItemName = Label("Name", texts, {0, 0}, {layout.selectedTextsWidth, layout.textFontSize * 1.6f},
                                     layout.textFontSize + 6, {}, Platform::Text::Alignment::Left);
    screen->selectedItemDescription =
        Label("Narrative", texts, {0, 0}, {layout.selectedTextsWidth, layout.smallFontSize * 3.2f},
              layout.smallFontSize, {}, Platform::Text::Alignment::TopLeft);
    screen->selectedItemBonusDescription = TextRows("Bonuses", texts, {0, 0}, layout.selectedTextsWidth,
                                                    layout.smallFontSize, Platform::Text::Alignment::Left);
}

void BuildInventory(SceneObject* content, const UpgradeSlotScreenLayout& layout, UI::UpgradeSlotScreen* screen,
                    const std::shared_ptr<const ScriptableObjects::ScriptableImageMap>& icons,
                    const std::shared_ptr<const ScriptableObjects::RaritySpriteMap>& rarities) {
    Label("InventoryTitle", content, layout.inventoryTitlePosition, {600, layout.textFontSize * 1.6f},
          layout.textFontSize + 4, layout.inventoryTitleKey);
    SceneObject* window = Place("Inventory", content, layout.inventoryPosition, layout.inventorySize);
    window->AddBehaviour<Platform::RectMask>();
    Platform::Image* hit = AddImage(window, layout.cardSprite);
    hit->color = Platform::Color::Clear();
    hit->raycastTarget = true; // a drag anywhere in the window scrolls it
    auto* scroll = window->AddBehaviour<Platform::ScrollList>();
    SceneObject* list = Place("Cards", window, {0, 0}, {layout.inventorySize.x, 0});
    // Anchored and pivoted at the middle of the top edge, the list begins at the window's top and
    // extends downwards as it grows.
    list->Rect().anchorMin = list->Rect().anchorMax = {0.5f, 1.0f};
    list->Rect().pivot = {0.5f, 1.0f};
    auto* grid = list->AddBehaviour<UI::CardGrid>();
    grid->columns = layout.inventoryColumns;
    grid->cellSize = layout.cardSize;
    grid->spacing = layout.inventorySpacing;
    scroll->content = list;

    // The template is a child of the window, not of the list, so the grid does not count it among
    // its cards.
    UI::InventoryItemUI* cardTemplate = ItemCard("CardTemplate", window, layout, icons, rarities, true);
    cardTemplate->GetSceneObject()->SetActive(false);
    auto* selector = window->AddBehaviour<UI::RewardUISelector>();
    selector->itemViewTemplate = cardTemplate;
    selector->container = list;
    selector->initialPoolCount = layout.inventoryPoolCount;
    screen->inventory = selector;

    // Placed on the panel at the window's position, not inside the window, so it neither scrolls
    // nor is cut off by the mask. Set switches it on when there are no cards.
    MultiLanguage::TextState* empty = Label("EmptyInventory", content, layout.inventoryPosition,
                                            {layout.inventorySize.x - 80, layout.textFontSize * 3}, layout.textFontSize,
                                            layout.emptyInventoryKey);
    empty->GetSceneObject()->SetActive(false);
    screen->emptyInventoryMessage = empty->GetSceneObject();
}

} // namespace

UpgradeSlotScreenObjects BuildUpgradeSlotScreen(SceneObject* parent, const UpgradeSlotScreenLayout& layout) {
    UpgradeSlotScreenObjects out;
    out.root = Fill("UpgradeSlot", parent);
    auto* screen = out.root->AddBehaviour<UI::UpgradeSlotScreen>();
    out.screen = screen;
    SceneObject* content = Place("Content", out.root, {0, 0}, layout.panelSize);
    // The panel takes every tap on it, so nothing under it answers.
    AddImage(content, layout.panelSprite)->raycastTarget = true;
    content->SetActive(false);
    screen->objectToToggle = content;

    // One icon map serves the selected card and the inventory template, so an item looks the same
    // in both.
    auto icons = std::make_shared<ScriptableObjects::ScriptableImageMap>();
    for (const auto& [id, sprite] : layout.itemIcons) icons->collection.push_back({id, ArtLibrary::GetSprite(sprite)});
    icons->fallback = ArtLibrary::GetSprite(layout.itemIconFallback);
    const auto rarities = RarityMap(layout.raritySprites);

    BuildUpgradeBlock(content, layout, screen);
    BuildSelectedItem(content, layout, screen, icons, rarities);
    BuildInventory(content, layout, screen, icons, rarities);

    // Comes after the three building steps, so the screen that the entity leads to already has its
    // references set.
    out.entity = OstrumEcs::Ecs::CreateEntity(std::string("UpgradeSlotScreen"));
    out.entity->AddComponent(OstrumEcs::NewComponent<UpgradeSlotScreenComponent>())->UpgradeSlotScreen = screen;
    return out;
}

} // namespace Brevane
