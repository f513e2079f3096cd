#pragma once
// The existing systems are registered and bound in slices, one generated translation unit per
// slice (filler_part.cpp.in): instantiating the registration and the handler bindings of every
// system in one unit made the heaviest object of the build.
#include <cstddef>
#include <vector>

#include "registry/system_binding.h"

namespace Brevane::Registry {

inline constexpr std::size_t EXISTING_SYSTEM_PARTS = 4;

// Appends the registrations and the bind entries of slice Part of ExistingSystems (systems.h).
// Defined and explicitly instantiated in the slice's unit.
template <std::size_t Part>
void AddExistingSystems(std::vector<PendingRegistration>& registrations, std::vector<RankedBindEntry>& bindings);

} // namespace Brevane::Registry
