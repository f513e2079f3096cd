// The mana perk buffs: applied to a unit they change its maximum (and default) mana or its
// regeneration interval, and their end takes exactly that back.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "battle/mana_components.h"
#include "battle/unit_kind_markers.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "config/records/game_record_table.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "tests/support/fixture_configs.h"

namespace {

using namespace Brevane;
using OstrumEcs::EntityPtr;

// The game's registry and the buff records of tests/config-fixtures/meta/perks-offer/buffs/.
class ManaPerkBuffsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        TestSupport::StartGameRegistry();
        configs = TestSupport::StartFixtureConfigs(
            std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "meta" / "perks-offer");
    }
    void TearDown() override { TestSupport::ResetGameState(); }

    // A unit with maximum 100, default 50 and current 30 mana, a tick every 2 s.
    static EntityPtr Unit() {
        auto unit = OstrumEcs::Ecs::CreateEntity(std::string("unit"));
        unit->Add<UnitComponent>();
        unit->Add<BuffGroupComponent>();
        unit->AddComponent(std::make_shared<ManaComponent>(100.0f, 5.0f, 2.0f, 50.0f));
        // Kept apart from the default of 50, so a current mana that was set to the default can be
        // told from one left alone.
        unit->Get<ManaComponent>()->CurrentMana = 30.0f;
        return unit;
    }
    // Creates the buff entity from its record and applies it by an event that names the unit. The
    // returned entity is needed to end the buff later.
    EntityPtr Apply(const std::string& record, const EntityPtr& unit) const {
        EntityPtr buff = configs->CreateEntity("buffs/" + record);
        buff->SendEvent(UseBuffEvent(unit, std::nullopt));
        return buff;
    }
    // The event goes to the buff and names no unit, so the buff itself has to find what it
    // changed.
    static void End(const EntityPtr& buff) { buff->SendEvent(EndBuffEvent(false, false)); }

    OstrumEcs::EcsConfigService* configs = nullptr;
};

TEST_F(ManaPerkBuffsTest, MaximumManaBuffsRaiseTheMaximumAndTheirEndRestoresIt) {
    struct Row {
        const char* Name;
        std::vector<std::string> Buffs;
        float Max, Default, Current;
    };
    // Each row starts from 100, 50 and 30. The first buff adds 20 to maximum and default, and the
    // current mana moves from 30 to the new default of 70. With the default kept at 50, the
    // current mana still moves there. In the last row 10 and 15 add 25 to both.
    const std::vector<Row> rows = {
        {"with the default", {"mana-max-20"}, 120, 70, 70},
        {"without the default", {"mana-max-20-keep-default"}, 120, 50, 50},
        {"two buffs add up", {"mana-max-10", "mana-max-15"}, 125, 75, 75},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const EntityPtr unit = Unit();
        std::vector<EntityPtr> buffs;
        for (const auto& record : row.Buffs) buffs.push_back(Apply(record, unit));
        // A reference to the unit's own component, so the checks after the buffs end read the live
        // values.
        const auto& mana = *unit->Get<ManaComponent>();
        EXPECT_FLOAT_EQ(mana.MaxMana, row.Max);
        EXPECT_FLOAT_EQ(mana.DefaultMana, row.Default);
        EXPECT_FLOAT_EQ(mana.CurrentMana, row.Current) << "the current mana is set to the default";

        // Each end takes back its own amount: in the last row the maximum goes from 125 by 10 and
        // then by 15 to 100.
        for (const auto& buff : buffs) End(buff);
        EXPECT_FLOAT_EQ(mana.MaxMana, 100);
        EXPECT_FLOAT_EQ(mana.DefaultMana, 50);
        // The current mana ends at the restored default, not at the 30 it had before the buffs.
        EXPECT_FLOAT_EQ(mana.CurrentMana, 50);
    }
}

TEST_F(ManaPerkBuffsTest, RegenerationBuffShortensTheIntervalUntilItEnds) {
    const EntityPtr unit = Unit();
    const EntityPtr buff = Apply("mana-regen-faster", unit);
    // The value is the time between ticks, so faster regeneration means a smaller number: 2 s
    // becomes 1.5 s, and the end gives the 0.5 s back.
    EXPECT_FLOAT_EQ(unit->Get<ManaComponent>()->RegenTickRate, 1.5f);
    EXPECT_FLOAT_EQ(unit->Get<ManaComponent>()->CurrentMana, 30) << "only the interval changes";
    End(buff);
    EXPECT_FLOAT_EQ(unit->Get<ManaComponent>()->RegenTickRate, 2.0f);
}

TEST_F(ManaPerkBuffsTest, AnOwnerWithoutManaIsLeftAlone) {
    auto unit = OstrumEcs::Ecs::CreateEntity(std::string("no mana"));
    unit->Add<UnitComponent>();
    unit->Add<BuffGroupComponent>();
    // The unit can hold buffs but has no mana to change. Applying and ending both kinds has to
    // pass without adding a mana component.
    const EntityPtr max = Apply("mana-max-20", unit);
    const EntityPtr regen = Apply("mana-regen-faster", unit);
    End(max);
    End(regen);
    EXPECT_FALSE(unit->Has<ManaComponent>());
}

} // namespace
