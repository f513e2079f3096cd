/*
 * Runs the sample records through the config service and checks both things it makes of them: an
 * unregistered prototype holding the record's components, and a registered clone holding fresh
 * copies of the copyable ones. Expectations come from outside the service, namely the raw YAML
 * text in storage and the component table on disk. One test applies the general rules to every
 * stored record, the other pins concrete values. The fixture resets the global game state around
 * each test, because the ECS setup goes through static calls.
 */
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_state.h"
#include "ai/boss_components.h"
#include "battle/health_components.h"
#include "battle/spell_power_factor_component.h"
#include "buffs/buff_components.h"
#include "buffs/catalogue/stat_buffs.h"
#include "classes/shaman/totem_buffs.h"
#include "config/records/game_record_table.h"
#include "config/records/single_config.h"
#include "config/service/ecs_config_service.h"
#include "config/storage/config_storage.h"
#include "config/templates/all_templates.h"
#include "ecs/ecs.h"
#include "registry/filler.h"
#include "items/economy_components.h"
#include "meta/level_components.h"
#include "platform/engine.h"
#include "platform/scene_object.h"
#include "skills/cooldown_components.h"
#include "skills/skill_components.h"

namespace {

using namespace Brevane;
using namespace Brevane::Templates;
using OstrumEcs::EntityPtr;
using Names = std::vector<std::string>;

// Component names and whether a clone carries them, from the registry table rather than the code.
struct RegistryRow {
    std::string Name;
    // True when the third column reads "copy"; any other text means the component stays behind
    // with the prototype.
    bool Copied = false;
};
const std::map<int16_t, RegistryRow>& Registry() {
    static const std::map<int16_t, RegistryRow> rows = [] {
        std::map<int16_t, RegistryRow> out;
        std::ifstream in(std::string(BREVANE_TEST_DATA_DIR) + "/registry/components.tsv");
        std::string line;
        std::getline(in, line); // header
        while (std::getline(in, line)) {
            std::istringstream row(line);
            std::string id, name, clone;
            std::getline(row, id, '\t');
            std::getline(row, name, '\t');
            std::getline(row, clone, '\t');
            // std::stoi throws on a row without a leading number, so a malformed table stops the
            // test and does not shorten the map.
            out[static_cast<int16_t>(std::stoi(id))] = {name, clone == "copy"};
        }
        return out;
    }();
    return rows;
}

// Keeps the entity's component order, which the tests compare. A type id absent from the table
// makes at() throw.
Names NamesOf(const EntityPtr& entity) {
    Names out;
    for (const auto& c : entity->GetAllComponents()) out.push_back(Registry().at(c->TypeId()).Name);
    return out;
}

// The game's entity service over the sample record of every template kind, on the game's ECS
// registry (no systems: a clone runs no game logic here).
class TemplateRecordsTest : public ::testing::Test {
protected:
    // The reset comes first, so the test starts alike whichever test ran before it. The storage
    // must exist before the service that is started over it.
    void SetUp() override {
        ResetAll();
        EcsCodeGeneratedFiller::FillEcsData();
        OstrumEcs::Ecs::FillEventsIds({});
        OstrumEcs::Ecs::SortEventHandlers();
        OstrumEcs::Ecs::InitStubEntity();
        storage_ = TestSupport::FixtureStorage(
            std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "templates",
            Kolvent::Configs::GameRecordTable());
        service_ = TestSupport::StartConfigService(storage_, Kolvent::Configs::GameRecordTable());
    }
    void TearDown() override { ResetAll(); }

    static void ResetAll() { TestSupport::ResetGameState(); }

    template <class T>
    std::shared_ptr<const T> Record(std::string_view key) {
        return service_->GetConfig<T>(key);
    }

