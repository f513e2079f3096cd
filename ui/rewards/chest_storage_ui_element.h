#pragma once
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "platform/widgets.h"

namespace Brevane::UI {

// A control of the chest storage: a click on its button is told to the listeners with the element.
class ChestStorageUIElement : public Platform::BehaviourOf<ChestStorageUIElement> {
public:
    using ClickSignal = Platform::Signal<ChestStorageUIElement*>;

    Platform::Ref<Platform::Button> button;

    ClickSignal::Token AddOnClick(ClickSignal::Listener listener) { return onClick_.AddListener(std::move(listener)); }
    void RemoveOnClick(ClickSignal::Token token) { onClick_.RemoveListener(token); }
    // The storage shows no selection.
    void SetSelection(bool) {}

    void Start() override;

private:
    ClickSignal onClick_;
};

} // namespace Brevane::UI
