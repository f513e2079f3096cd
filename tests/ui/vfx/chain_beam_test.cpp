#include <gtest/gtest.h>

#include "ecs/engine/entity_behaviour.h"
#include "platform/animation.h"
#include "platform/scene_manager.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "tests/ui/vfx/vfx_fixture.h"
#include "ui/battle/battle_screen_components.h"
#include "ui/vfx/chain_beam.h"
#include "ui/vfx/vfx_scene.h"

namespace {

using namespace VfxTest;
using Brevane::UI::ChainBeam;
using Platform::Vector2;

// A beam as the chain heal uses it, on the battle canvas, drawn at half scale: its line starts
// with one point at its own origin; the closing animation's "End" is raised by the test.
class ChainBeamTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        TestSupport::StartGameRegistry();
        {
            Platform::ScopedSceneBuild build;
            SceneObject* c = SceneObject::Create("BattleCanvas");
            auto* holder = c->AddBehaviour<Brevane::CanvasComponent>();
            holder->Canvas = c->AddBehaviour<Platform::Canvas>();
            canvas = holder->Canvas.Get();
            canvas->scaleFactor = 0.5f; // as the window's fitting draws it
            auto* entity = c->AddBehaviour<OstrumEcs::EntityBehaviour>();
            entity->entityName = "BattleCanvas";
            entity->autoRegisterOnEnable = true;
            entity->componentsToAdd = {holder};
        }
        root = SceneObject::Create("Effects", canvas->GetSceneObject());
        SceneObject* o = SceneObject::Create("Beam", root);
        o->Rect().SetPosition({100, 100});
        beam = o->AddBehaviour<ChainBeam>();
        line = o->AddBehaviour<Platform::LineRenderer>();
        line->useWorldSpace = false;
        line->positions = {{0, 0}};
        beam->lineRenderer = line;
        beam->streamVfx = MakeTemplate(root, "stream");
        beam->vfxContainer = SceneObject::Create("Streams", root);
        beam->streamVfxPoolCount = 1;
        animator = o->AddBehaviour<Platform::Animator>();
        auto* eventor = o->AddBehaviour<Brevane::UI::AnimatorEventor>();
        eventor->animator = animator;
        beam->animator = eventor;
    }
    void TearDown() override { TestSupport::ResetGameState(); }

    int ActiveStreams() const {
        int n = 0;
        for (SceneObject* s : beam->vfxContainer->Children()) n += s->ActiveSelf() ? 1 : 0;
        return n;
    }

    Platform::Canvas* canvas = nullptr;
    SceneObject* root = nullptr;
    ChainBeam* beam = nullptr;
    Platform::LineRenderer* line = nullptr;
    Platform::Animator* animator = nullptr;
};

TEST_F(ChainBeamTest, ThreeTargetsGiveThreeCornersAndTwoStreamsAtTheFrames) {
    const Vector2 first = beam->Owner().Rect().Position();
    beam->AddPoint({100, 0});   // the second target, 100 pixels right of the first
    beam->AddPoint({100, 200}); // the third
    ASSERT_EQ(line->PositionCount(), 3);
    EXPECT_FLOAT_EQ(line->positions[1].x, 200.0f) << "an offset of 100 pixels is 200 line units at half scale";
    EXPECT_FLOAT_EQ(line->positions[2].y, 400.0f);
    ASSERT_EQ(beam->StreamVfxes().size(), 2u);
    struct Expect {
        Vector2 at;
        float rotation;
    };
    const Expect expected[] = {{first, 0.0f}, {first + Vector2{100, 0}, 90.0f}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Platform::RectTransform& rect = beam->StreamVfxes()[i]->Owner().Rect();
        EXPECT_NEAR(rect.Position().x, expected[i].at.x, 1e-3f);
        EXPECT_NEAR(rect.Position().y, expected[i].at.y, 1e-3f);
        EXPECT_NEAR(rect.rotation, expected[i].rotation, 1e-3f);
    }
    EXPECT_EQ(ActiveStreams(), 2);
}

