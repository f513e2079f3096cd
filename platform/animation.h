#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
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

// A state playing a clip of its own name.
AnimatorController::State ClipState(const std::string& name, float duration, std::vector<PropertyTrack> tracks = {},
                                    bool loop = false, std::vector<AnimationEvent> events = {});

// Drives a controller with named flags and triggers, and moves what the current clip's property
// tracks name every frame (offsets are anchored positions, alpha the colour of every graphic of the
// object). Animation events go to every behaviour of the scene object (OnAnimationEvent). In instant mode (tests) every entered clip runs to its end in the
// frame it is entered.
class Animator : public BehaviourOf<Animator> {
public:
    // Set before the animator's first frame, or followed by Play: an animator with nothing left to
    // do sleeps and sees a new controller only when something wakes it.
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.0f;
    bool useUnscaledTime = false;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    // Jumps to a state now, from its start.
    void Play(const std::string& stateName);
    const std::string& CurrentState() const { return state_; }
    float StateTime() const;
    // Sends a named event to the behaviours of this object at once.
    void FireEvent(std::string_view name);

    // Switching wakes every animator: a clip that stood at its end may have more to do in the
    // other mode.
    static void SetInstantMode(bool instant);
    static bool InstantMode() { return instant_; }

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The controller with its names resolved once: transitions by state index, conditions by a
    // pointer to the animator's own value of their parameter, each state's tracks with the objects
    // and fields they move and what their curves hold outside their keys. Made again when the
    // controller changes; a copied animator makes its own. A controller is not changed once an
    // animator plays it (it is shared as const).
    struct Compiled {
        struct Condition {
            AnimatorController::Condition::Kind kind;
            bool* value;
        };
        struct Transition {
            int to = -1; // -1: the controller has no state of that name
            bool any = false;
            bool hasExitTime = false;
            std::vector<Condition> conditions;
        };
        // Where a track's last sample fell between two keys, and how the curve runs there.
        struct Span {
            enum class Shape : std::uint8_t {
                Hermite, // the full blend
                Level,   // no tangents: their terms are zeros and drop out
                Flat,    // two keys of 0 or 1 without tangents: every blend between them is that value
            };
            // A time after `from` and not after `to` lies in it; an empty span holds none.
            float from = std::numeric_limits<float>::infinity();
            float to = -std::numeric_limits<float>::infinity();
            std::size_t first = 0; // the span runs from keys[first] to keys[first + 1]
            Shape shape = Shape::Hermite;
        };
        // One property track bound to what it moves, laid out for the frame loop: what a frame
        // reads comes first. The target is found by its path when first needed and again once it is
        // destroyed; it is held until then, so its address cannot go stale. A field of its rect is
        // written through a pointer. Tracks without keys move nothing and are left out.
        struct Track {
            SceneObject* target = nullptr;
            float* field = nullptr; // none for alpha, which goes to every graphic of the target
            const AnimationCurve::Key* keys = nullptr; // the source's keys: the controller is kept while compiled
            std::size_t keyCount = 0;
            bool ascending = true; // keys in time order: a remembered span is a valid start
            bool sameCurveAsPrevious = false; // the track before has the same keys: its sample serves both
            // Before the first key and after the last the curve holds these values: no sampling.
            float firstTime = 0, lastTime = 0, firstValue = 0, lastValue = 0;
            Span span;
            // Read only when the target is found.
            std::shared_ptr<Object> hold; // none for the animator's own object, which holds the animator
            const PropertyTrack* source = nullptr;
        };
        struct State {
            std::vector<Transition> transitions; // from this state, in list order
            std::vector<Track> tracks;
            // The clip's own values the frame loop reads, out of the controller's record.
            float duration = 0;
            bool loop = false;
            bool hasEvents = false;
            // A looping clip that neither moves nor fires anything: it sleeps after its first frame.
            bool stillLoop = false;
            // The span of the clip's event times (empty without events): a step of time outside
            // it fires nothing, and once past its end nothing is left to fire.
            float firstEventTime = 0, lastEventTime = 0;
        };
        std::shared_ptr<const AnimatorController> keep;
        const AnimatorController* source = nullptr;
        std::vector<Transition> anyState; // in list order
        std::vector<State> states;        // by state index
        // From a state the controller lacks (an animator left in it by a controller change).
        std::vector<std::pair<std::string, Transition>> fromMissing;
    };
    // Copying an animator copies none of it: its pointers lead into the original's values.
    struct CompiledSlot {
        std::unique_ptr<Compiled> compiled;
        CompiledSlot() = default;
        CompiledSlot(const CompiledSlot&) {}
        CompiledSlot& operator=(const CompiledSlot&) {
            compiled.reset();
            return *this;
        }
    };

    void Enter(const std::string& state);
    void EnterIndex(int index);
    // The compiled form of the current controller, compiled first when it changed.
    Compiled* Resolve() {
        if (!controller) return nullptr;
        Compiled* c = compiled_.compiled.get();
        return c && c->source == controller.get() ? c : Compile();
    }
    Compiled* Compile();
    const Compiled::Transition* ReadyTransition(const Compiled& c, bool clipEnded);
    bool TryTransition(bool clipEnded);
    void Advance(float dt);
    // How a frame of a playing clip went without UpdateState.
    enum class Step {
        Asked,  // not one it could take: UpdateState has the frame
        Within, // time moved inside the clip (or round a loop without events) and nothing fired
        AtEnd,  // time reached the end of a clip that ends, and its exit transition was tried
    };
    Step StepPlaying();
    void UpdateState();
    static bool ConditionsHold(const Compiled::Transition& t);
    // Writes the current state's tracks at its time (the clip's end once a non-looping clip is over).
    void ApplyTracks();
    // Writes a state's tracks at time t.
    void WriteTracks(Compiled::State& state, float t);
    // Finds what a track moves (none: it writes nothing this frame).
    void Bind(Compiled::Track& track);
    // A track's curve at t strictly between its first and last key's times (keys in time order).
    static float Sample(Compiled::Track& track, float t);
    // The controller's state named by state_, none when it has no such state.
    const AnimatorController::State* CurrentStateRecord() {
        if (!Resolve() || stateIndex_ < 0) return nullptr;
        return &controller->states[static_cast<std::size_t>(stateIndex_)];
    }
    // After a frame: sleeps when nothing but a call from outside can change what it shows.
    void SettleIfStill();
    void Rouse();
    double Clock() const;

    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, bool, std::less<>> triggers_;
    std::string state_;
    float time_ = 0;
    int stateIndex_ = -1; // state_'s place in the compiled controller's list
    CompiledSlot compiled_;
    bool entered_ = false; // events at time 0 of the new state are still due
    // No transition without exit time can fire: none did when last asked, and neither a parameter
    // nor the state has changed since. Spares the frame loop the conditions of a playing clip.
    bool noneReady_ = false;
    // The clip stands at its end and no transition can fire: the animator has written its tracks'
    // last values and sleeps until a call wakes it.
    bool settled_ = false;
    double settledAt_ = 0; // the animator's clock when it settled, for StateTime
    static inline bool instant_ = false;
};

} // namespace Platform
