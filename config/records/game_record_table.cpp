// The one place that reads every record class, so the one place that needs every component type
// complete.
#include "config/records/game_record_table.h"

#include "config/entity_cache/entity_cache_components.h"
#include "config/records/record_classes.h"
#include "ecs/registry/declared/comp-a.h"
#include "ecs/registry/declared/comp-b.h"
#include "ecs/registry/declared/comp-c.h"
#include "ecs/registry/declared/comp-d.h"

namespace Kolvent::Configs {

const RecordTable& GameRecordTable() { return RecordTableOf<GameRecordClasses>(); }

} // namespace Kolvent::Configs
