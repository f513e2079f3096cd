/*
 * Picks the world point for an effect from a scene rectangle as it stands at the call; without a
 * rectangle the result is a default Vector2.
 */
#include "ui/vfx/position_definers.h"

#include "platform/random.h"

namespace Brevane::UI {

Platform::Vector2 FixedPositionDefiner::GetPosition() const {
    const auto* o = rectTransform.Get();
    return o ? o->Rect().Position() : Platform::Vector2{};
}

Platform::Vector2 RandomInRectPositionDefiner::GetPosition() const {
    const auto* o = rect.Get();
    if (!o) return {};
    const Platform::Corners corners = o->Rect().WorldCorners();
    // Opposite corners, so their coordinates bound both axes of an unrotated rectangle.
    const Platform::Vector2 bottomLeft = corners.points[0];
    const Platform::Vector2 topRight = corners.points[2];
    const float x = Platform::Random::Range(bottomLeft.x, topRight.x);
    const float y = Platform::Random::Range(bottomLeft.y, topRight.y);
    return {x, y};
}

} // namespace Brevane::UI
