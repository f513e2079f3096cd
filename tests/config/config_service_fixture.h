#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "config/entity_cache/entity_cache_system.h"
#include "config/records/single_config.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/stub.h"
#include "platform/engine.h"
#include "platform/scene_object.h"
#include "tests/config/config_test_types.h"
#include "tests/support/game_state.h"

namespace ConfigTest {

inline constexpr float kDt = 1.0f / 64.0f;

// The configuration service over the records of tests/config-fixtures/service/, on a scene object
// of its own, with a small ECS registry: the stub, the entity cache's two nodes and its system.
class ConfigServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        OstrumEcs::Ecs::FillComponentsIds(kComponentTypes, 137);
        const std::vector<OstrumEcs::NodeMetaData> nodes = {
            OstrumEcs::EntityStubNode::MetaData(), OstrumEcs::EntityCacheSystem::CacheNode::MetaData(),
            OstrumEcs::EntityCacheSystem::CachableEntityNode::MetaData()};
        OstrumEcs::Ecs::FillNodesIds(nodes, 566);
        OstrumEcs::Ecs::RegisterSystem<OstrumEcs::EntityCacheSystem>(true);
        const OstrumEcs::SystemBindEntry declared[] = {OstrumEcs::BindEntryOf<OstrumEcs::EntityCacheSystem>()};
        OstrumEcs::Ecs::FillEventsIds(declared);
        OstrumEcs::Ecs::SortEventHandlers();
        OstrumEcs::Ecs::InitStubEntity();
    }
    void TearDown() override { ResetAll(); }

    static void ResetAll() {
        TestSupport::ResetGameState();
        PlainRecord::constructed = 0;
    }

    static std::filesystem::path FixtureFolder() {
        return std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "service";
    }

    static std::shared_ptr<Kolvent::Configs::CompileTimeConfigsStorage> FixtureStorage() {
        return TestSupport::FixtureStorage(FixtureFolder(), TestTable());
    }

    // A service over the fixture records; Init starts its background caching.
    static OstrumEcs::EcsConfigService* MakeService(bool init = true) {
        return TestSupport::StartConfigService(FixtureStorage(), TestTable(), init);
    }

    static void StepFrames(int frames) { Platform::Engine::StepFrames(frames, kDt); }
};

} // namespace ConfigTest
