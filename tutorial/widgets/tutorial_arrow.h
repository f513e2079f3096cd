#pragma once
#include <string>

#include "platform/animation.h"
#include "platform/object.h"
#include "platform/scene_object.h"

namespace Brevane::UI {

// The arrow that points at a part of the screen: placed and turned like a given rectangle, shown and
// hidden by its animation's flag.
class TutorialArrow : public Platform::BehaviourOf<TutorialArrow> {
public:
    static const std::string SHOW;

    Platform::Ref<Platform::Animator> animator;
    Platform::Ref<Platform::SceneObject> movablePart;
    Platform::Ref<Platform::SceneObject> scalable;

    // Takes the rectangle's scene position and rotation, and its local scale for the scalable part.
    void Set(const Platform::RectTransform& rect);
    void Show();
    void Hide();
};

} // namespace Brevane::UI
