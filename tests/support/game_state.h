#pragma once
// Process-wide state that game-level test fixtures reset, and the configuration service they read
// fixture records through.
#include <filesystem>
#include <memory>

#include "app/process_state.h"
#include "config/records/record_class.h"
#include "config/records/single_config.h"
#include "config/service/config_service.h"
#include "config/service/ecs_config_service.h"
#include "config/storage/config_storage.h"
#include "ecs/ecs.h"
#include "platform/scene_object.h"

namespace TestSupport {

// Every process-wide holder back at its start, in the game's own teardown order.
inline void ResetGameState() { Brevane::ProcessState::TearDown(); }

// The records of a folder of the test data, read through a table.
inline std::shared_ptr<Kolvent::Configs::CompileTimeConfigsStorage> FixtureStorage(
    const std::filesystem::path& folder, const Kolvent::Configs::RecordTable& table) {
    auto storage = std::make_shared<Kolvent::Configs::CompileTimeConfigsStorage>();
    storage->UpdateConfigs(folder, table);
    return storage;
}

// A configuration service on a scene object of its own; Init starts its background caching and
// makes it the current service.
inline OstrumEcs::EcsConfigService* StartConfigService(
    std::shared_ptr<Kolvent::Configs::CompileTimeConfigsStorage> storage, const Kolvent::Configs::RecordTable& table,
    bool init = true) {
    auto* service = Platform::SceneObject::Create("Configs")->AddBehaviour<OstrumEcs::EcsConfigService>();
    service->SetRecordTable(table);
    service->SetStorage(std::move(storage));
    if (init) service->Init();
    return service;
}

} // namespace TestSupport
