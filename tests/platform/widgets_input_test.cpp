/*
 * Tests the interface widgets and their input from the outside. Pointer events are injected at
 * screen points, a frame is stepped, and the tests check which widget reacted and how. Raycasts,
 * canvas scale and text counts are queried directly, with no frame in between. The animator tests
 * step a known number of frames and compare the events and states with the clip's times. Most
 * tests share a screen of 1000 by 1000 with one canvas on it, so hit positions can be worked out
 * by hand.
 */
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/awake_behaviours.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/screen.h"
#include "platform/widgets.h"
#include "platform_fixture.h"

using namespace Platform;
using namespace PlatformTest;

namespace {

// Gives each test a root canvas that can take hits. The pointers are plain references into the
// scene and own nothing.
class WidgetTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        Screen::SetSize(1000, 1000);
        canvasObject = SceneObject::Create("canvas");
        canvas = canvasObject->AddBehaviour<Canvas>();
        canvasObject->AddBehaviour<GraphicRaycaster>();
    }
    // A 100x100 image centred at screen point (x, y).
    Image* MakeImage(const char* name, float x, float y, SceneObject* parent = nullptr) {
        // With its size of 100, an image at (500, 500) covers 450 to 550 on both axes; the hit
        // points in the tests rely on this. Images under the same parent are drawn in the order
        // they are made, the later one on top.
        SceneObject* o = SceneObject::Create(name, parent ? parent : canvasObject);
        o->Rect().sizeDelta = {100, 100};
        o->Rect().SetPosition({x, y});
        return o->AddBehaviour<Image>();
    }
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(WidgetTest, RaycastReportsEveryElementTopmostFirstWithLayers) {
    Image* back = MakeImage("back", 500, 500);
    Image* front = MakeImage("front", 520, 500);
    front->Owner().SetLayer(8);
    MakeImage("elsewhere", 100, 100);
    // At x = 510 the point lies in both back, 450 to 550, and front, 470 to 570. The third image
    // ends at 150 and must not be reported.
    auto hits = Input::RaycastAll({510, 500});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].graphic, front);
    EXPECT_EQ(hits[0].layer, 8);
    EXPECT_EQ(hits[1].graphic, back);

    back->raycastTarget = false;
    EXPECT_EQ(Input::RaycastAll({510, 500}).size(), 1u);
}

TEST_F(WidgetTest, ANestedCanvasNeedsItsOwnRaycasterAndOverridesSorting) {
    Image* under = MakeImage("under", 500, 500);
    // Gets a size but no position, so it stays where a new child is placed, which has to cover the
    // middle of the screen for the hits below.
    SceneObject* raised = SceneObject::Create("raised", canvasObject);
    raised->Rect().sizeDelta = {100, 100};
    Image* lifted = raised->AddBehaviour<Image>();
    SceneObject::Create("over", canvasObject)->AddBehaviour<Image>(); // drawn after 'raised'
    // Without its own raycaster the nested canvas takes no hits.
    Canvas* nested = raised->AddBehaviour<Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = 10;
    // The parent's raycaster must not reach into the nested canvas, so the image is missing from
    // the hits although it lies under the point.
    for (const auto& h : Input::RaycastAll({500, 500})) EXPECT_NE(h.graphic, lifted);
    auto* raycaster = raised->AddBehaviour<GraphicRaycaster>();
    auto hits = Input::RaycastAll({500, 500});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().graphic, lifted) << "override sorting draws it above its parent canvas";
    // With its raycaster and canvas gone, the image belongs to the parent canvas again. All three
    // images are hit, in plain drawing order, with the first one made at the back. No frame is
    // stepped, so destroying them has to count for raycasts at once.
    SceneObject::Destroy(raycaster);
    SceneObject::Destroy(nested);
    hits = Input::RaycastAll({500, 500});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits.back().graphic, under);
}

