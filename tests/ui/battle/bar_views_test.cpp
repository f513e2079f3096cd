/*
 * Drives the battle's health, mana and duration views by hand and reads back their fill amounts,
 * slider values, sizes and texts. The health bar is the one view with a life over time: its first
 * SetHealth draws at once, while later ones are drawn from the next frame on and may start a
 * damage trail run by a timer. Those tests therefore step the engine in frames of 1/64 s and work
 * out the trail from the frames passed. The other views answer within the call, so their tests
 * step no frames.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/scene_manager.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "tests/support/game_state.h"
#include "ui/battle/duration_ui.h"
#include "ui/battle/health_ui.h"
#include "ui/battle/mana_ui.h"

namespace {

using Platform::SceneObject;
// Exactly representable, so 16 frames add up to the trail's 0.25 s with no rounding error.
constexpr float kDt = 1.0f / 64.0f;

class BarViewsTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetGameState(); }
    void TearDown() override { TestSupport::ResetGameState(); }

    template <class T>
    static T* Widget(const char* name) {
        return SceneObject::Create(name)->AddBehaviour<T>();
    }

    // A bar whose trail runs linearly from 1 to 0 over 0.25 s of game time (16 frames).
    Brevane::HealthFillBarUI* Bar() {
        // Closes when Bar returns, once the images, text and timer are all attached; the caller
        // gets a bar that is ready to step.
        Platform::ScopedSceneBuild build;
        auto* bar = Widget<Brevane::HealthFillBarUI>("Bar");
        bar->healthHex = Widget<Platform::Image>("Health");
        bar->damageHex = Widget<Platform::Image>("Damage");
        bar->potentialHealHex = Widget<Platform::Image>("PotentialHeal");
        bar->shieldHex = Widget<Platform::Image>("Shield");
        bar->healthText = Widget<Platform::Text>("HealthText");
        auto* timer = bar->Owner().AddBehaviour<Pellwick::CurveTimer>();
        timer->curve = Platform::AnimationCurve::Linear(0, 1, 1, 0);
        bar->damageCurve = timer;
        bar->damageAnimationDuration = 0.25f;
        return bar;
    }

    // Each number is the right edge of a band, not its width. The bands stack in this order, so a
    // value is never below the one before it, and a band of zero width repeats its neighbour's
    // edge.
    struct Fills {
        float health, damage, potentialHeal, shield;
    };
    static Fills Read(const Brevane::HealthFillBarUI& bar) {
        return {bar.healthHex.Get()->FillAmount(), bar.damageHex.Get()->FillAmount(),
                bar.potentialHealHex.Get()->FillAmount(), bar.shieldHex.Get()->FillAmount()};
    }
    static void ExpectFills(const Brevane::HealthFillBarUI& bar, Fills want) {
        const Fills got = Read(bar);
        EXPECT_FLOAT_EQ(got.health, want.health);
        EXPECT_FLOAT_EQ(got.damage, want.damage);
        EXPECT_FLOAT_EQ(got.potentialHeal, want.potentialHeal);
        EXPECT_FLOAT_EQ(got.shield, want.shield);
    }
};

TEST_F(BarViewsTest, FirstValueIsDrawnAtOnceInCumulativeBands) {
    struct Case {
        float max, current, potential, shield;
        Fills want;
        const char* text;
    };
    // The shares are taken of maximum plus shield. In the second case that is 1250, so health ends
    // at 400 / 1250 = 0.32 and the shield adds 250 / 1250 = 0.2, ending at 0.52. The last case
    // shows that the text drops the fraction while the fill keeps it.
    const Case cases[] = {
        {1000, 500, 0, 0, {0.5f, 0.5f, 0.5f, 0.5f}, "500"},
        // total 1250: health 0.32, shield 0.2 behind, the free 0.48 stays empty
        {1000, 400, 0, 250, {0.32f, 0.32f, 0.32f, 0.52f}, "400"},
        // a potential heal above the free share is cut to it
        {1000, 500, 800, 0, {0.5f, 0.5f, 1.0f, 1.0f}, "500"},
        {1000, 250.9f, 0, 0, {0.2509f, 0.2509f, 0.2509f, 0.2509f}, "250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* bar = Bar();
        bar->SetHealth(c.max, c.current, c.potential, c.shield);
        ExpectFills(*bar, c.want);
        EXPECT_EQ(bar->healthText.Get()->GetText(), c.text);
        // A first value has no earlier one to fall from, so there is no trail and the timer stays
        // at rest.
        EXPECT_FALSE(bar->damageCurve.Get()->IsStarted());
    }
}

TEST_F(BarViewsTest, AHitLeavesATrailThatShrinksOverTheAnimation) {
    auto* bar = Bar();
    bar->SetHealth(1000, 500, 0, 0);
    bar->SetHealth(1000, 300, 0, 0);
    // Nothing is drawn in the call itself.
    ExpectFills(*bar, {0.5f, 0.5f, 0.5f, 0.5f});
    Platform::Engine::Step(kDt);
    // The hit of 200 leaves a trail 0.2 wide, and one of 16 frames takes a sixteenth off it: 0.3 +
    // 0.2 * 15/16 = 0.4875. Potential heal and shield are zero, so their edges sit on the trail's.
    const float first = 0.3f + 0.2f * (1.0f - 1.0f / 16.0f);
    ExpectFills(*bar, {0.3f, first, first, first});
    EXPECT_EQ(bar->healthText.Get()->GetText(), "300");
    for (int i = 0; i < 7; ++i) Platform::Engine::Step(kDt);
    // Counted in health points, not as a share: 8 of 16 frames leave half of the 200.
    EXPECT_FLOAT_EQ(bar->DamageLeft(), 100.0f);
    // A second hit mid-trail carries the remainder: 100 left + 100 new.
    bar->SetHealth(1000, 200, 0, 0);
    Platform::Engine::Step(kDt);
    // The second hit also restarts the curve, so the joined 200 shrinks over a full 16 frames
    // again and stands at 187.5 after the first.
    EXPECT_FLOAT_EQ(bar->DamageLeft(), 200.0f * (1.0f - 1.0f / 16.0f));
    // More than the 15 frames the trail still needs, so the bar must have come to rest.
    for (int i = 0; i < 20; ++i) Platform::Engine::Step(kDt);
    ExpectFills(*bar, {0.2f, 0.2f, 0.2f, 0.2f});
    EXPECT_FALSE(bar->damageCurve.Get()->IsStarted());
}

// A change that leaves no trail is drawn on the next frame and the timer rests after it; one that
// leaves a trail animates it, whatever came before.
TEST_F(BarViewsTest, AChangeWithoutATrailIsDrawnOnceAndTheTimerRests) {
    struct Case {
        const char* what;
        float healTo;        // after a hit 500 -> 300 and 8 of its 16 frames: 100 of the trail left
        bool trailLeft;      // the heal leaves part of the trail
        float damageAfterOne; // the damage band one frame after the heal
    };
    // A heal eats into the trail from below: health at 300 with 100 of trail reaches up to 400.
    // Healing to 450 or 400 covers it all, while 350 leaves 50, which shrinks to 46.875 in the
    // first frame, an edge of 0.396875.
    const Case cases[] = {
        {"a heal eating the whole trail", 450, false, 0.45f},
        {"a heal of exactly the trail", 400, false, 0.4f},
        {"a heal of half the trail", 350, true, 0.35f + 0.05f * (1.0f - 1.0f / 16.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* bar = Bar();
        bar->SetHealth(1000, 500, 0, 0);
        bar->SetHealth(1000, 300, 0, 0);
        for (int i = 0; i < 8; ++i) Platform::Engine::Step(kDt);
        ASSERT_FLOAT_EQ(bar->DamageLeft(), 100.0f);
        bar->SetHealth(1000, c.healTo, 0, 0);
        Platform::Engine::Step(kDt);
        const float h = c.healTo / 1000.0f;
        ExpectFills(*bar, {h, c.damageAfterOne, c.damageAfterOne, c.damageAfterOne});
        // With nothing left to animate, the timer must have stopped by the frame that drew the
        // change.
        EXPECT_EQ(bar->damageCurve.Get()->IsStarted(), c.trailLeft);
        for (int i = 0; i < 20; ++i) Platform::Engine::Step(kDt);
        ExpectFills(*bar, {h, h, h, h});
        EXPECT_FLOAT_EQ(bar->DamageLeft(), 0.0f);

        // A shield and a potential heal without a trail: drawn on the next frame, then resting.
        bar->SetHealth(1000, c.healTo, 100, 200);
        Platform::Engine::Step(kDt);
        // The shield of 200 widens the whole to 1200. For health 450 the edges are 0.375 for
        // health, then about 0.458 with the potential heal and 0.625 with the shield.
        const float total = 1200.0f, hs = c.healTo / total;
        ExpectFills(*bar, {hs, hs, hs + 100.0f / total, hs + 300.0f / total});
        EXPECT_FALSE(bar->damageCurve.Get()->IsStarted());

        // The next hit starts the resting timer again and leaves its trail.
        bar->SetHealth(1000, c.healTo - 120.0f, 100, 200);
        Platform::Engine::Step(kDt);
        const float hit = (c.healTo - 120.0f) / total;
        EXPECT_FLOAT_EQ(Read(*bar).health, hit);
        // The 120 lost becomes the new trail, of which 112.5 is left after one frame. For 450 that
        // is health at 330 / 1200 = 0.275 and the trail's edge at 0.36875.
        EXPECT_FLOAT_EQ(Read(*bar).damage, hit + 120.0f * (1.0f - 1.0f / 16.0f) / total);
        EXPECT_TRUE(bar->damageCurve.Get()->IsStarted());
    }
}

TEST_F(BarViewsTest, TrailAndPotentialHealShareTheFreePart) {
    auto* bar = Bar();
    bar->SetHealth(1000, 500, 800, 0);
    bar->SetHealth(1000, 300, 800, 0);
    // The trail is placed first and ends at 0.4875. The potential heal would need 0.8 but gets the
    // 0.5125 left over, so its edge stops at exactly 1.
    Platform::Engine::Step(kDt);
    const Fills got = Read(*bar);
    EXPECT_GT(got.damage, 0.3f);
    EXPECT_FLOAT_EQ(got.potentialHeal, 1.0f);
}

TEST_F(BarViewsTest, SmallUnitsShowNoTrail) {
    auto* bar = Bar();
    // The drop is the same fifth of the maximum as from 500 to 300 on a bar of 1000, which does
    // leave a trail. What matters here is thus the size in health points, not the share.
    bar->SetHealth(100, 50, 0, 0);
    bar->SetHealth(100, 30, 0, 0);
    Platform::Engine::Step(kDt);
    ExpectFills(*bar, {0.3f, 0.3f, 0.3f, 0.3f});
}

TEST_F(BarViewsTest, TextViewsShowWholeNumbers) {
    Platform::ScopedSceneBuild build;
    auto* current = Widget<Brevane::TextHealthUI>("Current");
    current->healthText = Widget<Platform::Text>("CurrentText");
    auto* max = Widget<Brevane::MaxHealthUI>("Max");
    max->healthText = Widget<Platform::Text>("MaxText");
    // Both views take the same four values and pick one each. The fraction is cut, not rounded, so
    // 99.9 reads "99", and the 5s for potential heal and shield do not enter the text.
    current->SetHealth(1000.7f, 99.9f, 5, 5);
    max->SetHealth(1000.7f, 99.9f, 5, 5);
    EXPECT_EQ(current->healthText.Get()->GetText(), "99");
    EXPECT_EQ(max->healthText.Get()->GetText(), "1000");
}

TEST_F(BarViewsTest, ManaViewsShowTheShareAndFractionalText) {
    Platform::ScopedSceneBuild build;
    auto* fill = Widget<Brevane::ManaFillUI>("ManaFill");
    fill->fill = Widget<Platform::Image>("Fill");
    fill->manaText = Widget<Platform::Text>("FillText");
    auto* slider = Widget<Brevane::ManaSliderUI>("ManaSlider");
    slider->slider = Widget<Platform::Slider>("Slider");
    slider->manaText = Widget<Platform::Text>("SliderText");
    fill->SetMana(120, 30);
    // Mana text keeps its fraction, unlike health text: 40.5 stays "40.5". The slider receives the
    // share, 40.5 / 120 = 0.3375, not the amount.
    slider->SetMana(120, 40.5f);
    EXPECT_FLOAT_EQ(fill->fill.Get()->FillAmount(), 0.25f);
    EXPECT_EQ(fill->manaText.Get()->GetText(), "30/120");
    EXPECT_FLOAT_EQ(slider->slider.Get()->Value(), 40.5f / 120.0f);
    EXPECT_EQ(slider->manaText.Get()->GetText(), "40.5/120");
}

TEST_F(BarViewsTest, DurationViews) {
    Platform::ScopedSceneBuild build;
    auto* fill = Widget<Brevane::FillDurationUI>("Fill");
    fill->durationImage = Widget<Platform::Image>("FillImage");
    struct Case {
        bool reversed;
        float max, current, want;
    };
    // A timer's start (current = max) shows an empty image, its end a full one; reversed, the share.
    for (const Case& c : {Case{false, 10, 10, 0}, Case{false, 10, 0, 1}, Case{false, 4, 1, 0.75f},
                          Case{true, 4, 1, 0.25f}}) {
        fill->isReversed = c.reversed;
        fill->Set(c.max, c.current);
        EXPECT_FLOAT_EQ(fill->durationImage.Get()->FillAmount(), c.want) << c.reversed << " " << c.current;
    }

    auto* slider = Widget<Brevane::SliderDurationUI>("SliderDuration");
    slider->slider = Widget<Platform::Slider>("Slider");
    slider->text = Widget<Platform::Text>("Text");
    slider->Set(10, 3);
    // This slider takes the raw numbers, maximum 10 and value 3, where the mana slider takes a
    // share.
    EXPECT_FLOAT_EQ(slider->slider.Get()->MaxValue(), 10);
    EXPECT_FLOAT_EQ(slider->slider.Get()->Value(), 3);
    EXPECT_EQ(slider->text.Get()->GetText(), "3/10");

    auto* width = Widget<Brevane::WidthDurationUI>("Width");
    width->rectToSize = SceneObject::Create("Rect");
    width->rectToSize.Get()->Rect().sizeDelta = {10, 20};
    width->maxWidth = 200;
    width->Set(4, 1);
    // A quarter of the time left gives a quarter of maxWidth, 200 / 4 = 50, and the starting width
    // of 10 plays no part. The height is left as it was.
    EXPECT_FLOAT_EQ(width->rectToSize.Get()->Rect().Size().x, 50);
    EXPECT_FLOAT_EQ(width->rectToSize.Get()->Rect().Size().y, 20);

    auto* rect = Widget<Brevane::RectDurationUI>("RectDuration");
    rect->rect = SceneObject::Create("Sized");
    rect->minSize = {10, 20};
    rect->maxSize = {110, 220};
    // The size runs from minSize to maxSize by current / max: at 0.5 that is 10 + 0.5 * 100 = 60
    // by 20 + 0.5 * 200 = 120. Shares outside 0 to 1 are held at the ends, so 2 gives the maximum
    // and -1 the minimum.
    for (auto [current, wantX, wantY] : {std::tuple{0.5f, 60.0f, 120.0f}, std::tuple{2.0f, 110.0f, 220.0f},
                                         std::tuple{-1.0f, 10.0f, 20.0f}}) {
        rect->Set(1, current);
        EXPECT_FLOAT_EQ(rect->rect.Get()->Rect().Size().x, wantX);
        EXPECT_FLOAT_EQ(rect->rect.Get()->Rect().Size().y, wantY);
    }
}

TEST_F(BarViewsTest, CappedSliderSetsOnlyTheMaximum) {
    Platform::ScopedSceneBuild build;
    auto* capped = Widget<Brevane::CappedSlider>("Capped");
    capped->slider = Widget<Platform::Slider>("Slider");
    // Set beforehand to a value that Set(10, 3) would visibly replace if it passed on its second
    // argument.
    capped->slider.Get()->SetValue(0.5f);
    capped->Set(10, 3);
    EXPECT_FLOAT_EQ(capped->slider.Get()->MaxValue(), 10);
    EXPECT_FLOAT_EQ(capped->Value(), 0.5f);
}

} // namespace
