#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene_object.h"

namespace Platform {

// A curve over keyframes with Hermite tangents; before the first and after the last key it holds.
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };
    std::vector<Key> keys; // ascending time

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> k) : keys(std::move(k)) {}
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);
    // NaN for a curve without keys.
    float Evaluate(float t) const;
};

struct AnimationEvent {
    float time = 0;
    std::string name;
};

// One property of a scene object that a clip moves over its time: the object is named by its path
// of child names from the animator's object ("Glow/Ring"; empty: the animator's own object).
struct PropertyTrack {
    enum class Property { OffsetX, OffsetY, ScaleX, ScaleY, Rotation, Alpha };
    std::string path;
    Property property = Property::OffsetX;
    AnimationCurve curve;
};

struct AnimationClip {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<AnimationEvent> events;
    // Sampled every frame at the state's time and written to what they name.
    std::vector<PropertyTrack> tracks;
};

// The graph an animator follows: states playing clips, moved by triggers, flags and clip ends.
struct AnimatorController {
    struct State {
        std::string name;
        AnimationClip clip;
    };
    struct Condition {
        enum class Kind { Trigger, IfTrue, IfFalse } kind = Kind::Trigger;
        std::string parameter;
    };
    struct Transition {
        std::string from; // empty: from any state
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false; // also waits for the clip's end
    };
    std::vector<State> states;
    std::string defaultState;
    std::vector<Transition> transitions;

    const State* Find(std::string_view name) const;
};

// Drives a controller with named flags and triggers, and moves what the current clip's property
// tracks name every frame (offsets are anchored positions, alpha the colour of every graphic of the
// object). Animation events go to every behaviour of the scene object (OnAnimationEvent). In instant mode (tests) every entered clip runs to its end in the
// frame it is entered.
class Animator : public BehaviourOf<Animator> {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.0f;
    bool useUnscaledTime = false;

    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name) { triggers_[name] = true; }
    void ResetTrigger(const std::string& name) { triggers_[name] = false; }
    bool IsTriggerSet(const std::string& name) const;
    // Jumps to a state now, from its start.
    void Play(const std::string& stateName);
    const std::string& CurrentState() const { return state_; }
    float StateTime() const { return time_; }
    // Sends a named event to the behaviours of this object at once.
    void FireEvent(std::string_view name);

    static void SetInstantMode(bool instant) { instant_ = instant; }
    static bool InstantMode() { return instant_; }

    void OnEnable() override;
    void Update() override;

private:
    void Enter(const std::string& state);
    bool TryTransition(bool clipEnded);
    void Advance(float dt);
    void UpdateState();
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    // Writes the current state's tracks at its time (the clip's end once a non-looping clip is over).
    void ApplyTracks();
    // The controller's state named by state_, none when it has no such state.
    const AnimatorController::State* CurrentStateRecord() const;

    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
    std::string state_;
    float time_ = 0;
    // Where the current state stood in the controller's list when last looked up: checked by name
    // before use, so a controller changed since is searched again.
    mutable std::size_t stateIndex_ = 0;
    bool entered_ = false; // events at time 0 of the new state are still due
    static inline bool instant_ = false;
};

} // namespace Platform