TEST_F(WidgetTest, ButtonClicksOnPressAndReleaseOverIt) {
    Image* img = MakeImage("button", 500, 500);
    Button* button = img->Owner().AddBehaviour<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Input::InjectTap({500, 500});
    Engine::Step(kDt);
    EXPECT_EQ(clicks, 1);
    // Press and release came in the same frame, so both flags hold together. They last for that
    // frame only, as the next step shows.
    EXPECT_TRUE(Input::PointerPressedThisFrame());
    EXPECT_TRUE(Input::PointerReleasedThisFrame());
    Engine::Step(kDt);
    EXPECT_FALSE(Input::PointerReleasedThisFrame());

    // Released elsewhere: no click. Not interactable: no click.
    Input::InjectPointerDown({500, 500});
    Input::InjectPointerUp({900, 900});
    button->interactable = false;
    Input::InjectTap({500, 500});
    Engine::Step(kDt);
    EXPECT_EQ(clicks, 1);
}

// Keeps the positions and not just a count, so a test can tell which event arrived as well as how
// many.
struct PressRecorder : BehaviourOf<PressRecorder>, IPointerDownHandler, IPointerUpHandler {
    std::vector<Vector2> downs, ups;
    void OnPointerDown(const PointerEventData& d) override { downs.push_back(d.position); }
    void OnPointerUp(const PointerEventData& d) override { ups.push_back(d.position); }
};

TEST_F(WidgetTest, PressAndReleaseGoToTheTopmostTargetOrItsAncestor) {
    Image* parentImage = MakeImage("hex", 500, 500);
    auto* recorder = parentImage->Owner().AddBehaviour<PressRecorder>();
    MakeImage("icon", 500, 500, &parentImage->Owner()); // a child drawn above, without handlers
    Input::InjectPointerDown({510, 490});
    Input::InjectPointerMove({700, 700});
    Engine::Step(kDt);
    // A move alone does not end the press, even far outside the image. The release at (800, 800)
    // still goes to the object that took the press and not to whatever lies under the pointer
    // then.
    EXPECT_TRUE(Input::IsPointerHeld());
    EXPECT_EQ(Input::PointerPosition(), (Vector2{700, 700}));
    Input::InjectPointerUp({800, 800});
    Engine::Step(kDt);
    EXPECT_EQ(recorder->downs, (std::vector<Vector2>{{510, 490}}));
    EXPECT_EQ(recorder->ups, (std::vector<Vector2>{{800, 800}}));
}

TEST_F(WidgetTest, AlphaThresholdSkipsTransparentPixels) {
    Image* img = MakeImage("hex", 500, 500);
    auto sprite = std::make_shared<Sprite>();
    sprite->id = "hex";
    sprite->size = {64, 32};
    // Opaque on the left half, 0.2 on the right. The image covers 450 to 550, so x = 470 is at 0.2
    // of the width with alpha 1, above the threshold of 0.5, and x = 530 is at 0.8 with alpha 0.2,
    // which lets the hit through.
    sprite->alpha = [](Vector2 uv) { return uv.x < 0.5f ? 1.0f : 0.2f; };
    img->sprite = sprite;
    img->alphaHitTestMinimumThreshold = 0.5f;
    EXPECT_EQ(Input::RaycastAll({470, 500}).size(), 1u);
    EXPECT_TRUE(Input::RaycastAll({530, 500}).empty());
    // The sprite's own size replaces the 100 by 100 given by the fixture.
    img->SetNativeSize();
    EXPECT_EQ(img->Rect().sizeDelta, (Vector2{64, 32}));
}

TEST(TextTags, CountKeepsTagsOutAndSpritesAsOne) {
    // The count and the plain text can disagree: a sprite counts as one character but leaves
    // nothing behind when tags are stripped, so the sprite case has a count of 4 and a plain text
    // of 3. The Cyrillic word counts 7 although UTF-8 stores it in 14 bytes, so characters are
    // counted and not bytes.
    struct Case {
        const char* text;
        int count;
        const char* plain;
    };
    const Case cases[] = {
        {"Heal 25", 7, "Heal 25"},
        {"<color=#FF0000>25</color> fire", 7, "25 fire"},
        {"<b>Bold</b>", 4, "Bold"},
        {"<sprite name=mana> 10", 4, " 10"},
        {"a < b", 5, "a < b"},
        {"<i>x</i>", 8, "<i>x</i>"}, // tags the game does not use stay text
        {"Лечение", 7, "Лечение"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text::CountCharacters(c.text), c.count) << c.text;
        EXPECT_EQ(Text::StripTags(c.text), c.plain) << c.text;
    }
    Text t;
    t.SetText("<b>abc</b>");
    // The limit counts visible characters, so 2 of the 3 letters show while the stored text keeps
    // its tags and its full length.
    t.maxVisibleCharacters = 2;
    EXPECT_EQ(t.VisibleCharacterCount(), 2);
    EXPECT_EQ(t.GetText(), "<b>abc</b>");
}

