// Slice A of the game's record table (see game_record_slices.h).
#include "config/entity_cache/entity_cache_components.h"
#include "config/records/game_record_slices.h"
#include "registry/declared/comp-a.h"
#include "registry/declared/comp-b.h"
#include "registry/declared/comp-c.h"
#include "registry/declared/comp-d.h"

namespace Kolvent::Configs::detail {

std::vector<RecordClass> GameRecordClassesA() {
    return RecordClassesOf(static_cast<typename GameRecordSlice<0>::type*>(nullptr));
}

} // namespace Kolvent::Configs::detail
