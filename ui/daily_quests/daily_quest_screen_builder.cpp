/*
 * Builds the daily quest screen as a tree of scene objects from a layout record and returns its
 * root, screen behaviour and entity. Sprite maps are made first and shared by the cards or timers
 * that use them. Two hidden card templates are then handed to the selector, which sits on the list
 * object together with the layout group. The content starts switched off and is the object the
 * screen toggles, while the root stays outside that switch.
 */
#include "ui/daily_quests/daily_quest_screen_builder.h"

#include <memory>

#include "ecs/ecs.h"
#include "items/economy_screen_components.h"
#include "platform/art/art_library.h"
#include "platform/layout.h"
#include "platform/widgets.h"
#include "ui/battle/panel_building.h"
#include "ui/daily_quests/daily_quest_screen.h"
#include "ui/rewards/reward_ui.h"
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

// Forwards to the shared helper; its use here is the default empty key, for labels whose text is
// set at run time.
MultiLanguage::TextState* Label(const char* name, SceneObject* parent, Vector2 position, Vector2 size, float fontSize,
                                const std::string& fixedKey = {}) {
    return PanelBuilding::AddLabel(name, parent, position, size, fontSize, fixedKey);
}

std::shared_ptr<ScriptableObjects::RaritySpriteMap> RarityMap(const std::vector<std::string>& sprites) {
    auto map = std::make_shared<ScriptableObjects::RaritySpriteMap>();
    // The position in the list is the rarity's numeric value, so sprites[2] is filed under
    // static_cast<Rarity>(2). Reordering the layout's list therefore changes which rarity gets
    // which border.
    for (std::size_t i = 0; i < sprites.size(); ++i)
        map->collection.push_back({static_cast<Rarity>(i), ArtLibrary::GetSprite(sprites[i])});
    // The first sprite doubles as the fallback; an empty list leaves both the map and its fallback
    // unset.
    if (!sprites.empty()) map->fallback = ArtLibrary::GetSprite(sprites.front());
    return map;
}

UI::RewardUI* ChestCard(SceneObject* parent, const DailyQuestScreenLayout& layout,
                        const std::shared_ptr<ScriptableObjects::RaritySpriteMap>& rarities,
                        const std::shared_ptr<ScriptableObjects::ScriptableImageMap>& icons) {
    SceneObject* o = Place("Chest", parent, layout.chestPosition, layout.chestSize);
    auto* chest = o->AddBehaviour<UI::RewardUI>();
    SceneObject* border = Place("Border", o, {0, 0}, layout.chestSize);
    // An empty sprite list would make front() undefined, hence the separate fallback name.
    chest->borderRarity =
        AddImage(border, layout.raritySprites.empty() ? layout.chestFallback : layout.raritySprites.front());
    chest->borderRaritySprites = rarities;
    // The icon is 20 units smaller than the chest each way, which leaves a 10-unit rim for the
    // border.
    SceneObject* item = Place("Item", o, {0, 0}, {layout.chestSize.x - 20, layout.chestSize.y - 20});
    chest->itemImage = AddImage(item, layout.chestFallback);
    chest->itemsIcons = icons;
    // Positions are centre offsets with y pointing up. For a chest 100 high the level label is
    // centred at -50 - 18 = -68, just under the lower edge, while the count below sits at -50 + 18
    // = -32, inside the right corner.
    chest->levelText =
        Label("Level", o, {0, -layout.chestSize.y / 2 - 18}, {layout.chestSize.x, 32}, layout.chestFontSize);
    chest->countText = Label("Count", o, {layout.chestSize.x / 2 - 10, -layout.chestSize.y / 2 + 18},
                             {60, 32}, layout.chestFontSize);
    chest->tooltip = o->AddBehaviour<UI::Tooltip>();
    return chest;
}

