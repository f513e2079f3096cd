#pragma once
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/scene_object.h"

namespace Brevane {

// The hex view of a unit frame: its animator shows an empty hex, a living or a dead unit.
class HexUI : public Platform::BehaviourOf<HexUI> {
public:
    Platform::Ref<Platform::Animator> animator;

    // "Empty" on, then "Appear". Nothing without an animator.
    void SetEmpty();
    bool IsEmpty() const;
};

} // namespace Brevane
