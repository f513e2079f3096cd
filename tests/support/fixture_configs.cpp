/*
 * Loads the folder's records into a storage and starts the service over it, both with the same
 * record table.
 */
#include "tests/support/fixture_configs.h"

#include "config/records/game_record_table.h"
#include "tests/support/game_state.h"

namespace TestSupport {

OstrumEcs::EcsConfigService* StartFixtureConfigs(const std::filesystem::path& folder) {
    return StartConfigService(FixtureStorage(folder, Kolvent::Configs::GameRecordTable()),
                              Kolvent::Configs::GameRecordTable());
}

} // namespace TestSupport
