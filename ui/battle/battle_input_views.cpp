/*
 * Builds, from one BattleInputLayout, the objects, animators and controllers through which the
 * battle screen takes gestures and shows their results. BuildBattleInputViews makes the gesture
 * input first, then the flying numbers, unit panel, skill circle, notice and dialog, and gathers
 * their pointers in a BattleInputViews. AddFrameInput later reads that struct to tie a hex frame
 * to the same input and numbers, while BuildBossNumbers stands apart and reuses the number
 * template. The circle and the bar share one button builder, so a skill looks alike in both.
 * Animator clips find their targets by child names, so the names given to placed objects must
 * match the paths in the clips.
 */
#include "ui/battle/battle_input_views.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "ecs/engine/curve_timer.h"
#include "ecs/engine/entity_behaviour.h"
#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "ui/battle/battle_field_ui.h"
#include "ui/battle/battle_screen_components.h"
#include "ui/battle/battle_skills_info_controller.h"
#include "ui/battle/duration_ui.h"
#include "ui/battle/flying_text.h"
#include "ui/battle/health_ui.h"
#include "ui/battle/input/circle_input_controller.h"
#include "ui/battle/input/circle_input_ui_controller.h"
#include "ui/battle/input/player_hex_target_ui_controller.h"
#include "ui/battle/input/unit_info_ui_controller.h"
#include "ui/battle/input/unit_targeter.h"
#include "ui/battle/panel_building.h"
#include "ui/battle/skill_ui.h"
#include "ui/battle/skill_using_ui_notifier.h"
#include "ui/battle/unit_frame_view_components.h"
#include "ui/screens/canvas_order_switcher.h"
#include "ui/text/dialog_controller.h"
#include "ui/text/text_state_view.h"

