#pragma once
// The configuration service most game-level fixtures read: the records of one folder of the test
// data through the game's own record table. Defined out of line so that the service's set-up is
// compiled once for all of them.
#include <filesystem>

#include "config/service/ecs_config_service.h"

namespace TestSupport {

// A started configuration service (its background caching running, current) over `folder`.
OstrumEcs::EcsConfigService* StartFixtureConfigs(const std::filesystem::path& folder);

} // namespace TestSupport
