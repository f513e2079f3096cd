/*
 * Exercises counting badges from SetCount up to the mark on screen. A change in a child's count,
 * state or active flag travels to its parent, which sums the children and picks its colour.
 * Animators hooked to a badge react to the same count changes and pulse for a span of game time.
 * The helpers read the view's widgets, so a test can compare the model's totals with what is
 * shown; the two differ after a child is removed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine.h"
#include "platform/scene_manager.h"
#include "platform/widgets.h"
#include "tests/support/game_state.h"
#include "ui/badges/badge.h"
#include "ui/badges/badge_builder.h"

namespace {

using namespace Kolvent::UI::Badges;
using Platform::SceneObject;

constexpr float kDt = 1.0f / 64;

class BadgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        settings = std::make_shared<BadgeSettings>();
        // The two colours share no channel, so the red value alone tells good (0) from bad (1).
        settings->goodColor = {0, 1, 0, 1};
        settings->badColor = {1, 0, 0, 1};
    }
    void TearDown() override { TestSupport::ResetGameState(); }

    // A badge with a numbered, pulsing mark.
    template <class B = Badge>
    B* Make(const char* name, SceneObject* parent = nullptr) {
        if (!parent) parent = SceneObject::Create("Screen");
        return BuildCounterBadge<B>(name, parent, {0, 0}, settings);
    }
    template <class A>
    static A* Animate(Badge* badge, float duration = 1.0f) {
        // The animator gets a scene object of its own under the badge, so a test can hide it
        // without hiding the badge.
        auto* animator = SceneObject::Create("Animator", badge->GetSceneObject())->AddBehaviour<A>();
        animator->duration = duration;
        badge->badgeAnimator = animator;
        return animator;
    }
    static std::string Shown(Badge* b) {
        // The cast is unchecked and relies on BuildCounterBadge giving its badges this view type.
        auto* view = static_cast<AnimatedTextBadgeView*>(b->view.Get());
        return view->notificator->GetSceneObject()->ActiveSelf() ? view->text->GetText() : "hidden";
    }
    static bool Pulsing(Badge* b) { return static_cast<AnimatedBadgeView*>(b->view.Get())->animation->ActiveSelf(); }
    static Platform::Color Colour(Badge* b) { return b->view->notificator->color; }

    std::shared_ptr<BadgeSettings> settings;
};

TEST_F(BadgeTest, AParentSumsItsChildrenAndTakesTheBadColourOfACountedBadChild) {
    Badge* parent = nullptr;
    Badge* first = nullptr;
    Badge* second = nullptr;
    {
        Platform::ScopedSceneBuild build;
        parent = Make("Tab");
        first = Make("Items", parent->GetSceneObject());
        second = Make("Quests", parent->GetSceneObject());
        // The link that sums counts is set here; the scene parent passed to Make only places the
        // objects.
        parent->children = {first, second};
        SceneObject::Create("Badges")->AddBehaviour<BadgesInitializator>()->topBadges = {parent};
    }
    first->SetCount(2);
    second->SetCount(3);
    EXPECT_EQ(Shown(parent), "5");
    first->SetCount(0);
    EXPECT_EQ(Shown(parent), "3");
    EXPECT_EQ(Shown(first), "hidden");

    first->SetState(false);
    // The state is bad but the count is 0, so the parent stays good until the child counts
    // something.
    EXPECT_TRUE(parent->IsGoodState()) << "a bad child with nothing counted";
    EXPECT_EQ(Colour(parent).r, 0.0f);
    first->SetCount(1);
    EXPECT_FALSE(parent->IsGoodState());
    EXPECT_EQ(Colour(parent).r, 1.0f);
    // 1 from the bad child plus 3 from the other: a bad state changes the colour, not the sum.
    EXPECT_EQ(Shown(parent), "4");

    // An inactive child counts for nothing above it; a rising count makes it active again.
    first->SetActive(false);
    EXPECT_EQ(parent->GetTotalCount(true), 3);
    EXPECT_EQ(first->GetTotalCount(true), 1) << "its own total ignores its own flag";
    // A rise from 1 to 2 reactivates the child and updates the parent, which now shows 2 + 3 = 5.
    first->SetCount(2);
    EXPECT_TRUE(first->IsActive());

    // A removed child no longer reaches its parent, whose mark stays until its next change.
    parent->RemoveChild(second);
    // The total is worked out when asked for and is already 2, while the text keeps the 5 drawn
    // before the removal.
    EXPECT_EQ(parent->GetTotalCount(true), 2);
    EXPECT_EQ(Shown(parent), "5");
    second->SetCount(9);
    EXPECT_EQ(Shown(parent), "5");
    // A change in a remaining child redraws the parent, and the removed child's 9 is not part of
    // it.
    first->SetCount(1);
    EXPECT_EQ(Shown(parent), "1");
}

TEST_F(BadgeTest, AnimatorsPlayOnAppearanceOrIncreaseInGameTime) {
    Badge* appear = nullptr;
    Badge* increase = nullptr;
    AppearBadgeAnimator* appearing = nullptr;
    {
        Platform::ScopedSceneBuild build;
        appear = Make("Appear");
        appearing = Animate<AppearBadgeAnimator>(appear);
        increase = Make("Increase");
        Animate<IncreaseBadgeAnimator>(increase);
        SceneObject::Create("Badges")->AddBehaviour<BadgesInitializator>()->topBadges = {appear, increase};
    }
    Platform::Engine::Step(kDt);
    // Going from 0 to 3 is both an appearance and an increase, so both animators start.
    for (Badge* b : {appear, increase}) b->SetCount(3);
    EXPECT_TRUE(Pulsing(appear));
    EXPECT_TRUE(Pulsing(increase));
    // 70 frames are about 1.09 s, just past the animators' duration of 1 s.
    Platform::Engine::StepFrames(70, kDt);
    EXPECT_FALSE(Pulsing(appear)) << "a second of game time";
    for (Badge* b : {appear, increase}) b->SetCount(5);
    EXPECT_FALSE(Pulsing(appear)) << "3 to 5 appears nothing";
    EXPECT_TRUE(Pulsing(increase));
    increase->SetCount(0);
    EXPECT_FALSE(Pulsing(increase)) << "nothing counted: off at once";

    // Risen and fallen back while hidden: nothing to play when shown.
    appear->SetCount(0);
    appearing->GetSceneObject()->SetActive(false);
    appear->SetCount(2);
    // A rise with the animator hidden cannot play, so it is remembered in this flag; the fall to 0
    // before showing cancels it.
    EXPECT_TRUE(appearing->isNeedToAnimateOnShow);
    appear->SetCount(0);
    appearing->GetSceneObject()->SetActive(true);
    EXPECT_FALSE(Pulsing(appear));
    appearing->GetSceneObject()->SetActive(false);
    appear->SetCount(2);
    appearing->GetSceneObject()->SetActive(true);
    EXPECT_TRUE(Pulsing(appear)) << "a rise while hidden plays when shown";
}

TEST_F(BadgeTest, AReserveCountsUntilItsChildrenArrive) {
    LoadableContentBadge* shop = nullptr;
    Badge* item = nullptr;
    {
        Platform::ScopedSceneBuild build;
        shop = Make<LoadableContentBadge>("Shop");
        item = Make("Item", shop->GetSceneObject());
    }
    // Stands in for content not yet loaded: the badge shows 2 without having any child.
    shop->SetPreloadedReserve(2);
    EXPECT_EQ(shop->GetTotalCount(true), 2);
    EXPECT_EQ(Shown(shop), "2");
    item->SetCount(1);
    shop->AddChild(item, true);
    // The reserve drops from 2 to 1 as the child brings its own 1, so the total stays at 2 and
    // nothing is counted twice.
    EXPECT_EQ(shop->PreloadedReserve(), 1);
    EXPECT_EQ(shop->GetTotalCount(true), 2);
    shop->SetActive(false);
    // Passing false respects the badge's own inactive flag: the child's 1 falls away and the
    // reserve's 1 remains.
    EXPECT_EQ(shop->GetTotalCount(false), 1) << "the reserve counts for an inactive badge";
}

} // namespace