namespace Brevane {

using Platform::AnimationCurve;
using Platform::AnimatorController;
using Platform::Image;
using Platform::PropertyTrack;
using Platform::SceneObject;
using Platform::Text;
using Platform::Vector2;
using PanelBuilding::Place;
using Condition = AnimatorController::Condition;
using Property = PropertyTrack::Property;

namespace {

Image* Picture(const char* name, SceneObject* parent, const std::string& sprite, Vector2 position, Vector2 size) {
    return PanelBuilding::AddImage(Place(name, parent, position, size), sprite);
}

Text* Label(const char* name, SceneObject* parent, Vector2 position, Vector2 size, float fontSize,
            Platform::Color color = {0.95f, 0.96f, 0.98f, 1.0f}) {
    return PanelBuilding::AddText(Place(name, parent, position, size), fontSize, color, Text::Alignment::Center);
}

// The curve's arguments go time, value, time, value: it starts at time 0 with the first value and
// reaches the second at the given duration, which callers keep equal to the clip's length.
PropertyTrack Track(const std::string& path, Property property, float from, float to, float duration) {
    return {path, property, AnimationCurve::Linear(0, from, duration, to)};
}
PropertyTrack Hold(const std::string& path, Property property, float value) {
    return {path, property, AnimationCurve::Constant(0, 1, value)};
}
std::vector<PropertyTrack> Scale(const std::string& path, float from, float to, float duration) {
    return {Track(path, Property::ScaleX, from, to, duration), Track(path, Property::ScaleY, from, to, duration)};
}

// Grows from nothing while the flag is on and shrinks back when it goes off.
std::shared_ptr<AnimatorController> ScaleWithFlag(const std::string& path, float duration) {
    auto c = std::make_shared<AnimatorController>();
    // The path is relative to the object that carries the animator: the circle passes "Ring", the
    // dialog an empty path because it scales its own object. Both objects are also set to zero
    // scale when built, which agrees with the end of the default Hidden clip.
    c->states = {Platform::ClipState("Hidden", duration, Scale(path, 1, 0, duration)),
                 Platform::ClipState("Shown", duration, Scale(path, 0, 1, duration))};
    c->defaultState = "Hidden";
    c->transitions = {{"Hidden", "Shown", {{Condition::Kind::IfTrue, "Show"}}},
                      {"Shown", "Hidden", {{Condition::Kind::IfFalse, "Show"}}}};
    return c;
}

Platform::Animator* AddAnimator(SceneObject* o, std::shared_ptr<AnimatorController> controller, bool realTime) {
    auto* animator = o->AddBehaviour<Platform::Animator>();
    animator->controller = std::move(controller);
    // Real time keeps an animation running while game time is held. The circle, the dialog, its
    // finger hint and the hex glow ask for it; skill buttons, the notice and the flying numbers
    // follow game time.
    animator->useUnscaledTime = realTime;
    return animator;
}

// A canvas drawn at its own order above the screen's, taking the pointer when asked.
void OwnCanvas(SceneObject* o, int sortingOrder, CanvasOrder order, bool takesPointer) {
    auto* canvas = o->AddBehaviour<Platform::Canvas>();
    canvas->overrideSorting = true;
    // The enum value is an offset from the screen's own order, so the layers keep their places
    // relative to each other whatever order the screen has.
    canvas->sortingOrder = sortingOrder + static_cast<int>(order);
    if (takesPointer) o->AddBehaviour<Platform::GraphicRaycaster>();
}

// Shows a screen view to the systems: its holder component on an entity of the view's object.
template <class Holder, class View>
OstrumEcs::EntityBehaviour* Expose(SceneObject* o, const char* name, Platform::Ref<View> Holder::*field, View* view) {
    // The member pointer tells which field of the holder receives the view, so one template serves
    // differently named fields. The view must be ready to be seen by systems, which is why callers
    // fill it in first.
    auto* holder = o->AddBehaviour<Holder>();
    holder->*field = view;
    return PanelBuilding::AttachEntity(o, name, {holder});
}

ScriptableObjects::ScriptableImageMap SkillPictures(const BattleInputLayout& layout) {
    ScriptableObjects::ScriptableImageMap map;
    // Sprites are looked up once, while building: an id added to the layout afterwards has no
    // entry and falls to the fallback picture.
    for (const auto& id : layout.skillSprites) map.collection.push_back({id, Platform::Art::ArtLibrary::GetSprite(id)});
    map.fallback = Platform::Art::ArtLibrary::GetSprite(layout.unknownSkillSprite);
    return map;
}

// A button of a circle segment: the skill's icon, its cooldown with the seconds left, the no-mana
// and casting layers and the selection mark. Only the bar's buttons take the pointer.
SkillUI* BuildSkillButton(const BattleInputLayout& layout, SceneObject* parent, int32_t segment, Vector2 position,
                          float size, bool takesPointer) {
    // Everything inside the button follows its width relative to the bar's button. A ring icon of
    // 96 against 150 gives 0.64, so the icon shrinks from 120 to 76.8 and the seconds from font
    // size 44 to 28.16.
    const float scale = size / layout.skillButtonSize.x;
    const Vector2 full{size, size};
    const Vector2 icon = layout.skillIconSize * scale;
    SceneObject* o = Place("SkillButton", parent, position, full);
    auto* view = o->AddBehaviour<SkillUI>();
    Image* back = Picture("Back", o, layout.skillButtonSprite, {0, 0}, full);
    // The ring's icons stay transparent to the pointer. A bar button's back takes it and sits on
    // the same blocker layer as the dialog's background, panel and close button.
    back->raycastTarget = takesPointer;
    if (takesPointer) back->Owner().SetLayer(static_cast<int>(Layers::TapEventorBlocker));
    view->skillImage = Picture("Icon", o, layout.emptySlotSprite, {0, 0}, icon);
    view->defaultSkillImage = Platform::Art::ArtLibrary::GetSprite(layout.emptySlotSprite);
    view->imagesMap = SkillPictures(layout);
    Image* cooldown = Picture("Cooldown", o, layout.cooldownSprite, {0, 0}, full);
    cooldown->type = Image::Type::Filled;
    cooldown->fillMethod = Image::FillMethod::Radial360;
    cooldown->fillOrigin = 2; // from the top, clockwise as the clock runs
    auto* fill = cooldown->Owner().AddBehaviour<FillDurationUI>();
    fill->durationImage = cooldown;
    fill->isReversed = true; // the dark part is the time left
    view->cooldown = fill;
    view->cooldownText = Label("Seconds", o, {0, 0}, full, layout.cooldownFontSize * scale);
    view->noMana = Picture("NoMana", o, layout.noManaSprite, {0, 0}, full)->GetSceneObject();
    view->cast = Picture("Cast", o, layout.castSprite, {0, 0}, full)->GetSceneObject();
    // The mark is 9% larger than the button so that it shows around it: 163.5 for a button of 150,
    // or 6.75 past each edge.
    view->selector = Picture("Selected", o, layout.selectedSprite, {0, 0}, full * 1.09f)->GetSceneObject();
    view->selector->SetActive(false);
    // A short pop of the icon when the skill is ready again.
    auto c = std::make_shared<AnimatorController>();
    // Idle writes a scale of 1 instead of leaving the icon alone, so a Reset in the middle of the
    // pop brings it back to its normal size.
    c->states = {Platform::ClipState("Idle", 0.01f, Scale("Icon", 1, 1, 0.01f)),
                 Platform::ClipState("Ready", 0.2f, {{"Icon", Property::ScaleX, AnimationCurve({{0, 1}, {0.1f, 1.15f}, {0.2f, 1}})},
                                           {"Icon", Property::ScaleY, AnimationCurve({{0, 1}, {0.1f, 1.15f}, {0.2f, 1}})}})};
    c->defaultState = "Idle";
    // The two triggers have no source state, so they work whichever clip is playing. Ready goes
    // back to Idle without a condition, and its last flag makes it wait for the clip's end;
    // otherwise the pop would be cut off at once.
    c->transitions = {{"", "Ready", {{Condition::Kind::Trigger, "EndCd"}}},
                      {"", "Idle", {{Condition::Kind::Trigger, "Reset"}}},
                      {"Ready", "Idle", {}, true}};
    view->animator = AddAnimator(o, std::move(c), false);
    // Called after the pictures, layers, texts and animator have been assigned, so the reset finds
    // a complete view.
    view->ResetUI();
    auto* component = o->AddBehaviour<SkillUIComponent>();
    component->SkillUI = view;
    auto* place = o->AddBehaviour<SkillUIPositionComponent>();
    // The segment travels beside the view on the same entity. A bar button and a ring icon of one
    // segment carry the same number, so code that goes by segment can reach both.
    place->Segment = segment;
    PanelBuilding::AttachEntity(o, "SkillButton", {component, place});
    return view;
}

// The direction of a segment's centre, clockwise from straight up.
Vector2 SegmentDirection(const BattleInputLayout& layout, int32_t segment) {
    // Sine gives x and cosine y, which turns the usual anticlockwise angle from the right into a
    // clockwise one from the top. With six segments and no offset, segment 1 is at 60 degrees,
    // about (0.87, 0.5), and segment 3 at 180 degrees, straight down. The count must not be zero,
    // or the direction is not a number.
    const float degrees = layout.angleOffset + 360.0f / static_cast<float>(layout.segmentsCount) * static_cast<float>(segment);
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::sin(radians), std::cos(radians)};
}

void BuildCircle(const BattleInputLayout& layout, int sortingOrder, SceneObject* views, BattleInputViews& out) {
    SceneObject* o = Place("SkillCircle", views, {0, 0}, {0, 0});
    OwnCanvas(o, sortingOrder, CanvasOrder::CIRCLE_HINT, false);
    // The rest place is a sibling of the ring, not its child, so it stays put when the ring is
    // moved and still marks where the ring belongs.
    SceneObject* rest = Place("CircleRest", o, layout.circleRestPosition, {0, 0});
    SceneObject* ring = Place("Ring", o, layout.circleRestPosition, layout.circleSize);
    Picture("Circle", ring, layout.circleSprite, {0, 0}, layout.circleSize);
    Picture("Hub", ring, layout.circleHubSprite, {0, 0}, layout.circleHubSize);
    // Icons are centred at circleIconRadius from the hub: with a radius of 205, segment 1 lands
    // near (177.5, 102.5). The order of the list is the segment order, which users of
    // circleButtons rely on as the index.
    for (int32_t segment = 0; segment < layout.segmentsCount; ++segment)
        out.circleButtons.push_back(BuildSkillButton(layout, ring, segment,
                                                     SegmentDirection(layout, segment) * layout.circleIconRadius,
                                                     layout.circleIconSize.x, false));
    // Zero scale from the start keeps the ring out of sight before the animator has played
    // anything.
    ring->Rect().localScale = {0, 0};
    auto* circle = o->AddBehaviour<CircleInputUIController>();
    for (SkillUI* button : out.circleButtons) {
        // The button builder leaves this field unset, so the ring's icons have a shrinking part
        // and the bar's buttons do not.
        button->shrinkingPart = ring;
        circle->ringButtons.push_back(button);
    }
    circle->animator = AddAnimator(o, ScaleWithFlag("Ring", layout.circleShowDuration), true);
    circle->skillCirclePosition = rest;
    circle->movablePart = ring;
    auto* timer = o->AddBehaviour<Pellwick::CurveTimer>();
    // The curve maps 0 to 1 straight onto 0 to 1, so the slide keeps an even speed, and its length
    // is set apart from it in moveDuration.
    timer->curve = AnimationCurve::Linear(0, 0, 1, 1);
    timer->isUnscaledTime = true; // it also moves while the game is held
    circle->curveTimer = timer;
    circle->moveDuration = layout.circleMoveDuration;
    // Copied here, so the gesture controller has to exist before the circle is built.
    circle->input = out.input;
    Expose(o, "SkillCircle", &CircleInputUIControllerComponent::CircleInputUIController, circle);
    out.circle = circle;
}

void BuildUnitInfo(const BattleInputLayout& layout, SceneObject* fieldCenter, BattleInputViews& out) {
    // Under the frames' centre, so a frame's place plus the offset is the panel's place.
    SceneObject* o = Place("UnitInfo", fieldCenter, {0, 0}, {0, 0});
    // The controller and its entity live on the outer object and the panel is a child, so
    // switching the panel off does not switch off the code that must show it again.
    SceneObject* panel = Place("Panel", o, {0, 0}, layout.unitInfoSize);
    Picture("Back", panel, layout.unitInfoSprite, {0, 0}, layout.unitInfoSize);
    panel->SetActive(false);
    auto* info = o->AddBehaviour<UnitInfoUIController>();
    info->objectToToggle = panel;
    info->objectToMove = panel;
    // Expose hands the entity just the holder, so this position component is not in that list; the
    // controller keeps the reference to it.
    info->unitUIPositionComponent = o->AddBehaviour<UnitUIPositionComponent>();
    info->input = out.input;
    info->infoOffset = layout.unitInfoOffset;
    Expose(o, "UnitInfo", &UnitInfoUIComponent::UnitInfoUIController, info);
    out.unitInfo = info;
}

MultiLanguage::TextState* AddTextState(Text* text) {
    auto* state = text->Owner().AddBehaviour<MultiLanguage::TextState>();
    state->textMesh = text;
    return state;
}

// A value line: shown only for a value above zero, its label hidden with it.
HideableTextStateFloat* ValueLine(const char* name, SceneObject* parent, Vector2 position, const BattleInputLayout& layout,
                                  const char* labelKey) {
    // The width leaves a margin of 40 on both sides of the panel: 820 of 900. The height of 1.5
    // font sizes stays below the 1.6 step between lines, so neighbouring lines do not overlap.
    const Vector2 size{layout.dialogSize.x - 80, layout.dialogTextFontSize * 1.5f};
    Text* value = Label(name, parent, position, size, layout.dialogTextFontSize);
    value->alignment = Text::Alignment::Right;
    auto* line = value->Owner().AddBehaviour<HideableTextStateFloat>();
    line->textState = AddTextState(value);
    auto* aboveZero = value->Owner().AddBehaviour<FloatChecker>();
    // The comparison is strict, so a skill with a cost or time of exactly zero has no such line.
    aboveZero->conditionType = FloatConditionType::Greater;
    aboveZero->threshold = 0.0f;
    line->checker = aboveZero;
    // With a null key the line is a bare value. Otherwise the label fills the same rectangle as
    // the value, aligned left against its right, so the two share one row.
    if (labelKey) {
        // The label hides with its value.
        Text* label = Label("Label", &value->Owner(), {0, 0}, size, layout.dialogTextFontSize);
        label->alignment = Text::Alignment::Left;
        auto* state = label->Owner().AddBehaviour<MultiLanguage::TextState>();
        state->textMesh = label;
        state->translationKey = labelKey;
        state->isAutofillableOnStart = true;
    }
    return line;
}

// The finger swipes from the middle towards each segment, over and over, on real time.
std::shared_ptr<AnimatorController> FingerSwipes(const BattleInputLayout& layout) {
    auto c = std::make_shared<AnimatorController>();
    const float d = layout.fingerSwipeDuration;
    // The fingertip is transparent until a swipe is triggered.
    c->states.push_back(Platform::ClipState("Idle", 0.01f, {Hold("Tip", Property::Alpha, 0)}));
    for (int32_t segment = 0; segment < 6; ++segment) {
        // The same direction function as for the ring and its icons, so the hint points where the
        // player must swipe: with a travel of 150, segment 1 ends near (130, 75) from the start.
        const Vector2 to = SegmentDirection(layout, segment) * layout.fingerTravel;
        const std::string name = BattleSkillInfoUI::SwipeTrigger(segment);
        // The clip loops, and the tip jumps from the end of its path back to the middle. The alpha
        // curve hides that jump: with 0.9 seconds it fades in until 0.135, stays full until 0.72
        // and is gone at 0.9.
        c->states.push_back(Platform::ClipState(name, d,
                                      {Track("Tip", Property::OffsetX, 0, to.x, d), Track("Tip", Property::OffsetY, 0, to.y, d),
                                       {"Tip", Property::Alpha, AnimationCurve({{0, 0}, {0.15f * d, 1}, {0.8f * d, 1}, {d, 0}})}},
                                      true));
        // State and trigger share the name from SwipeTrigger, so firing the trigger of another
        // segment switches the swipe from any point of the current one.
        c->transitions.push_back({"", name, {{Condition::Kind::Trigger, name}}});
    }
    c->defaultState = "Idle";
    return c;
}

void BuildDialogAndBar(const BattleInputLayout& layout, Vector2 referenceResolution, int sortingOrder, SceneObject* views,
                       BattleInputViews& out) {
    SceneObject* o = Place("SkillDialog", views, {0, 0}, referenceResolution);
    OwnCanvas(o, sortingOrder, CanvasOrder::DIALOG, true);

    // The details, with the background that closes them; shrunk to nothing while closed.
    SceneObject* details = Place("Details", o, {0, 0}, referenceResolution);
    Image* background = Picture("Background", details, layout.dialogBackgroundSprite, {0, 0}, referenceResolution);
    background->color = layout.dialogBackgroundColor;
    background->raycastTarget = true;
    background->Owner().SetLayer(static_cast<int>(Layers::TapEventorBlocker));
    auto* backgroundButton = background->Owner().AddBehaviour<Platform::Button>();
    SceneObject* panel = Place("Panel", details, layout.dialogPosition, layout.dialogSize);
    Image* panelBack = Picture("Back", panel, layout.dialogSprite, {0, 0}, layout.dialogSize);
    panelBack->raycastTarget = true; // a press on the panel is not one on the background
    panelBack->Owner().SetLayer(static_cast<int>(Layers::TapEventorBlocker));
    auto* info = details->AddBehaviour<BattleSkillInfoUI>();
    info->animator = AddAnimator(details, ScaleWithFlag("", layout.dialogShowDuration), true);
    details->Rect().localScale = {0, 0};
    // Positions count from the panel's middle with a margin of 40. For a panel of 900 by 620 and
    // an icon of 140, the icon's centre is at (-340, 200), so it spans -410 to -270 across and 130
    // to 270 up.
    const float w = layout.dialogSize.x, h = layout.dialogSize.y;
    const Vector2 iconPlace{-w / 2 + 40 + layout.dialogIconSize.x / 2, h / 2 - 40 - layout.dialogIconSize.y / 2};
    info->image = Picture("Icon", panel, layout.unknownSkillSprite, iconPlace, layout.dialogIconSize);
    info->spritesImages = SkillPictures(layout);
    const float textLeft = iconPlace.x + layout.dialogIconSize.x / 2 + 30;
    // The title takes what is left between the icon and the right margin. In the default layout it
    // starts at -240 and is 650 wide, so its centre is at 85 and its right edge at 410.
    const float textWidth = w / 2 - 40 - textLeft;
    Text* title = Label("Title", panel, {textLeft + textWidth / 2, iconPlace.y + 30}, {textWidth, 60},
                        layout.dialogTitleFontSize);
    title->alignment = Text::Alignment::Left;
    info->title = AddTextState(title);
    // Hangs below the icon: its centre is at 200 - 70 - 90 = 40, so with a height of 150 it spans
    // -35 to 115, leaving 15 free under the icon.
    Text* description = Label("Description", panel, {0, iconPlace.y - layout.dialogIconSize.y / 2 - 90},
                              {w - 80, 150}, layout.dialogTextFontSize);
    description->alignment = Text::Alignment::TopLeft;
    description->wordWrapping = true;
    info->description = AddTextState(description);
    const float lineStep = layout.dialogTextFontSize * 1.6f;
    // Counted up from the bottom margin so that the fourth line sits half a step above it. With a
    // step of 51.2 the lines are at -90.8, -142, -193.2 and -244.4. Their places are fixed here,
    // so a hidden line leaves its gap.
    const float firstLine = -h / 2 + 40 + 3.5f * lineStep;
    info->manaCost = ValueLine("Mana", panel, {0, firstLine}, layout, "battle.skills.mana");
    info->cdTime = ValueLine("Cooldown", panel, {0, firstLine - lineStep}, layout, "battle.skills.cooldown");
    info->castTime = ValueLine("Cast", panel, {0, firstLine - 2 * lineStep}, layout, "battle.skills.casting");
    info->dispelPower = ValueLine("Dispel", panel, {0, firstLine - 3 * lineStep}, layout, "battle.skills.dispel");
    // The finger object is the fixed middle of the swipes and carries the animator; the clips move
    // its child Tip, whose name they use as their path.
    SceneObject* finger = Place("Finger", panel, {w / 2 - 200, h / 2 - 130}, {0, 0});
    Picture("Tip", finger, layout.fingerSprite, {0, 0}, {72, 72});
    info->fingerHintAnimator = AddAnimator(finger, FingerSwipes(layout), true);
    // The button is centred 20 inside the corner but is 96 wide, so it sticks out 28 past the
    // panel's top and right edges, over the background.
    Image* close = Picture("Close", panel, layout.closeSprite, {w / 2 - 20, h / 2 - 20}, {96, 96});
    close->raycastTarget = true;
    close->Owner().SetLayer(static_cast<int>(Layers::TapEventorBlocker));
    auto* closeButton = close->Owner().AddBehaviour<Platform::Button>();

    // The bar, drawn over the dialog's background so its buttons also switch and close it.
    SceneObject* bar = Place("SkillBar", o, layout.skillBarPosition, {layout.skillButtonStep * 6, layout.skillButtonSize.y});
    auto* selector = bar->AddBehaviour<BattleSkillsSelector>();
    selector->IsDeselectable = true;
    for (int32_t segment = 0; segment < layout.segmentsCount; ++segment) {
        // Centres the row on the bar for whatever number of segments: with six and a step of 170,
        // segment 0 is at -425 and segment 5 at 425.
        const float x = (static_cast<float>(segment) - (static_cast<float>(layout.segmentsCount) - 1) / 2) * layout.skillButtonStep;
        SkillUI* button = BuildSkillButton(layout, bar, segment, {x, 0}, layout.skillButtonSize.x, true);
        // Slots are keyed by segment, the same number that the button's position component
        // carries.
        selector->initialItems.push_back({segment, button});
        out.skillButtons.push_back(button);
    }

    auto* dialog = o->AddBehaviour<BattleSkillsInfoController>();
    dialog->skillsSelector = selector;
    dialog->battleSkillInfoUI = info;
    dialog->backgroundButton = backgroundButton;
    dialog->closeButton = closeButton;
    Platform::Ref<BattleSkillsSelector> slots(selector);
    // Closing goes through the bar: the button clears the selection and does not touch the dialog
    // itself. The listener holds a checked reference, so a press after the bar is gone does
    // nothing.
    closeButton->onClick.AddListener([slots] {
        if (auto* s = slots.Get()) s->FullDeselect();
    });
    Expose(o, "SkillDialog", &BattleSkillsInfoControllerComponent::BattleSkillsInfoController, dialog);
    out.skillBar = selector;
    out.dialog = dialog;
    out.dialogDetails = info;
}

// Pops up, stays a moment and fades; a silence shakes its icon.
std::shared_ptr<AnimatorController> NoticeLooks(const BattleInputLayout& layout) {
    const float d = layout.noticeDuration;
    const AnimationCurve pop({{0, 0}, {0.12f, 1.15f}, {0.2f, 1}});
    // The fade scales with the notice's length: at 1.2 seconds it is full until 0.84 and gone at
    // 1.2. The pop and the shake have fixed times, so a length under 0.25 seconds would end before
    // the shake does.
    const AnimationCurve fade({{0, 1}, {0.7f * d, 1}, {d, 0}});
    auto looks = [&](const std::string& name, bool shake) {
        // Paths start from the Notice object, which carries the animator, so they must follow the
        // names and nesting made in BuildNotice.
        std::vector<PropertyTrack> tracks{{"Pointer", Property::ScaleX, pop},
                                          {"Pointer", Property::ScaleY, pop},
                                          {"Pointer/Marker", Property::Alpha, fade},
                                          {"Pointer/Icon/Text", Property::Alpha, fade}};
        if (shake)
            tracks.push_back({"Pointer/Icon/Text", Property::OffsetX,
                              AnimationCurve({{0, 0}, {0.05f, -8}, {0.1f, 8}, {0.15f, -8}, {0.2f, 8}, {0.25f, 0}})});
        return Platform::ClipState(name, d, std::move(tracks));
    };
    auto c = std::make_shared<AnimatorController>();
    c->states = {Platform::ClipState("Hidden", 0.01f, Scale("Pointer", 0, 0, 0.01f)), looks("Cooldown", false), looks("Silence", true)};
    c->defaultState = "Hidden";
    // Both triggers work from any state, so a new refusal takes over from one still on screen.
    // When a clip ends, Hidden puts the pointer back to zero scale.
    c->transitions = {{"", "Cooldown", {{Condition::Kind::Trigger, "Cooldown"}}},
                      {"", "Silence", {{Condition::Kind::Trigger, "Silence"}}},
                      {"Cooldown", "Hidden", {}, true},
                      {"Silence", "Hidden", {}, true}};
    return c;
}

void BuildNotice(const BattleInputLayout& layout, int sortingOrder, SceneObject* views, UI::DialogController* bossBubble,
                 BattleInputViews& out) {
    SceneObject* o = Place("SkillNotice", views, {0, 0}, {0, 0});
    OwnCanvas(o, sortingOrder, CanvasOrder::TOOLTIP, false);
    // Three nested objects split the work: Notice is moved to its place, Pointer is turned towards
    // the segment, and Icon can be turned back so that its text stays upright. Turning Pointer
    // swings the marker, 70 out, and the text, 120 out, around the middle together.
    SceneObject* movable = Place("Notice", o, {0, 0}, {0, 0});
    SceneObject* pointer = Place("Pointer", movable, {0, 0}, {0, 0});
    pointer->Rect().localScale = {0, 0};
    Picture("Marker", pointer, layout.noticeMarkerSprite, {0, layout.noticeDistance - 50}, layout.noticeMarkerSize);
    SceneObject* icon = Place("Icon", pointer, {0, layout.noticeDistance}, {0, 0});
    Text* text = Label("Text", icon, {0, 0}, {240, layout.noticeFontSize * 1.4f}, layout.noticeFontSize);
    auto* notice = o->AddBehaviour<SkillUsingUINotifier>();
    notice->movableObject = movable;
    notice->rotatableObject = pointer;
    notice->icon = icon;
    notice->notificationText = text;
    notice->animator = AddAnimator(movable, NoticeLooks(layout), false);
    // Six segments give 60 degrees for each slot, the same spacing as in SegmentDirection.
    notice->rotationDegreePerSlot = 360.0f / static_cast<float>(layout.segmentsCount);
    notice->skillUIPositionComponent = o->AddBehaviour<SkillUIPositionComponent>();
    // The boss's comments go to its bubble, unless the bubble holds a phrase it may not replace.
    Platform::Ref<UI::DialogController> bubble(bossBubble);
    notice->OnBossPhrase.AddListener([bubble](const MultiLanguage::TextStateData& phrase, bool canBeReplaced, float time) {
        auto* b = bubble.Get();
        // A phrase is dropped, not queued, when the bubble is gone or locked. Otherwise it plays
        // and leaves its own permission behind: after one sent with canBeReplaced false, later
        // phrases from here are dropped until the flag is set again elsewhere.
        if (!b || !b->CanBeReplaced) return;
        b->PlayTextKey(phrase, time);
        b->CanBeReplaced = canBeReplaced;
    });
    // The controller keeps the notice's entity, since its position component is not in the list
    // that Expose attaches.
    notice->viewEntity = Expose(o, "SkillNotice", &SkillUsingUINotifierComponent::SkillUsingUINotifier, notice);
    out.notice = notice;
}

// A number that rises and fades, then tells its launcher it has ended.
FlyingAnimatedText* NumberTemplate(const BattleInputLayout& layout, SceneObject* templates) {
    SceneObject* o = Place("Number", templates, {0, 0}, {0, 0});
    auto* view = o->AddBehaviour<FlyingAnimatedText>();
    view->textMesh = Label("Text", o, {0, 0}, {300, layout.numberFontSize * 1.4f}, layout.numberFontSize);
    view->defaultFontSize = layout.numberFontSize;
    // The launcher scales the root while the clip moves and fades the child Text, so the two never
    // write to the same object.
    view->scalable = o;
    const float d = layout.numberDuration;
    auto c = std::make_shared<AnimatorController>();
    c->states = {Platform::ClipState("Idle", 0.01f, {}),
                 Platform::ClipState(FlyingText::LAUNCH, d,
                           {Track("Text", Property::OffsetY, 0, layout.numberRise, d),
                            {"Text", Property::Alpha, AnimationCurve({{0, 1}, {0.6f * d, 1}, {d, 0}})}},
                           false, {{d, "End"}})};
    c->defaultState = "Idle";
    c->transitions = {{"", FlyingText::LAUNCH, {{Condition::Kind::Trigger, FlyingText::LAUNCH}}},
                      {FlyingText::LAUNCH, "Idle", {}, true}};
    view->animator = AddAnimator(o, std::move(c), false);
    // Neither clip touches the root's scale, so the number stays invisible until the launching
    // code gives it one.
    o->Rect().localScale = {0, 0};
    return view;
}

void ConfigureNumbers(FlyingTextController& numbers, const BattleInputLayout& layout, FlyingAnimatedText* view,
                      SceneObject* container) {
    numbers.flyingText = view;
    numbers.container = container;
    numbers.healColor = layout.healColor;
    // Assigning the list replaces whatever the map held, leaving HEALTH as the one damage type
    // with a colour.
    numbers.damageTypeColorMap.collection = {{DamageType::HEALTH, layout.damageColor}};
}

} // namespace

