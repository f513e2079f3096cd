// The data-only kinds are ordinary buffs to the buff engine and change nothing of their holder.
#include <vector>

#include "ui/battle/battle_essentials.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "tests/buffs/catalogue/roster_fixture.h"

namespace CatalogueTest {
namespace {

using namespace Brevane;

// Runs each data-only record through both ways a buff can leave, running out and being ended, and
// compares a snapshot of the hero's stats at each stage. The snapshot is taken once before the
// first buff, so a change left behind by one record would also show in the later ones. Log lines
// are captured throughout, and one is enough to fail the test.
class InertBuffs : public RosterFixture {
protected:
    // Every stat of a hero the catalogue's kinds act on.
    static std::vector<float> Stats(const EntityPtr& hero) {
        // The components are read without a check, so the hero must carry each one listed. Whole
        // numbers become floats to fit one vector, and a mismatch is told by its position in this
        // order.
        return {
            hero->Get<HealthComponent>()->CurrentHealth,
            hero->Get<HealthComponent>()->MaxHealth,
            hero->Get<HealthBonusComponent>()->HealthBonus,
            hero->Get<ArmorComponent>()->ArmorPercent,
            static_cast<float>(hero->Get<HeroHealthStatComponent>()->HeroHealthStat),
            static_cast<float>(hero->Get<HeroMasteryStatComponent>()->HeroMasteryStat),
            static_cast<float>(hero->Get<HeroPowerStatComponent>()->HeroPowerStat),
            static_cast<float>(hero->Get<MachineHealthStatComponent>()->MachineHealthBonus),
            static_cast<float>(hero->Get<MachineBonusHealthComponent>()->FixedBonus),
            hero->Get<PartyArmorStatComponent>()->PartyArmorStat,
            hero->Get<PartyDamageStatComponent>()->PartyDamageStat,
            static_cast<float>(hero->Get<PartyHealthStatComponent>()->PartyHealthStat),
            hero->Get<PartyHealthBonusComponent>()->FixedBonus,
            hero->Get<PartyAutoAttackBonusComponent>()->FixedBonus,
            hero->Get<SpellDamageBonusComponent>()->Factor,
        };
    }
    static bool InGroup(const EntityPtr& buff) { return buff->Has<BuffGroupComponent>(); }
};

TEST_F(InertBuffs, JoinExpireAndEndWithEveryStatUnchanged) {
    BuildBattleEssentials(); // the buff timers
    auto hero = Hero("hero", nullptr, true);
    const std::vector<float> before = Stats(hero);
    Platform::ScopedLogCapture log;
    for (const char* record : {"inert-light-gem", "inert-damage-resist", "inert-hot-when-simple-heal",
                               "inert-improved-repeat-simple-heal"}) {
        SCOPED_TRACE(record);
        auto expiring = Buff(record);
        Join(expiring, hero);
        // Stops the test if the buff did not join; otherwise the later check that it has left
        // would pass for nothing.
        ASSERT_TRUE(InGroup(expiring));
        EXPECT_EQ(Stats(hero), before);
        // 130 frames are about 2.03 s, two frames beyond the duration.
        Platform::Engine::StepFrames(2 * 64 + 2, 1.0f / 64.0f); // its 2 s run out
        EXPECT_FALSE(InGroup(expiring));
        EXPECT_EQ(Stats(hero), before);

        // A fresh buff from the same record, since the first has run out. No frame is stepped
        // before End, so its timer cannot be what removes it.
        auto ended = Buff(record);
        Join(ended, hero);
        ASSERT_TRUE(InGroup(ended));
        End(ended);
        EXPECT_FALSE(InGroup(ended));
        EXPECT_EQ(Stats(hero), before);
    }
    for (const auto& line : log.Lines())
        ADD_FAILURE() << "logged: " << line.text;
}

} // namespace
} // namespace CatalogueTest
