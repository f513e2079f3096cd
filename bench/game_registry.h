#pragma once
// The game's registry for a benchmark: every system that exists, bound and sorted, the stub entity,
// a filled node-array pool and the persistent main-thread dispatcher; and the teardown back to an
// empty process. And the shipped configuration as the game reads it.
#include <cstddef>
#include <memory>
#include <string>

#include "config/records/game_record_table.h"
#include "config/service/ecs_config_service.h"
#include "config/storage/config_storage.h"
#include "ecs/ecs.h"
#include "ecs/engine/engine_reset.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "platform/scene_object.h"
#include "registry/filler.h"

namespace BenchSupport {

inline void StopGameRegistry() {
    OstrumEcs::EngineHolders::Reset();
    OstrumEcs::Ecs::Reset();
}

inline void StartGameRegistry(std::size_t poolSize) {
    StopGameRegistry();
    Brevane::EcsCodeGeneratedFiller::FillEcsData();
    Brevane::EcsCodeGeneratedFiller::RegisterExistingSystems();
    Brevane::EcsCodeGeneratedFiller::FillEventsIds();
    OstrumEcs::Ecs::SortEventHandlers();
    OstrumEcs::Ecs::InitStubEntity();
    OstrumEcs::Ecs::FillPool(poolSize);
    Utils::MainThreadDispatcher::CreatePersistent();
}

// The configuration service over the shipped records of content/config.
inline OstrumEcs::EcsConfigService* StartShippedConfigs() {
    const auto& table = Kolvent::Configs::GameRecordTable();
    auto storage = std::make_shared<Kolvent::Configs::CompileTimeConfigsStorage>();
    storage->UpdateConfigs(std::string(BREVANE_SOURCE_DIR) + "/content/config", table);
    auto* service = Platform::SceneObject::Create("Configs")->AddBehaviour<OstrumEcs::EcsConfigService>();
    service->SetRecordTable(table);
    service->SetStorage(std::move(storage));
    service->Init();
    return service;
}

} // namespace BenchSupport