// The order matters: the input comes first because the unit panel and the circle copy its pointer.
// The returned struct still has a null bossNumbers, which the caller fills from BuildBossNumbers
// if it needs it.
BattleInputViews BuildBattleInputViews(const BattleInputLayout& layout, Vector2 referenceResolution, int sortingOrder,
                                       SceneObject* views, SceneObject* fieldCenter, SceneObject* templates,
                                       UI::DialogController* bossBubble) {
    BattleInputViews out;
    SceneObject* inputObject = Place("CircleInput", views, {0, 0}, {0, 0});
    out.input = inputObject->AddBehaviour<CircleInputController>();
    out.input->swipeDeadZone = layout.swipeDeadZone;
    out.input->tapZone = layout.tapZone;
    // The segment count and angle offset are the ones that place the ring's icons, so the
    // recognised swipe and the drawn icon agree on which segment is which.
    out.input->segmentsCount = layout.segmentsCount;
    out.input->tapDuration = layout.tapDuration;
    out.input->holdDuration = layout.holdDuration;
    out.input->angleOffset = layout.angleOffset;
    inputObject->AddBehaviour<TapEventor>();
    Expose(inputObject, "CircleInput", &CircleInputComponent::CircleInputController, out.input);

    SceneObject* numbers = Place("UnitNumbers", views, {0, 0}, referenceResolution);
    OwnCanvas(numbers, sortingOrder, CanvasOrder::BOSS_TARGET, false);
    out.unitNumbers = numbers->AddBehaviour<UnitsFlyingTextController>();
    // The template stays under the templates object, while the controller's container is this
    // canvas, so the numbers fly on the canvas and not in the inactive holder.
    ConfigureNumbers(*out.unitNumbers, layout, NumberTemplate(layout, templates), numbers);

    BuildUnitInfo(layout, fieldCenter, out);
    BuildCircle(layout, sortingOrder, views, out);
    BuildNotice(layout, sortingOrder, views, bossBubble, out);
    BuildDialogAndBar(layout, referenceResolution, sortingOrder, views, out);
    return out;
}

