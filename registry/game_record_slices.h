#pragma once
// The game's record table is built in parts, each part reading a slice of the record classes in a
// translation unit of its own (generated from game_record_part.cpp.in): reading a class needs every
// component it names complete, and one unit instantiating all of them at once is too heavy to build.
#include <cstddef>
#include <vector>

#include "config/records/record_class.h"

namespace Kolvent::Configs::detail {

inline constexpr std::size_t GAME_RECORD_PARTS = 16;

// Appends the classes of slice Part of GameRecordClasses (record_classes.h). Defined and explicitly
// instantiated in the part's unit.
template <std::size_t Part>
void AddGameRecordClasses(std::vector<RecordClass>& out);

} // namespace Kolvent::Configs::detail
