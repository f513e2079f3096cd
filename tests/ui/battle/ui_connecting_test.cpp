/*
 * Checks how HUD frames and units find each other by hex, and what the frames draw once they are
 * joined. A unit placed on a hex and a frame made for the same hex join in either order, and
 * joining draws the unit's current values at once. From then on events sent to the unit change its
 * components first and redraw the frame after. The views record the arguments of each draw in
 * Calls: a bar gets maximum, health, announced heal and shield, the mana view gets maximum and
 * current. Removing the unit's ActiveComponent breaks the connection, and adding it again restores
 * it.
 */
#include <gtest/gtest.h>

#include "battle/battle_events.h"
#include "battle/health_components.h"
#include "battle/mana_components.h"
#include "battle/potential_heal_event.h"
#include "battle/self_component.h"
#include "battle/shield_components.h"
#include "meta/hero_components.h"
#include "platform/engine.h"
#include "tests/ui/battle/hud_fixture.h"

namespace {

using namespace HudTest;
using UIConnectingTest = HudFixture;

TEST_F(UIConnectingTest, AFrameJoiningAUnitDrawsItsValuesBeforeAnyEvent) {
    auto unit = Place(1, 0, 700, 1000);
    // The values are written straight into the components and no event is sent, so the draw
    // checked below can come from the joining alone.
    auto shield = unit->Add<Brevane::ShieldComponent>();
    shield->TotalShield = 150;
    // The marker for reversed health makes the bar show what is missing: 1000 - 700 = 300. Maximum
    // and shield are drawn as they are.
    auto reversed = Place(2, 1, 700, 1000);
    reversed->Add<Brevane::ReversedHealthUIComponent>();
    reversed->AddComponent(OstrumEcs::NewComponent<Brevane::ShieldComponent>())->TotalShield = 150;
    Frame frame = MakeFrame(1, 0);
    Frame other = MakeFrame(2, 1);
    ASSERT_TRUE(frame.InGroupOf(unit));
    // Comparing the whole list, not just its last entry, also proves that joining draws each bar
    // exactly once.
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
    // Drops the draws made by joining and by the shield increase, so the list compared below holds
    // just those of the hit.
    frame.bars[0]->Calls.clear();
    // Of the 150 damage the shield takes 100, and the remaining 50 brings health from 500 to 450.
    // Each of the two changes causes its own draw, so the bar passes through a state with no
    // shield and untouched health.
    Hit(unit, {{Brevane::DamageType::PURE, 150}});
    // The shield is spent first (health still 500), then health falls by what is left.
    EXPECT_EQ(frame.bars[0]->Calls, (std::vector<std::vector<float>>{{1000, 500, 0, 0}, {1000, 450, 0, 0}}));
}

TEST_F(UIConnectingTest, FrameBeforeUnitAndUnitBeforeFrameBothConnect) {
    // A frame made for an empty hex is valid and simply waits: placing the unit later attaches it,
    // with no further call on the frame.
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
    // The second frame stays without a group even though its hex now has a unit. Code that needs
    // several frames on one unit has to create the others after the unit.
    EXPECT_FALSE(second.Entity()->Has<Brevane::UIGroupComponent>());
    // ... while a frame built later joins by its own side.
    Frame third = MakeFrame(1, 1);
    EXPECT_TRUE(third.InGroupOf(unit));
}

TEST_F(UIConnectingTest, AUnitThatStopsBeingActiveLetsItsFramesGoAndTheHealthLinksGoLater) {
    auto unit = Place(0, 0, 600, 1000);
    // With these arguments the mana view is drawn with a maximum of 120 and a current value of 40.
    unit->AddComponent(std::make_shared<Brevane::ManaComponent>(120, 0, 1, 40));
    Frame frame = MakeFrame(0, 0);
    EXPECT_EQ(frame.mana->Calls, (std::vector<std::vector<float>>{{120, 40}}));
    // Held by reference, so the checks further down see the links as they are at that moment and
    // not as they were here.
    auto& links = unit->GetLinkedEntities();
    ASSERT_EQ(links[Brevane::HealthChangeEvent::TYPE_ID].Size(), 1u);
    ASSERT_EQ(links[Brevane::ManaChangeEvent::TYPE_ID].Size(), 1u);

    // Two things happen at different times from here on: the frame leaves the group and loses its
    // mana link at once, while the health link survives until the engine steps.
    unit->Remove<Brevane::ActiveComponent>();
    EXPECT_FALSE(frame.Entity()->Has<Brevane::UIGroupComponent>());
    EXPECT_TRUE(links[Brevane::ManaChangeEvent::TYPE_ID].Empty()) << "mana is unlinked at once";
    EXPECT_EQ(links[Brevane::HealthChangeEvent::TYPE_ID].Size(), 1u) << "health waits for a later frame";
    const size_t drawn = frame.bars[0]->Calls.size();
    // The unit still takes damage while inactive, 600 - 100 = 500, but the frame that left must
    // not draw it. The link alone is therefore not enough for a redraw; the frame has to be in the
    // unit's group as well.
    Hit(unit, {{Brevane::DamageType::PURE, 100}});
    EXPECT_EQ(frame.bars[0]->Calls.size(), drawn) << "the frame is still linked but runs nothing";
    // One step is enough to carry out the postponed removal of the health and shield links.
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
    // The expected mana is read from the component after the event, so this pins the order, change
    // first and draw second, without fixing how the component applies the -15.
    EXPECT_EQ(frame.mana->Calls.back(), (std::vector<float>{120, unit->Get<Brevane::ManaComponent>()->CurrentMana}));
    // One draw came from joining and one from the event; a third would mean that the change was
    // drawn twice.
    EXPECT_EQ(frame.mana->Calls.size(), 2u);
}

TEST_F(UIConnectingTest, OwnHeroPanelFollowsThePlayersActiveHero) {
    // Declared outside the block because the panel is used after the build scope has closed.
    OstrumEcs::EntityBehaviour* eb = nullptr;
    {
        Platform::ScopedSceneBuild build;
        SceneObject* o = SceneObject::Create("SelfPanel");
        auto* marker = o->AddBehaviour<Brevane::UIGroupLinkMarkerComponent>();
        auto* self = o->AddBehaviour<Brevane::SelfBehaviourComponent>();
        eb = o->AddBehaviour<OstrumEcs::EntityBehaviour>();
        eb->autoRegisterOnEnable = true;
        // The panel's entity gets its components from this list when it registers itself on
        // enable. It carries no hex position: the SelfBehaviourComponent takes that role and ties
        // the panel to the player's hero.
        eb->componentsToAdd = {marker, self};
    }
    auto hero = Unit(100, 100, "hero");
    // ActiveComponent is left out on purpose. The hero has its group, hero and self components
    // first, and the panel must still stay unconnected until the hero becomes active.
    hero->Add<Brevane::UIGroupComponent>();
    hero->Add<Brevane::HeroComponent>();
    hero->Add<Brevane::SelfComponent>();
    ASSERT_TRUE(eb->Entity());
    EXPECT_FALSE(eb->Entity()->Has<Brevane::UIGroupComponent>());
    hero->Add<Brevane::ActiveComponent>();
    ASSERT_TRUE(eb->Entity()->Has<Brevane::UIGroupComponent>());
    // Having a group is not enough, as it could be another unit's; its owner must be this very
    // hero.
    EXPECT_EQ(OstrumEcs::EcsGroupController::GetGroupOwner(*eb->Entity()->Get<Brevane::UIGroupComponent>()), hero);
    hero->Remove<Brevane::ActiveComponent>();
    EXPECT_FALSE(eb->Entity()->Has<Brevane::UIGroupComponent>());
}

TEST_F(UIConnectingTest, AFrameGivesItsPlaceUntilItIsDestroyed) {
    Frame frame = MakeFrame(0, 0);
    auto* position = frame.Entity()->Get<Brevane::UnitUIPositionComponent>();
    frame.behaviour->Owner().Rect().anchoredPosition = {30, 40};
    ASSERT_TRUE(position->ScreenPosition());
    // Shares ownership of the component, so it outlives the destroyed scene object and can still
    // be asked. It must then answer with no position instead of reading the object that is gone.
    auto keep = frame.Entity()->GetShared<Brevane::UnitUIPositionComponent>();
    SceneObject::Destroy(&frame.behaviour->Owner());
    EXPECT_FALSE(keep->ScreenPosition());
    EXPECT_FALSE(Brevane::UnitUIPositionComponent().ScreenPosition()) << "made outside any scene";
}

TEST_F(UIConnectingTest, TheAnnouncedHealIsDrawnBesideHealthAndShieldAndNothingChangesIt) {
    auto healer = Ecs::CreateEntity(std::string("healer"));
    auto unit = Place(1, 1, 600, 1000);
    OstrumEcs::OrderedMap<EntityPtr, int32_t> sources;
    // The one source brings 120 while the total given below is 150, so a bar that summed the
    // sources would draw 120 and fail.
    sources.Insert(healer, 120);
    // The total is the one given, not the sum of the sources.
    auto announced = std::make_shared<Brevane::PotentialHealComponent>(sources, 150);
    unit->AddComponent(announced);
    unit->Add<Brevane::ShieldComponent>()->TotalShield = 50;
    Frame frame = MakeFrame(1, 1);
    EXPECT_EQ(frame.bars[0]->Calls, (std::vector<std::vector<float>>{{1000, 600, 150, 50}}));

    // A unit cloned from one that announces heals holds the same entries in a map of its own.
    auto clone = std::static_pointer_cast<Brevane::PotentialHealComponent>(announced->Clone());
    EXPECT_EQ(clone->TotalPotentialHeal, 150);
    // Stops the test when the healer is missing, because the next line dereferences what Find
    // returns.
    ASSERT_NE(clone->PotentialHealSources.Find(healer), nullptr);
    EXPECT_EQ(*clone->PotentialHealSources.Find(healer), 120);
    // Erasing from the clone and still finding the healer in the original shows that the two maps
    // are separate.
    clone->PotentialHealSources.Erase(healer);
    EXPECT_TRUE(announced->PotentialHealSources.Contains(healer));

    // No battle logic takes a change of the announced heal: the bars keep drawing what was given.
    unit->SendEvent(Brevane::ChangePotentialHealEvent(30, healer));
    EXPECT_EQ(announced->TotalPotentialHeal, 150);
    EXPECT_EQ(announced->PotentialHealSources.Size(), 1u);
    // This damage type goes past the shield: health falls from 600 to 500 while the 50 shield
    // remains, unlike the PURE hit in the shield test. The redraw still carries the announced 150.
    Hit(unit, {{Brevane::DamageType::HEALTH, 100}});
    EXPECT_EQ(frame.bars[0]->Calls.back(), (std::vector<float>{1000, 500, 150, 50}));
}

} // namespace
