/*
 * Checks that a recovery buff scales the damage entries of the types it lists, and that it brings
 * a companion buff to its unit and takes it away at its own end. The companion is named by a perk
 * component on the skill that is handed to the buff together with the unit. Its presence is seen
 * by counting the unit's buffs by config path and by reading the crit chance.
 */
#include <memory>
#include <string>
#include <vector>

#include "battle/damage_data.h"
#include "battle/hit_modifier_components.h"
#include "buffs/buffs_utils.h"
#include "buffs/catalogue/damage_buffs.h"
#include "buffs/catalogue/recovery_crit_perk_buff_component.h"
#include "tests/buffs/catalogue/hit_buffs_fixture.h"

namespace CatalogueTest {
namespace {

using namespace Brevane;

class RecoveryBuffTest : public HitBuffsFixture {
protected:
    // The recover skill of the unit, holding the recovery-crit perk when a companion is given.
    static EntityPtr RecoverSkill(const std::string& companion = "") {
        EntityPtr skill = Skill("recover");
        if (!companion.empty()) {
            auto perk = OstrumEcs::NewComponent<RecoveryCritPerkBuffComponent>();
            perk->BuffConfigPath = companion;
            skill->AddComponent(perk);
        }
        return skill;
    }
    static size_t BuffsOf(const EntityPtr& unit, const std::string& path) {
        size_t count = 0;
        for (const EntityPtr& buff : BuffsUtils::GetBuffs(unit)) count += buff->ConfigPath == path ? 1 : 0;
        return count;
    }
};

// HEALTH is listed, so -200 becomes -300, one and a half times as much. FIRE is not listed and
// keeps its -200. Once the list is cleared, HEALTH passes unchanged as well.
TEST_F(RecoveryBuffTest, ScalesTheListedDamageTypesOnly) {
    EntityPtr unit = LivingUnit("priest");
    EntityPtr recovery = Buff("recovery", {unit, RecoverSkill()});
    Join(recovery, unit);
    const auto data = Affect(recovery, {{DamageType::HEALTH, -200.0f}, {DamageType::FIRE, -200.0f}});
    EXPECT_EQ(EntriesText(data->Damages), "HEALTH:-300,FIRE:-200");

    recovery->Get<RecoveryBuffComponent>()->DamageBonus.clear();
    EXPECT_EQ(EntriesText(Affect(recovery, {{DamageType::HEALTH, -200.0f}})->Damages), "HEALTH:-200");
    EXPECT_TRUE(errors.empty());
}

TEST_F(RecoveryBuffTest, CompanionCritBuffComesAndGoesWithIt) {
    // The companion must go with either kind of end, so each kind gets a new unit and a new skill.
    for (bool isEarly : {false, true}) {
        EntityPtr unit = LivingUnit("priest");
        unit->Add<CritComponent>();
        EntityPtr skill = RecoverSkill("crit");
        EntityPtr recovery = Buff("recovery", {unit, skill});
        Join(recovery, unit);
        EXPECT_EQ(BuffsOf(unit, "crit"), 1u);
        EXPECT_EQ(unit->Get<CritComponent>()->CritChance, 5.0f);
        recovery->SendEvent(EndBuffEvent(!isEarly, false));
        EXPECT_EQ(BuffsOf(unit, "crit"), 0u) << (isEarly ? "an early end" : "the end of its time");
        EXPECT_EQ(unit->Get<CritComponent>()->CritChance, 0.0f);
    }

    // Without the perk there is nothing to bring or end.
    EntityPtr unit = LivingUnit("plain");
    // This crit buff has the companion's path but was not brought by the recovery buff, so it must
    // outlive it.
    Join(Buff("crit"), unit);
    EntityPtr recovery = Buff("recovery", {unit, RecoverSkill()});
    Join(recovery, unit);
    End(recovery);
    EXPECT_EQ(BuffsOf(unit, "crit"), 1u);
}

} // namespace
} // namespace CatalogueTest
