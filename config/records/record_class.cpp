/*
 * Sorts record classes by full name once, then finds them by binary search, which relies on that
 * order.
 */
#include "config/records/record_class.h"

#include <algorithm>
#include <stdexcept>

namespace Kolvent::Configs {

RecordTable::RecordTable(std::vector<RecordClass> classes) : classes_(std::move(classes)) {
    std::sort(classes_.begin(), classes_.end(),
              [](const RecordClass& a, const RecordClass& b) { return a.FullName < b.FullName; });
    // Equal names are neighbours after sorting, so comparing each with the one before finds every
    // duplicate.
    for (std::size_t i = 1; i < classes_.size(); ++i)
        if (classes_[i].FullName == classes_[i - 1].FullName)
            throw std::logic_error("two record classes share the full name " + std::string(classes_[i].FullName));
}

const RecordClass* RecordTable::Find(std::string_view fullName) const {
    auto it = std::lower_bound(classes_.begin(), classes_.end(), fullName,
                               [](const RecordClass& c, std::string_view name) { return c.FullName < name; });
    // The search stops at the first name not below the wanted one: among a and c, looking for b
    // lands on c.
    if (it == classes_.end() || it->FullName != fullName) return nullptr;
    return &*it;
}

} // namespace Kolvent::Configs
