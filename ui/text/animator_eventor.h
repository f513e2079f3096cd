#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation.h"
#include "platform/object.h"
#include "platform/scene_object.h"

namespace Brevane::UI {

// Runs the handlers registered under an animation event's name when the animator on this object
// raises that event.
class AnimatorEventor : public Platform::BehaviourOf<AnimatorEventor> {
public:
    Platform::Ref<Platform::Animator> animator;

    Platform::Animator* Animator() const { return animator.Get(); }
    const std::map<std::string, std::vector<std::function<void()>>>& EventHandlers() const { return *eventHandlers_; }
    void AddHandler(const std::string& key, std::function<void()> action);
    void AnimationEvent(std::string_view name);
    void OnAnimationEvent(std::string_view name) override { AnimationEvent(name); }

private:
    Platform::RuntimeState<std::map<std::string, std::vector<std::function<void()>>>> eventHandlers_;
};

} // namespace Brevane::UI
