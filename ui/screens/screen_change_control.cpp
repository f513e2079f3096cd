/*
 * Runs a menu button that sends a ChangeScreenEvent, or shows a timed note when its content check
 * finds nothing to open. Update matches the button's activity to the menu entity's ActiveComponent
 * and then sleeps until the menu-shown signal wakes it. The control sits on a holder above the
 * button's object, so hiding the button leaves the control itself active.
 */
#include "ui/screens/screen_change_control.h"

#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "presentation/screen_events.h"
#include "ui/battle/panel_building.h"
#include "ui/screens/menu_shown_signal.h"

namespace Brevane {

void ScreenChangeControl::Start() {
    if (wired_) return;
    wired_ = true;
    if (auto* b = button.Get()) b->onClick.AddListener([this] { Change(); });
}

void ScreenChangeControl::Awake() {
    if (!*menuWatch_) *menuWatch_ = MenuShownChanged().AddListener([this] { Wake(); });
}

void ScreenChangeControl::OnDestroy() {
    // The listener captures this, so it is removed by its stored id before the control is gone.
    if (*menuWatch_) MenuShownChanged().RemoveListener(**menuWatch_);
    *menuWatch_ = std::nullopt;
}

void ScreenChangeControl::Update() {
    const bool menuShown = menuScreen && menuScreen->Has<ActiveComponent>();
    // A null menuScreen counts as a hidden menu. SetActive is called just when the state differs.
    if (auto* b = button.Get(); b && b->Owner().ActiveSelf() != menuShown) b->Owner().SetActive(menuShown);
    Sleep();
}

void ScreenChangeControl::Change() {
    if (hasContent && !hasContent()) {
        if (auto* n = note.Get()) {
            n->GetSceneObject()->Parent()->SetActive(true);
            n->SetTextKey(emptyKey);
            // A repeated press drops the pending hide and starts the wait anew: with 2.5 seconds,
            // presses at 0 and 2 hide the note at 4.5, not at 2.5.
            if (noteHiding_) StopRoutine(*noteHiding_);
            noteHiding_ = StartRoutine(HideNoteLater(noteSeconds));
        }
        return;
    }
    OstrumEcs::Ecs::STUB()->SendEvent(ChangeScreenEvent(screenType));
}

Platform::Routine ScreenChangeControl::HideNoteLater(float seconds) {
    co_await Platform::WaitRealSeconds{seconds};
    // The routine is about to end by itself, so its handle is dropped and a later press won't try
    // to stop it.
    noteHiding_.reset();
    if (auto* n = note.Get()) n->GetSceneObject()->Parent()->SetActive(false);
}

ScreenChangeControl* BuildScreenChangeControl(Platform::SceneObject* parent, const ScreenChangeControlLayout& layout) {
    using namespace PanelBuilding;
    Platform::SceneObject* holder = Platform::SceneObject::Create("ScreenChangeControl", parent);
    Platform::SceneObject* o = Place("Button", holder, layout.position, layout.size);
    AddImage(o, layout.sprite)->raycastTarget = true;
    auto* control = holder->AddBehaviour<ScreenChangeControl>();
    control->screenType = layout.screenType;
    control->button = o->AddBehaviour<Platform::Button>();
    // The note stands beside the control, on a panel of its own so it reads over the menu.
    Platform::SceneObject* noteObject = Place("Note", o, layout.notePosition, layout.noteSize);
    AddImage(noteObject, layout.noteSprite);
    control->note = AddLabel("Text", noteObject, {0, 0}, layout.noteSize, layout.noteFontSize);
    control->emptyKey = layout.emptyKey;
    noteObject->SetActive(false);
    // menuScreen and hasContent are not set here; without menuScreen, Update keeps the button
    // hidden.
    return control;
}

} // namespace Brevane
