/*
 * Builds the equipment screen's object tree from a layout and hands its widgets to the screen's
 * controller. Helpers make the parts that recur or need several steps: sprite maps, labelled
 * buttons, slots and the buy button's animation. The main function places the hero's details,
 * stats, slots, skills and buttons under one hidden content object, with the input block last so
 * that it lies on top. The screen entity follows, and its controller component is added once the
 * view is complete. Object names matter where the animation finds its target by path.
 */
#include "ui/equipment/equipment_screen_builder.h"

#include <memory>
#include <utility>

#include "ecs/ecs.h"
#include "items/economy_screen_components.h"
#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/widgets.h"
#include "ui/badges/badge_builder.h"
#include "ui/battle/panel_building.h"
#include "ui/equipment/equipment_screen_controller.h"
#include "ui/equipment/equipment_skills_info_container.h"
#include "ui/equipment/equipment_slot.h"
#include "ui/heroes/hero_stat_ui.h"
#include "ui/rewards/reward_ui.h"
#include "ui/screens/rarity_view.h"
#include "ui/screens/screen_components.h"
#include "ui/screens/screen_entity.h"
#include "ui/text/string_id_image.h"
#include "ui/text/text_state_view.h"
#include "ui/text/tooltip.h"

namespace Brevane {

using Platform::SceneObject;
using Platform::Vector2;
using Platform::Art::ArtLibrary;
using namespace PanelBuilding;

namespace {

// Every id serves both as the lookup key and as the name of the sprite in the art library; the
// fallback is loaded separately and need not be among the ids.
std::shared_ptr<ScriptableObjects::ScriptableImageMap> ImageMap(const std::vector<std::string>& ids,
                                                                const std::string& fallback) {
    auto map = std::make_shared<ScriptableObjects::ScriptableImageMap>();
    for (const std::string& id : ids)
        map->collection.push_back({id, ArtLibrary::GetSprite(id)});
    map->fallback = ArtLibrary::GetSprite(fallback);
    return map;
}

// A sprite's place in the list is its rarity's numeric value: the third sprite, index 2, is filed
// under static_cast<Rarity>(2). The list must therefore follow the enum's order without gaps. The
// first sprite doubles as the fallback; an empty list leaves the map without entries or fallback.
std::shared_ptr<ScriptableObjects::RaritySpriteMap> RarityMap(const std::vector<std::string>& sprites) {
    auto map = std::make_shared<ScriptableObjects::RaritySpriteMap>();
    for (std::size_t i = 0; i < sprites.size(); ++i)
        map->collection.push_back({static_cast<Rarity>(i), ArtLibrary::GetSprite(sprites[i])});
    if (!sprites.empty()) map->fallback = ArtLibrary::GetSprite(sprites.front());
    return map;
}

MultiLanguage::TextState* Label(const char* name, SceneObject* parent, Vector2 position, Vector2 size, float fontSize,
                                const std::string& fixedKey = {},
                                Platform::Text::Alignment alignment = Platform::Text::Alignment::Center) {
    return PanelBuilding::AddLabel(name, parent, position, size, fontSize, fixedKey, alignment);
}

// A button with its picture and a label over it.
Platform::Button* ButtonWithLabel(const char* name, SceneObject* parent, Vector2 position, Vector2 size,
                                  const std::string& sprite, float fontSize,
                                  MultiLanguage::TextState** label) {
    SceneObject* o = Place(name, parent, position, size);
    // The picture is what receives the taps for the button on the same object.
    AddImage(o, sprite)->raycastTarget = true;
    auto* button = o->AddBehaviour<Platform::Button>();
    // A null label pointer means a button without text, and the font size is then unused.
    if (label) *label = Label("Label", o, {0, 0}, size, fontSize);
    return button;
}

// A slot: the slot type's icon, the card of the worn item over it, the badge in its corner and a
// clear surface over all that takes the tap.
UI::EquipmentSlot* SlotView(SceneObject* parent, const EquipmentSlotPlace& place,
                            const EquipmentScreenLayout& layout,
                            const std::shared_ptr<const UI::SlotTypeSpriteMap>& icons,
                            const std::shared_ptr<const ScriptableObjects::ScriptableImageMap>& items,
                            const std::shared_ptr<const ScriptableObjects::RaritySpriteMap>& rarities,
                            const std::shared_ptr<const Kolvent::UI::Badges::BadgeSettings>& badgeSettings) {
    const Vector2 size = layout.slotSize;
    SceneObject* o = Place("Slot", parent, place.position, size);
    // Its clear colour hides the fallback sprite it carries, so this picture serves for taps and
    // not for show.
    auto* hit = o->AddBehaviour<Platform::Image>();
    hit->sprite = ArtLibrary::GetSprite(layout.slotIconFallback);
    hit->color = Platform::Color::Clear();
    auto* slot = o->AddBehaviour<UI::EquipmentSlot>();
    slot->Slot = place.slot;
    SceneObject* iconObject = Place("SlotIcon", o, {0, 0}, size);
    slot->slotIcon = AddImage(iconObject, layout.slotIconFallback);
    slot->slotIcons = icons;

    SceneObject* cardObject = Place("Card", o, {0, 0}, size);
    auto* card = cardObject->AddBehaviour<UI::RewardUI>();
    SceneObject* rarity = Place("Rarity", cardObject, {0, 0}, size);
    card->rarity = AddImage(rarity, layout.raritySprites.front());
    card->raritySprites = rarities;
    // The item is 30 smaller than the slot and the border below 8 larger, which leaves margins of
    // 15 inside and 4 outside on each side. A slot of 200 by 200 gets an item of 170 and a border
    // of 208.
    SceneObject* item = Place("Item", cardObject, {0, 0}, {size.x - 30, size.y - 30});
    card->itemImage = AddImage(item, layout.itemFallback);
    card->itemsIcons = items;
    SceneObject* border = Place("Border", cardObject, {0, 0}, {size.x + 8, size.y + 8});
    card->borderRarity = AddImage(border, layout.raritySprites.front());
    card->borderRaritySprites = rarities;
    // Sits under the card: for a slot 200 high the y is -100 - 18 = -118, past the lower edge at
    // -100.
    card->levelText =
        Label("Level", cardObject, {0, -size.y / 2 - 18}, {size.x + 20, 32}, layout.smallFontSize);
    // Lies over the lower right corner: in a slot of 200 by 200 it is placed at (76, -80).
    card->countText =
        Label("Count", cardObject, {size.x / 2 - 24, -size.y / 2 + 20}, {60, 30}, layout.smallFontSize);
    // Starts hidden, so a slot that has been given no item shows its icon alone.
    cardObject->SetActive(false);
    slot->rewardUI = card;

    // Hung on the slot and not on the card, so it can show while the card is hidden.
    slot->badge =
        Kolvent::UI::Badges::BuildCounterBadge("Badge", o, layout.badgeOffset, badgeSettings, layout.badge);
    return slot;
}

// The buy button's nudge, played on its trigger and back to rest.
std::shared_ptr<const Platform::AnimatorController> BuyNudge(const std::string& buttonPath, float duration,
                                                             float scale) {
    using Controller = Platform::AnimatorController;
    // The resting state has no tracks, so it moves nothing.
    Controller::State idle;
    idle.name = idle.clip.name = "Idle";
    Controller::State nudge;
    // Named by the controller's own trigger constant, so the state and the code that fires it
    // cannot drift apart.
    nudge.name = nudge.clip.name = UI::EquipmentScreenController::BUY_BUTTON_TRIGGER;
    nudge.clip.duration = duration;
    for (auto property :
         {Platform::PropertyTrack::Property::ScaleX, Platform::PropertyTrack::Property::ScaleY}) {
        // Rises to the full scale at half time and comes back to 1 at the end. With a duration of
        // 0.4 and a scale of 1.2 the keys are 1 at 0, 1.2 at 0.2 and 1 at 0.4. Both axes use the
        // same curve, so the button keeps its proportions.
        Platform::AnimationCurve curve = Platform::AnimationCurve::Linear(0, 1, duration / 2, scale);
        curve.keys.push_back({duration, 1});
        nudge.clip.tracks.push_back({buttonPath, property, curve});
    }
    return PanelBuilding::PlayOnTrigger(idle, nudge);
}

} // namespace

// Returns the root, the controller, the slot views in layout order and the screen entity. The
// layout needs at least one rarity sprite if it has slots, because the slot cards take the first
// one as their starting picture.
EquipmentScreenObjects BuildEquipmentScreen(SceneObject* parent, const EquipmentScreenLayout& layout) {
    EquipmentScreenObjects out;
    out.root = Fill("EquipmentScreen", parent);
    auto* controller = out.root->AddBehaviour<UI::EquipmentScreenController>();
    out.controller = controller;

    SceneObject* content = Fill("Content", out.root);
    // Takes the taps that miss the widgets, so they do not reach what lies behind the screen.
    AddImage(content, layout.backgroundSprite)->raycastTarget = true;
    // The content is hidden and not the root, so the controller on the root stays active and can
    // switch the content on.
    content->SetActive(false);
    controller->objectToToggle = content;

    SceneObject* portraitObject = Place("Portrait", content, layout.portraitPosition, layout.portraitSize);
    auto* portrait = portraitObject->AddBehaviour<StringIdImage>();
    portrait->image = AddImage(portraitObject, layout.portraitFallback);
    portrait->sprites = ImageMap(layout.portraitSprites, layout.portraitFallback);
    controller->portrait = portrait;

    SceneObject* level = Place("Level", content, layout.levelPosition, layout.levelSize);
    AddImage(level, layout.levelSprite);
    controller->levelText = Label("Value", level, {0, 0}, layout.levelSize, layout.textFontSize);
    // As wide as the description and one and a half times the font size high: a size of 60 gives a
    // box 90 high.
    controller->heroNameText =
        Label("Name", content, layout.namePosition, {layout.descriptionSize.x, layout.titleFontSize * 1.5f},
              layout.titleFontSize);
    controller->heroDescriptionText = Label("Description", content, layout.descriptionPosition,
                                            layout.descriptionSize, layout.smallFontSize);

    SceneObject* bar = Place("ExpBar", content, layout.expBarPosition, layout.expBarSize);
    AddImage(bar, layout.expBarBackSprite);
    // Smaller by 8 each way, which leaves 4 of the bar's back visible on every side.
    SceneObject* fill = Place("Fill", bar, {0, 0}, {layout.expBarSize.x - 8, layout.expBarSize.y - 8});
    Platform::Image* fillImage = AddImage(fill, layout.expBarSprite);
    // A filled picture can be drawn in part, which is how it shows progress.
    fillImage->type = Platform::Image::Type::Filled;
    controller->expBar = fillImage;
    controller->expText = Label("Text", bar, {0, 0}, layout.expBarSize, layout.smallFontSize);

    // The arrows pass no label pointer, so they carry no text.
    controller->leftArrow = ButtonWithLabel("LeftArrow", content, layout.leftArrowPosition, layout.arrowSize,
                                            layout.leftArrowSprite, layout.textFontSize, nullptr);
    // The left arrow is the right one's picture turned round; the button keeps an unturned surface.
    if (Platform::Button* left = controller->leftArrow.Get()) {
        left->GetSceneObject()->GetBehaviour<Platform::Image>()->color = Platform::Color::Clear();
        SceneObject* glyph = Place("Picture", left->GetSceneObject(), {0, 0}, layout.arrowSize);
        AddImage(glyph, layout.leftArrowSprite);
        glyph->Rect().localScale = {-1, 1};
    }
    controller->rightArrow =
        ButtonWithLabel("RightArrow", content, layout.rightArrowPosition, layout.arrowSize,
                        layout.rightArrowSprite, layout.textFontSize, nullptr);

    // The positions decide how many stat lines there are. The title and format lists may be
    // shorter: a line past their end gets an empty title key and the general value format.
    for (std::size_t i = 0; i < layout.statPositions.size(); ++i) {
        SceneObject* o = Place("Stat", content, layout.statPositions[i], layout.statSize);
        // Takes the pointer for the tooltip, which sits on the same object.
        AddImage(o, layout.statSprite)->raycastTarget = true;
        auto* line = o->AddBehaviour<HeroStatUI>();
        line->tooltip = o->AddBehaviour<UI::Tooltip>();
        // Title and value share the line half and half, 10 apart. For a width of 400, half is 200:
        // the title is 190 wide around -100 and ends at -5, the value is 190 wide around 100 and
        // starts at 5.
        const float half = layout.statSize.x / 2;
        Label("Title", o, {-half / 2, 0}, {half - 10, layout.statSize.y}, layout.smallFontSize,
              i < layout.statTitleKeys.size() ? layout.statTitleKeys[i] : std::string(),
              Platform::Text::Alignment::Left);
        line->statValue = Label("Value", o, {half / 2, 0}, {half - 10, layout.statSize.y},
                                layout.textFontSize, {}, Platform::Text::Alignment::Right);
        line->statFormat = i < layout.statFormats.size() ? layout.statFormats[i] : "equipment.stats.value";
        controller->statLines.emplace_back(line);
    }

    // The maps and the badge settings are made once here and shared by all the slots through
    // shared pointers, so a change to one of them would show in every slot.
    auto icons = std::make_shared<UI::SlotTypeSpriteMap>();
    for (const auto& [type, sprite] : layout.slotIcons)
        icons->collection.push_back({type, ArtLibrary::GetSprite(sprite)});
    icons->fallback = ArtLibrary::GetSprite(layout.slotIconFallback);
    const auto items = ImageMap(layout.itemSprites, layout.itemFallback);
    const auto rarities = RarityMap(layout.raritySprites);
    const auto badgeSettings = std::make_shared<Kolvent::UI::Badges::BadgeSettings>();
    // Has no size of its own and stands at the content's centre, so the slots' layout positions
    // count from there.
    SceneObject* slotRow = Place("Slots", content, {0, 0}, {0, 0});
    auto* selector = slotRow->AddBehaviour<UI::EquipmentSlotSelector>();
    selector->container = slotRow;
    for (const EquipmentSlotPlace& place : layout.slots) {
        UI::EquipmentSlot* view = SlotView(slotRow, place, layout, icons, items, rarities, badgeSettings);
        // Pairs the view with its slot type for the selector; the type is also stored in the view
        // by SlotView, from the same layout entry.
        selector->initialItems.push_back({place.slot, Platform::Ref<UI::EquipmentSlot>(view)});
        out.slots.push_back(view);
    }
    controller->slotSelector = selector;

    SceneObject* skills = Place("Skills", content, layout.skillsPosition, layout.skillCardSize);
    auto* list = skills->AddBehaviour<UI::EquipmentSkillsInfoContainer>();
    list->container = skills;
    {
        // The pattern for the skill cards. It hangs under the content and not in the list's
        // container, and is switched off below, so it does not appear as a card itself.
        SceneObject* o = Place("SkillCardTemplate", content, {0, 0}, layout.skillCardSize);
        auto* card = o->AddBehaviour<UI::PerkSelectionElement>();
        AddImage(o, layout.skillCardSprite);
        // Both sides come from the card's width: a card 120 wide gets a picture of 80 by 90,
        // whatever its height.
        SceneObject* picture =
            Place("Picture", o, {0, 30}, {layout.skillCardSize.x - 40, layout.skillCardSize.x - 30});
        auto* image = picture->AddBehaviour<StringIdImage>();
        image->image = AddImage(picture, layout.skillFallback);
        image->sprites = ImageMap(layout.skillSprites, layout.skillFallback);
        card->perkImage = image;
        // Placed 30 above the card's lower edge, in a font 4 smaller than the small one.
        card->perkNameText = Label("Name", o, {0, -layout.skillCardSize.y / 2 + 30},
                                   {layout.skillCardSize.x - 8, 56}, layout.smallFontSize - 4);
        o->SetActive(false);
        list->itemViewTemplate = card;
    }
    // No cards are made in advance.
    list->initialPoolCount = 0;
    controller->skillsList = list;

    MultiLanguage::TextState* selectLabel = nullptr;
    // Select and Buy have the same place and size, so they are meant to be shown one at a time.
    controller->selectButton = ButtonWithLabel("Select", content, layout.buttonPosition, layout.buttonSize,
                                               layout.selectSprite, layout.textFontSize, &selectLabel);
    controller->selectButtonText = selectLabel;
    MultiLanguage::TextState* buyLabel = nullptr;
    Platform::Button* buy = ButtonWithLabel("Buy", content, layout.buttonPosition, layout.buttonSize,
                                            layout.buySprite, layout.textFontSize, &buyLabel);
    controller->buyButton = buy;
    controller->buyButtonText = buyLabel;
    // Stands on the content because the animation's path starts from the animator's object.
    auto* animator = content->AddBehaviour<Platform::Animator>();
    // The path must equal the name given to the buy button above; if only one of them is changed,
    // the nudge no longer finds the button.
    animator->controller = BuyNudge("Buy", layout.buyNudgeDuration, layout.buyNudgeScale);
    controller->animator = animator;

    // Over everything while a purchase waits for its answer.
    SceneObject* block = Fill("InputBlock", content);
    Platform::Image* blockImage = AddImage(block, layout.inputBlockSprite);
    // Black at 40 percent opacity: the screen stays visible but darkened.
    blockImage->color = Platform::Color{0, 0, 0, 0.4f};
    // Catches the taps meant for the buttons underneath for as long as the block is active.
    blockImage->raycastTarget = true;
    block->SetActive(false);
    controller->inputBlock = block;

    // Made on the root, which stays active while the content is hidden.
    out.entity = CreateScreenEntity(*out.root, "EquipmentScreen", ScreenTypes::EQUIP);
    // The view is in place before the component arrives: its arrival sets the badges.
    auto view = OstrumEcs::NewComponent<EquipmentScreenControllerComponent>();
    view->EquipmentScreenController = controller;
    out.entity->AddComponent(view);
    return out;
}

} // namespace Brevane
