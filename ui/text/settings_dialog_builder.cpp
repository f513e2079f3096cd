/*
 * Builds the settings dialog as a tree of scene objects and returns its main parts. The root
 * carries the canvas, the controller and the ECS holder, while the veil and the panel sit under
 * one content object that opening and closing switch. Controls are made here and referenced from
 * the controller, which wires them to the settings at its first Show. Two small behaviours keep
 * the sliders and the toggle drawn to their values, and an animator with event handlers opens and
 * closes the language list.
 */
#include "ui/text/settings_dialog_builder.h"

#include <memory>

#include "interfaces/settings/settings_controller.h"
#include "ecs/ecs.h"
#include "platform/animation.h"
#include "platform/layout.h"
#include "ui/battle/input/circle_input_controller.h"
#include "ui/battle/panel_building.h"
#include "ui/screens/canvas_enum_orderer.h"
#include "ui/screens/screen_components.h"
#include "ui/screens/screen_entity.h"
#include "ui/text/animator_eventor.h"
#include "ui/text/dialog_scene_components.h"

namespace Brevane {

using Platform::SceneObject;
using Platform::Vector2;
using namespace PanelBuilding;

namespace {

// Draws a slider's value: the fill up to it and the handle at it.
class SliderLook : public Platform::BehaviourOf<SliderLook> {
public:
    Platform::Ref<Platform::Slider> slider;
    Platform::Ref<Platform::Image> fill;
    Platform::Ref<SceneObject> handle;

    // Read at each update rather than from onValueChanged, because StartDialog puts the stored
    // volume in without notifying.
    void Update() override {
        const auto* s = slider.Get();
        if (!s) return;
        const float value = s->NormalizedValue();
        if (auto* f = fill.Get()) f->SetFillAmount(value);
        // The handle moves from the slider's centre: at a width of 680, a normalized value of 0
        // gives -340, 0.25 gives -170 and 1 gives 340.
        if (auto* h = handle.Get()) h->Rect().anchoredPosition.x = (value - 0.5f) * s->Rect().sizeDelta.x;
    }
};

// Shows a toggle's mark while it is on.
class ToggleLook : public Platform::BehaviourOf<ToggleLook> {
public:
    Platform::Ref<Platform::Toggle> toggle;
    Platform::Ref<SceneObject> mark;

