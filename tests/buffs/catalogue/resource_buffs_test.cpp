// The mana buff and the shield buff on a unit's real pools.
#include <memory>
#include <optional>
#include <vector>

#include "battle/damage_data.h"
#include "battle/health_components.h"
#include "battle/mana_components.h"
#include "battle/shield_components.h"
#include "battle/unit_state_markers.h"
#include "battle/vitals_events.h"
#include "tests/buffs/catalogue/catalogue_fixture.h"

namespace CatalogueTest {
namespace {

using namespace Brevane;

class ResourceBuffs : public CatalogueFixture {
protected:
    static ManaComponent& Mana(const EntityPtr& unit) { return *unit->Get<ManaComponent>(); }
    // The amounts alone, without the buffs they belong to, in the order in which the shield's
    // collection visits them.
    static std::vector<float> Shares(const EntityPtr& unit) {
        std::vector<float> out;
        unit->Get<ShieldComponent>()->ShieldsValue.ForEach([&](const EntityPtr&, float v) { out.push_back(v); });
        return out;
    }
};

TEST_F(ResourceBuffs, ManaBuffResetsCurrentManaOnJoinAndLeavesItOnEnd) {
    auto unit = Unit();
    // The arguments are max mana, regeneration, its tick rate and starting mana, as the values
    // read back after the end show.
    unit->AddComponent(std::make_shared<ManaComponent>(100.0f, 1.0f, 2.0f, 50.0f));
    // Differs from the old starting mana of 50 and the new one of 80, so the reset can't be
    // missed. Current mana becomes 50 + 30 = 80, not 20 + 30 = 50.
    Mana(unit).CurrentMana = 20;
    auto buff = Buff("mana");

    Join(buff, unit);
    EXPECT_FLOAT_EQ(Mana(unit).MaxMana, 130);
    EXPECT_FLOAT_EQ(Mana(unit).DefaultMana, 80);
    EXPECT_FLOAT_EQ(Mana(unit).CurrentMana, 80);
    EXPECT_FLOAT_EQ(Mana(unit).Regen, 3);
    EXPECT_FLOAT_EQ(Mana(unit).RegenTickRate, 2.5f);

    End(buff);
    EXPECT_FLOAT_EQ(Mana(unit).MaxMana, 100);
    EXPECT_FLOAT_EQ(Mana(unit).DefaultMana, 50);
    EXPECT_FLOAT_EQ(Mana(unit).CurrentMana, 80) << "current mana is not given back";
    EXPECT_FLOAT_EQ(Mana(unit).Regen, 1);
    EXPECT_FLOAT_EQ(Mana(unit).RegenTickRate, 2);
}

TEST_F(ResourceBuffs, ManaBuffWithoutStartingManaDeltaStillResetsCurrentMana) {
    auto unit = Unit();
    unit->AddComponent(std::make_shared<ManaComponent>(100.0f, 1.0f, 2.0f, 50.0f));
    Mana(unit).CurrentMana = 70; // regeneration brought it above the starting mana

    // The starting mana stays at 50 and current mana still drops from 70 to it, while max mana
    // rises by 10. The reset thus depends on the join and not on a change of the starting mana.
    Join(Buff("mana-no-default"), unit);
    EXPECT_FLOAT_EQ(Mana(unit).CurrentMana, 50);
    EXPECT_FLOAT_EQ(Mana(unit).MaxMana, 110);
}

TEST_F(ResourceBuffs, ManaBuffRevertsWhenItsEntityIsRemovedInTheGroup) {
    auto unit = Unit();
    unit->AddComponent(std::make_shared<ManaComponent>(100.0f, 1.0f, 2.0f, 50.0f));
    auto buff = Buff("mana");
    Join(buff, unit);
    // No end event is sent here; removing the entity while it is in the group has to take the
    // deltas back by itself.
    OstrumEcs::Ecs::RemoveEntity(buff);
    EXPECT_FLOAT_EQ(Mana(unit).MaxMana, 100);
    EXPECT_FLOAT_EQ(Mana(unit).DefaultMana, 50);
}

TEST_F(ResourceBuffs, ShieldBuffHoldsItsOwnShareUntilItsEnd) {
    auto unit = Unit();
    unit->Add<LivingComponent>();
    // The shield can be checked without health, but the hit below needs a living unit with health
    // to show that none of it got through.
    unit->AddComponent(std::make_shared<HealthComponent>(std::optional<float>(100.0f), 100.0f, 100.0f));
    unit->Add<ShieldComponent>();
    auto buff = Buff("shield");
    Join(buff, unit);
    EXPECT_FLOAT_EQ(unit->Get<ShieldComponent>()->TotalShield, 200);
    EXPECT_EQ(unit->Get<ShieldComponent>()->ShieldsValue.Keys(), std::vector<EntityPtr>{buff});

    // The hit is smaller than the shield, so 200 - 150 = 50 remains in the buff's share.
    unit->SendEvent(DealDamageEvent({}, std::make_shared<DamageData>(DamageType::FIRE, 150.0f)));
    EXPECT_EQ(Shares(unit), std::vector<float>{50});
    EXPECT_FLOAT_EQ(unit->Get<HealthComponent>()->CurrentHealth, 100) << "the shield took the whole hit";

    // The end may remove only the 50 still left. Taking back the original 200 would bring the
    // total to -150.
    End(buff);
    EXPECT_FLOAT_EQ(unit->Get<ShieldComponent>()->TotalShield, 0);
    EXPECT_TRUE(Shares(unit).empty());
}

// Shares are kept under the buff that brought them, so ending the big one takes its 200 out of 240
// and leaves the 40 of the small one untouched.
TEST_F(ResourceBuffs, TwoShieldBuffsKeepSeparateShares) {
    auto unit = Unit();
    unit->Add<ShieldComponent>();
    auto big = Buff("shield");
    auto small = Buff("shield-small");
    Join(big, unit);
    Join(small, unit);
    EXPECT_EQ(Shares(unit), (std::vector<float>{200, 40}));
    EXPECT_FLOAT_EQ(unit->Get<ShieldComponent>()->TotalShield, 240);

    End(big);
    EXPECT_EQ(unit->Get<ShieldComponent>()->ShieldsValue.Keys(), std::vector<EntityPtr>{small});
    EXPECT_FLOAT_EQ(unit->Get<ShieldComponent>()->TotalShield, 40);
    End(small);
    EXPECT_FLOAT_EQ(unit->Get<ShieldComponent>()->TotalShield, 0);
}

} // namespace
} // namespace CatalogueTest
