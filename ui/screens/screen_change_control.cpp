#include "ui/screens/screen_change_control.h"

#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "presentation/screen_events.h"
#include "ui/battle/panel_building.h"

namespace Brevane {

void ScreenChangeControl::Start() {
    if (wired_) return;
    wired_ = true;
    if (auto* b = button.Get()) b->onClick.AddListener([this] { Change(); });
}

void ScreenChangeControl::Update() {
    const bool menuShown = menuScreen && menuScreen->Has<ActiveComponent>();
    if (auto* b = button.Get(); b && b->Owner().ActiveSelf() != menuShown) b->Owner().SetActive(menuShown);
}

void ScreenChangeControl::Change() const { OstrumEcs::Ecs::STUB()->SendEvent(ChangeScreenEvent(screenType)); }

ScreenChangeControl* BuildScreenChangeControl(Platform::SceneObject* parent, const ScreenChangeControlLayout& layout) {
    using namespace PanelBuilding;
    Platform::SceneObject* holder = Platform::SceneObject::Create("ScreenChangeControl", parent);
    Platform::SceneObject* o = Place("Button", holder, layout.position, layout.size);
    AddImage(o, layout.sprite)->raycastTarget = true;
    auto* control = holder->AddBehaviour<ScreenChangeControl>();
    control->screenType = layout.screenType;
    control->button = o->AddBehaviour<Platform::Button>();
    return control;
}

} // namespace Brevane
