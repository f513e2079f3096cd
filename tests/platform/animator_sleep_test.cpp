#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation.h"
#include "platform/awake_behaviours.h"
#include "platform/time.h"
#include "platform/widgets.h"
#include "tests/platform/animator_fixture.h"

namespace PlatformTest {
namespace {

using Platform::AnimationClip;
using Platform::AnimationCurve;
using Platform::Animator;
using Platform::AnimatorController;
using Platform::SceneObject;
using Kind = AnimatorController::Condition::Kind;
using P = Platform::PropertyTrack::Property;

class AnimatorSleepTest : public AnimatorFixture {
protected:
    static AnimatorController::State Moving(const std::string& name, float duration, float from, float to,
                                            bool loop = false) {
        AnimationClip clip{name, duration, loop, {}, {{"", P::ScaleX, AnimationCurve::Linear(0, from, duration, to)}}};
        return {name, clip};
    }
    float Scale() const { return object->Rect().localScale.x; }
};

// Every frame a track writes its curve at the state's time, whichever way time runs and however
// often the clip wraps: the value is the very number the curve gives for that time.
TEST_F(AnimatorSleepTest, ATrackWritesItsCurveAtTheStateTimeOnEveryFrame) {
    struct Case {
        const char* name;
        AnimationCurve curve;
    };
    const Case cases[] = {
        {"keys with tangents and a repeated time",
         AnimationCurve({{0, 0, 0, 2}, {0.1f, 0.4f, 1, -1}, {0.3f, 1.2f, 0, 0}, {0.3f, 0.7f, 3, 3}, {0.6f, -0.5f, 0.5f, 0},
                         {0.75f, 0.25f, 0, 0}})},
        {"keys out of time order", AnimationCurve({{0, 1}, {0.5f, 3}, {0.2f, 2}, {0.75f, 0}})},
        {"keys inside the clip", AnimationCurve({{0.2f, 1, 0, 0}, {0.4f, 2, 0, 0}, {0.5f, 1.5f, 0, 0}})},
        {"one key", AnimationCurve({{0.3f, 4}})},
    };
    for (const Case& c : cases) {
        Platform::Engine::Reset();
        auto controller = std::make_shared<AnimatorController>();
        controller->states.push_back({"Loop", AnimationClip{"loop", 0.75f, true, {}, {{"", P::OffsetX, c.curve}}}});
        controller->defaultState = "Loop";
        Animator* animator = Animate(controller);
        const auto followFor = [&](int frames, float dt, const char* phase) {
            for (int i = 0; i < frames; ++i) {
                Platform::Engine::Step(dt);
                ASSERT_EQ(object->Rect().anchoredPosition.x, c.curve.Evaluate(animator->StateTime()))
                    << c.name << ", " << phase << ", frame " << i;
            }
        };
        followFor(150, kDt, "forwards over two wraps");
        followFor(40, 0.0173f, "forwards in uneven steps");
        animator->speed = -0.6f;
        followFor(60, kDt, "backwards");
        animator->speed = 1.0f;
        animator->Play("Loop");
        followFor(30, kDt, "played again from the start");
    }
}

// A settled animator is out of the frame loop; whatever can move it puts it back, and it then
// shows exactly what it would have shown had it never slept.
TEST_F(AnimatorSleepTest, ASettledAnimatorWakesOnEveryChangeThatCanMoveIt) {
    struct Case {
        const char* name;
        std::vector<AnimatorController::Transition> transitions;
        void (*wake)(Animator&);
        bool exitTime = false; // the transition is taken at the end of the woken frame, not before it
    };
    const Case cases[] = {
        {"a flag set", {{"Hidden", "Shown", {{Kind::IfTrue, "Show"}}}}, [](Animator& a) { a.SetBool("Show", true); }},
        {"a flag cleared", {{"Hidden", "Shown", {{Kind::IfFalse, "Hide"}}}},
         [](Animator& a) { a.SetBool("Hide", false); }},
        {"a trigger", {{"Hidden", "Shown", {{Kind::Trigger, "Pop"}}}}, [](Animator& a) { a.SetTrigger("Pop"); }},
        {"a trigger from any state", {{"", "Shown", {{Kind::Trigger, "Pop"}}}}, [](Animator& a) { a.SetTrigger("Pop"); }},
        {"a flag an exit time waits for", {{"Hidden", "Shown", {{Kind::IfTrue, "Show"}}, true}},
         [](Animator& a) { a.SetBool("Show", true); }, true},
    };
    for (const Case& c : cases) {
        Platform::Engine::Reset();
        auto controller = std::make_shared<AnimatorController>();
        controller->states = {Moving("Hidden", 0.25f, 1, 0), Moving("Shown", 0.25f, 0, 1)};
        controller->defaultState = "Hidden";
        controller->transitions = c.transitions;
        Animator* animator = Animate(controller);
        animator->SetBool("Hide", true);
        Platform::Engine::StepFrames(20, kDt);
        ASSERT_EQ(animator->CurrentState(), "Hidden") << c.name;
        EXPECT_FALSE(Listed(animator)) << c.name << ": at its clip's end with nothing ready it sleeps";
        EXPECT_FLOAT_EQ(Scale(), 0.0f) << c.name;

        c.wake(*animator);
        EXPECT_TRUE(Listed(animator)) << c.name;
        Platform::Engine::Step(kDt);
        EXPECT_EQ(animator->CurrentState(), "Shown") << c.name;
        EXPECT_FLOAT_EQ(Scale(), c.exitTime ? 0.0f : 1.0f / 16.0f) << c.name << ": the new clip plays from its start";
        Platform::Engine::StepFrames(c.exitTime ? 16 : 15, kDt);
        EXPECT_FLOAT_EQ(Scale(), 1.0f) << c.name;
        Platform::Engine::Step(kDt);
        EXPECT_FALSE(Listed(animator)) << c.name << ": and sleeps again at its end";
        EXPECT_FALSE(animator->IsTriggerSet("Pop")) << c.name;
    }
}

// While a clip plays the animator does not ask its conditions again on every frame; a changed
// parameter or a newly entered state makes it ask on the next one.
TEST_F(AnimatorSleepTest, APlayingAnimatorMovesOnTheFrameAfterItsConditionsChange) {
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {Moving("A", 0.25f, 0, 1), Moving("B", 1.0f, 1, 2, true), Moving("C", 1.0f, 2, 3, true),
                          Moving("D", 1.0f, 3, 4, true)};
    controller->defaultState = "A";
    controller->transitions = {{"A", "B", {}, true},
                               {"B", "C", {{Kind::IfTrue, "Go"}}}, // already true when B is entered
                               {"C", "D", {{Kind::Trigger, "Next"}}},
                               {"D", "A", {{Kind::IfFalse, "Go"}, {Kind::Trigger, "Next"}}}};
    Animator* animator = Animate(controller);
    animator->SetBool("Go", true);
    Platform::Engine::StepFrames(16, kDt);
    EXPECT_EQ(animator->CurrentState(), "B") << "the end of A";
    Platform::Engine::Step(kDt);
    EXPECT_EQ(animator->CurrentState(), "C") << "a state entered with its condition true moves on";
    EXPECT_FLOAT_EQ(Scale(), 2.0f + 1.0f / 64.0f);

    Platform::Engine::StepFrames(5, kDt);
    animator->SetTrigger("Next");
    animator->ResetTrigger("Next");
    Platform::Engine::StepFrames(3, kDt);
    EXPECT_EQ(animator->CurrentState(), "C") << "a trigger taken back before the frame moves nothing";
    animator->SetTrigger("Next");
    Platform::Engine::Step(kDt);
    EXPECT_EQ(animator->CurrentState(), "D");
    EXPECT_FALSE(animator->IsTriggerSet("Next"));

    animator->SetTrigger("Next"); // D needs the flag off as well
    Platform::Engine::StepFrames(3, kDt);
    EXPECT_EQ(animator->CurrentState(), "D");
    EXPECT_TRUE(Listed(animator));
    animator->SetBool("Go", false);
    Platform::Engine::Step(kDt);
    EXPECT_EQ(animator->CurrentState(), "A");
    EXPECT_FLOAT_EQ(Scale(), 1.0f / 16.0f);
}

// A clip reaching its end takes a transition with exit time in that frame; the next clip plays to
// its end and hands back the same way; at the end of a clip nothing waits for, the animator sleeps.
TEST_F(AnimatorSleepTest, AClipEndTakesTheExitTransitionThenTheAnimatorSleeps) {
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {Moving("Grow", 0.25f, 0, 1), Moving("Shrink", 0.125f, 1, 0.5f), Moving("Rest", 0.5f, 0.5f, 0.5f)};
    controller->defaultState = "Grow";
    controller->transitions = {{"Grow", "Shrink", {}, true}, {"Shrink", "Rest", {}, true}, {"Rest", "Grow", {{Kind::Trigger, "Again"}}}};
    Animator* animator = Animate(controller);
    for (int round = 0; round < 2; ++round) {
        // The first round starts at time 0, the second one frame in (the trigger's frame).
        Platform::Engine::StepFrames(round == 0 ? 15 : 14, kDt);
        EXPECT_EQ(animator->CurrentState(), "Grow") << round;
        EXPECT_FLOAT_EQ(Scale(), 15.0f / 16.0f) << round;
        Platform::Engine::Step(kDt);
        EXPECT_EQ(animator->CurrentState(), "Shrink") << round << ": the end of the clip moves it in the same frame";
        EXPECT_FLOAT_EQ(Scale(), 1.0f) << round << ": the entered clip shows its start";
        Platform::Engine::StepFrames(8, kDt);
        EXPECT_EQ(animator->CurrentState(), "Rest") << round;
        EXPECT_TRUE(Listed(animator)) << round << ": the rest clip still has its time to run";
        Platform::Engine::StepFrames(33, kDt);
        EXPECT_FALSE(Listed(animator)) << round;
        EXPECT_FLOAT_EQ(Scale(), 0.5f) << round;
        animator->SetTrigger("Again");
        Platform::Engine::Step(kDt);
        EXPECT_EQ(animator->CurrentState(), "Grow") << round;
        EXPECT_FLOAT_EQ(Scale(), 1.0f / 16.0f) << round;
    }
}

// An animator on a deactivated object stands still; a parameter set meanwhile is seen once the
// object is active again, and a clip stopped half way goes on from where it stood.
TEST_F(AnimatorSleepTest, AnAnimatorOfADeactivatedObjectGoesOnWhenTheObjectIsBack) {
    auto controller = std::make_shared<AnimatorController>();
    controller->states = {Moving("Hidden", 0.25f, 1, 0), Moving("Shown", 0.25f, 0, 1)};
    controller->defaultState = "Hidden";
    controller->transitions = {{"Hidden", "Shown", {{Kind::IfTrue, "Show"}}}};
    Animator* animator = Animate(controller);
    Platform::Engine::StepFrames(20, kDt);
    ASSERT_FALSE(Listed(animator));

    object->SetActive(false);
    animator->SetBool("Show", true);
    Platform::Engine::StepFrames(10, kDt);
    EXPECT_EQ(animator->CurrentState(), "Hidden");
    EXPECT_FALSE(Listed(animator));
    object->SetActive(true);
    EXPECT_TRUE(Listed(animator));
    Platform::Engine::StepFrames(4, kDt);
    EXPECT_EQ(animator->CurrentState(), "Shown");
    EXPECT_FLOAT_EQ(Scale(), 0.25f);

    object->SetActive(false);
    Platform::Engine::StepFrames(10, kDt);
    EXPECT_FLOAT_EQ(Scale(), 0.25f);
    object->SetActive(true);
    Platform::Engine::StepFrames(4, kDt);
    EXPECT_FLOAT_EQ(Scale(), 0.5f);
    Platform::Engine::StepFrames(9, kDt);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(Listed(animator));
}

struct EventLog : Platform::BehaviourOf<EventLog> {
    std::vector<std::pair<std::string, uint64_t>> events; // name, frame
    void OnAnimationEvent(std::string_view name) override { events.emplace_back(name, Platform::Time::FrameCount()); }
};

// Frames that fire nothing take a shorter way; the events of a looping clip still come in the
// frames their times fall in, the one at its start again at every wrap.
TEST_F(AnimatorSleepTest, ALoopingClipFiresItsEventsInTheirFramesOnEveryRound) {
    auto controller = std::make_shared<AnimatorController>();
    AnimationClip clip{"loop", 0.5f, true, {{0.3f, "Mid"}, {0.0f, "Start"}}, {}};
    clip.tracks = {{"", P::Rotation, AnimationCurve::Linear(0, 0, 0.5f, 90)}};
    controller->states = {{"Loop", clip}};
    controller->defaultState = "Loop";
    Animator* animator = Animate(controller);
    auto* log = object->AddBehaviour<EventLog>();
    const uint64_t first = Platform::Time::FrameCount() + 1;
    Platform::Engine::StepFrames(96, kDt);
    // 0.3 s falls in the 20th frame of a round (19.2 / 64 s); a round is 32 frames.
    const std::vector<std::pair<std::string, uint64_t>> expected = {
        {"Start", first},      {"Mid", first + 19}, {"Start", first + 31}, {"Mid", first + 51},
        {"Start", first + 63}, {"Mid", first + 83}, {"Start", first + 95}};
    EXPECT_EQ(log->events, expected);
    EXPECT_TRUE(Listed(animator));
}

// What a track moves is found by its path once and written through from then on; when that
// object is gone, or was missing, the track finds the one of the path again.
TEST_F(AnimatorSleepTest, ATrackFindsItsTargetAgainOnceItIsGoneOrAppears) {
    auto controller = std::make_shared<AnimatorController>();
    AnimationClip clip{"loop", 1.0f, true, {}, {}};
    clip.tracks = {{"Glow", P::OffsetY, AnimationCurve::Linear(0, 0, 1, 64)},
                   {"Glow", P::Alpha, AnimationCurve::Linear(0, 0, 1, 1)},
                   {"Later/Ring", P::ScaleY, AnimationCurve::Linear(0, 1, 1, 2)}};
    controller->states = {{"Loop", clip}};
    controller->defaultState = "Loop";
    Animate(controller);
    SceneObject* glow = SceneObject::Create("Glow", object);
    Platform::Engine::StepFrames(8, kDt);
    EXPECT_FLOAT_EQ(glow->Rect().anchoredPosition.y, 8.0f);

    auto* image = glow->AddBehaviour<Platform::Image>(); // a graphic added later fades too
    Platform::Engine::Step(kDt);
    EXPECT_FLOAT_EQ(image->color.a, 9.0f / 64.0f);

    SceneObject::Destroy(glow);
    SceneObject* again = SceneObject::Create("Glow", object);
    SceneObject* later = SceneObject::Create("Later", object);
    SceneObject* ring = SceneObject::Create("Ring", later);
    Platform::Engine::Step(kDt);
    EXPECT_FLOAT_EQ(again->Rect().anchoredPosition.y, 10.0f);
    EXPECT_FLOAT_EQ(ring->Rect().localScale.y, 1.0f + 10.0f / 64.0f);
}

} // namespace
} // namespace PlatformTest
