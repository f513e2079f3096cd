/*
 * Drives pooled effect views through a storage built over templates, and checks when a view ends,
 * when it goes back to its pool and what state it is in when handed out again. The usual path is
 * to make a template, wrap it in a storage, ask for a view by its field name, start it and move
 * time on with Advance. An inactive object is the sign of a returned view, and CountEnds keeps the
 * tally of endings. The last test stands apart and checks two position definers against a known
 * rectangle. Some tests change global state such as the time scale, so the fixture resets the game
 * around each one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/animation.h"
#include "platform/random.h"
#include "platform/time.h"
#include "tests/support/game_state.h"
#include "tests/ui/vfx/vfx_fixture.h"
#include "ui/vfx/position_definers.h"

namespace {

using namespace VfxTest;
using Brevane::Vfx;

class VfxViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        root = SceneObject::Create("Canvas");
    }
    void TearDown() override { TestSupport::ResetGameState(); }

    SceneObject* root = nullptr;
};

TEST_F(VfxViewsTest, TimedEffectEndsAfterItsDurationAndEndingInGameTimeOnly) {
    // Two seconds of playing plus half a second of ending put the end 2.5 seconds after the start.
    Vfx* glow = MakeTemplate(root, "glow", 2.0f, 0.5f);
    auto* storage = MakeStorage(root, {{"glow-field", glow}});
    Vfx* view = storage->GetEffect("glow-field");
    ASSERT_NE(view, nullptr);
    const auto ends = CountEnds(*view);
    auto* sparks = view->particles[0].Get();
    view->StartVfx(1.0f);
    ASSERT_TRUE(sparks->IsPlaying());

    Advance(2.0f);
    EXPECT_FALSE(sparks->IsPlaying()) << "the ender stops the sparks when the ending starts";
    EXPECT_EQ(*ends, 0);
    // Stops one step short of the ending's half second, so the single step that follows must be
    // the one that delivers the end.
    Advance(0.5f - kDt);
    EXPECT_EQ(*ends, 0);
    Advance(kDt);
    EXPECT_EQ(*ends, 1);
    EXPECT_FALSE(view->Owner().ActiveSelf()) << "back in its pool";

    // Frozen game time keeps the next one on screen.
    Vfx* frozen = storage->GetEffect("glow-field");
    EXPECT_EQ(frozen, view) << "the pool hands the returned view out again";
    const auto frozenEnds = CountEnds(*frozen);
    frozen->StartVfx(1.0f);
    // Ten seconds are far more than the 2.5 the effect needs, so a view that counted unscaled time
    // would end here.
    Platform::Time::SetTimeScale(0.0f);
    Advance(10.0f);
    EXPECT_EQ(*frozenEnds, 0);
    EXPECT_TRUE(frozen->Owner().ActiveSelf());
    Platform::Time::SetTimeScale(1.0f);
    Advance(2.5f);
    EXPECT_EQ(*frozenEnds, 1);
}

TEST_F(VfxViewsTest, UntimedEffectEndsOnlyWhenTold) {
    struct Case {
        const char* how;
        void (*end)(Vfx&);
    };
    const Case cases[] = {{"StartEnding", [](Vfx& v) { v.StartEnding(); }},
                          {"InvokeEnd", [](Vfx& v) { v.InvokeEnd(); }}};
    // No duration is given, so the 30 seconds below must not end the view.
    Vfx* aura = MakeTemplate(root, "aura");
    auto* storage = MakeStorage(root, {{"aura-field", aura}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Vfx* view = storage->GetEffect("aura-field");
        const auto ends = CountEnds(*view);
        view->StartVfx(1.0f);
        Advance(30.0f);
        EXPECT_EQ(*ends, 0);
        EXPECT_TRUE(view->Owner().ActiveSelf());
        // Nothing advances time between this call and the checks, so both ways must end the view
        // at once.
        c.end(*view);
        EXPECT_EQ(*ends, 1);
        EXPECT_FALSE(view->Owner().ActiveSelf());
    }
}

TEST_F(VfxViewsTest, AReusedAnimatedViewPlaysFromItsStart) {
    SceneObject* o = SceneObject::Create("pulse", root);
    auto* view = o->AddBehaviour<Brevane::AnimatorVfx>();
    view->duration = 0.5f;
    view->animator = o->AddBehaviour<Platform::Animator>();
    auto looks = std::make_shared<Platform::AnimatorController>();
    Platform::AnimatorController::State play;
    play.name = "Play";
    play.clip.duration = 0.5f;
    looks->states = {play};
    looks->defaultState = "Play";
    view->animator->controller = looks;
    o->SetActive(false);
    auto* storage = MakeStorage(root, {{"pulse-field", view}});
    Vfx* first = storage->GetEffect("pulse-field");
    first->StartVfx(1.0f);
    // One second outlasts the 0.5 second duration, so the first use is over and its view is back
    // in the pool.
    Advance(1.0f);
    auto* copy = dynamic_cast<Brevane::AnimatorVfx*>(storage->GetEffect("pulse-field"));
    ASSERT_EQ(copy, first);
    // Spoils the speed on purpose: reading 1.0 below proves that StartVfx sets it again and does
    // not keep what the last use left.
    copy->animator->speed = 3.0f;
    copy->StartVfx(1.0f);
    EXPECT_EQ(copy->animator->CurrentState(), "Play");
    EXPECT_FLOAT_EQ(copy->animator->StateTime(), 0.0f);
    EXPECT_FLOAT_EQ(copy->animator->speed, 1.0f);
}

TEST_F(VfxViewsTest, StorageHandsOutOneViewPerAskAndNoneForUnknownNames) {
    Vfx* glow = MakeTemplate(root, "glow", 1.0f);
    auto* storage = MakeStorage(root, {{"glow-field", glow, 1}});
    Vfx* first = storage->GetEffect("glow-field");
    Vfx* second = storage->GetEffect("glow-field");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "a busy pool makes another view";
    EXPECT_TRUE(first->Owner().ActiveSelf());
    EXPECT_EQ(first->Owner().Parent(), storage->container.Get());
    // The template's own name is no key, even though "glow-field" begins with it.
    EXPECT_EQ(storage->GetEffect("glow"), nullptr) << "names are matched whole";

    // Ending a view twice in one use must not put it in the pool twice.
    first->InvokeEnd();
    first->InvokeEnd();
    // Had the view been queued twice, both asks would return it and two users would share one
    // view.
    Vfx* a = storage->GetEffect("glow-field");
    Vfx* b = storage->GetEffect("glow-field");
    EXPECT_EQ(a, first);
    EXPECT_NE(b, first);

    // A view kept in a container of its own outlives its storage and still ends safely.
    Vfx* spark = MakeTemplate(root, "spark");
    auto* gone = MakeStorage(root, {{"spark-field", spark}});
    // The container is swapped before the ask, so the view hangs outside the storage's object and
    // is not destroyed with it.
    gone->container = SceneObject::Create("Elsewhere", root);
    Vfx* orphan = gone->GetEffect("spark-field");
    SceneObject::Destroy(gone->GetSceneObject());
    orphan->InvokeEnd();
    EXPECT_TRUE(orphan->Owner().ActiveSelf()) << "no pool is left to take it back";

    auto* empty = MakeStorage(root, {});
    EXPECT_EQ(empty->GetEffect("glow-field"), nullptr);
    EXPECT_TRUE(empty->IsInited());
}

TEST_F(VfxViewsTest, RandomPointLiesBetweenTheRectanglesCorners) {
    SceneObject* area = SceneObject::Create("Area", root);
    area->Rect().sizeDelta = {200, 100};
    area->Rect().SetPosition({200, 100}); // corners (100, 50) and (300, 150)
    auto* definer = area->AddBehaviour<Brevane::UI::RandomInRectPositionDefiner>();
    definer->rect = area;
    // Both numbers lie inside the rectangle, x in 100 to 300 and y in 50 to 150. They differ, so
    // drawing y before x would fail the checks.
    Platform::Random::ScriptFloats({120.0f, 140.0f});
    const Platform::Vector2 p = definer->GetPosition();
    EXPECT_FLOAT_EQ(p.x, 120.0f);
    EXPECT_FLOAT_EQ(p.y, 140.0f);
    EXPECT_EQ(Platform::Random::ScriptedLeft(), 0u) << "one draw per axis";

    // The fixed definer gives the rectangle's own position, which here is the midpoint of the two
    // corners.
    auto* fixed = area->AddBehaviour<Brevane::UI::FixedPositionDefiner>();
    fixed->rectTransform = area;
    EXPECT_FLOAT_EQ(fixed->GetPosition().x, 200.0f);
    EXPECT_FLOAT_EQ(fixed->GetPosition().y, 100.0f);
}

} // namespace
