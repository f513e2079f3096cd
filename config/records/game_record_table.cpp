/*
 * Builds the game's record table on the first call and returns that same table afterwards. The
 * slices may be joined in any order, since RecordTable sorts them by full name.
 */
#include "config/records/game_record_table.h"

#include "config/records/game_record_slices.h"

namespace Kolvent::Configs {

static_assert(detail::FullNamesDiffer(static_cast<GameRecordClasses*>(nullptr)),
              "two record classes share a FULL_NAME (a derived class must name itself)");
// The parts are listed by hand below, so a fifth one would otherwise be left out unnoticed.
static_assert(detail::GAME_RECORD_PARTS == 4, "one GameRecordClassesPart function per part");

const RecordTable& GameRecordTable() {
    static const RecordTable table = [] {
        std::vector<RecordClass> classes;
        for (auto part : {&detail::GameRecordClassesA, &detail::GameRecordClassesB,
                          &detail::GameRecordClassesC, &detail::GameRecordClassesD}) {
            auto slice = part();
            classes.insert(classes.end(), slice.begin(), slice.end());
        }
        return RecordTable(std::move(classes));
    }();
    return table;
}

} // namespace Kolvent::Configs
