#include <gtest/gtest.h>

#include <vector>

#include "battle/battle_field_util.h"
#include "battle/battlefield_components.h"
#include "battle/mana_components.h"
#include "battle/self_component.h"
#include "battle/shield_components.h"
#include "ecs/engine/entity_behaviour.h"
#include "meta/hero_components.h"
#include "platform/engine.h"
#include "platform/scene_manager.h"
#include "tests/battle/vitals_fixture.h"
#include "ui/battle/ui_group_components.h"
#include "ui/battle/unit_frame_view_components.h"

namespace {

using BattleTest::VitalsFixture;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Platform::SceneObject;
constexpr float kDt = 1.0f / 64.0f;

class RecordingHealthUI : public Platform::BehaviourOf<RecordingHealthUI, Brevane::HealthUI> {
public:
    std::vector<std::vector<float>> Calls;
    void SetHealth(float maxHealth, float currentHealth, float potentialHeal, float shield) override {
        Calls.push_back({maxHealth, currentHealth, potentialHeal, shield});
    }
};

class RecordingManaUI : public Platform::BehaviourOf<RecordingManaUI, Brevane::ManaUI> {
public:
    std::vector<std::vector<float>> Calls;
    void SetMana(float max, float current) override { Calls.push_back({max, current}); }
};

// Frames on a 3 by 2 battlefield, built as the battle scene builds them: a scene object whose entity
// behaviour adds its view behaviours as the entity's components.
class UIConnectingTest : public VitalsFixture {
protected:
    void SetUp() override {
        VitalsFixture::SetUp();
        field = Ecs::CreateEntity(std::string("battlefield"));
        auto component = std::make_shared<Brevane::BattleFieldComponent>();
        component->Units = Brevane::HexGrid<EntityPtr>::Empty(3, 2, true, true);
        field->AddComponent(component);
    }

    struct Frame {
        OstrumEcs::EntityBehaviour* behaviour = nullptr;
        std::vector<RecordingHealthUI*> bars;
        RecordingManaUI* mana = nullptr;
        const EntityPtr& Entity() const { return behaviour->Entity(); }
        bool InGroupOf(const EntityPtr& owner) const {
            const auto* group = Entity()->Get<Brevane::UIGroupComponent>();
            return group && OstrumEcs::EcsGroupController::GetGroupOwner(*group) == owner;
        }
    };

    // A unit frame at (x, y) with two health views and a mana view.
    static Frame MakeFrame(int32_t x, int32_t y) {
        Platform::ScopedSceneBuild build;
        Frame f;
        SceneObject* o = SceneObject::Create("UnitFrame");
        auto* marker = o->AddBehaviour<Brevane::UIGroupLinkMarkerComponent>();
        auto* position = o->AddBehaviour<Brevane::UnitUIPositionComponent>();
        position->x = x;
        position->y = y;
        auto* health = o->AddBehaviour<Brevane::HealthUIComponent>();
        f.bars = {SceneObject::Create("Bar", o)->AddBehaviour<RecordingHealthUI>(),
                  SceneObject::Create("Text", o)->AddBehaviour<RecordingHealthUI>()};
        for (auto* bar : f.bars) health->HealthUIs.emplace_back(bar);
        auto* mana = o->AddBehaviour<Brevane::ManaUIComponent>();
        f.mana = SceneObject::Create("Mana", o)->AddBehaviour<RecordingManaUI>();
        mana->ManaUI = f.mana;
        f.behaviour = o->AddBehaviour<OstrumEcs::EntityBehaviour>();
        f.behaviour->entityName = "UnitFrame";
        f.behaviour->autoRegisterOnEnable = true;
        f.behaviour->componentsToAdd = {marker, position, health, mana};
        f.behaviour->componentsToInstantRemoving = {marker, position, health, mana};
        return f;
    }

    // A unit standing on (x, y), owning a user-interface group; active unless told otherwise.
    EntityPtr Place(int32_t x, int32_t y, float current, float max, bool active = true) {
        auto unit = Unit(current, max);
        unit->Add<Brevane::UIGroupComponent>();
        field->Get<Brevane::BattleFieldComponent>()->Units->Set(x, y, unit);
        if (active) unit->Add<Brevane::ActiveComponent>();
        return unit;
    }

