/*
 * Checks how ChainBeamRequests hands out a chain beam and how it finds the place of a unit's
 * health frame. SetUp starts the game registry and builds an effect storage from the layout; the
 * beam test then drives the beam it was handed and reads the results from the scene view behind
 * it. The position test needs no beam: it joins a frame to a unit's group by hand and asks for the
 * frame's point.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ecs/ecs.h"
#include "ecs/engine/entity_behaviour.h"
#include "platform/scene_manager.h"
#include "presentation/chain_beam_requests.h"
#include "presentation/ui_group_components.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "tests/ui/vfx/vfx_fixture.h"
#include "ui/battle/unit_frame_view_components.h"
#include "ui/vfx/chain_beam.h"
#include "ui/vfx/vfx_scene.h"

namespace {

using namespace VfxTest;
using Brevane::ChainBeamRequests;
using Platform::Vector2;

// The chain heal's beam as the battle screen's effect storage hands it out, and the health
// frames its points are read from.
class ChainBeamAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        TestSupport::StartGameRegistry();
        Platform::ScopedSceneBuild build;
        SceneObject* views = SceneObject::Create("Views");
        views->Rect().sizeDelta = {1080, 1920};
        SceneObject* templates = SceneObject::Create("Templates");
        templates->SetActive(false);
        storage = Brevane::VfxScene::Build(layout, views, templates, 0);
    }
    void TearDown() override { TestSupport::ResetGameState(); }

    // A unit whose user-interface group holds a health frame at the position.
    static OstrumEcs::EntityPtr UnitWithFrame(Vector2 at) {
        OstrumEcs::EntityPtr unit = OstrumEcs::Ecs::CreateEntity("unit");
        unit->Add<Brevane::UIGroupComponent>();
        OstrumEcs::EntityBehaviour* entity = nullptr;
        {
            // The frame is filled inside its own build scope, and the entity is asked for only
            // after that scope has closed.
            Platform::ScopedSceneBuild build;
            SceneObject* frame = SceneObject::Create("Frame");
            frame->Rect().SetPosition(at);
            auto* health = frame->AddBehaviour<Brevane::HealthUIComponent>();
            entity = frame->AddBehaviour<OstrumEcs::EntityBehaviour>();
            entity->entityName = "Frame";
            entity->autoRegisterOnEnable = true;
            entity->componentsToAdd = {health};
        }
        // The link runs from the frame to the unit: the frame's entity gets a child copy of the
        // unit's group component, which is how a search from the unit reaches the frame.
        entity->Entity()->AddComponent(unit->Get<Brevane::UIGroupComponent>()->CloneAsChildOf());
        return unit;
    }

    // One layout serves both the building and the checks, so the beam's name and closing time in
    // the tests are those the storage was built with.
    const Brevane::VfxScene::Layout layout;
    Brevane::UI::VfxStorage* storage = nullptr;
};

TEST_F(ChainBeamAnswersTest, TheBeamIsPlacedGrownEndedAndGivenBackAfterItsClosing) {
    const auto beam = ChainBeamRequests::TakeBeam(layout.beamName);
    ASSERT_TRUE(beam);
    Brevane::Vfx* host = nullptr;
    // The view behind the beam is found as the active child of the container, since views waiting
    // in the pool are switched off.
    for (SceneObject* o : storage->container->Children())
        if (o->ActiveSelf()) host = o->GetBehaviour<Brevane::Vfx>();
    ASSERT_NE(host, nullptr);
    auto* chain = host->Owner().GetBehaviour<Brevane::UI::ChainBeam>();
    beam->MoveTo({100, 100});
    beam->AddPoint({100, 0});
    beam->AddPoint({100, 200});
    EXPECT_EQ(host->Owner().Rect().Position().x, 100.0f);
    EXPECT_EQ(chain->StreamVfxes().size(), 2u);

    beam->End();
    beam->End(); // a second end changes nothing
    EXPECT_TRUE(host->Owner().ActiveSelf()) << "the closing plays first";
    // The extra 0.1 s is six frames of 1/64 s, so the check does not hang on the exact closing
    // frame.
    Advance(layout.beamClosingDuration + 0.1f);
    EXPECT_FALSE(host->Owner().ActiveSelf());
    beam->AddPoint({5, 5});
    EXPECT_TRUE(chain->StreamVfxes().empty()) << "a beam given back is no longer driven";

    const auto next = ChainBeamRequests::TakeBeam(layout.beamName);
    ASSERT_TRUE(next);
    EXPECT_TRUE(host->Owner().ActiveSelf()) << "the next chain reuses the view";
    EXPECT_FALSE(ChainBeamRequests::TakeBeam("no-such-effect"));
}

TEST_F(ChainBeamAnswersTest, HealthFrameIsReadFromTheUnitsGroup) {
    const auto unit = UnitWithFrame({300, 400});
    const auto at = ChainBeamRequests::HealthFramePosition(unit);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->x, 300.0f);
    EXPECT_EQ(at->y, 400.0f);
    EXPECT_FALSE(ChainBeamRequests::HealthFramePosition(OstrumEcs::Ecs::CreateEntity("frameless")));
    EXPECT_FALSE(ChainBeamRequests::HealthFramePosition(nullptr));
}

} // namespace
