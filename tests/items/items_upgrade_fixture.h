#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/injection.h"
#include "battle/self_component.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "items/client_equipment_api.h"
#include "items/equipment_components.h"
#include "items/item_events.h"
#include "items/ownership_components.h"
#include "items/user_components.h"
#include "meta/level_components.h"
#include "platform/log.h"
#include "registry/nodes/items.h"
#include "tests/support/fixture_configs.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"

namespace ItemsUpgradeTest {

using OstrumEcs::EntityPtr;

// The level an equipable thing has when its unequip reaches it early (priority -100) and when its
// equip has been handled (priority 100): "unequip 1", "equip 2".
class EquipLevelRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "ItemsUpgradeEquipLevelRecorder";
    using ThingNode = Brevane::Nodes::EquipmentSystem_EquipableNode;
    static inline std::vector<std::string>* log = nullptr;

    void Unequipping(Brevane::UnequipEvent&, ThingNode& n) { Note("unequip", n); }
    void Equipped(Brevane::EquipEvent&, ThingNode& n) { Note("equip", n); }
    static void Bind(OstrumEcs::Binder<EquipLevelRecorder>& b) {
        b.On<&EquipLevelRecorder::Unequipping>(-100);
        b.On<&EquipLevelRecorder::Equipped>(100);
    }

private:
    static void Note(const char* what, ThingNode& n) {
        const auto* level = n.GetEntity().Get<Brevane::LevelComponent>();
        if (log) log->push_back(std::string(what) + " " + (level ? std::to_string(level->Level) : "-"));
    }
};

// The game's registry over tests/config-fixtures/items/upgrade/, with the equipment service in
// the locator before the systems start, and the player ("user") as start-up makes it; error lines
// are collected.
class ItemsUpgradeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        Brevane::Injection::EQUIPMENT_API = std::make_shared<Brevane::ClientEquipmentApi>();
        TestSupport::StartGameRegistry<EquipLevelRecorder>();
        configs = TestSupport::StartFixtureConfigs(std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" /
                                                   "items" / "upgrade");
        EquipLevelRecorder::log = &equips;
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view message) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(message);
        });
        user = configs->CreateEntity("user");
        user->Add<Brevane::SelfComponent>();
    }
    void TearDown() override {
        Platform::Log::Reset();
        EquipLevelRecorder::log = nullptr;
        TestSupport::ResetGameState();
    }

    EntityPtr Make(const std::string& path) { return configs->CreateEntity(path); }
    // A new thing of the record given into the user's group.
    EntityPtr Give(const std::string& path) {
        EntityPtr thing = Make(path);
        thing->SendEvent(Brevane::GiveEvent(user->GetShared<Brevane::UserGroupComponent>(), user));
        return thing;
    }
    EntityPtr Gold(int64_t count) {
        EntityPtr gold = Give("gold");
        gold->Get<Brevane::CountComponent>()->Count = count;
        return gold;
    }
    // The armor slot item, owned and equipped in the user's group, at a level and experience.
    EntityPtr ArmorSlot(int32_t level, int64_t experience) {
        EntityPtr slot = Make("slots/armor");
        slot->Get<Brevane::LevelComponent>()->Level = level;
        slot->Get<Brevane::ExperienceComponent>()->Experience = experience;
        slot->SendEvent(Brevane::GiveEvent(user->GetShared<Brevane::UserGroupComponent>(), user));
        slot->SendEvent(Brevane::EquipEvent(user->GetShared<Brevane::UserGroupComponent>(), std::nullopt));
        return slot;
    }

    OstrumEcs::EcsConfigService* configs = nullptr;
    EntityPtr user;
    std::vector<std::string> equips;
    std::vector<std::string> errors;
};

} // namespace ItemsUpgradeTest
