/*
 * Keeps one process-wide list of clearing functions that singleton slots register, and runs them
 * in registration order on reset.
 */
#include "config/records/single_config.h"

#include <vector>

namespace Kolvent::Configs {

namespace {
std::vector<void (*)()>& Clearers() {
    static std::vector<void (*)()> clearers;
    return clearers;
}
} // namespace

void SingleConfigs::OnReset(void (*clear)()) { Clearers().push_back(clear); }

void SingleConfigs::Reset() {
    for (auto clear : Clearers()) clear();
}

} // namespace Kolvent::Configs
