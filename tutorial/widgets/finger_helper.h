#pragma once
#include <string>

#include "platform/animation.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/scene_object.h"

namespace Brevane::UI {

// The pointing finger of the scripted battles: shown where the player should touch, playing the
// gesture to make there.
class FingerHelper : public Platform::BehaviourOf<FingerHelper> {
public:
    // The trigger names of the finger's clips.
    static const std::string TAP;
    static const std::string SWIPE;
    static const std::string SWIPE_UP;
    static const std::string SWIPE_DOWN;
    static const std::string SWIPE_UP_RIGHT;
    static const std::string SWIPE_DOWN_RIGHT;
    static const std::string SWIPE_UP_LEFT;
    static const std::string SWIPE_DOWN_LEFT;

    Platform::Ref<Platform::Animator> animator;
    Platform::Ref<Platform::SceneObject> objectToToggle;
    Platform::Ref<Platform::SceneObject> objectToMove;

    bool IsActive() const;
    // Puts the finger at a scene position; a hidden finger keeps it for its next showing.
    void SetPosition(Platform::Vector2 position);
    // Shows the finger and starts the clip of the trigger.
    void PlayHashAndToggle(const std::string& trigger);
    void PlayTapHint() { PlayHashAndToggle(TAP); }
    void PlaySwipe() { PlayHashAndToggle(SWIPE); }
    void PlaySwipeUp() { PlayHashAndToggle(SWIPE_UP); }
    void PlaySwipeDown() { PlayHashAndToggle(SWIPE_DOWN); }
    void PlaySwipeUpRight() { PlayHashAndToggle(SWIPE_UP_RIGHT); }
    void PlaySwipeDownRight() { PlayHashAndToggle(SWIPE_DOWN_RIGHT); }
    void PlaySwipeUpLeft() { PlayHashAndToggle(SWIPE_UP_LEFT); }
    void PlaySwipeDownLeft() { PlayHashAndToggle(SWIPE_DOWN_LEFT); }
    // Takes the finger away; triggers already set stay set.
    void Hide();
};

} // namespace Brevane::UI
