#pragma once
#include "platform/services.h"

namespace Brevane {

// Sets up the phone platform's game services when made: saved games on, a server authorisation
// code at each sign-in without a forced refresh, then activation. Keeps the configuration it built.
class GoogleServiceApi {
public:
    GoogleServiceApi();
    const Platform::GameServicesConfiguration& Configuration() const { return configuration_; }
    // The platform's debug log names users and their codes: only builds with the debug tools have it.
    static Platform::GameServicesConfiguration BuildConfiguration();

private:
    Platform::GameServicesConfiguration configuration_;
};

} // namespace Brevane
