/*
 * Sets up the platform's game services as a side effect of constructing one object.
 */
#include "services/signin/google_service_api.h"

namespace Brevane {

// The configuration is built by a static function in the initialiser list, so it is complete
// before Configure, which must precede activation, receives it.
GoogleServiceApi::GoogleServiceApi() : configuration_(BuildConfiguration()) {
    Platform::IGameServices& services = Platform::Services::GameServices();
    services.Configure(configuration_);
    services.Activate();
}

Platform::GameServicesConfiguration GoogleServiceApi::BuildConfiguration() {
    Platform::GameServicesConfiguration configuration;
    configuration.savedGames = true;
    configuration.requestServerAuthCode = true;
    configuration.forceRefreshAuthCode = false;
#if defined(BREVANE_DEBUG_TOOLS) && BREVANE_DEBUG_TOOLS
    configuration.debugLog = true;
#else
    configuration.debugLog = false;
#endif
    return configuration;
}

} // namespace Brevane
