#pragma once
#include "config/records/record_class.h"

namespace Kolvent::Configs {

// The table of every record class of the game. The list (registry/record_classes.h) names a class
// of every rule folder, so the table is built where the game is put together
// (registry/game_record_table.cpp).
const RecordTable& GameRecordTable();

} // namespace Kolvent::Configs
