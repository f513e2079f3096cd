/*
 * Builds the game's record table from the slices of the record class list and gives every caller
 * the same one.
 */
#include "config/records/game_record_table.h"

#include <utility>

#include "registry/game_record_slices.h"
#include "registry/record_classes.h"

namespace Kolvent::Configs {

static_assert(detail::FullNamesDiffer(static_cast<GameRecordClasses*>(nullptr)),
              "two record classes share a FULL_NAME (a derived class must name itself)");

namespace {

template <std::size_t... Parts>
std::vector<RecordClass> AllGameRecordClasses(std::index_sequence<Parts...>) {
    std::vector<RecordClass> classes;
    (detail::AddGameRecordClasses<Parts>(classes), ...);
    return classes;
}

} // namespace

const RecordTable& GameRecordTable() {
    // Built on the first call, by one thread while others wait; the reference stays valid until
    // static destruction.
    static const RecordTable table(AllGameRecordClasses(std::make_index_sequence<detail::GAME_RECORD_PARTS>()));
    return table;
}

} // namespace Kolvent::Configs
