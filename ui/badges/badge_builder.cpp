/*
 * Assembles a counter badge's view from a pulse, a mark and a number, and wires them into one
 * AnimatedTextBadgeView.
 */
#include "ui/badges/badge_builder.h"

#include "ui/battle/panel_building.h"

namespace Kolvent::UI::Badges {

AnimatedTextBadgeView* BuildCounterBadgeView(Platform::SceneObject* o, const CounterBadgeLayout& layout) {
    using Brevane::PanelBuilding::AddImage;
    using Brevane::PanelBuilding::Place;
    Platform::SceneObject* pulse = Place("Pulse", o, {0, 0}, layout.pulseSize);
    AddImage(pulse, layout.pulseSprite);
    Platform::SceneObject* mark = Place("Mark", o, {0, 0}, layout.size);
    auto* view = o->AddBehaviour<AnimatedTextBadgeView>();
    view->notificator = AddImage(mark, layout.markSprite);
    view->animation = pulse;
    // The number is a child of the mark, so hiding the mark hides it too.
    view->text = Brevane::PanelBuilding::AddText(Place("Count", mark, {0, 0}, layout.size), layout.fontSize,
                                                 layout.textColor, Platform::Text::Alignment::Center);
    // Both start hidden: Render shows the mark once the total is above 0, and SetAnimation
    // switches the pulse.
    pulse->SetActive(false);
    mark->SetActive(false);
    return view;
}

} // namespace Kolvent::UI::Badges