TEST(ImageFill, ClampsToUnitRange) {
    Image img;
    img.SetFillAmount(1.5f);
    EXPECT_EQ(img.FillAmount(), 1.0f);
    img.SetFillAmount(-2.0f);
    EXPECT_EQ(img.FillAmount(), 0.0f);
    // Every comparison with NaN is false, so an ordinary clamp would let it through. It has to be
    // caught separately and ends as 0.
    img.SetFillAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(img.FillAmount(), 0.0f);
}

TEST_F(WidgetTest, SliderClampsAndFollowsThePointer) {
    Image* track = MakeImage("slider", 500, 500);
    Slider* slider = track->Owner().AddBehaviour<Slider>();
    slider->SetMaxValue(100);
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    slider->SetValue(250);
    EXPECT_EQ(slider->Value(), 100.0f);
    // The track runs from 450 to 550, so 475 is at 0.25 of it, which is 25 of 100. The press alone
    // moves the slider; no drag is needed.
    Input::InjectPointerDown({475, 500}); // a quarter along the 100-pixel track
    Engine::Step(kDt);
    EXPECT_EQ(slider->Value(), 25.0f);
    // The listener gets the value after clamping, 100 and not the 250 that was asked for.
    EXPECT_EQ(changes, (std::vector<float>{100.0f, 25.0f}));
}

// A view of the slider's share hears every change of it, notified or not, and nothing else; a copy
// of the slider does not call the original's follower.
TEST_F(WidgetTest, TheShareFollowerHearsEveryMoveOfTheShare) {
    Slider* slider = SceneObject::Create("slider")->AddBehaviour<Slider>();
    int heard = 0;
    slider->FollowShare([&] { ++heard; });
    struct Step {
        const char* what;
        std::function<void()> change;
        // Whether the share, the value's place between minimum and maximum, changes in this step.
        bool moves;
    };
    // The order matters, since each step starts from the state the last one left. With the minimum
    // at 0.1 and the maximum at 2, the value 0.25 has a share of 0.15 / 1.9, about 0.08. Setting
    // -5 clamps the value to 0.1 and the share drops to 0; setting -1 clamps it to the same place,
    // so nothing moves.
    const Step steps[] = {
        {"a value", [&] { slider->SetValue(0.5f); }, true},
        {"the same value", [&] { slider->SetValue(0.5f); }, false},
        {"a value without notice", [&] { slider->SetValueWithoutNotify(0.25f); }, true},
        {"the same value without notice", [&] { slider->SetValueWithoutNotify(0.25f); }, false},
        {"a wider range", [&] { slider->SetMaxValue(2.0f); }, true},
        {"a higher minimum", [&] { slider->SetMinValue(0.1f); }, true},
        {"a value clamped to where it is", [&] { slider->SetValue(-5.0f); }, true},
        {"again below the range", [&] { slider->SetValue(-1.0f); }, false},
    };
    for (const Step& step : steps) {
        const int before = heard;
        step.change();
        // Asks only whether the follower was called, so a change that calls it more than once
        // passes too.
        EXPECT_EQ(heard > before, step.moves) << step.what;
    }
    // The copy starts from the original's range and value, so 1.5 does move its share. Had the
    // follower been copied along, this would raise the original's count.
    Slider* copy = SceneObject::Instantiate(*slider, nullptr);
    const int before = heard;
    copy->SetValue(1.5f);
    EXPECT_EQ(heard, before) << "the copy has no follower of its own";
}