// The window fits the battle canvas to its size after the screens are made, so the beam may have
// started before its canvas took its scale: the corners still land on the frames as drawn.
TEST_F(ChainBeamTest, ACanvasFittedAfterTheBeamStartedStillPutsTheCornersOnTheFrames) {
    canvas->scaleFactor = 1.0f;
    beam->InitIfNeed();
    canvas->scaleFactor = 1.0f / 3.0f;
    const Vector2 first = beam->Owner().Rect().Position();
    beam->AddPoint({200, 0});
    ASSERT_EQ(line->PositionCount(), 2);
    const Vector2 drawn = line->Rect().LocalToWorld().Apply(line->positions[1]);
    EXPECT_NEAR(drawn.x, first.x + 200.0f, 1e-3f) << "drawn where the second frame is";
    EXPECT_NEAR(drawn.y, first.y, 1e-3f);
}

TEST_F(ChainBeamTest, EndWithoutSegmentsOnlyFiresTheClosingTrigger) {
    beam->End();
    EXPECT_TRUE(animator->IsTriggerSet(ChainBeam::END));
    EXPECT_EQ(line->PositionCount(), 1);
    EXPECT_TRUE(beam->StreamVfxes().empty());
}

TEST_F(ChainBeamTest, EachClosingTellsItsOwnSubscribersOnce) {
    int ends = 0;
    beam->OnEnd.AddListener([&] { ++ends; });
    beam->AddPoint({100, 0});
    beam->AddPoint({100, 200});
    beam->End();
    EXPECT_EQ(line->PositionCount(), 1) << "the first corner stays for the next chain";
    EXPECT_EQ(ActiveStreams(), 0) << "the streams went back through their ending";
    EXPECT_EQ(ends, 0);
    animator->FireEvent(ChainBeam::END);
    EXPECT_EQ(ends, 1);

    beam->AddPoint({50, 0});
    EXPECT_EQ(ActiveStreams(), 1) << "a stream is reused";
    beam->End();
    animator->FireEvent(ChainBeam::END);
    EXPECT_EQ(ends, 1) << "a subscription lasts one closing";
}

// The chain heal's part: the beam taken from the battle screen's storage by name, placed at the
// first target, a point per further target, ended after the last jump and given back when its
// closing animation is over.
TEST_F(ChainBeamTest, TheChainHealsBeamGoesBackToTheStorageAfterItsClosing) {
    SceneObject* views = SceneObject::Create("Views");
    views->Rect().sizeDelta = {1080, 1920};
    SceneObject* templates = SceneObject::Create("Templates");
    templates->SetActive(false);
    const Brevane::VfxScene::Layout layout;
    auto* storage = Brevane::VfxScene::Build(layout, views, templates, 0);
    Brevane::Vfx* host = storage->GetEffect(layout.beamName);
    ASSERT_NE(host, nullptr);
    auto* chain = host->Owner().GetBehaviour<ChainBeam>();
    ASSERT_NE(chain, nullptr);
    const Vector2 targets[] = {{100, 100}, {200, 100}, {200, 300}};
    host->Owner().Rect().SetPosition(targets[0]);
    for (int i = 1; i < 3; ++i) chain->AddPoint(targets[i] - targets[0]);
    EXPECT_EQ(chain->StreamVfxes().size(), 2u);
    Advance(0.5f);

    chain->End();
    int returned = 0;
    chain->OnEnd.AddListener([&] {
        ++returned;
        host->InvokeEnd();
    });
    Advance(layout.beamClosingDuration + 0.1f);
    EXPECT_EQ(returned, 1);
    EXPECT_FALSE(host->Owner().ActiveSelf());
    EXPECT_EQ(storage->GetEffect(layout.beamName), host) << "the next chain reuses the beam";
}

} // namespace
