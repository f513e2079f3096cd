/*
 * Checks two things through real scene objects and engine steps: what CollectDrawOrder returns,
 * and how an Animator's clip tracks write to the objects they name. The draw order is a snapshot,
 * so a test collects it again after each change to the scene. Animation results appear only once
 * the engine has stepped, so each expectation on a position, scale, rotation or alpha follows a
 * Step or StepFrames call.
 */
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/widgets.h"
#include "tests/platform/platform_fixture.h"

namespace PlatformTest {
namespace {

using Platform::SceneObject;

class DrawOrderTest : public PlatformFixture {};

TEST_F(DrawOrderTest, LinesAndPlayingEffectsJoinCanvasesBySortingOrder) {
    auto* low = SceneObject::Create("Low");
    low->AddBehaviour<Platform::Canvas>()->sortingOrder = 0;
    auto* lowImage = SceneObject::Create("Image", low)->AddBehaviour<Platform::Image>();
    auto* high = SceneObject::Create("High");
    high->AddBehaviour<Platform::Canvas>()->sortingOrder = 20;
    auto* highText = SceneObject::Create("Text", high)->AddBehaviour<Platform::Text>();

    // Neither line nor effect sits under a canvas, so each carries its own sortingOrder. The
    // beam's 10 falls between the canvases' 0 and 20 although it is created after both, so
    // creation order would fail here.
    auto* beam = SceneObject::Create("Beam")->AddBehaviour<Platform::LineRenderer>();
    beam->sortingOrder = 10;
    beam->SetPositionCount(2);
    auto* shortLine = SceneObject::Create("Dot")->AddBehaviour<Platform::LineRenderer>();
    shortLine->SetPositionCount(1); // nothing to draw
    auto* burst = SceneObject::Create("Burst")->AddBehaviour<Platform::ParticleEffect>();
    burst->sortingOrder = 30;
    // Never played: its 5 would put it between the image and the beam if stopped effects were
    // collected.
    auto* idle = SceneObject::Create("Idle")->AddBehaviour<Platform::ParticleEffect>();
    idle->sortingOrder = 5;

    auto order = Platform::CollectDrawOrder();
    ASSERT_EQ(order.size(), 3u); // the stopped effect and the one-point line are not drawn
    EXPECT_EQ(order[0].graphic, lowImage);
    EXPECT_EQ(order[1].line, beam);
    EXPECT_EQ(order[1].graphic, nullptr);
    EXPECT_EQ(order[2].graphic, highText);

    burst->Play();
    order = Platform::CollectDrawOrder();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[3].particles, burst);
    EXPECT_EQ(order[3].sortingOrder, 30);

    // Forty frames must outlast this half second for the effect to have ended by the next
    // collection.
    burst->duration = 0.5f;
    Platform::Engine::StepFrames(40, kDt); // a one-shot effect ends and leaves the draw order
    EXPECT_EQ(Platform::CollectDrawOrder().size(), 3u);
}

TEST_F(DrawOrderTest, ClipTracksMoveWhatTheyNameEveryFrame) {
    using P = Platform::PropertyTrack::Property;
    auto controller = std::make_shared<Platform::AnimatorController>();
    Platform::AnimationClip pop{"pop", 1.0f, false, {}, {}};
    // Paths start at the animator's own object: an empty one means that object, and a slash steps
    // down to a child. "Missing" matches nothing, and the other tracks must still apply.
    pop.tracks = {{"Glow/Ring", P::OffsetX, Platform::AnimationCurve::Linear(0, 0, 1, 100)},
                  {"Glow/Ring", P::ScaleY, Platform::AnimationCurve::Linear(0, 1, 1, 3)},
                  {"Glow", P::Rotation, Platform::AnimationCurve::Linear(0, 0, 1, 90)},
                  {"", P::Alpha, Platform::AnimationCurve::Linear(0, 1, 1, 0)},
                  {"Missing", P::OffsetY, Platform::AnimationCurve::Linear(0, 0, 1, 5)}};
    controller->states.push_back({"Pop", pop});
    controller->defaultState = "Pop";

    auto* root = SceneObject::Create("Root");
    auto* image = root->AddBehaviour<Platform::Image>();
    auto* glow = SceneObject::Create("Glow", root);
    auto* ring = SceneObject::Create("Ring", glow);
    auto* animator = root->AddBehaviour<Platform::Animator>();
    animator->controller = controller;

    Platform::Engine::StepFrames(32, kDt); // half the clip
    // At 0.5 of the clip, 0 to 100 gives 50, 1 to 3 gives 2, 0 to 90 gives 45 and 1 to 0 gives
    // 0.5.
    EXPECT_NEAR(ring->Rect().anchoredPosition.x, 50.0f, 1e-3f);
    EXPECT_NEAR(ring->Rect().localScale.y, 2.0f, 1e-4f);
    EXPECT_NEAR(glow->Rect().rotation, 45.0f, 1e-3f);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);

    Platform::Engine::StepFrames(64, kDt); // past the end the clip holds its last values
    // Now 96 frames in, one and a half clip lengths: starting over would show 50 again instead of
    // 100.
    EXPECT_FLOAT_EQ(ring->Rect().anchoredPosition.x, 100.0f);
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);

    // In instant mode an entered clip shows its end at once.
    animator->Play("Pop");
    // Cleared so that the 100 below can only come from the next step.
    ring->Rect().anchoredPosition.x = 0;
    Platform::Animator::SetInstantMode(true);
    Platform::Engine::Step(kDt);
    EXPECT_FLOAT_EQ(ring->Rect().anchoredPosition.x, 100.0f);
}

TEST_F(DrawOrderTest, AnAnimatorGivenANewControllerPlaysThatControllersStateOfTheName) {
    using P = Platform::PropertyTrack::Property;
    // The curve is constant, so the offset tells which controller's state is playing, whatever the
    // clip's time.
    const auto placing = [](float x) {
        Platform::AnimationClip clip{"place", 1.0f, true, {}, {}};
        clip.tracks = {{"", P::OffsetX, Platform::AnimationCurve::Constant(0, 1, x)}};
        return clip;
    };
    auto first = std::make_shared<Platform::AnimatorController>();
    first->states = {{"Idle", placing(1)}, {"Pop", placing(10)}};
    first->defaultState = "Pop";
    auto second = std::make_shared<Platform::AnimatorController>();
    // "Pop" is second in the first controller but first here, so carrying over the position in the
    // list would give 2, and keeping the old clip would give 10. Only a lookup by name gives 20.
    second->states = {{"Pop", placing(20)}, {"Idle", placing(2)}};

    auto* root = SceneObject::Create("Root");
    auto* animator = root->AddBehaviour<Platform::Animator>();
    animator->controller = first;
    Platform::Engine::StepFrames(2, kDt);
    EXPECT_FLOAT_EQ(root->Rect().anchoredPosition.x, 10.0f);

    animator->controller = second;
    Platform::Engine::Step(kDt);
    EXPECT_FLOAT_EQ(root->Rect().anchoredPosition.x, 20.0f);
}

} // namespace
} // namespace PlatformTest
