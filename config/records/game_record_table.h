#pragma once
#include "config/records/record_class.h"

namespace Kolvent::Configs {

// The table of every record class of the game (record_classes.h).
const RecordTable& GameRecordTable();

} // namespace Kolvent::Configs
