// Applies the check of every_system_listed.h to the game's lists: a game build that lacks a system
// of the registration order does not compile.
#include "registry/every_system_listed.h"

#include "registry/systems.h"

namespace Brevane::Registry {

static_assert(RequireEverySystemListed<ExistingSystems>());

} // namespace Brevane::Registry
