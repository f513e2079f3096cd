/*
 * Turns taps on the tabs into screen requests and mirrors requests made elsewhere back onto the
 * tabs. A button's onClick raises the element's OnClick, the selector answers its own OnClick by
 * selecting the tab, and the controller's OnSelect listener sends a ChangeScreenEvent with the
 * tab's key. SelectWithoutEvent takes that last listener off while it selects. A token of 0 means
 * that no listener is held, in the element and the controller alike.
 */
#include "ui/screens/bottom_panel_controller.h"

#include "ecs/ecs.h"
#include "platform/log.h"
#include "presentation/screen_events.h"
#include "ui/screens/bottom_panel_system.h"

namespace Brevane::UI {

void BottomPanelElement::Start() {
    Platform::Button* b = button.Get();
    if (!b || clickToken_ != 0) return;
    // The listener holds a Ref and looks the tab up at each tap, so it does nothing once Get
    // returns null.
    Platform::Ref<BottomPanelElement> self(this);
    clickToken_ = b->onClick.AddListener([self] {
        if (BottomPanelElement* tab = self.Get()) tab->OnClick.Invoke(tab);
    });
}

void BottomPanelElement::SetSelection(bool isSelected) {
    Platform::Animator* a = animator.Get();
    if (!a) return;
    // A trigger left over from InstantSelect is cleared, so it can't jump a tab that is being
    // deselected to the selected look.
    if (!isSelected) a->ResetTrigger(INSTANT_SELECT);
    a->SetBool(SELECT, isSelected);
}

void BottomPanelElement::InstantSelect() {
    if (Platform::Animator* a = animator.Get()) a->SetTrigger(INSTANT_SELECT);
}

void BottomPanelElement::SetLockState(bool isLocked) {
    if (Platform::SceneObject* o = locked.Get()) o->SetActive(isLocked);
    if (Platform::SceneObject* o = unlocked.Get()) o->SetActive(!isLocked);
}

void BottomPanelSelector::Init() {
    AbstractSingleTargetSelector::Init();
    RegisterInitialItems(initialItems);
    OnClick.AddListener([this](BottomPanelElement* tab) { SelectItem(tab); });
}

void BottomPanelController::Subscribe() {
    BottomPanelSelector* selector = screensSelector.Get();
    if (!selector || selectToken_ != 0) return;
    Platform::Ref<BottomPanelController> self(this);
    selectToken_ = selector->OnSelect.AddListener([self](BottomPanelElement* tab) {
        if (BottomPanelController* panel = self.Get()) panel->SendScreenEvent(tab);
    });
}

void BottomPanelController::Unsubscribe() {
    if (BottomPanelSelector* selector = screensSelector.Get(); selector && selectToken_ != 0)
        selector->OnSelect.RemoveListener(selectToken_);
    selectToken_ = 0;
}

void BottomPanelController::Start() {
    BottomPanelSelector* selector = screensSelector.Get();
    if (!selector) {
        Platform::Log::Error("BottomPanelController: the panel has no tab selector");
        return;
    }
    // The listener has to be in place before the first selection, or the initial tab would be
    // selected without its screen being asked for.
    Subscribe();
    selector->InitIfNeed();
    // No tab is selected yet, so this asks for the initial tab's screen.
    if (BottomPanelElement* first = initialElement.Get()) {
        selector->SelectItem(first);
        first->InstantSelect();
    }
    BottomPanelSystem::UnlockEquipmentIfNeed();
}

void BottomPanelController::Show() {
    if (Platform::SceneObject* o = objectToToggle.Get()) o->SetActive(true);
}

void BottomPanelController::Hide() {
    if (Platform::SceneObject* o = objectToToggle.Get()) o->SetActive(false);
    // Show does not restore the selection; the flag makes the next SelectWithoutEvent jump to the
    // selected look instead of animating.
    isDeselected = true;
    if (BottomPanelSelector* selector = screensSelector.Get()) selector->FullDeselect();
}

void BottomPanelController::UnlockButton(ScreenTypes screenType) {
    BottomPanelSelector* selector = screensSelector.Get();
    if (!selector) return;
    selector->InitIfNeed();
    if (!selector->HasKey(screenType)) return;
    if (BottomPanelElement* tab = selector->GetItem(screenType)) tab->SetLockState(false);
}

void BottomPanelController::SetEquipmentIcon(const std::string& spriteId) {
    if (Brevane::StringIdImage* image = equipmentImage.Get()) image->Set(spriteId);
}

void BottomPanelController::SelectWithoutEvent(ScreenTypes screenType) {
    BottomPanelSelector* selector = screensSelector.Get();
    if (!selector) return;
    selector->InitIfNeed();
    if (!selector->HasKey(screenType)) return;
    // BottomPanelSystem answers a ChangeScreenEvent by calling this method, so with the listener
    // in place the selection could send the same event again.
    Unsubscribe();
    selector->SelectItemByKey(screenType);
    // After BATTLE hid the panel, MAIN_MENU takes its selected look at once; a following EQUIP
    // finds the flag false and animates.
    if (isDeselected)
        if (BottomPanelElement* tab = selector->LastSelectedItem()) tab->InstantSelect();
    isDeselected = false;
    Subscribe();
}

void BottomPanelController::SendScreenEvent(BottomPanelElement* element) {
    BottomPanelSelector* selector = screensSelector.Get();
    if (!element || !selector) return;
    // The selector maps screen types to tabs, so the type is found backwards by comparing tab
    // pointers.
    for (const auto& [type, tab] : selector->GetItems())
        if (tab == element) {
            OstrumEcs::Ecs::STUB()->SendEvent(ChangeScreenEvent(type));
            return;
        }
    Platform::Log::Error("BottomPanelController: a tab that the selector does not hold was selected");
}

} // namespace Brevane::UI