struct EventSink : BehaviourOf<EventSink> {
    std::vector<std::string> events;
    // The name arrives as a view, so its characters are copied into a string that outlives the
    // call.
    void OnAnimationEvent(std::string_view name) override { events.emplace_back(name); }
};

// Two states: Idle loops for one second without events, and Hide plays once for half a second with
// events at 0.25 and at 0.5, its very end. The trigger leads from Idle to Hide. The way back has
// no condition and is taken when the clip is over, so the last event must fire before the state is
// left.
std::shared_ptr<AnimatorController> HideController() {
    auto c = std::make_shared<AnimatorController>();
    c->states.push_back({"Idle", {"idle", 1.0f, true, {}}});
    c->states.push_back({"Hide", {"hide", 0.5f, false, {{0.25f, "Half"}, {0.5f, "Hide"}}}});
    c->defaultState = "Idle";
    c->transitions.push_back({"Idle", "Hide", {{AnimatorController::Condition::Kind::Trigger, "Hide"}}, false});
    c->transitions.push_back({"Hide", "Idle", {}, true});
    return c;
}

TEST_F(WidgetTest, AnimatorFiresClipEventsOnTimeOrAtOnceInInstantMode) {
    SceneObject* o = SceneObject::Create("animated");
    auto* sink = o->AddBehaviour<EventSink>();
    auto* animator = o->AddBehaviour<Animator>();
    animator->controller = HideController();
    // Lets the animator start in its default state before the trigger is set.
    Engine::Step(kDt);
    animator->SetTrigger("Hide");
    Engine::StepFrames(16, kDt); // 0.25 s
    EXPECT_EQ(animator->CurrentState(), "Hide");
    EXPECT_EQ(sink->events, (std::vector<std::string>{"Half"}));
    // Another 16 frames bring the clip to 0.5 s: the closing event fires and the animator returns
    // to Idle. The trigger was used up on the way in, so it cannot start Hide again.
    Engine::StepFrames(16, kDt);
    EXPECT_EQ(sink->events, (std::vector<std::string>{"Half", "Hide"}));
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FALSE(animator->IsTriggerSet("Hide"));

    sink->events.clear();
    Animator::SetInstantMode(true);
    animator->SetTrigger("Hide");
    // A single frame now covers what took 32 before: into Hide, both events in their order, and
    // back to Idle.
    Engine::Step(kDt);
    EXPECT_EQ(sink->events, (std::vector<std::string>{"Half", "Hide"}));
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(WidgetTest, AGameTimeAnimatorStandsStillAtScaleZero) {
    SceneObject* o = SceneObject::Create("animated");
    auto* sink = o->AddBehaviour<EventSink>();
    auto* animator = o->AddBehaviour<Animator>();
    animator->controller = HideController();
    // Enters Hide directly, without the trigger, so only the clock decides whether events fire.
    animator->Play("Hide");
    Time::SetTimeScale(0);
    Engine::StepFrames(64, kDt);
    EXPECT_TRUE(sink->events.empty());
    animator->useUnscaledTime = true;
    // The 64 frames make one second of unscaled time, twice the clip's length, so both events must
    // have fired, each of them once.
    Engine::StepFrames(64, kDt);
    EXPECT_EQ(sink->events, (std::vector<std::string>{"Half", "Hide"}));
}

// Sets a trigger on an animator from its own Update once asked to.
struct TriggerPuller : BehaviourOf<TriggerPuller> {
    Animator* target = nullptr;
    bool pull = false;
    // The request is dropped after one update even when no target is set, so one request sets the
    // trigger at most once.
    void Update() override {
        if (pull && target) target->SetTrigger("Hide");
        pull = false;
    }
};

TEST_F(WidgetTest, AnIdleAnimatorLeavesTheFrameLoopUntilATriggerWakesIt) {
    struct Case {
        const char* name;
        bool pullerFirst;        // the puller's Update comes before the animator's in the frame
        const char* afterFrame;  // the animator's state after the frame the trigger is set in
    };
    const Case cases[] = {{"woken before its turn", true, "Hide"}, {"woken after its turn", false, "Idle"}};
    for (const Case& c : cases) {
        // Both cases need the same clean start, because the order in which the two objects are
        // created decides which of them updates first.
        Engine::Reset();
        SceneObject* first = SceneObject::Create("first");
        SceneObject* second = SceneObject::Create("second");
        auto* puller = (c.pullerFirst ? first : second)->AddBehaviour<TriggerPuller>();
        auto* animator = (c.pullerFirst ? second : first)->AddBehaviour<Animator>();
        animator->controller = HideController();
        puller->target = animator;
        Engine::StepFrames(2, kDt);
        // A looping clip that moves nothing and fires nothing, with no transition ready.
        EXPECT_FALSE(Listed(animator)) << c.name;
        Engine::StepFrames(8, kDt);
        // The 2 and 8 frames add up to 10, all of them counted although the animator was off the
        // list for the last 8. Ten frames are well short of the one-second loop, so the time has
        // not wrapped yet.
        EXPECT_NEAR(animator->StateTime(), 10 * kDt, 1e-4f) << c.name << ": its state's time still counts";

        puller->pull = true;
        Engine::Step(kDt);
        // Woken before its turn, the animator still updates in the same frame and is already in
        // Hide. Woken after it, it waits for the next frame, but it must be back on the list by
        // then or the trigger would go unnoticed.
        EXPECT_EQ(animator->CurrentState(), c.afterFrame) << c.name;
        EXPECT_TRUE(Listed(animator)) << c.name;
        Engine::Step(kDt);
        EXPECT_EQ(animator->CurrentState(), "Hide") << c.name;
        EXPECT_FALSE(animator->IsTriggerSet("Hide")) << c.name;
    }
}

TEST_F(WidgetTest, CanvasScalerMatchesWidthOrHeight) {
    // Against the reference of 1080 by 1920 the width ratio is 2 and the height ratio 1, so the
    // two ends of the match setting give clearly different scales.
    Screen::SetSize(2160, 1920);
    auto* scaler = canvasObject->AddBehaviour<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(canvas->EffectiveScaleFactor(), 2.0f);
    scaler->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(canvas->EffectiveScaleFactor(), 1.0f);
    EXPECT_EQ(canvasObject->Rect().Size(), (Vector2{2160, 1920}));
}

// The canvas takes the first scaler of its object that is not destroyed, added before or after it;
// a disabled one leaves the canvas its own scale.
TEST_F(WidgetTest, TheCanvasFollowsTheScalerItsObjectHoldsNow) {
    Screen::SetSize(2160, 1920);
    canvas->scaleFactor = 3.0f;
    EXPECT_FLOAT_EQ(canvas->EffectiveScaleFactor(), 3.0f) << "no scaler";
    auto* first = canvasObject->AddBehaviour<CanvasScaler>();
    auto* second = canvasObject->AddBehaviour<CanvasScaler>();
    first->referenceResolution = {1080, 1920};
    // The width ratios are 2160 / 1080 = 2 for the first scaler and 2160 / 540 = 4 for the second.
    // With the canvas's own 3, each source has its own number, and the result tells which one was
    // used.
    second->referenceResolution = {540, 1920};
    EXPECT_FLOAT_EQ(canvas->EffectiveScaleFactor(), 2.0f) << "the first";
    // A disabled first scaler still holds its place: the canvas falls back to its own scale and
    // does not move on to the second.
    first->SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas->EffectiveScaleFactor(), 3.0f) << "the first, disabled";
    SceneObject::Destroy(first);
    EXPECT_FLOAT_EQ(canvas->EffectiveScaleFactor(), 4.0f) << "the second, once the first is gone";
    // Zero is no usable scale, so once the last scaler is gone the canvas reports 1 instead.
    canvas->scaleFactor = 0.0f;
    SceneObject::Destroy(second);
    EXPECT_FLOAT_EQ(canvas->EffectiveScaleFactor(), 1.0f) << "none left, no scale of its own";
}

} // namespace