BossFlyingTextController* BuildBossNumbers(const BattleInputLayout& layout, Vector2 referenceResolution,
                                           SceneObject* bossPanel, SceneObject* bossBar, Image* bossFill,
                                           SceneObject* templates) {
    // A band centred on the bar, as wide as the screen allows on both sides of it: the numbers'
    // anchor runs along it from its left edge and keeps off its ends.
    const Vector2 barPlace = bossBar->Rect().anchoredPosition;
    // The bar's offset from the screen's middle is its place plus the panel's, and twice that is
    // lost from the width. On a width of 1080 with an offset of 100 the band is 880 wide, from
    // -340 to 540, touching the nearer screen edge. The offset must stay under half the width, or
    // the band has no positive width.
    const float width = referenceResolution.x - 2 * std::abs(barPlace.x + bossPanel->Rect().anchoredPosition.x);
    SceneObject* band = Place("NumberBand", bossPanel, {barPlace.x, barPlace.y + layout.bossNumberHeight}, {width, 0});
    SceneObject* anchor = Place("NumberAnchor", band, {0, 0}, {0, 0});
    // Anchored to the band's left edge, so the anchor's x runs from 0 to the band's width instead
    // of being counted from its middle.
    anchor->Rect().anchorMin = anchor->Rect().anchorMax = {0, 0.5f};
    auto* numbers = band->AddBehaviour<BossFlyingTextController>();
    // The template reads its rise and font size from the layout, so a copy with these two replaced
    // is enough to make another look. The rise is negative by default, which turns the same clip
    // into a sinking number; the colours still come from the original layout.
    BattleInputLayout sinking = layout;
    sinking.numberRise = layout.bossNumberRise;
    sinking.numberFontSize = layout.bossNumberFontSize;
    ConfigureNumbers(*numbers, layout, NumberTemplate(sinking, templates), band);
    numbers->position = anchor;
    numbers->health = bossBar;
    numbers->canvas = band;
    numbers->healthBar = bossFill;
    numbers->minToScreenBorder = layout.bossNumberBorder;
    auto* component = bossPanel->AddBehaviour<BossFlyingTextControllerComponent>();
    component->BossFlyingTextController = numbers;
    // The panel needs its entity before this call: without one the numbers are built and returned,
    // but their component is not added to any entity.
    if (auto* entity = bossPanel->GetBehaviour<OstrumEcs::EntityBehaviour>()) {
        entity->componentsToAdd.emplace_back(component);
        entity->componentsToInstantRemoving.emplace_back(component);
    }
    return numbers;
}