    EntityPtr field;
};

TEST_F(UIConnectingTest, AFrameJoiningAUnitDrawsItsValuesBeforeAnyEvent) {
    auto unit = Place(1, 0, 700, 1000);
    auto shield = unit->Add<Brevane::ShieldComponent>();
    shield->TotalShield = 150;
    auto reversed = Place(2, 1, 700, 1000);
    reversed->Add<Brevane::ReversedHealthUIComponent>();
    reversed->AddComponent(std::make_shared<Brevane::ShieldComponent>())->TotalShield = 150;
    Frame frame = MakeFrame(1, 0);
    Frame other = MakeFrame(2, 1);
    ASSERT_TRUE(frame.InGroupOf(unit));
    for (auto* bar : frame.bars) EXPECT_EQ(bar->Calls, (std::vector<std::vector<float>>{{1000, 700, 0, 150}}));
    for (auto* bar : other.bars) EXPECT_EQ(bar->Calls, (std::vector<std::vector<float>>{{1000, 300, 0, 150}}));
    EXPECT_TRUE(frame.mana->Calls.empty()) << "a unit without mana leaves the mana view alone";
}

TEST_F(UIConnectingTest, AHitOnAShieldedUnitDrawsTheValuesAfterEachChange) {
    auto unit = Place(0, 0, 500, 1000);
    unit->Add<Brevane::ShieldComponent>();
    Frame frame = MakeFrame(0, 0);
    unit->SendEvent(Brevane::IncreaseShieldEvent(100, unit));
    EXPECT_EQ(frame.bars[0]->Calls.back(), (std::vector<float>{1000, 500, 0, 100}));
    frame.bars[0]->Calls.clear();
    Hit(unit, {{Brevane::DamageType::PURE, 150}});
    // The shield is spent first (health still 500), then health falls by what is left.
    EXPECT_EQ(frame.bars[0]->Calls, (std::vector<std::vector<float>>{{1000, 500, 0, 0}, {1000, 450, 0, 0}}));
}

TEST_F(UIConnectingTest, FrameBeforeUnitAndUnitBeforeFrameBothConnect) {
    Frame early = MakeFrame(0, 1);
    EXPECT_FALSE(early.Entity()->Has<Brevane::UIGroupComponent>()) << "no unit on its hex yet";
    auto unit = Place(0, 1, 80, 100);
    EXPECT_TRUE(early.InGroupOf(unit));
    EXPECT_EQ(early.bars[0]->Calls.back(), (std::vector<float>{100, 80, 0, 0}));

    auto later = Place(2, 0, 50, 100);
    Frame late = MakeFrame(2, 0);
    EXPECT_TRUE(late.InGroupOf(later));
}

TEST_F(UIConnectingTest, TwoFramesOnOneHex) {
    Frame first = MakeFrame(1, 1);
    Frame second = MakeFrame(1, 1);
    auto unit = Place(1, 1, 10, 100);
    // The unit's side attaches only the first frame found ...
    EXPECT_TRUE(first.InGroupOf(unit));
    EXPECT_FALSE(second.Entity()->Has<Brevane::UIGroupComponent>());
    // ... while a frame built later joins by its own side.
    Frame third = MakeFrame(1, 1);
    EXPECT_TRUE(third.InGroupOf(unit));
}

TEST_F(UIConnectingTest, AUnitThatStopsBeingActiveLetsItsFramesGoAndTheHealthLinksGoLater) {
    auto unit = Place(0, 0, 600, 1000);
    unit->AddComponent(std::make_shared<Brevane::ManaComponent>(120, 0, 1, 40));
    Frame frame = MakeFrame(0, 0);
    EXPECT_EQ(frame.mana->Calls, (std::vector<std::vector<float>>{{120, 40}}));
    auto& links = unit->GetLinkedEntities();
    ASSERT_EQ(links[Brevane::HealthChangeEvent::TYPE_ID].Size(), 1u);
    ASSERT_EQ(links[Brevane::ManaChangeEvent::TYPE_ID].Size(), 1u);

    unit->Remove<Brevane::ActiveComponent>();
    EXPECT_FALSE(frame.Entity()->Has<Brevane::UIGroupComponent>());
    EXPECT_TRUE(links[Brevane::ManaChangeEvent::TYPE_ID].Empty()) << "mana is unlinked at once";
    EXPECT_EQ(links[Brevane::HealthChangeEvent::TYPE_ID].Size(), 1u) << "health waits for a later frame";
    const size_t drawn = frame.bars[0]->Calls.size();
    Hit(unit, {{Brevane::DamageType::PURE, 100}});
    EXPECT_EQ(frame.bars[0]->Calls.size(), drawn) << "the frame is still linked but runs nothing";
    Platform::Engine::Step(kDt);
    EXPECT_TRUE(links[Brevane::HealthChangeEvent::TYPE_ID].Empty());
    EXPECT_TRUE(links[Brevane::ShieldChangedEvent::TYPE_ID].Empty());

    // Back on its hex as active: the same frame joins again and shows the health after the hit.
    unit->Add<Brevane::ActiveComponent>();
    EXPECT_TRUE(frame.InGroupOf(unit));
    EXPECT_EQ(frame.bars[0]->Calls.back(), (std::vector<float>{1000, 500, 0, 0}));
}

TEST_F(UIConnectingTest, ManaChangesRedrawWithTheValuesAfterTheChange) {
    auto unit = Place(0, 0, 600, 1000);
    unit->AddComponent(std::make_shared<Brevane::ManaComponent>(120, 0, 1, 40));
    Frame frame = MakeFrame(0, 0);
    unit->SendEvent(Brevane::ManaChangeEvent(-15));
    EXPECT_EQ(frame.mana->Calls.back(), (std::vector<float>{120, unit->Get<Brevane::ManaComponent>()->CurrentMana}));
    EXPECT_EQ(frame.mana->Calls.size(), 2u);
}

TEST_F(UIConnectingTest, OwnHeroPanelFollowsThePlayersActiveHero) {
    OstrumEcs::EntityBehaviour* eb = nullptr;
    {
        Platform::ScopedSceneBuild build;
        SceneObject* o = SceneObject::Create("SelfPanel");
        auto* marker = o->AddBehaviour<Brevane::UIGroupLinkMarkerComponent>();
        auto* self = o->AddBehaviour<Brevane::SelfBehaviourComponent>();
        eb = o->AddBehaviour<OstrumEcs::EntityBehaviour>();
        eb->autoRegisterOnEnable = true;
        eb->componentsToAdd = {marker, self};
    }
    auto hero = Unit(100, 100, "hero");
    hero->Add<Brevane::UIGroupComponent>();
    hero->Add<Brevane::HeroComponent>();
    hero->Add<Brevane::SelfComponent>();
    ASSERT_TRUE(eb->Entity());
    EXPECT_FALSE(eb->Entity()->Has<Brevane::UIGroupComponent>());
    hero->Add<Brevane::ActiveComponent>();
    ASSERT_TRUE(eb->Entity()->Has<Brevane::UIGroupComponent>());
    EXPECT_EQ(OstrumEcs::EcsGroupController::GetGroupOwner(*eb->Entity()->Get<Brevane::UIGroupComponent>()), hero);
    hero->Remove<Brevane::ActiveComponent>();
    EXPECT_FALSE(eb->Entity()->Has<Brevane::UIGroupComponent>());
}

TEST_F(UIConnectingTest, AFrameGivesItsPlaceUntilItIsDestroyed) {
    Frame frame = MakeFrame(0, 0);
    auto* position = frame.Entity()->Get<Brevane::UnitUIPositionComponent>();
    frame.behaviour->Owner().Rect().anchoredPosition = {30, 40};
    ASSERT_TRUE(position->ScreenPosition());
    auto keep = frame.Entity()->GetShared<Brevane::UnitUIPositionComponent>();
    SceneObject::Destroy(&frame.behaviour->Owner());
    EXPECT_FALSE(keep->ScreenPosition());
    EXPECT_FALSE(Brevane::UnitUIPositionComponent().ScreenPosition()) << "made outside any scene";
}

} // namespace
