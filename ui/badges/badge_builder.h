#pragma once
#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/badges/badge.h"

namespace Kolvent::UI::Badges {

// A counter badge's look: the mark with its number and the ring that pulses for attention.
struct CounterBadgeLayout {
    Platform::Vector2 size{44, 44};
    std::string markSprite = "badge-mark";
    std::string pulseSprite = "badge-mark-pulse";
    Platform::Vector2 pulseSize{64, 64};
    float fontSize = 26.0f;
    Platform::Color textColor{1, 1, 1, 1};
};

// The parts of the badge's object: its mark (coloured by the badge's state) with the number
// written on it, and the pulsing ring behind it.
AnimatedTextBadgeView* BuildCounterBadgeView(Platform::SceneObject* o, const CounterBadgeLayout& layout);

// A numbered badge at the position on the parent (a button's corner, a tab).
template <class B = Badge>
B* BuildCounterBadge(const char* name, Platform::SceneObject* parent, Platform::Vector2 position,
                     std::shared_ptr<const BadgeSettings> settings, const CounterBadgeLayout& layout = {}) {
    Platform::SceneObject* o = Platform::SceneObject::Create(name, parent);
    o->Rect().anchoredPosition = position;
    o->Rect().sizeDelta = layout.size;
    AnimatedTextBadgeView* view = BuildCounterBadgeView(o, layout);
    auto* badge = o->AddBehaviour<B>();
    badge->view = view;
    badge->settings = std::move(settings);
    return badge;
}

} // namespace Kolvent::UI::Badges
