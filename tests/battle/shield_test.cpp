/*
 * Checks how a unit's shield is kept as separate shares, one for each source that granted it, with
 * a running total beside them. The tests send increase, decrease and remove events to a unit, then
 * compare the shares and the total with what the fixture's recorder noted. Shares sit in a slot
 * map whose order decides which is consumed first, so the map's slot reuse is tested on its own as
 * well. Cloning the component is checked last.
 */
#include <limits>

#include "battle/shield_components.h"
#include "battle/slot_reuse_map.h"
#include "vitals_fixture.h"

namespace BattleTest {
namespace {

using Brevane::DecreaseShieldEvent;
using Brevane::IncreaseShieldEvent;
using Brevane::InitialShieldValueComponent;
using Brevane::RemoveShieldEvent;
using Brevane::ShieldComponent;

// Gives each test a unit with 100 health and an empty shield, and three sources that have granted
// nothing yet.
class ShieldTest : public VitalsFixture {
protected:
    void SetUp() override {
        VitalsFixture::SetUp();
        unit = Unit(100, 100);
        unit->Add<ShieldComponent>();
        for (const char* name : {"A", "B", "C"}) src.push_back(OstrumEcs::Ecs::CreateEntity(std::string(name)));
    }
    ShieldComponent& Shield() { return *unit->Get<ShieldComponent>(); }
    // Lists amounts in slot order, the order in which decreases consume them; spent shares show up
    // as 0.
    std::vector<float> Shares() {
        std::vector<float> out;
        Shield().ShieldsValue.ForEach([&](const EntityPtr&, float v) { out.push_back(v); });
        return out;
    }
    EntityPtr unit;
    std::vector<EntityPtr> src;
};

TEST_F(ShieldTest, DecreasesConsumeSharesInOrderAndBreakThem) {
    unit->SendEvent(IncreaseShieldEvent(30, src[0]));
    unit->SendEvent(IncreaseShieldEvent(20, src[1]));
    // Clears what the two grants recorded, so the counts below belong to the decrease alone.
    rec = Record{};
    // 40 takes all 30 of A, which breaks, and 10 of B's 20.
    unit->SendEvent(DecreaseShieldEvent(40));
    EXPECT_EQ(Shares(), (std::vector<float>{0, 10})) << "a broken share stays listed";
    EXPECT_EQ(Shield().TotalShield, 10.0f);
    EXPECT_EQ(rec.ShieldChanges.size(), 2u);
    EXPECT_EQ(rec.BrokenSources, (std::vector<uint64_t>{src[0]->Id()}));

    rec = Record{};
    unit->SendEvent(DecreaseShieldEvent(0));
    EXPECT_TRUE(rec.ShieldChanges.empty());

    // Only B's 10 is left to take; the other 490 is dropped and the total stops at 0. A, already
    // at 0, is not reported broken again.
    unit->SendEvent(DecreaseShieldEvent(500));
    EXPECT_EQ(Shares(), (std::vector<float>{0, 0}));
    EXPECT_EQ(Shield().TotalShield, 0.0f);
    EXPECT_EQ(rec.BrokenSources, (std::vector<uint64_t>{src[1]->Id()})) << "an empty share is passed over";
}

TEST_F(ShieldTest, ASecondIncreaseAddsToTheShareAndKeepsTheFirstAmount) {
    unit->SendEvent(IncreaseShieldEvent(30, src[0]));
    unit->SendEvent(IncreaseShieldEvent(5, src[0]));
    EXPECT_EQ(Shares(), (std::vector<float>{35}));
    EXPECT_EQ(Shield().TotalShield, 35.0f);
    // The marker holds the first grant, 30, not the current share of 35.
    EXPECT_EQ(src[0]->Get<InitialShieldValueComponent>()->Shield, 30.0f);
}

TEST_F(ShieldTest, RemovalDropsTheShareAndUnknownSourcesChangeNothing) {
    unit->SendEvent(IncreaseShieldEvent(30, src[0]));
    unit->SendEvent(IncreaseShieldEvent(20, src[1]));
    rec = Record{};
    unit->SendEvent(RemoveShieldEvent(src[2]));
    EXPECT_TRUE(rec.ShieldChanges.empty());
    unit->SendEvent(RemoveShieldEvent(src[0]));
    // A removal is recorded as a negative change of the whole share.
    EXPECT_EQ(rec.ShieldChanges, (std::vector<float>{-30}));
    EXPECT_EQ(Shield().TotalShield, 20.0f);
}

TEST_F(ShieldTest, ANewShareTakesThePlaceOfTheLastRemovedOne) {
    unit->SendEvent(IncreaseShieldEvent(30, src[0]));
    unit->SendEvent(IncreaseShieldEvent(20, src[1]));
    unit->SendEvent(RemoveShieldEvent(src[0]));
    unit->SendEvent(IncreaseShieldEvent(15, src[2]));
    rec = Record{};
    // C sits in A's freed slot ahead of B, so 15 uses up C exactly and leaves B's 20 whole.
    unit->SendEvent(DecreaseShieldEvent(15));
    EXPECT_EQ(rec.BrokenSources, (std::vector<uint64_t>{src[2]->Id()})) << "C is consumed before B";
    EXPECT_EQ(Shield().ShieldsValue.Keys(), (std::vector<EntityPtr>{src[2], src[1]}));
}

// A source whose share went and that grants again (a shield buff reapplied) keeps its marker.
TEST_F(ShieldTest, ASourceThatComesBackGetsItsShareAgain) {
    unit->SendEvent(IncreaseShieldEvent(30, src[0]));
    unit->SendEvent(RemoveShieldEvent(src[0]));
    // The source still carries its marker from the first grant, so this grant must cope with
    // finding one.
    ASSERT_NO_THROW(unit->SendEvent(IncreaseShieldEvent(25, src[0])));
    EXPECT_EQ(Shares(), (std::vector<float>{25}));
    EXPECT_EQ(Shield().TotalShield, 25.0f);
    EXPECT_EQ(src[0]->Get<InitialShieldValueComponent>()->Shield, 30.0f);
}

// The Priest's shield ends itself when broken, which removes its share while the decrease walks.
TEST_F(ShieldTest, ABrokenShareRemovedDuringTheDecreaseIsPassedSafely) {
    unit->SendEvent(IncreaseShieldEvent(10, src[0]));
    unit->SendEvent(IncreaseShieldEvent(10, src[1]));
    VitalsRecorder::endBrokenShieldsOn = unit;
    // A breaks after 10 and its share goes mid-walk; the remaining 5 must still reach B, leaving
    // 5.
    unit->SendEvent(DecreaseShieldEvent(15));
    // The pointer is static and outlives the test, so it is cleared for the tests that follow.
    VitalsRecorder::endBrokenShieldsOn = nullptr;
    EXPECT_EQ(Shares(), (std::vector<float>{5}));
    EXPECT_EQ(Shield().TotalShield, 5.0f);
}

TEST_F(ShieldTest, NegativeAndNonFiniteSharesAreRefusedAndZeroIsEntered) {
    for (float bad : {-5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        Platform::ScopedLogCapture log;
        rec = Record{};
        unit->SendEvent(IncreaseShieldEvent(bad, src[0]));
        // A refused amount leaves no entry at all, unlike the zero below, which is listed.
        EXPECT_EQ(Shield().ShieldsValue.Size(), 0u);
        EXPECT_EQ(Shield().TotalShield, 0.0f);
        EXPECT_TRUE(rec.ShieldChanges.empty());
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
    }
    unit->SendEvent(IncreaseShieldEvent(0, src[1]));
    EXPECT_EQ(Shares(), (std::vector<float>{0}));
    // FIRE 10 still deals 10 with no (refused) negative share in the way.
    rec = Record{};
    Hit(unit, {{Brevane::DamageType::FIRE, 10}});
    EXPECT_EQ(Health(unit).CurrentHealth, 90);
}

TEST(SlotReuseMap, FreedSlotsAreReusedLastFreedFirst) {
    Brevane::SlotReuseMap<int, int> map;
    for (int k : {1, 2, 3, 4}) map.Insert(k, k * 10);
    map.Erase(2);
    map.Erase(4);
    map.Insert(5, 50); // takes 4's slot
    map.Insert(6, 60); // then 2's
    map.Insert(7, 70); // then the end
    // Keys come in slot order, not insertion order: 6 stands second, where 2 was.
    EXPECT_EQ(map.Keys(), (std::vector<int>{1, 6, 3, 5, 7}));
    // Inserting a key already present returns false and keeps the old value.
    EXPECT_FALSE(map.Insert(6, 0));
    EXPECT_EQ(*map.Find(6), 60);
    EXPECT_EQ(map.Size(), 5u);
}

// The clone lists the share of 7 while its total is 0, so a fresh clone's total is not the sum of
// its shares.
TEST(ShieldComponentClone, CopiesSharesAndStartsTheTotalAtZero) {
    ShieldComponent shield;
    auto source = OstrumEcs::MakeEntity();
    shield.ShieldsValue.Insert(source, 7);
    shield.TotalShield = 7;
    auto copy = std::static_pointer_cast<ShieldComponent>(shield.Clone());
    EXPECT_EQ(copy->ShieldsValue.Size(), 1u);
    EXPECT_EQ(copy->TotalShield, 0.0f);
}

} // namespace
} // namespace BattleTest
