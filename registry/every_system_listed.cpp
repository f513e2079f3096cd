// Applies the check of every_system_listed.h to the game's lists: with the requirement on, a game
// build that lacks a system of the registration order does not compile.
#include "registry/every_system_listed.h"

#include "registry/systems.h"

namespace Brevane::Registry {

template <bool Required, class List> constexpr bool CheckGameLists() {
    if constexpr (Required)
        return RequireEverySystemListed<List>();
    else
        return true;
}

static_assert(CheckGameLists<REQUIRE_EVERY_SYSTEM_LISTED, ExistingSystems>());

} // namespace Brevane::Registry
