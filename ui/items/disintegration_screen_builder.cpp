/*
 * Builds the whole screen in code from a layout: the object tree, the animator controllers and the
 * templates given to the containers. It hands back the root, the controller and an entity that
 * points to it. Clips reach their parts by object name, so a name given to Place, such as "Cards",
 * "Body", "TopLabel", "Orb" or "Text", has to match the path in the tracks. The events at the ends
 * of the clips are what the block and card views wait for; without them the queue would stop.
 * Templates stay out of sight, by being inactive or scaled to nothing.
 */
#include "ui/items/disintegration_screen_builder.h"

#include <memory>
#include <utility>

#include "ecs/ecs.h"
#include "ecs/engine/curve_timer.h"
#include "items/economy_screen_components.h"
#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/widgets.h"
#include "ui/battle/panel_building.h"
#include "ui/items/disintegration_screen_controller.h"
#include "ui/screens/screen_components.h"
#include "ui/screens/screen_entity.h"
#include "ui/text/tooltip.h"

namespace Brevane {

using Platform::AnimationCurve;
using Platform::AnimatorController;
using Platform::PropertyTrack;
using Platform::SceneObject;
using Platform::Vector2;
using Platform::Art::ArtLibrary;
using namespace PanelBuilding;
using Property = PropertyTrack::Property;
using Condition = AnimatorController::Condition;

namespace {

// A label that keeps to one line.
MultiLanguage::TextState* Label(const char* name, SceneObject* parent, Vector2 position, Vector2 size, float fontSize,
                                const std::string& fixedKey = {}) {
    return PanelBuilding::AddLabel(name, parent, position, size, fontSize, fixedKey,
                                   Platform::Text::Alignment::Center, false);
}

// Most of this screen's clips carry events and few loop: the events come before the loop flag.
AnimatorController::State State(const std::string& name, float duration, std::vector<PropertyTrack> tracks,
                                std::vector<Platform::AnimationEvent> events = {}, bool loop = false) {
    return Platform::ClipState(name, duration, std::move(tracks), loop, std::move(events));
}

std::vector<PropertyTrack> Scale(const std::string& path, AnimationCurve curve) {
    return {{path, Property::ScaleX, curve}, {path, Property::ScaleY, curve}};
}

// Takes the first list by value, so a shared one, such as the full-scale tracks of a card, stays
// as it was for the next state.
std::vector<PropertyTrack> Join(std::vector<PropertyTrack> a, const std::vector<PropertyTrack>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

AnimatorController::Transition OnTrigger(const std::string& to, const std::string& trigger) {
    return {"", to, {{Condition::Kind::Trigger, trigger}}, false};
}

AnimatorController::Transition AtEnd(const std::string& from, const std::string& to) {
    return {from, to, {}, true};
}

Platform::Animator* AddAnimator(SceneObject* o, std::shared_ptr<const AnimatorController> controller) {
    auto* animator = o->AddBehaviour<Platform::Animator>();
    animator->controller = std::move(controller);
    return animator;
}

// The block grows in and says so when its queue may start.
std::shared_ptr<AnimatorController> BlockAnimations(float duration) {
    auto c = std::make_shared<AnimatorController>();
    // The start clip grows the cards from 0.6 to 1 and ends at the scale Idle holds, so the return
    // to Idle shows no jump. Its event sits at the clip's full length, so the queue waits until
    // the cards are at full size.
    c->states = {State("Idle", 0.01f, Scale("Cards", AnimationCurve::Constant(0, 1, 1))),
                 State(UI::DisintegrationBlockUI::START_QUEUE, duration,
                       Scale("Cards", AnimationCurve::Linear(0, 0.6f, duration, 1)),
                       {{duration, UI::DisintegrationBlockUI::QUEUE_START_ENDED}})};
    c->defaultState = "Idle";
    c->transitions = {OnTrigger(UI::DisintegrationBlockUI::START_QUEUE, UI::DisintegrationBlockUI::START_QUEUE),
                      AtEnd(UI::DisintegrationBlockUI::START_QUEUE, "Idle")};
    return c;
}

// A card crumbles to nothing, or its label pops in over it; an owned card shows its label at once.
std::shared_ptr<AnimatorController> CardAnimations(float crumble, float label) {
    using E = UI::DisintegrationElement;
    // Full scale is written out in each state that keeps the card, so one that crumbled to 0 is
    // whole again when StartQueue plays Idle on it.
    const auto whole = Scale("", AnimationCurve::Constant(0, 1, 1));
    auto c = std::make_shared<AnimatorController>();
    // The two clips that take time carry an event at their last moment, and either one moves the
    // queue on. Labelled carries none, so a card that shows its label from the beginning leaves
    // the queue alone.
    c->states = {
        State("Idle", 0.01f, Join(whole, Scale("TopLabel", AnimationCurve::Constant(0, 1, 0)))),
        State(E::DISINTEGRATE, crumble,
              Join(Scale("", AnimationCurve::Linear(0, 1, crumble, 0)),
                   {{"Body", Property::Rotation, AnimationCurve::Linear(0, 0, crumble, 90)}}),
              {{crumble, E::END_ANIM}}),
        State(E::EQUIP, label, Join(whole, Scale("TopLabel", AnimationCurve::Linear(0, 0, label, 1))),
              {{label, E::END_TOP_LABEL_ANIM}}),
        State("Labelled", 0.01f, Join(whole, Scale("TopLabel", AnimationCurve::Constant(0, 1, 1))))};
    c->defaultState = "Idle";
    // EQUIP ends in Labelled so that the label stays up after it has popped in. EQUIP_INSTANTLY
    // goes there directly and skips both the pop and its event.
    c->transitions = {OnTrigger(E::DISINTEGRATE, E::DISINTEGRATE), OnTrigger(E::EQUIP, E::EQUIP),
                      OnTrigger("Labelled", E::EQUIP_INSTANTLY), AtEnd(E::EQUIP, "Labelled")};
    return c;
}

// The extracted rarity gathers over its card while the flag is up and flies off when it drops,
// saying "ReadyToUpgradeItemRarity" as it arrives; a flight always ends before the next gathers.
std::shared_ptr<AnimatorController> ExtractAnimations(float flight) {
    auto c = std::make_shared<AnimatorController>();
    // The pulse lasts as long as the Gather clip, 0.6, and ends on the 0.8 it began with, so the
    // loop has no seam.
    const AnimationCurve pulse({{0, 0.8f}, {0.3f, 1.15f}, {0.6f, 0.8f}});
    // Gather sets the offset back to 0, as the flight before left the orb 140 up. Fly shrinks it
    // from 1 to 0.3 on the way, and Hidden then takes it to 0.
    c->states = {State("Hidden", 0.01f, Scale("Orb", AnimationCurve::Constant(0, 1, 0))),
                 State("Gather", 0.6f, Join(Scale("Orb", pulse), {{"Orb", Property::OffsetY, AnimationCurve::Constant(0, 1, 0)}}),
                       {}, true),
                 State("Fly", flight,
                       Join(Scale("Orb", AnimationCurve::Linear(0, 1, flight, 0.3f)),
                            {{"Orb", Property::OffsetY, AnimationCurve::Linear(0, 0, flight, 140)}}),
                       {{flight, UI::DisintegrationBlockUI::READY_TO_UPGRADE_ITEM_RARITY}})};
    c->defaultState = "Hidden";
    const std::string extract = UI::DisintegrationBlockUI::EXTRACT;
    // A flag, not a trigger, lets the orb pulse for as long as its receiver is not reached. Gather
    // is entered from Hidden alone, so a flag raised during a flight waits until that flight has
    // ended and sent its event.
    c->transitions = {{"Hidden", "Gather", {{Condition::Kind::IfTrue, extract}}, false},
                      {"Gather", "Fly", {{Condition::Kind::IfFalse, extract}}, false},
                      AtEnd("Fly", "Hidden")};
    return c;
}

std::shared_ptr<AnimatorController> FlyingTextAnimations(float duration, float rise) {
    auto c = std::make_shared<AnimatorController>();
    // The text rises for the whole clip but keeps full alpha for the first 0.6 of it: with a
    // duration of 2 it begins to fade at 1.2 and is gone at 2, when "End" is sent.
    c->states = {State("Idle", 0.01f, {}),
                 State(FlyingText::LAUNCH, duration,
                       {{"Text", Property::OffsetY, AnimationCurve::Linear(0, 0, duration, rise)},
                        {"Text", Property::Alpha, AnimationCurve({{0, 1}, {0.6f * duration, 1}, {duration, 0}})}},
                       {{duration, "End"}})};
    c->defaultState = "Idle";
    c->transitions = {OnTrigger(FlyingText::LAUNCH, FlyingText::LAUNCH), AtEnd(FlyingText::LAUNCH, "Idle")};
    return c;
}

std::shared_ptr<ScriptableObjects::ScriptableImageMap> ItemIcons(const DisintegrationScreenLayout& layout) {
    auto map = std::make_shared<ScriptableObjects::ScriptableImageMap>();
    for (const std::string& id : layout.itemSprites) map->collection.push_back({id, ArtLibrary::GetSprite(id)});
    map->fallback = ArtLibrary::GetSprite(layout.itemFallback);
    return map;
}

// A sprite's place in the list is cast to its Rarity, so the layout has to list them in the enum's
// order; swapping two entries swaps their borders. The first also stands in as the fallback.
std::shared_ptr<ScriptableObjects::RaritySpriteMap> Rarities(const DisintegrationScreenLayout& layout) {
    auto map = std::make_shared<ScriptableObjects::RaritySpriteMap>();
    for (std::size_t i = 0; i < layout.raritySprites.size(); ++i)
        map->collection.push_back({static_cast<Rarity>(i), ArtLibrary::GetSprite(layout.raritySprites[i])});
    if (!layout.raritySprites.empty()) map->fallback = ArtLibrary::GetSprite(layout.raritySprites.front());
    return map;
}

// The parts of a reward card on the object: frame, picture, rarity border, level and count.
template <class Card>
Card* RewardCard(SceneObject* o, SceneObject* body, const DisintegrationScreenLayout& layout) {
    // The behaviour goes on o while the pictures and texts go under body, so a caller that passes
    // two objects can turn the body apart from the rest.
    auto* card = o->template AddBehaviour<Card>();
    const Vector2 size = layout.cardSize;
    AddImage(body, layout.cardSprite);
    SceneObject* item = Place("Item", body, {0, 0}, {size.x - 24, size.y - 24});
    card->itemImage = AddImage(item, layout.itemFallback);
    card->itemsIcons = ItemIcons(layout);
    SceneObject* border = Place("Border", body, {0, 0}, size);
    card->borderRarity = AddImage(border, layout.raritySprites.front());
    card->borderRaritySprites = Rarities(layout);
    // Positions count from the card's centre: at a height of 120 the level stands at -74, below
    // the lower edge at -60, and the count at -44, inside it.
    card->levelText = Label("Level", body, {0, -size.y / 2 - 14}, {size.x + 20, 28}, layout.cardFontSize);
    card->countText = Label("Count", body, {size.x / 2 - 20, -size.y / 2 + 16}, {60, 28}, layout.cardFontSize);
    card->tooltip = o->template AddBehaviour<UI::Tooltip>();
    return card;
}

// The label hangs beside the body and not in it, so the turn of a crumbling card leaves the label
// upright. The template is off and lies outside the Cards row, where Arrange looks for cards.
UI::DisintegrationElement* ElementTemplate(SceneObject* parent, const DisintegrationScreenLayout& layout) {
    SceneObject* o = Place("CardTemplate", parent, {0, 0}, layout.cardSize);
    SceneObject* body = Place("Body", o, {0, 0}, layout.cardSize);
    auto* card = RewardCard<UI::DisintegrationElement>(o, body, layout);
    card->rect = o;
    SceneObject* label = Place("TopLabel", o, {0, layout.cardSize.y / 2 - 6}, {layout.cardSize.x, 34});
    AddImage(label, layout.labelSprite);
    card->topLabel = Label("Text", label, {0, 0}, {layout.cardSize.x, 34}, layout.cardFontSize - 4);
    card->animator = AddAnimator(o, CardAnimations(layout.disintegrateDuration, layout.labelDuration));
    o->SetActive(false);
    return card;
}

// The clip moves and fades the child while the scale is set on the parent, so the two do not write
// over each other.
FlyingAnimatedText* BonusTextTemplate(SceneObject* parent, const DisintegrationScreenLayout& layout) {
    SceneObject* o = Place("BonusTextTemplate", parent, {0, 0}, {0, 0});
    auto* view = o->AddBehaviour<FlyingAnimatedText>();
    SceneObject* text = Place("Text", o, {0, 0}, {320, 90});
    view->textMesh = AddText(text, 72.0f, Platform::Color{0.56f, 0.95f, 0.64f, 1.0f}, Platform::Text::Alignment::Center);
    view->defaultFontSize = 72.0f;
    view->scalable = o;
    view->animator = AddAnimator(o, FlyingTextAnimations(layout.flyingTextDuration, layout.flyingTextRise));
    // Seen only while it flies.
    o->Rect().localScale = {0, 0};
    return view;
}

UI::DisintegrationBlockUIController* BlockTemplate(SceneObject* parent, const DisintegrationScreenLayout& layout) {
    SceneObject* o = Place("BlockTemplate", parent, {0, 0}, layout.blockSize);
    auto* ui = o->AddBehaviour<UI::DisintegrationBlockUI>();
    auto* controller = o->AddBehaviour<UI::DisintegrationBlockUIController>();
    controller->ui = ui;
    AddImage(o, layout.blockSprite);

    ui->headerText = Label("Header", o, layout.headerPosition, {420, layout.headerFontSize * 1.4f}, layout.headerFontSize);
    SceneObject* slot = Place("SlotType", o, layout.slotImagePosition, layout.slotImageSize);
    ui->slotTypeImage = AddImage(slot, layout.slotFallback);
    auto slots = std::make_shared<UI::SlotTypeSpriteMap>();
    for (const auto& [type, sprite] : layout.slotSprites) slots->collection.push_back({type, ArtLibrary::GetSprite(sprite)});
    slots->fallback = ArtLibrary::GetSprite(layout.slotFallback);
    ui->slotTypeImages = std::move(slots);

    SceneObject* level = Place("Level", o, layout.levelPosition, layout.levelSize);
    AddImage(level, layout.levelSprite);
    ui->levelText = Label("Text", level, {0, 0}, layout.levelSize, layout.levelFontSize);

    SceneObject* bar = Place("ExpBar", o, layout.barPosition, layout.barSize);
    AddImage(bar, layout.barBackSprite);
    SceneObject* fillObject = Place("Fill", bar, {0, 0}, {layout.barSize.x - 8, layout.barSize.y - 8});
    Platform::Image* fill = AddImage(fillObject, layout.barFillSprite);
    fill->type = Platform::Image::Type::Filled;
    fill->fillMethod = Platform::Image::FillMethod::Horizontal;
    auto* duration = bar->AddBehaviour<FillDurationUI>();
    duration->durationImage = fill;
    duration->isReversed = true;
    ui->expBar = duration;
    SceneObject* expText = Place("ExpText", bar, {0, 0}, layout.barSize);
    ui->expText = AddText(expText, layout.barFontSize, Platform::Color::White(), Platform::Text::Alignment::Center);

    // Cards is both the container's object and the row it fills. The start clip scales this
    // object, so the cards grow together while header and bar stand still.
    SceneObject* cards = Place("Cards", o, layout.cardsPosition, layout.cardSize);
    auto* container = cards->AddBehaviour<UI::DisintegrationElementContainer>();
    container->container = cards;
    container->itemViewTemplate = ElementTemplate(o, layout);
    container->initialPoolCount = 0;
    container->perRow = layout.cardsPerRow;
    container->spacing = layout.cardSpacing;
    ui->disintegrationContainer = container;

    // StartExtraction moves Extract to the source card and the clip then moves and scales Orb
    // inside it, so the flight can begin at any card without a change to the curves.
    SceneObject* extract = Place("Extract", o, {0, 0}, layout.extractSize);
    SceneObject* orb = Place("Orb", extract, {0, 0}, layout.extractSize);
    AddImage(orb, layout.extractSprite);
    orb->Rect().localScale = {0, 0};
    auto* eventor = extract->AddBehaviour<UI::AnimatorEventor>();
    eventor->animator = AddAnimator(extract, ExtractAnimations(layout.extractFlightDuration));
    ui->extractAnimator = eventor;
    ui->extractAnimatorPosition = extract;

    SceneObject* spawn = Place("FlyingTexts", o, layout.flyingTextPosition, {0, 0});
    ui->flyingTextSpawnPoint = spawn;
    ui->flyingText = BonusTextTemplate(o, layout);

    auto* timer = o->AddBehaviour<Pellwick::CurveTimer>();
    // The curve goes from 0 to 1, which PlayExpBonus reads as the share of the bonus already
    // shown.
    timer->curve = AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});
    ui->bonusExpTimer = timer;
    ui->bonusExpAnimationDuration = layout.bonusExpAnimationDuration;
    ui->animator = AddAnimator(o, BlockAnimations(layout.queueStartDuration));
    o->SetActive(false);
    return controller;
}

} // namespace

