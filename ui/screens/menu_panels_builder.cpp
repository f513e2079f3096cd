/*
 * Builds the top and bottom strips of the menu screens as trees of scene objects, with sizes,
 * sprites and colours taken from layout structs. Each root carries the controller and the entity,
 * while a content child is what the controller toggles. The animator controllers are made in code,
 * and their tracks address children by name, so a name given to Place has to match the one in the
 * track. The entity is attached last, once the controller's fields are filled.
 */
#include "ui/screens/menu_panels_builder.h"

#include <memory>
#include <string>

#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/widgets.h"
#include "ui/battle/panel_building.h"
#include "ui/screens/bottom_panel_controller.h"
#include "ui/screens/enum_lookup_maps.h"
#include "ui/screens/screen_components.h"
#include "ui/screens/top_panel_controller.h"
#include "ui/text/string_id_image.h"

namespace Brevane {

using Platform::AnimationCurve;
using Platform::AnimatorController;
using Platform::PropertyTrack;
using Platform::SceneObject;
using Platform::Vector2;
using Platform::Art::ArtLibrary;
using namespace PanelBuilding;
using Condition = AnimatorController::Condition;

namespace {

// The change fades in and out, rising for a gain and sinking for a loss; the amount is ready for
// its update part way through, and the clip ends the delta at its end.
std::shared_ptr<const AnimatorController> DeltaAnimations(const TopPanelLayout& layout) {
    using UI::TopPanelResourceUI;
    // START_DELTA and GOOD drive the states. A delta state is left only when START_DELTA is false;
    // the end of its clip brings no transition by itself.
    auto c = std::make_shared<AnimatorController>();
    AnimatorController::State idle = Platform::ClipState("Idle", 0.0f);
    idle.clip.tracks.push_back({"Delta", PropertyTrack::Property::Alpha, AnimationCurve::Constant(0, 0, 0)});
    c->states.push_back(idle);
    const float length = layout.deltaLength;
    for (const bool good : {true, false}) {
        AnimatorController::State s = Platform::ClipState(good ? "GoodDelta" : "BadDelta", length);
        // With the default length of 1 second the text fades in until 0.15, stays opaque until
        // 0.75 and is gone at 1. These times scale with the length.
        s.clip.tracks.push_back({"Delta", PropertyTrack::Property::Alpha,
                                 AnimationCurve({{0, 0}, {length * 0.15f, 1}, {length * 0.75f, 1}, {length, 0}})});
        // Starts at the height where Currency places the Delta object, so the text does not jump
        // as the clip begins. By default it moves from -52 to -28 on a gain and to -76 on a loss.
        const float from = layout.deltaOffset.y;
        const float to = from + (good ? layout.deltaTravel : -layout.deltaTravel);
        s.clip.tracks.push_back({"Delta", PropertyTrack::Property::OffsetY, AnimationCurve::Linear(0, from, length, to)});
        // This moment is in seconds and does not scale with the length as the fade does. A
        // deltaLength below the default moment of 0.6 needs a smaller moment too, to keep the
        // update inside the clip.
        s.clip.events.push_back({layout.valueUpdateMoment, std::string(TopPanelResourceUI::UPDATE_VALUE_EVENT)});
        s.clip.events.push_back({length, std::string(TopPanelResourceUI::END_DELTA_EVENT)});
        c->states.push_back(s);
        // GOOD has to be set no later than START_DELTA: if it is still false when the start is
        // seen, BadDelta plays.
        c->transitions.push_back({"Idle", s.name,
                                  {{Condition::Kind::IfTrue, TopPanelResourceUI::START_DELTA},
                                   {good ? Condition::Kind::IfTrue : Condition::Kind::IfFalse, TopPanelResourceUI::GOOD}}});
        c->transitions.push_back({s.name, "Idle", {{Condition::Kind::IfFalse, TopPanelResourceUI::START_DELTA}}});
    }
    c->defaultState = "Idle";
    return c;
}

// Builds one currency block. TopPanelResource refers to the TopPanelResourceUI on the same object,
// which in turn holds the texts and the animator.
UI::TopPanelResource* Currency(const char* name, SceneObject* content, Vector2 position, const std::string& sprite,
                               const TopPanelLayout& layout) {
    SceneObject* o = Place(name, content, position, {layout.currencyIconSize.x + layout.amountWidth, layout.panelSize.y});
    auto* resource = o->AddBehaviour<UI::TopPanelResource>();
    auto* ui = o->AddBehaviour<UI::TopPanelResourceUI>();
    resource->topPanelResourceUI = ui;
    resource->animationLength = layout.deltaLength;
    // Positions count from the block's centre. With a 64 wide icon and a 160 wide amount, left is
    // -112, the icon's centre -80 and the amount's centre 40, which leaves a gap of 8 between the
    // icon's edge at -48 and the text's at -40.
    const float left = -(layout.currencyIconSize.x + layout.amountWidth) / 2;
    AddImage(Place("Icon", o, {left + layout.currencyIconSize.x / 2, 0}, layout.currencyIconSize), sprite);
    const float amountX = left + layout.currencyIconSize.x + layout.amountWidth / 2 + 8;
    SceneObject* amount = Place("Amount", o, {amountX, 0}, {layout.amountWidth, layout.amountFontSize * 1.4f});
    ui->resourceValueText = AddText(amount, layout.amountFontSize, layout.amountColor, Platform::Text::Alignment::Left);
    SceneObject* delta = Place("Delta", o, {amountX + layout.deltaOffset.x, layout.deltaOffset.y},
                               {layout.amountWidth, layout.deltaFontSize * 1.4f});
    ui->resourceDeltaText = AddText(delta, layout.deltaFontSize, layout.deltaColor, Platform::Text::Alignment::Left);
    auto* animator = o->AddBehaviour<Platform::Animator>();
    animator->controller = DeltaAnimations(layout);
    // The change plays on while a time-scale channel holds the game still.
    animator->useUnscaledTime = true;
    ui->animator = animator;
    return resource;
}

UI::DeltaBar* ExpBar(SceneObject* content, const TopPanelLayout& layout) {
    return UI::BuildDeltaBar("ExpBar", content, layout.expBarPosition, layout.expBarSize,
                             {layout.expBarBackSprite, layout.expBarMainSprite, layout.expBarPositiveSprite,
                              layout.expBarNegativeSprite, layout.expBarPositiveColor, layout.expBarNegativeColor});
}

// Rest, selected over a short animation, and selected at once on "InstantSelect".
std::shared_ptr<const AnimatorController> TabAnimations(const BottomPanelLayout& layout) {
    using UI::BottomPanelElement;
    // Each state sets the same five tracks, so none depends on values left by the state before it,
    // and the icon scales alike whether the Locked or the Unlocked child is showing.
    auto look = [&](AnimatorController::State& s, AnimationCurve alpha, AnimationCurve scale) {
        s.clip.tracks.push_back({"Highlight", PropertyTrack::Property::Alpha, alpha});
        s.clip.tracks.push_back({"Unlocked", PropertyTrack::Property::ScaleX, scale});
        s.clip.tracks.push_back({"Unlocked", PropertyTrack::Property::ScaleY, scale});
        s.clip.tracks.push_back({"Locked", PropertyTrack::Property::ScaleX, scale});
        s.clip.tracks.push_back({"Locked", PropertyTrack::Property::ScaleY, scale});
    };
    const float length = layout.selectLength;
    const float big = layout.selectedScale;
    AnimatorController::State rest = Platform::ClipState("Rest", 0.0f);
    look(rest, AnimationCurve::Constant(0, 0, 0), AnimationCurve::Constant(0, 0, 1));
    AnimatorController::State selected = Platform::ClipState("Selected", length);
    // By default the highlight goes from 0 to 1 and the scale from 1 to 1.12 in 0.15 seconds,
    // ending on the values that InstantSelected holds.
    look(selected, AnimationCurve::Linear(0, 0, length, 1), AnimationCurve::Linear(0, 1, length, big));
    AnimatorController::State instant = Platform::ClipState("InstantSelected", 0.0f);
    look(instant, AnimationCurve::Constant(0, 0, 1), AnimationCurve::Constant(0, 0, big));

    auto c = std::make_shared<AnimatorController>();
    c->states = {rest, selected, instant};
    c->defaultState = rest.name;
    c->transitions.push_back({"", instant.name, {{Condition::Kind::Trigger, BottomPanelElement::INSTANT_SELECT}}});
    c->transitions.push_back({rest.name, selected.name, {{Condition::Kind::IfTrue, BottomPanelElement::SELECT}}});
    c->transitions.push_back({selected.name, rest.name, {{Condition::Kind::IfFalse, BottomPanelElement::SELECT}}});
    // SELECT has to be true along with the trigger, as InstantSelected goes back to Rest when the
    // flag is false.
    c->transitions.push_back({instant.name, rest.name, {{Condition::Kind::IfFalse, BottomPanelElement::SELECT}}});
    return c;
}

// Builds one tab with two sibling looks, Unlocked and Locked, that share a highlight and a button.
// iconOut must not be null; it receives the unlocked look's image, so a portrait put there leaves
// the locked look with the tab's icon.
UI::BottomPanelElement* BuildTab(SceneObject* content, Vector2 position, const BottomPanelLayout::Tab& tab,
                                 const ScriptableObjects::ScreenTypeSpriteMap& icons, const BottomPanelLayout& layout,
                                 Platform::Image** iconOut) {
    SceneObject* o = Place("Tab", content, position, layout.tabSize);
    AddImage(o, layout.tabSprite)->raycastTarget = true;
    auto* element = o->AddBehaviour<UI::BottomPanelElement>();
    element->button = o->AddBehaviour<Platform::Button>();
    AddImage(Place("Highlight", o, {0, 0}, layout.tabSize), layout.selectedSprite);

    SceneObject* unlocked = Place("Unlocked", o, {0, 0}, layout.tabSize);
    Platform::Image* icon = AddImage(Place("Icon", unlocked, layout.iconPosition, layout.iconSize), tab.iconSprite);
    icon->sprite = icons.Get(tab.screenType);
    *iconOut = icon;
    AddLabel("Label", unlocked, layout.labelPosition, {layout.tabSize.x, layout.labelFontSize * 1.4f},
             layout.labelFontSize, tab.labelKey, Platform::Text::Alignment::Center, false);
    SceneObject* locked = Place("Locked", o, {0, 0}, layout.tabSize);
    // A second image of the same icon, so the tint below does not touch the unlocked one.
    Platform::Image* dim = AddImage(Place("Icon", locked, layout.iconPosition, layout.iconSize), tab.iconSprite);
    dim->sprite = icons.Get(tab.screenType);
    dim->color = layout.lockedIconColor;
    AddImage(Place("Lock", locked, layout.iconPosition, {layout.iconSize.x * 0.6f, layout.iconSize.y * 0.6f}),
             layout.lockSprite);
    element->unlocked = unlocked;
    element->locked = locked;
    element->SetLockState(tab.startsLocked);

    // The mark's centre is 30 units in from the top right corner, at 95, 45 on a 250 by 150 tab.
    // Being 44 wide, it ends 8 units inside the edges.
    SceneObject* labelNew = Place("New", o, {layout.tabSize.x / 2 - 30, layout.tabSize.y / 2 - 30}, {44, 44});
    AddImage(labelNew, layout.newSprite);
    labelNew->SetActive(false);
    element->labelNew = labelNew;

    auto* animator = o->AddBehaviour<Platform::Animator>();
    animator->controller = TabAnimations(layout);
    animator->useUnscaledTime = true;
    element->animator = animator;
    return element;
}

} // namespace

TopPanelObjects BuildTopPanel(SceneObject* parent, const TopPanelLayout& layout) {
    TopPanelObjects out;
    out.root = Place("TopPanel", parent, layout.panelPosition, layout.panelSize);
    // Equal minimum and maximum anchors pin the root to one point, so its size stays panelSize
    // whatever the parent's size.
    out.root->Rect().anchorMin = out.root->Rect().anchorMax = layout.anchor;
    auto* panel = out.root->AddBehaviour<UI::TopPanelController>();
    out.panel = panel;
    panel->topPanelEcsEmitter = out.root->AddBehaviour<UI::TopPanelEcsEmitter>();

    SceneObject* content = Fill("Content", out.root);
    // The strip takes the taps on it, so the screen under it does not answer them.
    AddImage(content, layout.panelSprite)->raycastTarget = true;
    // Only the content is toggled, so the controller, the emitter and the entity on the root stay
    // active while the strip is hidden.
    panel->objectToToggle = content;

    AddImage(Place("Avatar", content, layout.avatarPosition, layout.avatarSize), layout.avatarSprite);
    SceneObject* level = Place("Level", content, layout.levelPosition, layout.levelSize);
    AddImage(level, layout.levelSprite);
    panel->levelText = AddText(Place("Value", level, {0, 0}, layout.levelSize), layout.levelFontSize,
                               Platform::Color::White(), Platform::Text::Alignment::Center);
    panel->expBar = ExpBar(content, layout);
    panel->gold = Currency("Gold", content, layout.goldPosition, layout.goldSprite, layout);
    panel->hardCurrency = Currency("HardCurrency", content, layout.hardPosition, layout.hardSprite, layout);

    auto* holder = out.root->AddBehaviour<TopPanelControllerComponent>();
    holder->TopPanelController = panel;
    out.entity = AttachEntity(out.root, "TopPanel", {holder});
    return out;
}

BottomPanelObjects BuildBottomPanel(SceneObject* parent, const BottomPanelLayout& layout) {
    BottomPanelObjects out;
    out.root = Place("BottomPanel", parent, layout.panelPosition, layout.panelSize);
    out.root->Rect().anchorMin = out.root->Rect().anchorMax = layout.anchor;
    auto* panel = out.root->AddBehaviour<UI::BottomPanelController>();
    out.panel = panel;
    SceneObject* content = Fill("Content", out.root);
    AddImage(content, layout.panelSprite)->raycastTarget = true;
    panel->objectToToggle = content;

    // This map lives only during the call, as BuildTab just reads sprites from it. The portraits
    // are shared because the StringIdImage keeps them after the return.
    ScriptableObjects::ScreenTypeSpriteMap icons;
    for (const auto& tab : layout.tabs) icons.collection.push_back({tab.screenType, ArtLibrary::GetSprite(tab.iconSprite)});
    auto portraits = std::make_shared<ScriptableObjects::ScriptableImageMap>();
    for (const std::string& id : layout.heroPortraits) portraits->collection.push_back({id, ArtLibrary::GetSprite(id)});

    auto* selector = content->AddBehaviour<UI::BottomPanelSelector>();
    selector->IsDeselectable = layout.IsDeselectable;
    panel->screensSelector = selector;
    const int count = static_cast<int>(layout.tabs.size());
    // Centres the row: four tabs at a spacing of 265 stand at -397.5, -132.5, 132.5 and 397.5. A
    // single tab stands at 0, and an empty list skips the loop.
    const float firstX = -layout.tabSpacing * static_cast<float>(count - 1) / 2;
    for (int i = 0; i < count; ++i) {
        const auto& tab = layout.tabs[i];
        Platform::Image* icon = nullptr;
        UI::BottomPanelElement* element =
            BuildTab(content, {firstX + layout.tabSpacing * static_cast<float>(i), 0}, tab, icons, layout, &icon);
        out.tabs.push_back(element);
        selector->initialItems.push_back({tab.screenType, element});
        // With no tab of the initial type initialElement stays unset; with several, the last one
        // wins.
        if (tab.screenType == layout.initialTab) panel->initialElement = element;
        if (tab.screenType == ScreenTypes::EQUIP) {
            auto* portrait = icon->GetSceneObject()->AddBehaviour<StringIdImage>();
            portrait->image = icon;
            // The tab's own icon becomes the fallback, so it is read here, before a portrait can
            // take its place in the image.
            portraits->fallback = icon->sprite;
            portrait->sprites = portraits;
            panel->equipmentImage = portrait;
        }
    }

    auto* holder = out.root->AddBehaviour<BottomPanelControllerComponent>();
    holder->BottomPanelController = panel;
    out.entity = AttachEntity(out.root, "BottomPanel", {holder});
    return out;
}

} // namespace Brevane
