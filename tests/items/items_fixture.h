/*
 * Gives tests a running game with a player and a selected hero, and helpers that make, give, equip
 * and look up things from fixture records. Set-up clears the global state, starts the registry,
 * loads the records and redirects the log before it creates the two entities, so errors raised
 * while they are made are collected too. A reward or an owned thing starts as a plain made entity;
 * ownership then goes through the game's own give and equip events. The tests read results back
 * from group membership, components, the error list and a static counter.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "battle/self_component.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "items/equipment_components.h"
#include "items/group_components.h"
#include "items/item_events.h"
#include "items/ownership_components.h"
#include "items/reward_events.h"
#include "items/reward_markers.h"
#include "items/user_components.h"
#include "meta/hero_components.h"
#include "meta/level_components.h"
#include "platform/log.h"
#include "registry/nodes/items.h"
#include "tests/support/fixture_configs.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"

namespace ItemsTest {

using namespace Brevane;
using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

// Counts the rewards-given announcements that reach the stub, after the game's handlers.
class GivenRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "ItemsGivenRecorder";
    // Static because the registry is handed the type and the test holds no instance to ask. It
    // outlives a test, so set-up must zero it.
    static inline int given = 0;
    void Given(RewardGivenToPlayerEvent&, OstrumEcs::EntityStubNode&) { ++given; }
    static void Bind(OstrumEcs::Binder<GivenRecorder>& b) {
        // Handlers with lower numbers run first, so a handler bound above 1000 would run after the
        // count.
        b.On<RewardGivenToPlayerEvent, OstrumEcs::EntityStubNode, &GivenRecorder::Given>(1000);
    }
};

// The game's registry over tests/config-fixtures/items/equip/: the player ("user", started the way
// start-up makes it) and its selected hero ("hero": one WEAPON and one ARMOR slot), who is the
// user's. Error lines are collected.
class ItemsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Run in set-up as well as in tear-down, so a test does not depend on what ran before it.
        TestSupport::ResetGameState();
        errors.clear();
        GivenRecorder::given = 0;
        TestSupport::StartGameRegistry<GivenRecorder>();
        configs = TestSupport::StartFixtureConfigs(std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" /
                                                   "items" / "equip");
        // The sink captures this fixture, so tear-down must reset the log before the fixture is
        // destroyed. Messages of other levels are dropped.
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view message) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(message);
        });
        // The user comes first because the hero's give event needs both the user and its group.
        user = configs->CreateEntity("user");
        user->Add<SelfComponent>();
        hero = configs->CreateEntity("hero");
        hero->SendEvent(GiveEvent(UserGroup(), user));
        hero->Add<SelectedComponent>();
    }
    void TearDown() override {
        Platform::Log::Reset();
        TestSupport::ResetGameState();
    }

public:
    std::shared_ptr<UserGroupComponent> UserGroup() const { return user->GetShared<UserGroupComponent>(); }
    std::shared_ptr<UnitGroupComponent> HeroGroup() const { return hero->GetShared<UnitGroupComponent>(); }

    // An absent level or count keeps what the record gave. Passing one requires the record to
    // carry that component, since it is written without a check.
    EntityPtr Make(const std::string& path, std::optional<int32_t> level = std::nullopt,
                   std::optional<int64_t> count = std::nullopt) const {
        EntityPtr e = configs->CreateEntity(path);
        if (level) e->Get<LevelComponent>()->Level = *level;
        if (count) e->Get<CountComponent>()->Count = *count;
        return e;
    }
    // A pending reward, as a battle leaves it.
    EntityPtr Reward(const std::string& path, std::optional<int32_t> level = std::nullopt,
                     std::optional<int64_t> count = std::nullopt) const {
        EntityPtr e = Make(path, level, count);
        e->Add<RewardComponent>();
        return e;
    }
    // A thing of the player: given to the hero's group (a unit item) or the user's, equipped there
    // when asked.
    EntityPtr Own(const std::string& path, std::optional<int32_t> level = std::nullopt, bool equip = false,
                  std::optional<int64_t> count = std::nullopt) const {
        // Group and owner are picked by the same test, so they match: a unit item goes to the
        // hero's group with the hero as owner, anything else to the user's group with the user.
        EntityPtr e = Make(path, level, count);
        std::shared_ptr<OstrumEcs::GroupComponent> group = e->Has<UnitItemComponent>()
                                                               ? std::shared_ptr<OstrumEcs::GroupComponent>(HeroGroup())
                                                               : UserGroup();
        e->SendEvent(GiveEvent(group, e->Has<UnitItemComponent>() ? hero : user));
        if (equip) {
            // Kept in a variable because the result is read back from the event after it has been
            // sent.
            EquipEvent request(group);
            e->SendEvent(request);
            // A non-fatal check, since a fatal one cannot be used in a function that returns a
            // value. After a failure the thing is still returned, given but not equipped.
            EXPECT_TRUE(request.IsSuccessful) << path;
        }
        return e;
    }
    // Membership is looked up by entity id, so another entity made from the same record does not
    // match.
    bool InUserGroup(const EntityPtr& e) const {
        return OstrumEcs::EcsGroupController::GetGrouppedEntities(*UserGroup()).Contains(e->Id());
    }
    bool InHeroGroup(const EntityPtr& e) const {
        return OstrumEcs::EcsGroupController::GetGrouppedEntities(*HeroGroup()).Contains(e->Id());
    }
    // The members of a group that came from the record, in member order.
    static std::vector<EntityPtr> OfPath(const OstrumEcs::GroupComponent& group, const std::string& path) {
        // A member without a record has an empty path, which equals no string, so it is left out.
        std::vector<EntityPtr> out;
        for (const EntityPtr& m : OstrumEcs::EcsGroupController::MembersOf(group))
            if (m->ConfigPath == path) out.push_back(m);
        return out;
    }
    // These three read the component without a check, so the entity must have it.
    static int64_t Exp(const EntityPtr& e) { return e->Get<ExperienceComponent>()->Experience; }
    static int32_t Level(const EntityPtr& e) { return e->Get<LevelComponent>()->Level; }
    static int64_t Count(const EntityPtr& e) { return e->Get<CountComponent>()->Count; }

    OstrumEcs::EcsConfigService* configs = nullptr;
    EntityPtr user, hero;
    std::vector<std::string> errors;
};

} // namespace ItemsTest