    std::shared_ptr<Kolvent::Configs::CompileTimeConfigsStorage> storage_;
    // A plain pointer that the fixture never deletes.
    OstrumEcs::EcsConfigService* service_ = nullptr;
};

TEST_F(TemplateRecordsTest, EveryRecordGivesItsNamedPropertiesInOrderAndClonesTheCopyableOnes) {
    std::size_t records = 0;
    std::size_t foreignEntries = 0;
    for (const auto& packed : storage_->GetConfigs()) {
        const std::string& key = packed.Key;
        SCOPED_TRACE(key);
        ++records;
        // Parsed here a second time, apart from the service, so the expected names do not depend
        // on the reader under test.
        const YAML::Node doc = YAML::Load(packed.Value.Object);
        auto tmpl = Record<OstrumEcs::Template>(key);
        ASSERT_TRUE(tmpl);

        // The record's entries that name a property, taken in property order; the rest are ignored.
        Names expected;
        for (auto name : tmpl->PropertyNames()) {
            // An entry written with a null value counts as absent. The order of the two conditions
            // matters: for a missing key yaml-cpp returns an invalid node, and IsNull throws on
            // it.
            const YAML::Node entry = doc[std::string(name)];
            if (entry && !entry.IsNull()) expected.emplace_back(name);
        }
        std::size_t entries = 0;
        for (const auto& kv : doc) {
            const auto name = kv.first.as<std::string>();
            if (name != "TargetTypeFullName" && name != "IsSingleton") ++entries;
        }
        // Guards the unsigned subtraction below, which would wrap if more names were expected than
        // the record has entries. The difference counts entries that name no property or hold
        // null.
        ASSERT_GE(entries, expected.size());
        foreignEntries += entries - expected.size();

        EntityPtr prototype = service_->ReadEntity(key);
        EXPECT_FALSE(prototype->IsRegistered());
        EXPECT_EQ(NamesOf(prototype), expected);
        const auto present = tmpl->PresentComponents();
        const auto held = prototype->GetAllComponents();
        // Must stop on a mismatch, since the loop below indexes both lists by the same position.
        ASSERT_EQ(held.size(), present.size());
        for (std::size_t i = 0; i < held.size(); ++i) EXPECT_EQ(held[i], present[i]); // shared, not copied

        EntityPtr clone = service_->CreateEntity(key);
        EXPECT_TRUE(clone->IsRegistered());
        EXPECT_EQ(clone->ConfigPath, key);
        Names copied;
        for (const auto& c : held) {
            // Filtering the prototype's list keeps its order, so the clone is also held to that
            // order.
            if (Registry().at(c->TypeId()).Copied) copied.push_back(Registry().at(c->TypeId()).Name);
        }
        EXPECT_EQ(NamesOf(clone), copied);
        for (const auto& c : clone->GetAllComponents()) {
            // Compares pointers and not contents: a component shared with the prototype would let
            // a change to one entity reach the other.
            for (const auto& p : held) EXPECT_NE(c, p) << Registry().at(c->TypeId()).Name << " shared with the prototype";
        }
    }
    // The exact count makes a record that was lost on loading visible, as the loop alone would
    // simply run less often.
    EXPECT_EQ(records, 178u);
    EXPECT_GT(foreignEntries, 0u); // the ignored-entries sample was read without its foreign entry
}

TEST_F(TemplateRecordsTest, SampleRecordsKeepTheirValuesAndRedeclaredPropertiesOnce) {
    // Reads the prototype and not a clone, so components that a clone would leave behind are
    // listed too.
    const auto proto = [&](std::string_view key) { return NamesOf(service_->ReadEntity(key)); };

    EXPECT_EQ(proto("buffs/buff-only"), (Names{"BuffComponent"}));
    EXPECT_EQ(proto("buffs/armor-buff"), (Names{"ArmorBuffComponent", "BuffComponent", "DurationComponent"}));
    EntityPtr armor = service_->CreateEntity("buffs/armor-buff");
    EXPECT_FLOAT_EQ(armor->Get<ArmorBuffComponent>()->ArmorBonusPercent, 15.0f);
    EXPECT_FLOAT_EQ(armor->Get<DurationComponent>()->Duration, 8.0f);

    EXPECT_EQ(proto("ignored-entries/buff-with-foreign-entry"), (Names{"BuffComponent", "DurationComponent"}));

    // The derived class's SpellPowerFactorComponent takes the entry; BuffTemplate's stays empty.
    EXPECT_EQ(proto("buffs/earth-totem-buff"),
              (Names{"EarthTotemBuffComponent", "CustomAoeComponent", "SpellPowerFactorComponent", "BuffComponent",
                     "DurationComponent"}));
    auto totem = Record<EarthTotemBuffTemplate>("buffs/earth-totem-buff");
    ASSERT_TRUE(totem->Get<SpellPowerFactorComponent>());
    // The qualified call asks for the slot BuffTemplate declares, while Get above answers for the
    // whole record.
    EXPECT_FALSE(totem->BuffTemplate::Property<SpellPowerFactorComponent>());
    EntityPtr totemBuff = service_->CreateEntity("buffs/earth-totem-buff");
    EXPECT_FLOAT_EQ(totemBuff->Get<SpellPowerFactorComponent>()->SpellPowerFactor, 2.5f);
    EXPECT_FLOAT_EQ(totemBuff->Get<EarthTotemBuffComponent>()->DamageReducingFactor, 0.7f);
    const auto& coords = totemBuff->Get<CustomAoeComponent>()->CubicDeltaCoords;
    // Must hold before coords[1] is read.
    ASSERT_EQ(coords.size(), 7u);
    EXPECT_EQ(coords[1].X, 1);
    EXPECT_EQ(coords[1].Y, -1);
    EXPECT_EQ(totemBuff->Get<CustomAoeComponent>()->TargetFiltersPath, "heroes/shaman/skills/earth-totem/aoe-filter");

    // The same rule for LevelComponent, which PerkTemplate and ItemTemplate both declare: the
    // record's level 1 lands in the derived slot and reaches the clone from there.
    auto perk = Record<PerkTemplate>("perks/perk");
    ASSERT_TRUE(perk->Get<LevelComponent>());
    EXPECT_FALSE(perk->ItemTemplate::Property<LevelComponent>());
    EXPECT_EQ(service_->CreateEntity("perks/perk")->Get<LevelComponent>()->Level, 1);

    EntityPtr boss = service_->CreateEntity("units/boss");
    EXPECT_FLOAT_EQ(boss->Get<HealthComponent>()->MaxHealth, 5000.0f);
    EXPECT_EQ(boss->Get<BossComponent>()->BossDeathPhrases, (std::vector<std::string>{"bosses.ogre.death-1"}));
    EXPECT_FLOAT_EQ(boss->Get<BossComponent>()->RegenPercentOnUnitOtherDeath, 5.0f);

    EntityPtr skill = service_->CreateEntity("skills/shaman-earth-totem-skill");
    EXPECT_EQ(skill->Get<ManaCostComponent>()->ManaCost, 35);
    EXPECT_FLOAT_EQ(skill->Get<CooldownComponent>()->Time, 15.0f);
    EXPECT_FALSE(skill->Get<CooldownComponent>()->InitialCooldown);

    EntityPtr socket = service_->CreateEntity("items/socket-item");
    // Comparing the whole vector pins the order of the prices as well as their values.
    EXPECT_EQ(socket->Get<LevelUpPriceComponent>()->Prices, (std::vector<int64_t>{100, 250, 600}));
}

} // namespace
