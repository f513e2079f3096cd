/*
 * Builds the calendar screen's object tree in code and wires it into CalendarScreen. Card makes
 * the reward card used in both entry rows and in the detail panel, EntryTemplate wraps it into a
 * calendar entry, and Row sets up a selector around such a template. BuildCalendarScreen joins
 * these under one content object, starts with that content hidden, and registers the screen entity
 * through which the systems find the screen. The layout supplies the sprites, text keys and most
 * sizes.
 */
#include "ui/items/calendar_screen_builder.h"

#include <memory>

#include "ecs/ecs.h"
#include "items/economy_screen_components.h"
#include "platform/art/art_library.h"
#include "platform/layout.h"
#include "platform/widgets.h"
#include "ui/battle/panel_building.h"
#include "ui/items/calendar_reward_selector.h"
#include "ui/items/calendar_reward_ui.h"
#include "ui/items/calendar_screen.h"
#include "ui/rewards/battle_win_reward_container.h"
#include "ui/rewards/reward_ui.h"
#include "ui/screens/rarity_view.h"
#include "ui/screens/screen_components.h"
#include "ui/screens/screen_entity.h"
#include "ui/text/text_state_view.h"
#include "ui/text/tooltip.h"

namespace Brevane {

using Platform::SceneObject;
using Platform::Vector2;
using Platform::Art::ArtLibrary;
using namespace PanelBuilding;

namespace {

// A label that keeps to one line.
MultiLanguage::TextState* Label(const char* name, SceneObject* parent, Vector2 position, Vector2 size, float fontSize,
                                const std::string& fixedKey = {}) {
    return PanelBuilding::AddLabel(name, parent, position, size, fontSize, fixedKey,
                                   Platform::Text::Alignment::Center, false);
}

struct CardArt {
    std::shared_ptr<ScriptableObjects::ScriptableImageMap> icons;
    std::shared_ptr<ScriptableObjects::RaritySpriteMap> rarities;
};

// Builds the picture and frame maps once per screen; the daily, streak and detail templates are
// given the same two maps.
CardArt MakeCardArt(const CalendarScreenLayout& layout) {
    CardArt art;
    art.icons = std::make_shared<ScriptableObjects::ScriptableImageMap>();
    // The id serves both as the map's key and as the name in the art library, so a reward's sprite
    // id has to match it exactly.
    for (const std::string& id : layout.itemSprites) art.icons->collection.push_back({id, ArtLibrary::GetSprite(id)});
    art.icons->fallback = ArtLibrary::GetSprite(layout.itemFallback);
    art.rarities = std::make_shared<ScriptableObjects::RaritySpriteMap>();
    // The position in the list becomes the Rarity value, so the list must keep the enum's order; a
    // sprite inserted in the middle would shift the frames after it.
    for (std::size_t i = 0; i < layout.raritySprites.size(); ++i)
        art.rarities->collection.push_back({static_cast<Rarity>(i), ArtLibrary::GetSprite(layout.raritySprites[i])});
    // The first frame also stands in for an unlisted rarity. With an empty list there is no first
    // element to read, so the fallback stays unset.
    if (!layout.raritySprites.empty()) art.rarities->fallback = ArtLibrary::GetSprite(layout.raritySprites.front());
    return art;
}

// A reward card: the picture inside its rarity frame, its count in the corner, its tooltip.
UI::RewardUI* Card(SceneObject* parent, Vector2 position, Vector2 size, const CardArt& art,
                   const CalendarScreenLayout& layout) {
    SceneObject* o = Place("Card", parent, position, size);
    auto* card = o->AddBehaviour<UI::RewardUI>();
    SceneObject* item = Place("Item", o, {0, 0}, {size.x - 20, size.y - 20});
    // Scales the picture with the card. An entry card of the default 120 gets 0.6 * 120 / 120 =
    // 0.6, a detail card of 150 gets 0.6 * 150 / 120 = 0.75, so a 200 pixel picture comes to 120
    // or 150, the card's own side. Neither side of layout.cardSize may be zero, as both are
    // divisors.
    item->Rect().localScale = {layout.itemScale * size.x / layout.cardSize.x, layout.itemScale * size.y / layout.cardSize.y};
    card->itemImage = AddImage(item, layout.itemFallback);
    card->itemsIcons = art.icons;
    SceneObject* border = Place("Border", o, {0, 0}, size);
    // With no rarity sprites the item fallback fills the frame, which avoids indexing an empty
    // list.
    card->borderRarity = AddImage(border, layout.raritySprites.empty() ? layout.itemFallback : layout.raritySprites[0]);
    card->borderRaritySprites = art.rarities;
    card->levelText = Label("Level", o, {0, -size.y / 2 + 14}, {size.x, 28}, layout.textFontSize);
    // The offset of 28 is half the label's width, so its right edge meets the card's: on a 120
    // card the centre is at x 60 - 28 = 32 and the edge at 32 + 28 = 60.
    card->countText = Label("Count", o, {size.x / 2 - 28, -size.y / 2 + 16}, {56, 30}, layout.textFontSize);
    card->tooltip = o->AddBehaviour<UI::Tooltip>();
    return card;
}

// An entry view, hidden: the template the selector's pool clones.
UI::CalendarRewardUI* EntryTemplate(SceneObject* parent, const CardArt& art, const CalendarScreenLayout& layout) {
    SceneObject* o = Place("Entry", parent, {0, 0}, layout.entrySize);
    AddImage(o, layout.entrySprite);
    auto* entry = o->AddBehaviour<UI::CalendarRewardUI>();
    SceneObject* day = Place("Day", o, layout.dayPosition, {layout.entrySize.x, layout.textFontSize * 1.5f});
    entry->dayNumber = AddText(day, layout.textFontSize, Platform::Color::White(), Platform::Text::Alignment::Center);
    entry->rewardUI = Card(o, layout.cardPosition, layout.cardSize, art, layout);
    SceneObject* check = Place("GreenCheck", o, layout.checkPosition, layout.checkSize);
    AddImage(check, layout.checkSprite);
    // The check, the take button and the next-day note all start hidden; CalendarRewardUI::Set
    // turns them on by the entry's flags.
    check->SetActive(false);
    entry->greenCheck = check;
    SceneObject* take = Place("Take", o, layout.takePosition, layout.takeSize);
    // The button needs this image to catch the taps.
    AddImage(take, layout.takeSprite)->raycastTarget = true;
    entry->takeButton = take->AddBehaviour<Platform::Button>();
    Label("Label", take, {0, 0}, layout.takeSize, layout.textFontSize, layout.takeKey);
    take->SetActive(false);
    // Uses the take button's position and size, which works because CalendarRewardUI::Set does not
    // show the two together.
    SceneObject* next = Place("Next", o, layout.takePosition, layout.takeSize);
    Label("Label", next, {0, 0}, layout.takeSize, layout.textFontSize, layout.nextKey);
    next->SetActive(false);
    entry->nextNote = next;
    o->SetActive(false);
    return entry;
}

UI::CalendarRewardSelector* Row(const char* name, SceneObject* parent, Vector2 position, const CardArt& art,
                                const CalendarScreenLayout& layout, int initialCount) {
    // The row has no width of its own; the layout group sets the entries side by side. By default
    // seven entries of 136 with six gaps of 8 take 952 + 48 = 1000, within the panel's 1040. A
    // larger page needs narrower entries or a wider panel.
    SceneObject* row = Place(name, parent, position, {0, layout.entrySize.y});
    auto* group = row->AddBehaviour<Platform::LayoutGroup>();
    group->axis = Platform::LayoutGroup::Axis::Horizontal;
    group->spacing = layout.entrySpacing;
    auto* selector = row->AddBehaviour<UI::CalendarRewardSelector>();
    // The template is a child of the same row that receives the entry views, so it has to stay
    // inactive or it would show as an extra entry.
    selector->itemViewTemplate = EntryTemplate(row, art, layout);
    selector->container = row;
    selector->initialPoolCount = initialCount;
    return selector;
}

} // namespace

CalendarScreenObjects BuildCalendarScreen(SceneObject* parent, const CalendarScreenLayout& layout) {
    CalendarScreenObjects out;
    out.root = Fill("Calendar", parent);
    auto* screen = out.root->AddBehaviour<UI::CalendarScreen>();
    out.screen = screen;
    // Keeps the page size the system fills in step with the pool size given to the daily row
    // below.
    screen->dailyRewardsCount = layout.dailyRewardsCount;
    const CardArt art = MakeCardArt(layout);

    SceneObject* content = Place("Content", out.root, {0, 0}, layout.panelSize);
    AddImage(content, layout.panelSprite)->raycastTarget = true;
    // CalendarScreen sits on the root and toggles this child, so hiding the screen does not
    // deactivate the object that carries its behaviour.
    screen->objectToToggle = content;
    Label("Title", content, layout.titlePosition, {layout.panelSize.x - 120, layout.titleFontSize * 1.5f},
          layout.titleFontSize, layout.titleKey);
    Label("DailyTitle", content, layout.dailyTitlePosition, {layout.panelSize.x - 120, layout.headerFontSize * 1.5f},
          layout.headerFontSize, layout.dailyTitleKey);
    screen->rewardSelector = Row("DailyRewards", content, layout.dailyRowPosition, art, layout, layout.dailyRewardsCount);
    Label("StreakTitle", content, layout.streakTitlePosition, {layout.panelSize.x - 120, layout.headerFontSize * 1.5f},
          layout.headerFontSize, layout.streakTitleKey);
    // Starts with an empty pool, since the number of streak entries comes from the reward config
    // and is not known here.
    screen->rewardStreakContainer = Row("StreakRewards", content, layout.streakRowPosition, art, layout, 0);

    // Created after both rows because it has to cover them. It is a child of the content, so it
    // disappears along with the screen.
    SceneObject* detail = Place("DetailReward", content, {0, 0}, layout.detailSize);
    AddImage(detail, layout.detailSprite)->raycastTarget = true;
    Label("DetailTitle", detail, layout.detailTitlePosition, {layout.detailSize.x - 160, layout.headerFontSize * 1.5f},
          layout.headerFontSize, layout.detailTitleKey);
    SceneObject* cards = Place("Cards", detail, layout.detailRowPosition, {0, layout.detailCardSize.y});
    auto* cardsGroup = cards->AddBehaviour<Platform::LayoutGroup>();
    cardsGroup->axis = Platform::LayoutGroup::Axis::Horizontal;
    cardsGroup->spacing = layout.entrySpacing;
    auto* container = cards->AddBehaviour<UI::BattleWinRewardContainer>();
    UI::RewardUI* cardTemplate = Card(cards, {0, 0}, layout.detailCardSize, art, layout);
    // Card returns a visible object, unlike EntryTemplate, so the template is hidden here.
    cardTemplate->GetSceneObject()->SetActive(false);
    container->itemViewTemplate = cardTemplate;
    container->container = cards;
    screen->detailRewardContainer = container;
    SceneObject* close = Place("CloseDetail", detail, layout.closePosition, layout.closeSize);
    AddImage(close, layout.closeSprite)->raycastTarget = true;
    screen->closeDetailButton = close->AddBehaviour<Platform::Button>();
    // Stays closed until ShowDetailReward opens it with a claim's cards.
    detail->SetActive(false);
    screen->detailReward = detail;

    // Over everything, taking every tap while a claim waits for its answer.
    SceneObject* blocker = Fill("ScreenBlocker", content);
    AddImage(blocker, layout.blockerSprite)->raycastTarget = true;
    blocker->SetActive(false);
    screen->screenBlocker = blocker;
    // Hidden last, once everything is in place; CalendarScreen::Show brings the content back.
    content->SetActive(false);

    out.entity = CreateScreenEntity(*out.root, "CalendarScreen", ScreenTypes::CALENDAR);
    // CalendarScreenSystem reaches the screen through this component on its nodes.
    out.entity->AddComponent(OstrumEcs::NewComponent<CalendarScreenComponent>())->CalendarScreen = screen;
    return out;
}

} // namespace Brevane