namespace {

// The touched and held looks of a hex: a glow that comes with the touch and brightens while the
// circle sits on the hex; the end of the held look lets the hex down to its own canvas order.
std::shared_ptr<AnimatorController> HexHintLooks(const BattleInputLayout& layout) {
    const float d = layout.hintGlowDuration;
    auto c = std::make_shared<AnimatorController>();
    // The glow is at zero for the whole clip, so its length is just a delay before the event. If
    // the hex is touched again sooner, the clip is left before its end and the hex is not let down
    // in between.
    c->states = {Platform::ClipState("Default", d, {Track("Glow", Property::Alpha, 0, 0, d)}, false,
                           {{d, std::string(PlayerHexTargetUIController::DEFAULT_MODE_EVENT)}}),
                 Platform::ClipState("Touched", d, {Track("Glow", Property::Alpha, 0, layout.touchGlowAlpha, d)}),
                 Platform::ClipState("Hint", d, {Track("Glow", Property::Alpha, layout.touchGlowAlpha, 1, d)})};
    c->defaultState = "Default";
    using K = Condition::Kind;
    // Hint is left only once CircleHint goes off; the Touch flag then decides between Touched and
    // Default. A finger still down after the circle leaves therefore keeps the weaker glow.
    c->transitions = {{"Default", "Hint", {{K::IfTrue, "CircleHint"}}},
                      {"Touched", "Hint", {{K::IfTrue, "CircleHint"}}},
                      {"Default", "Touched", {{K::IfTrue, "Touch"}}},
                      {"Touched", "Default", {{K::IfFalse, "Touch"}}},
                      {"Hint", "Touched", {{K::IfFalse, "CircleHint"}, {K::IfTrue, "Touch"}}},
                      {"Hint", "Default", {{K::IfFalse, "CircleHint"}, {K::IfFalse, "Touch"}}}};
    return c;
}

} // namespace