    // Polled too, since the stored state comes in through SetIsOnWithoutNotify. SetActive is
    // called only when mark and toggle differ.
    void Update() override {
        const auto* t = toggle.Get();
        auto* m = mark.Get();
        if (t && m && m->ActiveSelf() != t->IsOn()) m->SetActive(t->IsOn());
    }
};

// For parts that must catch a press: the image becomes a raycast target and its object moves to
// the blocking layer. Parts that are only drawn, such as a fill or a handle, use AddImage alone.
Platform::Image* Pressable(SceneObject* o, const std::string& sprite) {
    Platform::Image* image = AddImage(o, sprite);
    image->raycastTarget = true;
    o->SetLayer(static_cast<int>(Layers::TapEventorBlocker));
    return image;
}

// A text without a translation key, for volume figures and language names that are set while the
// dialog runs.
Platform::Text* Figure(const char* name, SceneObject* parent, Vector2 position, Vector2 size, float fontSize,
                       Platform::Text::Alignment alignment) {
    SceneObject* o = Place(name, parent, position, size);
    return AddText(o, fontSize, Platform::Color::White(), alignment);
}

Platform::Slider* VolumeRow(const char* name, SceneObject* panel, Vector2 position, const std::string& key,
                            const SettingsDialogLayout& layout, Platform::Text*& figure) {
    SceneObject* row = Place(name, panel, position, {layout.sliderSize.x, layout.volumeLabelSize.y});
    // Label and figure are placed by their centres, flush with the slider's ends. With the
    // defaults the label is centred at -340 + 250 = -90 and spans -340 to 160; the figure is
    // centred at 340 - 80 = 260 and spans 180 to 340.
    const float left = -layout.sliderSize.x / 2 + layout.volumeLabelSize.x / 2;
    AddLabel("Label", row, {left, 0}, layout.volumeLabelSize, layout.textFontSize, key,
             Platform::Text::Alignment::Left, false);
    const float right = layout.sliderSize.x / 2 - layout.volumeFigureSize.x / 2;
    figure = Figure("Figure", row, {right, 0}, layout.volumeFigureSize, layout.textFontSize,
                    Platform::Text::Alignment::Right);

    SceneObject* o = Place("Slider", row, {0, layout.sliderOffset}, layout.sliderSize);
    Pressable(o, layout.sliderBackSprite);
    auto* slider = o->AddBehaviour<Platform::Slider>();
    // The slider runs in the settings' own volume units, so the controller stores its value
    // unconverted.
    slider->SetMaxValue(Settings::SettingsController::MAX_VOLUME);
    SceneObject* fillObject = Place("Fill", o, {0, 0}, layout.sliderSize);
    Platform::Image* fill = AddImage(fillObject, layout.sliderFillSprite);
    // SliderLook sets a fill amount, which needs a filled image: the object keeps the slider's
    // full width and shows only its share.
    fill->type = Platform::Image::Type::Filled;
    fill->fillMethod = Platform::Image::FillMethod::Horizontal;
    SceneObject* handle = Place("Handle", o, {0, 0}, layout.sliderHandleSize);
    AddImage(handle, layout.sliderHandleSprite);
    auto* look = o->AddBehaviour<SliderLook>();
    look->slider = slider;
    look->fill = fill;
    look->handle = handle;
    return slider;
}

// The list opens on the flag "Show" and closes when it is cleared; it takes presses only while open.
std::shared_ptr<Platform::AnimatorController> Dropdown(float duration) {
    using Platform::AnimatorController;
    using Condition = AnimatorController::Condition;
    // Both clips drive the alpha of "List", the name BuildSettingsDialog gives the list under the
    // animator's object; the two must stay the same.
    auto c = std::make_shared<AnimatorController>();
    AnimatorController::State closed;
    closed.name = "Closed";
    closed.clip.name = closed.name;
    closed.clip.duration = duration;
    // The curve takes time and value pairs: alpha falls from 1 to 0, so with a duration of 0.15 it
    // is 0.5 after 0.075.
    closed.clip.tracks.push_back({"List", Platform::PropertyTrack::Property::Alpha,
                                  Platform::AnimationCurve::Linear(0, 1, duration, 0)});
    // Raised at the clip's end, so the list stays active until it has faded out; the handler of
    // this name then switches it off.
    closed.clip.events.push_back({duration, "Closed"});
    AnimatorController::State opened;
    opened.name = "Opened";
    opened.clip.name = opened.name;
    opened.clip.duration = duration;
    opened.clip.tracks.push_back({"List", Platform::PropertyTrack::Property::Alpha,
                                  Platform::AnimationCurve::Linear(0, 0, duration, 1)});
    // Raised at the start, unlike the closing event: the list must be active for its fade to be
    // seen.
    opened.clip.events.push_back({0, "Opened"});
    c->states = {closed, opened};
    c->defaultState = closed.name;
    c->transitions.push_back({"Closed", "Opened", {{Condition::Kind::IfTrue, UI::SettingsDialogController::SHOW}}});
    c->transitions.push_back({"Opened", "Closed", {{Condition::Kind::IfFalse, UI::SettingsDialogController::SHOW}}});
    return c;
}

} // namespace

SettingsDialogObjects BuildSettingsDialog(SceneObject* parent, const SettingsDialogLayout& layout) {
    SettingsDialogObjects out;
    out.root = SceneObject::Create("SettingsDialog", parent);
    out.root->Rect().sizeDelta = layout.referenceResolution;
    auto* canvas = out.root->AddBehaviour<Platform::Canvas>();
    canvas->overrideSorting = true;
    // On its layer at once, so the dialog sorts right from its first frame; the orderer keeps it
    // there as the object starts. A layer without an order is logged and leaves the canvas at 0.
    canvas->sortingOrder = CanvasEnumOrderer::OrderOf(layout.layer).value_or(0);
    auto* orderer = out.root->AddBehaviour<CanvasEnumOrderer>();
    orderer->canvas = canvas;
    orderer->order = layout.layer;
    out.root->AddBehaviour<Platform::CanvasScaler>()->referenceResolution = layout.referenceResolution;
    out.root->AddBehaviour<Platform::GraphicRaycaster>();
    // On the root and not on the content, so switching the content off leaves the controller in
    // place to open it again.
    auto* dialog = out.root->AddBehaviour<UI::SettingsDialogController>();
    out.dialog = dialog;

    SceneObject* content = Place("Content", out.root, {0, 0}, layout.referenceResolution);
    // The dialog starts closed: IsShown reads this object's own flag and returns false until Show
    // sets it.
    content->SetActive(false);
    dialog->objectToToggle = content;

    SceneObject* veil = Place("Veil", content, {0, 0}, layout.referenceResolution);
    Pressable(veil, layout.veilSprite)->color = layout.veilColor;
    out.veilButton = veil->AddBehaviour<Platform::Button>();

    SceneObject* panel = Place("Panel", content, {0, 0}, layout.panelSize);
    // A press on the panel between its controls is not one on the veil.
    Pressable(panel, layout.panelSprite);
    AddLabel("Title", panel, layout.titlePosition, {layout.panelSize.x - 200, layout.titleFontSize * 1.5f},
             layout.titleFontSize, layout.titleKey);
    SceneObject* close = Place("Close", panel, layout.closePosition, layout.closeSize);
    Pressable(close, layout.closeSprite);
    out.closeButton = close->AddBehaviour<Platform::Button>();
    // StartDialog reads this list once, at the first Show, so a button added after that gets no
    // listener.
    dialog->closeButtons = {out.closeButton, out.veilButton};

    Platform::Text* musicFigure = nullptr;
    Platform::Text* soundsFigure = nullptr;
    dialog->musicSlider = VolumeRow("Music", panel, layout.musicRowPosition, layout.musicKey, layout, musicFigure);
    dialog->soundsSlider = VolumeRow("Sounds", panel, layout.soundsRowPosition, layout.soundsKey, layout, soundsFigure);
    dialog->musicVolumeText = musicFigure;
    dialog->soundsVolumeText = soundsFigure;

    // Label and toggle share the slider's width without overlap: with the defaults the label is
    // 680 - 96 = 584 wide, from -340 to 244, and the toggle takes 244 to 340.
    SceneObject* energyRow = Place("EnergySafe", panel, layout.energySafePosition, {layout.sliderSize.x, layout.toggleSize.y});
    AddLabel("Label", energyRow, {-layout.toggleSize.x / 2, 0}, {layout.sliderSize.x - layout.toggleSize.x, layout.toggleSize.y},
             layout.textFontSize, layout.energySafeKey, Platform::Text::Alignment::Left, false);
    SceneObject* toggleObject =
        Place("Toggle", energyRow, {layout.sliderSize.x / 2 - layout.toggleSize.x / 2, 0}, layout.toggleSize);
    Pressable(toggleObject, layout.toggleBackSprite);
    auto* toggle = toggleObject->AddBehaviour<Platform::Toggle>();
    SceneObject* mark = Place("Mark", toggleObject, {0, 0}, layout.toggleSize);
    AddImage(mark, layout.toggleMarkSprite);
    // Off until ToggleLook sees the toggle on. That behaviour sits on the toggle's object, so
    // hiding the mark does not touch it.
    mark->SetActive(false);
    auto* toggleLook = toggleObject->AddBehaviour<ToggleLook>();
    toggleLook->toggle = toggle;
    toggleLook->mark = mark;
    dialog->energySafe = toggle;

    SceneObject* languageRow =
        Place("Language", panel, layout.languagePosition, {layout.sliderSize.x, layout.languageButtonSize.y});
    AddLabel("Label", languageRow, {-layout.languageButtonSize.x / 2, 0},
             {layout.sliderSize.x - layout.languageButtonSize.x, layout.languageButtonSize.y}, layout.textFontSize,
             layout.languageKey, Platform::Text::Alignment::Left, false);
    // The button ends flush with the row's right edge, at 340 - 180 = 160 with the defaults. The
    // dropdown uses the same offset to stand under it.
    const float buttonX = layout.sliderSize.x / 2 - layout.languageButtonSize.x / 2;
    SceneObject* languageButton = Place("Button", languageRow, {buttonX, 0}, layout.languageButtonSize);
    Pressable(languageButton, layout.languageButtonSprite);
    dialog->languageButton = languageButton->AddBehaviour<Platform::Button>();
    dialog->currentLanguage = Figure("Name", languageButton, {0, 0}, layout.languageButtonSize, layout.textFontSize,
                                     Platform::Text::Alignment::Center);

    // The list hangs under the button, over the rows beneath it (drawn last among the panel's parts).
    SceneObject* dropdown = Place("LanguageDropdown", panel,
                                  {layout.languagePosition.x + buttonX,
                                   layout.languagePosition.y - layout.languageButtonSize.y / 2},
                                  {layout.languageElementSize.x, 0});
    auto* animator = dropdown->AddBehaviour<Platform::Animator>();
    animator->controller = Dropdown(layout.dropdownDuration);
    animator->useUnscaledTime = true;
    dialog->languageDropdownAnimator = animator;
    SceneObject* list = Place("List", dropdown, {0, 0}, {layout.languageElementSize.x, 0});
    // The dropdown has no height and stands on the button's lower edge, at -120 - 50 = -170 with
    // the defaults. With the pivot at its top centre, the list grows down from there instead of up
    // over the button.
    list->Rect().pivot = {0.5f, 1.0f};
    auto* column = list->AddBehaviour<Platform::LayoutGroup>();
    column->spacing = layout.languageElementSpacing;
    list->SetActive(false);
    auto* eventor = dropdown->AddBehaviour<UI::AnimatorEventor>();
    eventor->animator = animator;
    // The handlers' names must match the clip events in Dropdown. They hold a Ref and check it at
    // each event, so a missing list is passed over.
    const Platform::Ref<SceneObject> listRef(list);
    eventor->AddHandler("Opened", [listRef] {
        if (auto* l = listRef.Get()) l->SetActive(true);
    });
    eventor->AddHandler("Closed", [listRef] {
        if (auto* l = listRef.Get()) l->SetActive(false);
    });

    // The pattern for the list's entries, left inactive and given to the selector as its template.
    // With the defaults, entries 90 high with a spacing of 8 repeat every 98 units.
    SceneObject* row = Place("ElementTemplate", list, {0, 0}, layout.languageElementSize);
    Pressable(row, layout.languageElementSprite);
    auto* element = row->AddBehaviour<MultiLanguage::LanguageElement>();
    SceneObject* selected = Place("Selected", row, {0, 0}, layout.languageElementSize);
    AddImage(selected, layout.languageSelectedSprite);
    selected->SetActive(false);
    element->selector = selected;
    element->languageName = Figure("Name", row, {0, 0}, layout.languageElementSize, layout.textFontSize,
                                   Platform::Text::Alignment::Center);
    row->SetActive(false);
    auto* selector = list->AddBehaviour<MultiLanguage::LanguageSelector>();
    selector->itemViewTemplate = element;
    selector->container = list;
    dialog->languageSelector = selector;

    SceneObject* discord = Place("Discord", panel, layout.discordPosition, layout.socialSize);
    Pressable(discord, layout.discordSprite);
    dialog->discordButton = discord->AddBehaviour<Platform::Button>();
    SceneObject* vk = Place("VK", panel, layout.vkPosition, layout.socialSize);
    Pressable(vk, layout.vkSprite);
    dialog->vkButton = vk->AddBehaviour<Platform::Button>();

    auto* holder = out.root->AddBehaviour<SettingsDialogControllerComponent>();
    holder->SettingsDialogController = dialog;
    out.entity = CreateScreenEntity("SettingsScreen", ScreenTypes::SETTINGS);
    out.entity->AddComponent(OstrumEcs::NewComponent<ModalScreenComponent>());
    // The entity shares ownership of the very holder the root carries, not a copy, so
    // SettingsUISystem reaches this dialog through it.
    out.entity->AddComponent(std::dynamic_pointer_cast<SettingsDialogControllerComponent>(holder->shared_from_this()));
    // The close buttons read this when pressed, not when wired. While it is empty they call Close
    // directly.
    dialog->entity = out.entity;
    return out;
}

} // namespace Brevane