DisintegrationScreenObjects BuildDisintegrationScreen(SceneObject* parent, const DisintegrationScreenLayout& layout) {
    DisintegrationScreenObjects out;
    // Sized by itself: the menu screens' canvas object is no wider than its reference.
    out.root = Place("Disintegration", parent, {0, 0}, layout.screenSize);
    auto* screen = out.root->AddBehaviour<UI::DisintegrationScreenController>();
    out.controller = screen;

    // The controller sits on the root and is given the content below it to toggle, so hiding the
    // screen leaves the object with the controller active.
    SceneObject* content = Fill("Content", out.root);
    AddImage(content, layout.panelSprite)->raycastTarget = true;
    screen->objectToToggle = content;
    Label("Title", content, layout.titlePosition, {700, layout.titleFontSize * 1.4f}, layout.titleFontSize,
          layout.titleKey);

    SceneObject* otherTitle = Label("OtherRewardsTitle", content, layout.otherRewardsTitlePosition,
                                    {800, layout.headerFontSize * 1.4f}, layout.headerFontSize,
                                    layout.otherRewardsTitleKey)
                                  ->GetSceneObject();
    screen->otherRewardTitle = otherTitle;
    // The row is at once the container's object and its toggler; the title is a separate object
    // and so is handed over by itself.
    SceneObject* otherRow = Place("OtherRewards", content, layout.otherRewardsPosition, layout.cardSize);
    auto* others = otherRow->AddBehaviour<UI::BattleWinRewardContainer>();
    others->container = otherRow;
    SceneObject* otherTemplate = Place("OtherRewardTemplate", content, {0, 0}, layout.cardSize);
    // These cards have no clips that turn or shrink them, so one object serves as both card and
    // body.
    others->itemViewTemplate = RewardCard<UI::RewardUI>(otherTemplate, otherTemplate, layout);
    otherTemplate->SetActive(false);
    screen->otherRewardContainer = others;
    screen->otherRewardContainerToggler = otherRow;
    screen->otherRewardSpacing = layout.otherRewardSpacing;

    SceneObject* blocks = Place("Blocks", content, layout.firstBlockPosition, layout.blockSize);
    auto* blockContainer = blocks->AddBehaviour<UI::DisintegrationBlockContainer>();
    blockContainer->container = blocks;
    // The block template hangs under the content and not under Blocks, so it is no part of the
    // column that Arrange walks through.
    blockContainer->itemViewTemplate = BlockTemplate(content, layout);
    blockContainer->spacing = layout.blockSpacing;
    screen->disintegrationBlockContainer = blockContainer;

    SceneObject* close = Place("Close", content, layout.closePosition, layout.closeSize);
    AddImage(close, layout.closeSprite)->raycastTarget = true;
    screen->closeButton = close->AddBehaviour<Platform::Button>();
    // The screen starts closed: the content is switched off, while the root stays active.
    content->SetActive(false);

    out.entity = CreateScreenEntity(*out.root, "DisintegrationScreen", ScreenTypes::DISINTEGRATION);
    out.entity->AddComponent(OstrumEcs::NewComponent<DisintegrationScreenControllerComponent>())
        ->DisintegrationScreenController = screen;
    return out;
}

} // namespace Brevane
