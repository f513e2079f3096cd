/*
 * Checks the tutorial widgets (pointing finger, swipe hint, hint panel, spotlight fade, arrow) by
 * driving them and reading back the scene. Apart from the catalogue test, each test builds its
 * widget under the fixture's root from the fixture's layout, calls it, steps the engine in fixed
 * frames, then reads animators, rectangles and images. Calls such as Show or a play method take
 * effect on flags and active state at once, while colours and positions driven by clips need
 * frames to pass before they are checked. Time modifiers live behind static calls, so the fixture
 * resets the game state around each test. Expected sizes, durations and sprite ids mostly come
 * from the layout, so tuning it does not break the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "app/settings/time_scale_channels.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "ecs/engine/time_controller.h"
#include "platform/art/art_library.h"
#include "platform/art/catalogue.h"
#include "platform/art/shape.h"
#include "platform/engine.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "tests/support/game_state.h"
#include "tutorial/widgets/hint_widgets_builder.h"

namespace {

using namespace Brevane::UI;
using Platform::SceneObject;
using Platform::Vector2;

constexpr float kDt = 1.0f / 64;

class HintWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time modifiers are reached through static calls and would otherwise carry over from one
        // test to the next, so the reset runs both here and in TearDown.
        TestSupport::ResetGameState();
        Utils::MainThreadDispatcher::CreatePersistent();
        // Held until SetUp returns, so the root and its canvas are made within its scope; the
        // tests build their widgets after it has ended.
        Platform::ScopedSceneBuild build;
        root = SceneObject::Create("Battle");
        root->AddBehaviour<Platform::Canvas>();
        // Gives the root the layout's own reference size, so widgets measured from the layout sit
        // in a parent of the matching scale.
        root->Rect().sizeDelta = layout.referenceResolution;
    }
    void TearDown() override { TestSupport::ResetGameState(); }

    // A sprite with nothing but an id, which is enough because the tests tell pictures apart by id
    // alone.
    static Platform::SpritePtr Picture(const std::string& id) {
        auto sprite = std::make_shared<Platform::Sprite>();
        sprite->id = id;
        return sprite;
    }

    HintWidgetsLayout layout;
    // Not owned by the fixture: it is a plain pointer into the scene, set anew by SetUp for each
    // test.
    SceneObject* root = nullptr;
};

// Each trigger shows the finger and plays its clip; the tip runs from its rest along the skill
// circle's segment of that direction, the tap presses on the spot.
TEST_F(HintWidgetsTest, FingerTriggersShowItAndMoveTheTipAlongTheirSegments) {
    FingerHelper* finger = BuildFingerHelper(layout, 0, root);
    const float s = std::sqrt(3.0f) / 2; // the sine of the 60 degrees between segments
    // The direction has length 1 for swipes (0.866² + 0.5² = 1 on the slanted ones) and 0 for the
    // tap, so multiplying by fingerTravel gives the expected offset of the tip.
    struct Case {
        void (FingerHelper::*play)();
        std::string trigger;
        Vector2 direction;
    };
    const std::vector<Case> cases{{&FingerHelper::PlayTapHint, "Tap", {0, 0}},
                                  {&FingerHelper::PlaySwipe, "Swipe", {1, 0}},
                                  {&FingerHelper::PlaySwipeUp, "SwipeUp", {0, 1}},
                                  {&FingerHelper::PlaySwipeUpRight, "SwipeUpRight", {s, 0.5f}},
                                  {&FingerHelper::PlaySwipeDownRight, "SwipeDownRight", {s, -0.5f}},
                                  {&FingerHelper::PlaySwipeDown, "SwipeDown", {0, -1}},
                                  {&FingerHelper::PlaySwipeDownLeft, "SwipeDownLeft", {-s, -0.5f}},
                                  {&FingerHelper::PlaySwipeUpLeft, "SwipeUpLeft", {-s, 0.5f}}};
    SceneObject* tip = finger->objectToToggle->FindChild("Tip");
    // Stops the test here, since the loop reads the tip's rectangle through this pointer.
    ASSERT_NE(tip, nullptr);
    const Vector2 rest = layout.fingerTipOffset;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        // Each case starts from a hidden finger, so the active state seen after the play call is
        // owed to that call and not to the case before.
        finger->Hide();
        EXPECT_FALSE(finger->IsActive());
        (finger->*c.play)();
        EXPECT_TRUE(finger->IsActive());
        // The play call only sets a trigger; these frames let the animator take it and enter the
        // state of the same name.
        Platform::Engine::StepFrames(2, kDt);
        EXPECT_EQ(finger->animator->CurrentState(), c.trigger);
        // Three quarters of the clip: the slide is over, the finger still shows.
        Platform::Engine::StepFrames(static_cast<int>(0.75f * layout.fingerSwipeDuration / kDt), kDt);
        const Vector2 moved = tip->Rect().anchoredPosition - rest;
        EXPECT_NEAR(moved.x, c.direction.x * layout.fingerTravel, 1.0f);
        EXPECT_NEAR(moved.y, c.direction.y * layout.fingerTravel, 1.0f);
    }
}

// Hiding switches the finger off without touching its position or its pending trigger. No frame
// runs between the swipe call and Hide, so the animator has not yet used the trigger up when it is
// checked.
TEST_F(HintWidgetsTest, HiddenFingerKeepsItsPlaceAndItsTriggers) {
    FingerHelper* finger = BuildFingerHelper(layout, 0, root);
    Platform::Engine::Step(kDt);
    finger->SetPosition({120, -340});
    finger->PlaySwipeDown();
    finger->Hide();
    EXPECT_FALSE(finger->IsActive());
    EXPECT_TRUE(finger->animator->IsTriggerSet("SwipeDown")) << "hiding does not take a trigger back";
    EXPECT_EQ(finger->objectToMove->Rect().Position(), (Vector2{120, -340}));
    finger->PlayTapHint();
    EXPECT_EQ(finger->objectToMove->Rect().Position(), (Vector2{120, -340}));
}

// Two channels are set to different values to show that they stay apart: with 0.5 on the skill
// circle and 0 from the hint the game stands still, and once the hint is hidden the 0.5 is in
// force again.
TEST_F(HintWidgetsTest, SwipeHintStopsTimeOnItsOwnChannelOnly) {
    SwipeHint* hint = BuildSwipeHint(layout, 0, root);
    Platform::Engine::Step(kDt);
    using Channels = Utils::TimeScaleChannels;
    Utils::TimeController::SetTimeScale(Channels::SKILL_CIRCLE, 0.5f);
    hint->Show();
    EXPECT_TRUE(hint->objectToToggle->ActiveSelf());
    EXPECT_TRUE(hint->finger->IsActive());
    EXPECT_FLOAT_EQ(Utils::TimeController::Modifiers().at(SwipeHint::TIME_STOP_ID), 0.0f);
    EXPECT_FLOAT_EQ(Utils::TimeController::Modifiers().at(Channels::SKILL_CIRCLE), 0.5f);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.0f);
    hint->Hide();
    EXPECT_FALSE(hint->objectToToggle->ActiveSelf());
    // Hiding sets the hint's modifier to 1 and leaves its entry in place, so it can still be
    // looked up here.
    EXPECT_FLOAT_EQ(Utils::TimeController::Modifiers().at(SwipeHint::TIME_STOP_ID), 1.0f);
    EXPECT_FLOAT_EQ(Utils::TimeController::Modifiers().at(Channels::SKILL_CIRCLE), 0.5f);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 0.5f);
}

// The close button takes clicks only from three seconds of real time after each showing; the unlock
// of an earlier showing does not cut a later showing's lock short.
TEST_F(HintWidgetsTest, SwipeHintCloseButtonWaitsThreeSecondsAfterEachShowing) {
    SwipeHint* hint = BuildSwipeHint(layout, 0, root);
    Platform::Engine::Step(kDt);
    Platform::Button* close = hint->closeButtons.at(0).Get();
    struct Case {
        float waited;
        bool closes;
    };
    // The waits fall on both sides of the lock: 2.9 s runs 185 frames (about 2.89 s) and the click
    // is ignored, 3.1 s runs 198 frames (about 3.09 s) and it closes. The hint stops game time
    // while it shows, so the lock has to count unscaled time or it would never end.
    for (const Case c : {Case{0.5f, false}, Case{2.9f, false}, Case{3.1f, true}}) {
        SCOPED_TRACE(c.waited);
        hint->Show();
        Platform::Engine::StepFrames(static_cast<int>(c.waited / kDt), kDt);
        close->Click();
        EXPECT_EQ(hint->objectToToggle->ActiveSelf(), !c.closes);
        // In the last case the click has already closed the hint, so this also relies on a second
        // Hide being harmless.
        hint->Hide();
    }
    hint->Show();
    Platform::Engine::StepFrames(static_cast<int>(2.0f / kDt), kDt);
    hint->Hide();
    hint->Show();
    // The click comes 3.5 s after the first showing but only 1.5 s after the second, so it must
    // still be ignored.
    Platform::Engine::StepFrames(static_cast<int>(1.5f / kDt), kDt); // the first showing's 3 s are over
    close->Click();
    EXPECT_TRUE(hint->objectToToggle->ActiveSelf());
    // Brings the second showing to 96 + 102 = 198 frames, about 3.09 s, just past its own lock.
    Platform::Engine::StepFrames(static_cast<int>(1.6f / kDt), kDt);
    close->Click();
    EXPECT_FALSE(hint->objectToToggle->ActiveSelf());
    // Closing by the button must release the stopped time just as a direct Hide does.
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
}

// Each listener records whether the panel is still active when it is called. Two subscribers must
// therefore leave {false, false}, and none must leave an empty list while the panel still closes.
TEST_F(HintWidgetsTest, HintPanelCallsEverySubscriberOnceAfterItIsOff) {
    for (int subscribers : {0, 1, 2}) {
        SCOPED_TRACE(subscribers);
        GameHint* hint = BuildGameHint(layout, 0, root);
        // The listeners hold a reference to this list, which lasts for one pass of the loop. Every
        // pass therefore builds its own panel, and a panel must not be closed after its pass has
        // ended.
        std::vector<bool> heardWhileOn;
        for (int i = 0; i < subscribers; ++i)
            hint->OnClose.AddListener([&heardWhileOn, hint] { heardWhileOn.push_back(hint->Owner().ActiveSelf()); });
        hint->Show();
        Platform::Engine::Step(kDt);
        // One frame may or may not be enough for the animator to use the trigger, so either the
        // pending trigger or the state it leads to is accepted.
        EXPECT_TRUE(hint->fingerAnimator->IsTriggerSet(GameHint::FINGER_TRIGGER) ||
                    hint->fingerAnimator->CurrentState() == GameHint::FINGER_TRIGGER);
        hint->closeButtons.at(0)->Click();
        EXPECT_FALSE(hint->Owner().ActiveSelf());
        EXPECT_EQ(heardWhileOn, std::vector<bool>(subscribers, false));
        // A second showing subscribes its button once more for nobody: one click, one call each.
        heardWhileOn.clear();
        // The list was emptied first, so its size counts this closing alone: with two subscribers,
        // 4 would mean that listeners were called twice.
        hint->Show();
        hint->closeButtons.at(0)->Click();
        EXPECT_EQ(heardWhileOn.size(), static_cast<std::size_t>(subscribers));
    }
}

TEST_F(HintWidgetsTest, FadeShapePicturesComeFromTheMapOrItsFallback) {
    TutorialUIFade* fade = BuildTutorialUIFade(layout, 0, root);
    // CIRCLE is listed twice and the first entry must win, giving "round" and not "second-round".
    // NONE is not listed, so it takes the fallback.
    auto map = std::make_shared<ScriptableObjects::TutorialFadeUIShapeImageMap>();
    map->collection = {{TutorialUIFadeShapeType::CIRCLE, Picture("round")},
                       {TutorialUIFadeShapeType::SQUARE, Picture("square")},
                       {TutorialUIFadeShapeType::CIRCLE, Picture("second-round")}};
    map->fallback = Picture("fallback");
    fade->shapeMap = map;
    struct Case {
        TutorialUIFadeShapeType shape;
        const char* picture;
    };
    for (const Case c : {Case{TutorialUIFadeShapeType::CIRCLE, "round"}, Case{TutorialUIFadeShapeType::SQUARE, "square"},
                         Case{TutorialUIFadeShapeType::NONE, "fallback"}}) {
        fade->SetShape(c.shape);
        EXPECT_EQ(fade->shape->SpriteId(), c.picture);
    }
}

// A preset takes mode, rectangle and multiplier; its own picture wins over its shape type.
TEST_F(HintWidgetsTest, FadeStateTakesThePresetAndItsPictureOverItsShape) {
    TutorialUIFade* fade = BuildTutorialUIFade(layout, 0, root);
    SceneObject* target = SceneObject::Create("Target", root);
    target->Rect().sizeDelta = {220, 140};
    target->Rect().SetPosition({300, -200});
    target->Rect().rotation = 30;
    struct Case {
        Platform::SpritePtr sprite;
        TutorialUIFadeShapeType shape;
        std::string expected;
    };
    // Without a picture of its own the preset falls back to the shape type, looked up in the map
    // that the builder supplied, since this test sets none.
    const std::vector<Case> cases{{Picture("own"), TutorialUIFadeShapeType::SQUARE, "own"},
                                  {nullptr, TutorialUIFadeShapeType::SQUARE, layout.fadeSquareSprite},
                                  {nullptr, TutorialUIFadeShapeType::CIRCLE, layout.fadeCircleSprite}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        auto* state = target->AddBehaviour<TutorialUIFadeState>();
        state->imageType = Platform::Image::Type::Sliced;
        state->pixelsPerUnitMultiplier = 2.5f;
        state->sprite = c.sprite;
        state->shapeType = c.shape;
        // The preset refers to a scene object for its rectangle; here that is its own owner, so
        // the spot must take the target's size, position and rotation.
        state->size = target;
        fade->SetState(*state);
        EXPECT_EQ(fade->shape->SpriteId(), c.expected);
        EXPECT_EQ(fade->shape->type, Platform::Image::Type::Sliced);
        EXPECT_FLOAT_EQ(fade->shape->pixelsPerUnitMultiplier, 2.5f);
        EXPECT_EQ(fade->shapeRect->Rect().Size(), (Vector2{220, 140}));
        EXPECT_NEAR(fade->shapeRect->Rect().Position().x, 300, 0.01f);
        EXPECT_NEAR(fade->shapeRect->Rect().Position().y, -200, 0.01f);
        EXPECT_FLOAT_EQ(fade->shapeRect->Rect().rotation, 30);
        // Removes this pass's preset, so the target never carries more than one.
        Platform::SceneObject::Destroy(state);
    }
    // Pointing at a rectangle puts the multiplier back at 1.
    fade->SetSizeAndPosition(target->Rect());
    EXPECT_FLOAT_EQ(fade->shape->pixelsPerUnitMultiplier, 1.0f);
}

// The fade's clips dim the screen round the spot and clear it again; the dim bands cover every side.
TEST_F(HintWidgetsTest, FadeClipsDimAroundTheSpotAndClearIt) {
    TutorialUIFade* fade = BuildTutorialUIFade(layout, 0, root);
    Platform::Engine::Step(kDt);
    // Makes the spot as large as the root, which places the bands beyond the root's edges.
    fade->SetSizeAndPosition(root->Rect());
    const std::vector<std::string> parts{"DimTop", "DimBottom", "DimLeft", "DimRight"};
    auto alphaOf = [&](const std::string& name) {
        return fade->shapeRect->FindChild(name)->GetBehaviour<Platform::Image>()->color.a;
    };
    // The second showing proves that the clear clip leaves the fade able to dim again.
    for (const bool shown : {true, false, true}) {
        SCOPED_TRACE(shown);
        if (shown) fade->Show();
        else fade->Hide();
        // The cast may drop part of a frame and the animator needs time to react, so two extra
        // frames make sure the clip has reached its end.
        Platform::Engine::StepFrames(static_cast<int>(layout.fadeDuration / kDt) + 2, kDt);
        for (const auto& part : parts) EXPECT_FLOAT_EQ(alphaOf(part), shown ? 1.0f : 0.0f) << part;
        EXPECT_FLOAT_EQ(fade->shape->color.a, shown ? 1.0f : 0.0f);
    }
    // The bands meet the spot's edges: a point just outside each edge lies in one band.
    const Platform::Corners spot = fade->shapeRect->Rect().WorldCorners();
    // Corners 0 and 2 are opposite, lower left and upper right, so their average is the centre.
    // For corners (0, 0) and (100, 60) the centre is (50, 30) and the points tested are (50, 62),
    // (50, -2), (-2, 30) and (102, 30).
    const Vector2 mid{(spot.points[0].x + spot.points[2].x) / 2, (spot.points[0].y + spot.points[2].y) / 2};
    const std::vector<std::pair<std::string, Vector2>> outside{{"DimTop", {mid.x, spot.points[1].y + 2}},
                                                               {"DimBottom", {mid.x, spot.points[0].y - 2}},
                                                               {"DimLeft", {spot.points[0].x - 2, mid.y}},
                                                               {"DimRight", {spot.points[2].x + 2, mid.y}}};
    for (const auto& [part, point] : outside)
        EXPECT_TRUE(fade->shapeRect->FindChild(part)->Rect().ContainsWorldPoint(point)) << part;
}

// The widgets' pictures are in the game's catalogue, the circle spotlight drawn as a dim square with
// a clear middle.
TEST_F(HintWidgetsTest, SpotlightPictureIsClearInsideItsCircleAndDimInTheCorners) {
    std::ifstream file(std::filesystem::path(BREVANE_SOURCE_DIR) / "content/art/sprites.catalogue");
    ASSERT_TRUE(file) << "the sprite catalogue";
    std::stringstream catalogue;
    catalogue << file.rdbuf();
    Platform::Art::ArtLibrary::LoadCatalogues(catalogue.str(), "");
    for (const std::string& id : {layout.fingerSprite, layout.arrowSprite, layout.fadeCircleSprite, layout.fadeSquareSprite,
                                  layout.fadeNoneSprite, layout.fadeDimSprite, layout.hintPanelSprite, layout.swipePanelSprite})
        EXPECT_NE(Platform::Art::ArtLibrary::FindSprite(id), nullptr) << id;
    const auto* entry = Platform::Art::ArtLibrary::FindSprite(layout.fadeCircleSprite);
    ASSERT_NE(entry, nullptr);
    const Platform::Art::ShapeStyle& style = entry->style;
    ASSERT_EQ(style.kind, Platform::Art::ShapeStyle::Kind::Spotlight);
    // The sample points below are pixel positions chosen for this width, so another size would
    // make them meaningless.
    ASSERT_EQ(style.width, 256);
    const float dim = style.fill.a;
    // Without this check a fully clear picture would pass, as the dim and the clear samples would
    // both expect 0.
    EXPECT_GT(dim, 0.5f);
    struct Case {
        int x, y;
        bool dim;
    };
    // Measured from the centre at 128, the clear samples lie at most 92 pixels out (220 - 128).
    // The dim ones lie over 170 out, beyond any circle that fits in the square, so the exact
    // radius and its soft edge are left open.
    for (const Case c : {Case{128, 128, false}, Case{40, 128, false}, Case{128, 220, false}, Case{2, 2, true},
                         Case{253, 253, true}, Case{4, 251, true}, Case{250, 6, true}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_NEAR(Platform::Art::ShapePixel(style, c.x, c.y).a, c.dim ? dim : 0.0f, 0.01f);
    }
}

// The target's rectangle is split over two objects: position and rotation go to the movable part,
// and the scale, here mirrored by -1 in x, goes to the scalable part that holds the picture.
TEST_F(HintWidgetsTest, ArrowTakesTheRectangleAndShowsOnItsFlag) {
    TutorialArrow* arrow = BuildTutorialArrow(layout, 0, root);
    Platform::Engine::Step(kDt);
    SceneObject* target = SceneObject::Create("Target", root);
    target->Rect().SetPosition({-200, 500});
    target->Rect().rotation = 90;
    target->Rect().localScale = {-1, 1};
    arrow->Set(target->Rect());
    EXPECT_NEAR(arrow->movablePart->Rect().Position().x, -200, 0.01f);
    EXPECT_NEAR(arrow->movablePart->Rect().Position().y, 500, 0.01f);
    EXPECT_FLOAT_EQ(arrow->movablePart->Rect().rotation, 90);
    EXPECT_EQ(arrow->scalable->Rect().localScale, (Vector2{-1, 1}));
    auto* picture = arrow->scalable->FindChild("Arrow")->GetBehaviour<Platform::Image>();
    for (const bool shown : {true, false}) {
        if (shown) arrow->Show();
        else arrow->Hide();
        // The flag can be read straight after the call, whereas the picture's alpha follows only
        // as the clip plays; twice the show duration leaves it ample time to settle.
        EXPECT_EQ(arrow->animator->GetBool(TutorialArrow::SHOW), shown);
        Platform::Engine::StepFrames(static_cast<int>(2 * layout.arrowShowDuration / kDt), kDt);
        EXPECT_FLOAT_EQ(picture->color.a, shown ? 1.0f : 0.0f);
    }
}

} // namespace
