#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/awake_behaviours.h"
#include "platform/math.h"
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

class AnimatorTracksTest : public AnimatorFixture {
protected:
    static std::shared_ptr<AnimatorController> OneState(const std::string& name, AnimationClip clip) {
        auto c = std::make_shared<AnimatorController>();
        c->states = {{name, std::move(clip)}};
        c->defaultState = name;
        return c;
    }
    static uint32_t Bits(float v) { return std::bit_cast<uint32_t>(v); }
};

// Whatever way a curve is worked out between two keys, the number written is the curve's own to
// the bit (a zero's sign included): spans that hold 1 or 0, spans without tangents, with them, and
// the alpha of a graphic the same curve fades. Small uneven steps visit many times of every span.
TEST_F(AnimatorTracksTest, ASampledTrackIsTheCurvesNumberToTheBit) {
    struct Case {
        const char* name;
        AnimationCurve curve;
    };
    const float z = -0.0f;
    const Case cases[] = {
        {"ones and zeros held between slopes",
         AnimationCurve({{0, 0, 0, 0}, {0.1f, 1, 0, 0}, {0.35f, 1, 0, 0}, {0.45f, 0, 0, 0}, {0.7f, 0, 0, 0}, {0.75f, 0.3f, 0, 0}})},
        {"zeros with tangents of negative zero", AnimationCurve({{0, 0, z, z}, {0.4f, 0, z, z}, {0.75f, 1, z, z}})},
        {"ones with tangents of negative zero", AnimationCurve({{0, 1, z, z}, {0.5f, 1, z, z}, {0.75f, 0.5f, 0, 0}})},
        {"levels of other values", AnimationCurve({{0, 0.7f, 0, 0}, {0.3f, 0.7f, 0, 0}, {0.5f, -0.2f, 0, 0}, {0.75f, 3, 0, 0}})},
        {"a level through zero", AnimationCurve({{0, -1, 0, 0}, {0.75f, 1, 0, 0}})},
        {"tangents on one side", AnimationCurve({{0, 1, 0, 2}, {0.3f, 1, 0, 0}, {0.6f, 1, -3, 0}, {0.75f, 0, 0, 0}})},
        {"a linear rise", AnimationCurve::Linear(0, 0, 0.75f, 48)},
    };
    for (const Case& c : cases) {
        Platform::Engine::Reset();
        AnimationClip clip{"loop", 0.75f, true, {}, {}};
        // A track without keys moves nothing and leaves the next track's sample alone.
        clip.tracks = {{"", P::OffsetY, AnimationCurve()}, {"", P::OffsetX, c.curve}, {"Glow", P::Alpha, c.curve}};
        Animator* animator = Animate(OneState("Loop", clip));
        auto* image = SceneObject::Create("Glow", object)->AddBehaviour<Platform::Image>();
        object->Rect().anchoredPosition.y = 7;
        for (int i = 0; i < 3000; ++i) {
            Platform::Engine::Step(static_cast<float>(1 + i % 7) / 4096.0f);
            const float expected = c.curve.Evaluate(animator->StateTime());
            ASSERT_EQ(Bits(object->Rect().anchoredPosition.x), Bits(expected)) << c.name << ", frame " << i;
            ASSERT_EQ(Bits(image->color.a), Bits(Platform::Clamp01(expected))) << c.name << ", frame " << i;
        }
        EXPECT_EQ(object->Rect().anchoredPosition.y, 7.0f) << c.name;
        animator->speed = -1.0f;
        for (int i = 0; i < 300; ++i) {
            Platform::Engine::Step(static_cast<float>(1 + i % 5) / 1024.0f);
            ASSERT_EQ(Bits(object->Rect().anchoredPosition.x), Bits(c.curve.Evaluate(animator->StateTime())))
                << c.name << ", backwards, frame " << i;
        }
    }
}

// A track's target destroyed while the clip plays is let go: the track moves the object its path
// names from the next frame on, and the destroyed one is neither written nor kept alive.
TEST_F(AnimatorTracksTest, ATrackLetsGoOfADestroyedTargetAndMovesTheOneNamedNow) {
    for (const bool loop : {false, true}) {
        Platform::Engine::Reset();
        AnimationClip clip{"rise", 1.0f, loop, {}, {{"Glow", P::OffsetY, AnimationCurve::Linear(0, 0, 1, 64)}}};
        Animate(OneState("Rise", clip));
        SceneObject* glow = SceneObject::Create("Glow", object);
        Platform::Engine::StepFrames(8, kDt);
        ASSERT_FLOAT_EQ(glow->Rect().anchoredPosition.y, 8.0f) << loop;

        const std::weak_ptr<Platform::Object> gone = glow->weak_from_this();
        SceneObject::Destroy(glow);
        SceneObject* next = SceneObject::Create("Glow", object);
        Platform::Engine::Step(kDt);
        EXPECT_TRUE(gone.expired()) << loop;
        EXPECT_FLOAT_EQ(next->Rect().anchoredPosition.y, 9.0f) << loop;

        SceneObject::Destroy(next); // and none at all: nothing is written until one comes
        Platform::Engine::StepFrames(3, kDt);
        SceneObject* third = SceneObject::Create("Glow", object);
        Platform::Engine::Step(kDt);
        EXPECT_FLOAT_EQ(third->Rect().anchoredPosition.y, 13.0f) << loop;
    }
}

