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
        Platform::Engine::Reset();
        OstrumEcs::Ecs::Reset();
        Kolvent::Configs::SingleConfigs::Reset();
        Kolvent::Configs::ConfigServices::Reset();
        PlainRecord::constructed = 0;
    }

    static std::filesystem::path FixtureFolder() {
        return std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "service";
    }

    static std::shared_ptr<Kolvent::Configs::CompileTimeConfigsStorage> FixtureStorage() {
        auto storage = std::make_shared<Kolvent::Configs::CompileTimeConfigsStorage>();
        storage->UpdateConfigs(FixtureFolder(), TestTable());
        return storage;
    }

    // A service over the fixture records; Init starts its background caching.
    static OstrumEcs::EcsConfigService* MakeService(bool init = true) {
        auto* service = Platform::SceneObject::Create("Configs")->AddBehaviour<OstrumEcs::EcsConfigService>();
        service->SetRecordTable(TestTable());
        service->SetStorage(FixtureStorage());
        if (init) service->Init();
        return service;
    }

    static void StepFrames(int frames) { Platform::Engine::StepFrames(frames, kDt); }
};

} // namespace ConfigTest