// Needs the views from BuildBattleInputViews, as it reads their input and unitNumbers. Parts that
// a frame does not have, such as the badge or the health text, are skipped with their wiring.
void AddFrameInput(const BattleInputLayout& layout, const BattleInputViews& views, BattleUIUnit* frame) {
    SceneObject* o = frame->GetSceneObject();
    auto* hexImage = o->FindChild("Hex") ? o->FindChild("Hex")->GetBehaviour<Image>() : nullptr;
    // Without a Hex image the frame's own size stands in, so the glow and the spawn place still
    // have a measure; the targeter then gets a null raycastable.
    const Vector2 hexSize = hexImage ? hexImage->Rect().sizeDelta : frame->size;

    auto* targeter = o->AddBehaviour<UnitTargeter>();
    targeter->entityLinkComponent = frame->entity;
    targeter->raycastable = hexImage;
    targeter->skillsInput = views.input;

    // The glow is 6% larger than the hex, so a rim of 3% shows on each side. Its name is the path
    // used by the clips in HexHintLooks, and it starts fully transparent.
    Image* glow = Picture("Glow", o, layout.hexGlowSprite, {0, 0}, hexSize * 1.06f);
    glow->color.a = 0;
    auto* looks = o->AddBehaviour<PlayerHexTargetUIController>();
    looks->animator = AddAnimator(o, HexHintLooks(layout), true);
    auto* order = o->AddBehaviour<CanvasOrderSwitcher>();
    order->isNeedToUseEnums = true;
    // The hex normally has its own order and is raised to the hint order while the circle is on
    // it; the event at the end of the Default clip is the moment for going back.
    order->defaultOrderEnum = CanvasOrder::HEX;
    order->switchedOrderEnum = CanvasOrder::CIRCLE_HINT_HEX;
    looks->canvasOrderSwitcher = order;
    // The plain health number lives on the canvas above every frame; while the hex is raised a copy
    // on the hex itself stands in for it.
    auto* health = o->GetBehaviour<HealthUIComponent>();
    Text* plain = frame->healthText.Get() ? frame->healthText->GetBehaviour<Text>() : nullptr;
    if (plain && health) {
        SceneObject* targeted = Place("HealthTextTargeted", o, plain->Rect().anchoredPosition, plain->Rect().sizeDelta);
        auto* text = PanelBuilding::AddText(targeted, plain->fontSize, plain->color, Text::Alignment::Center);
        auto* view = targeted->AddBehaviour<TextHealthUI>();
        view->healthText = text;
        // Joining the list lets the copy receive the same health updates as the plain number, so
        // it is already right when it is switched on. The copy takes the place, size, font size
        // and colour of the plain one.
        health->HealthUIs.emplace_back(view);
        targeted->SetActive(false);
        looks->healthText = plain;
        looks->healthTextTargeted = text;
    }

    // The tap skill's reload darkens the class badge and clears as it runs out.
    if (SceneObject* badge = o->FindChild("ClassBadge")) {
        Image* reload = Picture("TapReload", badge, layout.tapReloadSprite, {0, 0}, badge->Rect().sizeDelta);
        reload->type = Image::Type::Filled;
        reload->fillMethod = Image::FillMethod::Radial360;
        reload->fillOrigin = 2;
        // An empty fill means no reload is running, so a new frame starts with a clear badge.
        reload->SetFillAmount(0);
        auto* fill = badge->AddBehaviour<FillDurationUI>();
        fill->durationImage = reload;
        fill->isReversed = true;
        auto* tap = o->AddBehaviour<TapSkillUI>();
        tap->durationUI = fill;
        // The view sits on the frame's root and the fill on the badge. The frame's holder
        // component, when present, is what leads from the unit to this view.
        if (auto* holder = o->GetBehaviour<BattleUIUnitComponent>()) holder->TapSkillUI = tap;
    }

    // Its health changes rise from a little above the hex's middle.
    auto* numbers = o->AddBehaviour<FlyingTextControllerComponent>();
    numbers->UnitsFlyingTextController = views.unitNumbers;
    // The height is a share of the hex, so it follows the frame's size: 0.15 of a hex 200 high
    // puts the numbers 30 above its middle.
    numbers->SpawnPlace = Place("NumbersSpawn", o, {0, hexSize.y * layout.numberSpawnHeight}, {0, 0});
    // Without an entity the component still sits on the object but is not listed for adding or
    // removal.
    if (auto* entity = frame->entity.Get()) {
        entity->componentsToAdd.emplace_back(numbers);
        entity->componentsToInstantRemoving.emplace_back(numbers);
    }
}

} // namespace Brevane
