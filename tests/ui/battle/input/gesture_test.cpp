/*
 * Checks how the circle input turns a press, its movement and its release into taps, holds and
 * segment choices, and how hexes pass these on to their units. Injected pointer events are
 * processed as frames are stepped, and the fixture writes the recogniser's notifications down as
 * text lines, so that a test compares both content and order. Duration is counted in frames of
 * 1/64 s, which makes the limits testable to the frame. The pure angle and segment arithmetic is
 * tested without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecs/engine/time_controller.h"
#include "platform/log.h"
#include "tests/ui/battle/input/input_fixture.h"

namespace {

using namespace InputTest;
using Brevane::CircleInputController;

TEST(CircleInputGeometryTest, AnglesAndSegments) {
    // Angles run clockwise from straight up and lie above 0 up to 360. Straight up is therefore
    // 360 and not 0, and a zero vector counts as straight up.
    EXPECT_FLOAT_EQ(CircleInputController::GetAbsoluteAngle({0, 1}), 360.0f);
    EXPECT_FLOAT_EQ(CircleInputController::GetAbsoluteAngle({0, 0}), 360.0f);
    EXPECT_FLOAT_EQ(CircleInputController::GetAbsoluteAngle({1, 0}), 90.0f);
    EXPECT_FLOAT_EQ(CircleInputController::GetAbsoluteAngle({0, -1}), 180.0f);
    EXPECT_FLOAT_EQ(CircleInputController::GetAbsoluteAngle({-1, 0}), 270.0f);
    EXPECT_NEAR(CircleInputController::GetAbsoluteAngle({1, 1}), 45.0f, 1e-4f);
    EXPECT_NEAR(CircleInputController::GetAbsoluteAngle({-1, 1}), 315.0f, 1e-4f);

    struct Case {
        float offset;
        float angle;
        int32_t segment;
    };
    // Six segments of 60 degrees each, with segment 0 centred on the offset. At offset 0 it
    // reaches from 330 to 30, segment 1 from there to 90, and so on; 270 is the border of 4 and 5
    // and goes to 4. At offset 30 everything turns by 30, so segment 3 covers 180 to 240 and takes
    // 225.
    const Case cases[] = {
        {0, 360, 0}, {0, 15, 0}, {0, 30, 0} /* border: the lower number */, {0, 30.01f, 1}, {0, 90, 1},
        {0, 180, 3}, {0, 270, 4}, {0, 315, 5}, {0, 330, 0}, {0, 359.9f, 0}, {0, 329.9f, 5},
        {30, 330, 5}, {30, 225, 3}, {30, 360, 0}, {30, 0.5f, 0},
        // Above half a segment, angles just past straight up lie below segment 0's reach: 0 as well.
        {45, 14, 0}, {45, 16, 0}, {45, 350, 5}, {45, 76, 1},
    };
    Brevane::CircleInputController input;
    for (const Case& c : cases) {
        input.angleOffset = c.offset;
        EXPECT_EQ(input.GetSegment(c.angle), c.segment) << "offset " << c.offset << ", angle " << c.angle;
    }
    // With no segments there is no width to divide by; the answer is 0.
    input.segmentsCount = 0;
    EXPECT_EQ(input.GetSegment(90.0f), 0);
}

// Notifications of the recogniser as lines, in the order raised.
class GestureTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        unit = MakeUnit("knight");
        other = MakeUnit("archer");
        hex = MakeHex({300, 300}, unit);
        otherHex = MakeHex({600, 300}, other);
        // Counts log lines that read exactly "Hold", separately from the hold notifications, so
        // both can be checked to occur once per gesture.
        Platform::Log::SetSink([this](Platform::LogLevel, std::string_view line) {
            if (line == "Hold") ++holdLines;
        });
        // Holds Refs and not plain pointers, because one test destroys a hex while the listeners
        // stay connected. The listeners each copy this function, so it may go out of scope with
        // SetUp.
        auto name = [a = Platform::Ref<SceneObject>(hex.Object()),
                     b = Platform::Ref<SceneObject>(otherHex.Object())](const Platform::Ref<SceneObject>& o) {
            return std::string(o == a ? "A" : o == b ? "B" : "?");
        };
        input->OnTouchStart.AddListener([=, this](const auto& o) { lines.push_back("start " + name(o)); });
        input->OnHold.AddListener([=, this](const auto& o) { lines.push_back("hold " + name(o)); });
        input->OnTap.AddListener([=, this](const auto& o) { lines.push_back("tap " + name(o)); });
        input->OnSegmentSelect.AddListener(
            [=, this](int32_t s, const auto& o) { lines.push_back("select " + std::to_string(s) + " " + name(o)); });
        input->OnDeadZoneChange.AddListener(
            [=, this](const auto&, bool inside) { lines.push_back(inside ? "dead in" : "dead out"); });
        input->OnSegmentChange.AddListener(
            [=, this](const auto&, int32_t s) { lines.push_back("segment " + std::to_string(s)); });
        input->OnTouchEnd.AddListener([=, this](const auto& o, bool isHold, bool isDeadZone) {
            lines.push_back("end " + name(o) + (isHold ? " hold" : "") + (isDeadZone ? " dead" : ""));
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be removed before the fixture goes away.
        Platform::Log::Reset();
        InputFixture::TearDown();
    }

    // Down on the hex centre, `frames` frames in all before the release frame, release at the offset.
    void Gesture(Vector2 start, int frames, Vector2 release) {
        Input::InjectPointerDown(start);
        Frames(1);
        Frames(frames - 1);
        Input::InjectPointerUp(start + release);
        Frames(1);
    }
    // The lines that classify the gesture (no live-state lines).
    std::vector<std::string> Outcome() const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind("dead", 0) != 0 && l.rfind("segment", 0) != 0) out.push_back(l);
        return out;
    }

    EntityPtr unit, other;
    Hex hex, otherHex;
    std::vector<std::string> lines;
    int holdLines = 0;
};