// One card of the list; the locked-slot template is the same card on its own frame.
UI::DailyQuestUI* QuestCard(const char* name, SceneObject* parent, const DailyQuestScreenLayout& layout,
                            const std::string& cardSprite,
                            const std::shared_ptr<ScriptableObjects::BackgroundSpriteMap>& backgrounds,
                            const std::shared_ptr<ScriptableObjects::RaritySpriteMap>& rarities,
                            const std::shared_ptr<ScriptableObjects::ScriptableImageMap>& icons) {
    SceneObject* o = Place(name, parent, {0, 0}, layout.cardSize);
    AddImage(o, cardSprite);
    auto* view = o->AddBehaviour<UI::DailyQuestUI>();
    SceneObject* bg = Place("Background", o, layout.backgroundPosition, layout.backgroundSize);
    // The image begins with the fallback sprite and keeps the map beside it, so the view can pick
    // another background later.
    view->bgImage = AddImage(bg, layout.backgroundFallback);
    view->bgMap = backgrounds;
    view->chestUI = ChestCard(o, layout, rarities, icons);

    SceneObject* start = Place("Start", o, layout.startPosition, layout.startSize);
    // The image has to accept raycasts, or the button on the same object would receive no presses.
    AddImage(start, layout.startSprite)->raycastTarget = true;
    view->startButton = start->AddBehaviour<Platform::Button>();
    Label("Label", start, {0, 0}, layout.startSize, layout.startFontSize, layout.startKey);

    SceneObject* questText = Place("QuestText", o, layout.questTextPosition, layout.questTextSize);
    Label("Text", questText, {0, 0}, layout.questTextSize, layout.questTextFontSize, layout.questTextKey);
    view->questTextBlock = questText;

    // Over the start button, so a locked slot's button can be neither seen nor pressed.
    SceneObject* notReady = Place("NotReady", o, {0, 0}, layout.cardSize);
    AddImage(notReady, layout.lockedCardSprite)->raycastTarget = true;
    SceneObject* lock = Place("Lock", notReady, layout.lockPosition, layout.lockSize);
    AddImage(lock, layout.lockSprite);
    Label("Locked", notReady, layout.lockedTextPosition,
          {layout.startSize.x + 60, layout.lockedFontSize * 1.6f}, layout.lockedFontSize, layout.lockedKey);
    view->timerText =
        Label("Timer", notReady, layout.timerTextPosition,
              {layout.startSize.x + 60, layout.lockedTimerFontSize * 1.5f}, layout.lockedTimerFontSize);
    notReady->SetActive(false);
    // The block is kept by reference because it starts inactive, and the view needs a handle to it
    // to switch it.
    view->questNotReadyBlock = notReady;
    // The chest stands over the veil in both kinds of card.
    view->chestUI.Get()->GetSceneObject()->SetAsLastSibling();
    return view;
}

UI::DailyQuestTimerUI* TimerView(SceneObject* parent, Vector2 position, const DailyQuestScreenLayout& layout,
                                 const std::shared_ptr<ScriptableObjects::RaritySpriteMap>& sprites) {
    SceneObject* o = Place("Timer", parent, position, layout.timerSize);
    auto* timer = o->AddBehaviour<UI::DailyQuestTimerUI>();
    // The icon is flush with the left edge and the text takes the rest: with a timer 200 wide and
    // an icon 60 wide, the icon is centred at -100 + 30 = -70, and the text at 30 with a width of
    // 140, spanning -40 to 100.
    SceneObject* image =
        Place("Image", o, {-layout.timerSize.x / 2 + layout.timerImageSize.x / 2, 0}, layout.timerImageSize);
    timer->image = AddImage(image, layout.timerFallback);
    timer->imageMap = sprites;
    timer->timerText =
        Label("Time", o, {layout.timerImageSize.x / 2, 0},
              {layout.timerSize.x - layout.timerImageSize.x, layout.timerSize.y}, layout.timerFontSize);
    return timer;
}

} // namespace

