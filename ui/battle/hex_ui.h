#pragma once
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/scene_object.h"

namespace Brevane {

// The hex view of a unit frame: its animator shows an empty hex, a living or a dead unit, and
// whether the unit's tap skill is ready.
class HexUI : public Platform::BehaviourOf<HexUI> {
public:
    static constexpr const char* EMPTY = "Empty";
    static constexpr const char* APPEAR = "Appear";
    static constexpr const char* DEAD = "Dead";
    static constexpr const char* TAP_SKILL_READY = "TapSkillReady";

    Platform::Ref<Platform::Animator> animator;
    // The unit's health number, drawn apart from the frame (above every frame): an empty hex has
    // no unit whose health it could tell.
    Platform::Ref<Platform::SceneObject> healthNumber;

    // "Empty" on, then "Appear". Nothing without an animator.
    void SetEmpty();
    // "Empty" off, "Dead" as given, then "Appear"; a dead unit's tap skill is never shown ready.
    void SetUnit(bool isDead);
    void SetTapSkillState(bool isReady);
    bool IsEmpty() const;
};

} // namespace Brevane
