#include "presentation/ui_group_components.h"

namespace Brevane {

std::optional<Platform::Vector2> UnitUIPositionComponent::ScreenPosition() const {
    // A component made outside a scene, or one whose frame was destroyed, has no place.
    if (IsDestroyed() || !GetSceneObject() || GetSceneObject()->IsDestroyed()) return std::nullopt;
    return Rect().Position();
}

} // namespace Brevane