// The order matters in places: sprite maps must exist before the cards that share them, and the
// templates before the selector that refers to them. Siblings created later are drawn over earlier
// ones.
DailyQuestScreenObjects BuildDailyQuestScreen(SceneObject* parent, const DailyQuestScreenLayout& layout) {
    DailyQuestScreenObjects out;
    out.root = Fill("DailyQuests", parent);
    auto* screen = out.root->AddBehaviour<UI::DailyQuestScreen>();
    out.screen = screen;
    SceneObject* content = Fill("Content", out.root);
    // The backdrop takes raycasts, so presses that miss a button stop here instead of reaching
    // what lies behind the screen.
    AddImage(content, layout.backdropSprite)->raycastTarget = true;
    screen->objectToToggle = content;
    Label("Title", content, layout.titlePosition, {900, layout.titleFontSize * 1.5f}, layout.titleFontSize,
          layout.titleKey);

    screen->timersTitle = Label("TimersTitle", content, layout.timersTitlePosition, {900, layout.timerFontSize * 1.4f},
                                layout.timerFontSize * 0.8f, layout.timersTitleKey);
    // Both keys are stored because Fill swaps the title between them, depending on whether there
    // are timers.
    screen->timersTitleKey = layout.timersTitleKey;
    screen->noTimersKey = layout.noTimersKey;
    auto timerSprites = std::make_shared<ScriptableObjects::RaritySpriteMap>();
    for (const auto& [rarity, sprite] : layout.timerSprites)
        timerSprites->collection.push_back({rarity, ArtLibrary::GetSprite(sprite)});
    timerSprites->fallback = ArtLibrary::GetSprite(layout.timerFallback);
    // Centres the row on timersRowPosition: three timers with a spacing of 200 start at -200 * 2 /
    // 2 = -200 and stand at -200, 0 and 200. With no rarities the unsigned subtraction wraps, but
    // the loop below does not run and the value goes unused.
    const float firstTimer =
        -layout.timerSpacing * static_cast<float>(layout.timerRarities.size() - 1) / 2.0f;
    for (std::size_t i = 0; i < layout.timerRarities.size(); ++i) {
        const Vector2 at{layout.timersRowPosition.x + firstTimer +
                             layout.timerSpacing * static_cast<float>(i),
                         layout.timersRowPosition.y};
        UI::DailyQuestTimerUI* timer = TimerView(content, at, layout, timerSprites);
        timer->SetSprite(layout.timerRarities[i]);
        // Fill finds a view by this rarity and takes the first match, so a rarity listed twice
        // would leave its second timer hidden. A rarity missing from the layout ends the row when
        // a time for it arrives.
        screen->timersUIs.push_back({layout.timerRarities[i], timer});
    }

    auto backgrounds = std::make_shared<ScriptableObjects::BackgroundSpriteMap>();
    for (const auto& [background, sprite] : layout.backgroundSprites)
        backgrounds->collection.push_back({background, ArtLibrary::GetSprite(sprite)});
    backgrounds->fallback = ArtLibrary::GetSprite(layout.backgroundFallback);
    auto icons = std::make_shared<ScriptableObjects::ScriptableImageMap>();
    // The sprite id serves as both the lookup key and the art name, so item icon ids must match
    // the names in the library.
    for (const std::string& id : layout.chestSprites)
        icons->collection.push_back({id, ArtLibrary::GetSprite(id)});
    icons->fallback = ArtLibrary::GetSprite(layout.chestFallback);
    const auto rarities = RarityMap(layout.raritySprites);

    // The templates stand outside the list, so its layout sees only the shown cards.
    SceneObject* templates = Place("Templates", content, {0, 0}, layout.cardSize);
    // Both templates get the same arguments and differ only in their object names; they share the
    // sprite maps instead of holding copies.
    UI::DailyQuestUI* questTemplate =
        QuestCard("QuestTemplate", templates, layout, layout.cardSprite, backgrounds, rarities, icons);
    UI::DailyQuestUI* lockedTemplate =
        QuestCard("LockedTemplate", templates, layout, layout.cardSprite, backgrounds, rarities, icons);
    // Switching off the parent hides both templates while their own active flags stay on.
    templates->SetActive(false);

    // listTop names the middle of the upper edge, but Place takes the centre: a top of 300 and a
    // height of 600 give a centre y of 0.
    SceneObject* list = Place("Quests", content, {layout.listTop.x, layout.listTop.y - layout.listSize.y / 2},
                              layout.listSize);
    auto* rows = list->AddBehaviour<Platform::LayoutGroup>();
    rows->spacing = layout.listSpacing;
    // The list keeps the size from the layout however many cards it holds.
    rows->sizeToContent = false;
    auto* selector = list->AddBehaviour<UI::DailyQuestSelector>();
    // The selector's container is its own object, the one with the layout group, so cards placed
    // there are arranged by it.
    selector->container = list;
    selector->itemViewTemplate = questTemplate;
    selector->lockedItemTemplate = lockedTemplate;
    selector->initialPoolCount = layout.initialPoolCount;
    screen->dailyQuestSelector = selector;
    // Hidden until Show is called; the screen behaviour sits on the root and is not switched off
    // with the content.
    content->SetActive(false);

    out.entity = CreateScreenEntity(*out.root, "DailyQuestScreen", ScreenTypes::DAILY_QUESTS);
    // The component carries the screen reference, which lets systems reach the screen through its
    // entity.
    out.entity->AddComponent(OstrumEcs::NewComponent<DailyQuestScreenComponent>())->DailyQuestScreen = screen;
    return out;
}

} // namespace Brevane