// A target moved above the animator's object (the animator's object now under it) is held by the
// track while the target holds the animator: destroying them lets go of both.
TEST_F(AnimatorTracksTest, AnAnimatorDestroyedLetsGoOfWhatItsTracksHeld) {
    AnimationClip clip{"rise", 1.0f, true, {}, {{"Target", P::OffsetY, AnimationCurve::Linear(0, 0, 1, 64)}}};
    Animate(OneState("Rise", clip));
    SceneObject* target = SceneObject::Create("Target", object);
    Platform::Engine::StepFrames(4, kDt);
    target->SetParent(nullptr);
    object->SetParent(target);
    Platform::Engine::StepFrames(4, kDt);
    EXPECT_FLOAT_EQ(target->Rect().anchoredPosition.y, 8.0f) << "the track keeps the object it found";

    const std::weak_ptr<Platform::Object> held = target->weak_from_this();
    const std::weak_ptr<Platform::Object> animated = object->weak_from_this();
    SceneObject::Destroy(target);
    EXPECT_TRUE(held.expired());
    EXPECT_TRUE(animated.expired());
}

// A loop that moves nothing and fires nothing sleeps after its first frame, and again after the
// first frame back once its object was off; its time still runs, and a trigger takes it on in the
// frame after.
TEST_F(AnimatorTracksTest, ALoopThatMovesAndFiresNothingSleepsUntilAParameterMovesIt) {
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"Idle", AnimationClip{"idle", 1.0f, true, {}, {}}},
                 {"Closing", AnimationClip{"closing", 0.5f, false, {}, {{"", P::ScaleX, AnimationCurve::Linear(0, 1, 0.5f, 0)}}}}};
    c->defaultState = "Idle";
    c->transitions = {{"", "Closing", {{Kind::Trigger, "End"}}}};
    Animator* animator = Animate(c);
    Platform::Engine::StepFrames(2, kDt);
    EXPECT_FALSE(Listed(animator));
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(Listed(animator));
    Platform::Engine::Step(kDt);
    EXPECT_FALSE(Listed(animator));
    Platform::Engine::StepFrames(69, kDt);
    EXPECT_FLOAT_EQ(animator->StateTime(), 8.0f / 64.0f) << "its clock goes round the loop";

    animator->SetTrigger("End");
    Platform::Engine::Step(kDt);
    EXPECT_EQ(animator->CurrentState(), "Closing");
    EXPECT_FLOAT_EQ(object->Rect().localScale.x, 1.0f - 2.0f / 64.0f);
}

// A loop without events goes round in the frame loop's short way; a trigger set in the frame it
// wraps, or a flag set a frame before, is still taken in the frame after it is set.
TEST_F(AnimatorTracksTest, AWrappingLoopTakesAParameterSetInAnyFrame) {
    for (int setAt = 14; setAt <= 18; ++setAt) {
        Platform::Engine::Reset();
        auto c = std::make_shared<AnimatorController>();
        c->states = {{"Spin", AnimationClip{"spin", 0.25f, true, {}, {{"", P::Rotation, AnimationCurve::Linear(0, 0, 0.25f, 90)}}}},
                     {"Rest", AnimationClip{"rest", 0.5f, false, {}, {{"", P::Rotation, AnimationCurve::Constant(0, 1, -5)}}}}};
        c->defaultState = "Spin";
        c->transitions = {{"Spin", "Rest", {{Kind::Trigger, "Stop"}, {Kind::IfTrue, "Ready"}}}};
        Animator* animator = Animate(c);
        Platform::Engine::StepFrames(setAt, kDt);
        animator->SetBool("Ready", true);
        Platform::Engine::Step(kDt);
        EXPECT_EQ(animator->CurrentState(), "Spin") << setAt << ": the flag alone moves nothing";
        animator->SetTrigger("Stop");
        Platform::Engine::Step(kDt);
        EXPECT_EQ(animator->CurrentState(), "Rest") << setAt;
        EXPECT_FLOAT_EQ(object->Rect().rotation, -5.0f) << setAt;
    }
}

// A controller given while a clip plays is the one the next frame plays, from the time reached:
// its state of the same name with its own curves, or nothing moved when it lacks the state.
TEST_F(AnimatorTracksTest, AControllerSwappedMidClipIsPlayedFromTheNextFrame) {
    for (const bool loop : {false, true}) {
        Platform::Engine::Reset();
        const auto grow = [&](AnimationCurve curve) {
            return OneState("Grow", AnimationClip{"grow", 1.0f, loop, {}, {{"", P::ScaleY, std::move(curve)}}});
        };
        Animator* animator = Animate(grow(AnimationCurve::Linear(0, 0, 1, 1)));
        Platform::Engine::StepFrames(16, kDt);
        ASSERT_FLOAT_EQ(object->Rect().localScale.y, 0.25f) << loop;

        const AnimationCurve other({{0, 10, 0, 0}, {0.2f, 12, 0, 0}, {0.5f, 20, 0, 0}, {1, 30, 0, 0}});
        animator->controller = grow(other);
        Platform::Engine::Step(kDt);
        EXPECT_EQ(Bits(object->Rect().localScale.y), Bits(other.Evaluate(17.0f / 64.0f))) << loop;
        Platform::Engine::StepFrames(4, kDt);
        EXPECT_EQ(Bits(object->Rect().localScale.y), Bits(other.Evaluate(21.0f / 64.0f))) << loop;

        auto lacking = OneState("Shrink", AnimationClip{"shrink", 1.0f, loop, {}, {{"", P::ScaleY, AnimationCurve::Linear(0, 5, 1, 6)}}});
        animator->controller = lacking;
        Platform::Engine::StepFrames(3, kDt);
        EXPECT_EQ(Bits(object->Rect().localScale.y), Bits(other.Evaluate(21.0f / 64.0f))) << loop;
        EXPECT_EQ(animator->CurrentState(), "Grow") << loop;
    }
}

} // namespace
} // namespace PlatformTest