// Settings: dead zone 40, tap zone 60, tap 0.25 s (16 frames), hold 0.5 s (32 frames).
TEST_F(GestureTest, ClassificationAtRelease) {
    struct Case {
        const char* what;
        int frames;     // frames with the finger down before the release frame
        Vector2 release; // from the start point
        std::vector<std::string> outcome;
    };
    // All limits are tested from both sides. A distance of 40 is still in the dead zone and 41 is
    // out; a tap has to be nearer than 60 and shorter than 0.25 s, and a hold has to be longer
    // than 0.5 s. A quick release between 40 and 60 is a tap and selects nothing. A slow release
    // in the dead zone that is no hold gives just the end. Holding does not rule out a selection
    // afterwards: (-30, 30) is about 42 away at 315 degrees, hence segment 5.
    const Case cases[] = {
        {"release exactly at the dead zone", 20, {40, 0}, {"start A", "end A dead"}},
        {"release just past the dead zone", 20, {41, 0}, {"start A", "select 1 A", "end A"}},
        {"quick, exactly at the tap zone", 2, {0, -60}, {"start A", "select 3 A", "end A"}},
        {"quick, inside the tap zone, outside the dead zone", 2, {-50, 0}, {"start A", "tap A", "end A"}},
        {"one frame short of the tap time", 14, {0, 0}, {"start A", "tap A", "end A dead"}},
        {"exactly the tap time", 15, {0, 0}, {"start A", "end A dead"}},
        {"exactly the hold time", 31, {0, 0}, {"start A", "end A dead"}},
        {"past the hold time", 32, {0, 0}, {"start A", "hold A", "end A hold dead"}},
        {"held, then swiped", 80, {-30, 30}, {"start A", "hold A", "select 5 A", "end A hold"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        Gesture({300, 300}, c.frames, c.release);
        EXPECT_EQ(Outcome(), c.outcome);
        EXPECT_EQ(input->Source(), nullptr) << "idle after the release";
    }
    // The cases with 32 and 80 frames are the two that hold.
    EXPECT_EQ(holdLines, 2) << "one line per held gesture";
}

TEST_F(GestureTest, FrozenGameNeverHoldsAndTapsHoweverLong) {
    // Duration follows the scaled game time. At scale 0 it stays at 0 through 201 frames, more
    // than 3 s of steps, so the release is still quick enough for a tap.
    Utils::TimeController::SetTimeScale(2, 0.0f);
    Gesture({300, 300}, 200, {10, 10});
    EXPECT_EQ(Outcome(), (std::vector<std::string>{"start A", "tap A", "end A dead"}));
    EXPECT_EQ(holdLines, 0);
    Utils::TimeController::SetTimeScale(2, 1.0f);
}

// A hold does not repeat while the finger stays down, and the next gesture can hold again.
TEST_F(GestureTest, HoldIsReportedOncePerGesture) {
    Input::InjectPointerDown({300, 300});
    Frames(200);
    Input::InjectPointerUp({300, 300});
    Frames(1);
    Gesture({300, 300}, 100, {0, 0});
    EXPECT_EQ(Outcome(), (std::vector<std::string>{"start A", "hold A", "end A hold dead", "start A", "hold A",
                                                    "end A hold dead"}));
    EXPECT_EQ(holdLines, 2);
}

TEST_F(GestureTest, LiveStateAndRestrictedSegments) {
    // Segments 1 and 4 are barred. The release 80 to the right is at 90 degrees, which is segment
    // 1, so the gesture ends without a selection.
    input->AddRestriction({1, 1, 4});
    EXPECT_EQ(input->RestrictedMoves().size(), 2u) << "a repeated number is added once";
    Input::InjectPointerDown({300, 300});
    Frames(1);
    Input::InjectPointerMove({320, 300});
    Frames(1);
    Input::InjectPointerMove({380, 300}); // out of the dead zone, to the right
    Frames(1);
    Input::InjectPointerMove({300, 220}); // down
    Frames(1);
    Input::InjectPointerUp({380, 300});
    Frames(1);
    // Lines appear on changes. The first frame is in segment 0, the value a fresh recogniser
    // already has, so no "segment 0" is written, whereas entering the dead zone is a change.
    EXPECT_EQ(lines, (std::vector<std::string>{"start A", "dead in", "segment 1", "dead out", "segment 3",
                                               "segment 1", "end A"}))
        << "a restricted segment is still reported live, but never selected";

    // The next gesture starts in the dead zone at segment 0: both changes show on its first frame.
    lines.clear();
    // The last gesture ended outside the dead zone in segment 1 and these values carry over, which
    // is why "segment 0" appears this time. With the restriction on 1 lifted, the same direction
    // is selected.
    input->RemoveRestriction(1);
    Gesture({300, 300}, 20, {60, 0});
    EXPECT_EQ(lines, (std::vector<std::string>{"start A", "dead in", "segment 0", "dead out", "segment 1",
                                               "select 1 A", "end A"}));
    input->RemoveAllRestriction();
    EXPECT_TRUE(input->RestrictedMoves().empty());
}

TEST_F(GestureTest, OneGestureAtATimeAndADestroyedHexEndsIt) {
    Input::InjectPointerDown({300, 300});
    Frames(2);
    input->StartInputDefining({600, 300}, otherHex.Object());
    EXPECT_EQ(input->Source(), hex.Object()) << "a second start is ignored";
    // The recogniser lets go of the hex at once, without a frame in between. The later release
    // then has no gesture to end, and B can start a new one.
    SceneObject::Destroy(hex.Object());
    EXPECT_EQ(input->Source(), nullptr);
    Input::InjectPointerUp({300, 300});
    Frames(1);
    EXPECT_EQ(Outcome(), (std::vector<std::string>{"start A"})) << "no notification for the lost gesture";
    Gesture({600, 300}, 2, {0, 0});
    EXPECT_EQ(Outcome().back(), "end B dead");
}

TEST_F(GestureTest, OnlyTheStartingHexSendsAndTapsReachTheStub) {
    Gesture({300, 300}, 20, {0, 80});    // swipe up from A
    Gesture({600, 300}, 2, {0, 0});      // tap on B
    // Straight up is segment 0 and arrives as skill slot 0 of A's unit. B's listener hears the
    // same recogniser but sends nothing for it.
    EXPECT_EQ(InputRecorder::Targets, (std::vector<InputRecorder::Targeted>{{unit->Id(), 0}}));
    EXPECT_EQ(InputRecorder::TapSkills, (std::vector<uint64_t>{other->Id()}));
    EXPECT_EQ(InputRecorder::Taps, 0) << "no tap reporter in the scene yet";

    // Reports taps anywhere on the screen, unless the pointer is over the blocking layer. Of the
    // three taps below, the one on the dialog is left out, which makes 2.
    SceneObject::Create("TapEventor", canvasObject)->AddBehaviour<Brevane::TapEventor>();
    SceneObject* blocker = SceneObject::Create("Dialog", canvasObject);
    blocker->SetLayer(static_cast<int>(Brevane::Layers::TapEventorBlocker));
    blocker->Rect().sizeDelta = {100, 100};
    blocker->Rect().SetPosition({900, 900});
    blocker->AddBehaviour<Platform::Image>();
    Gesture({300, 300}, 2, {0, 0}); // over a hex: a tap as well
    Input::InjectTap({100, 1500}); // over nothing
    Frames(1);
    Input::InjectTap({900, 900}); // over the blocking layer
    Frames(1);
    EXPECT_EQ(InputRecorder::Taps, 2);
}

TEST_F(GestureTest, TheHexTakesThePointerOnlyWhereItsPictureIsOpaque) {
    auto sprite = std::make_shared<Platform::Sprite>();
    sprite->id = "hex";
    sprite->size = {100, 100};
    // The hex spans x from 250 to 350. A press at 330 is at 0.8 of the width, where alpha 0.4 is
    // below the 0.5 threshold, so it passes through; 270 is at 0.2 and fully opaque.
    sprite->alpha = [](Vector2 uv) { return uv.x < 0.5f ? 1.0f : 0.4f; };
    hex.image->sprite = sprite;
    EXPECT_EQ(hex.image->alphaHitTestMinimumThreshold, 0.5f);
    Gesture({330, 300}, 2, {0, 0}); // the faint half
    EXPECT_TRUE(lines.empty());
    Gesture({270, 300}, 2, {0, 0});
    EXPECT_EQ(Outcome().front(), "start A");
}

} // namespace
