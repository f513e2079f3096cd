#pragma once
// The declared component types are checked in slices, one generated translation unit per slice
// (declared_components_part.cpp.in): the checks of all of them in one unit made the heaviest object
// of the test build.
#include <cstddef>
#include <cstdint>
#include <set>

namespace Brevane {

inline constexpr std::size_t DECLARED_COMPONENT_PARTS = 8;

// Checks every type of slice Part of the declared components against the registry table and adds
// its id to declared. Defined and explicitly instantiated in the slice's unit.
template <std::size_t Part>
void CheckDeclaredComponents(std::set<int16_t>& declared);

} // namespace Brevane
