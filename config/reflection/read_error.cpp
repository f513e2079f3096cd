/*
 * Builds the text of read errors and keeps the stack of entries being read, from which the field
 * path and nearest known position are taken. Each Push needs its Pop, as Scope ensures, or later
 * errors name the wrong field.
 */
#include "config/reflection/read_error.h"

namespace Kolvent::Converting {

// The base class is initialised first, so Describe sees field and reason before they are moved
// away.
ReadError::ReadError(int line, int column, std::string field, std::string reason)
    : std::runtime_error(Describe(line, column, field, reason)),
      Line(line),
      Column(column),
      Field(std::move(field)),
      Reason(std::move(reason)) {}

std::string ReadError::Describe(int line, int column, const std::string& field, const std::string& reason) {
    std::string out;
    if (line > 0) {
        out += "line " + std::to_string(line);
        if (column > 0) out += ", column " + std::to_string(column);
        out += ": ";
    }
    if (!field.empty()) out += field + ": ";
    out += reason;
    return out;
}

void FieldPath::Push(std::string segment, const YAML::Mark& keyMark) {
    segments_.push_back(Segment{{}, 0, false, keyMark, std::move(segment)});
}

void FieldPath::Pop() {
    if (!segments_.empty()) segments_.pop_back();
}

std::string FieldPath::Text() const {
    std::string out;
    for (const auto& s : segments_) {
        if (s.isIndex) {
            out += "[" + std::to_string(s.index) + "]";
            continue;
        }
        const std::string_view name = s.owned ? std::string_view(*s.owned) : s.name;
        // Entries Buffs, index 2 and Priority give "Buffs[2].Priority".
        if (!out.empty() && !name.empty() && name.front() != '[') out += '.';
        out += name;
    }
    return out;
}

const YAML::Mark* FieldPath::LastMark() const {
    // Searches from the innermost entry outwards; null means that no entry has a position.
    for (auto it = segments_.rbegin(); it != segments_.rend(); ++it)
        if (!it->mark.is_null()) return &it->mark;
    return nullptr;
}

} // namespace Kolvent::Converting
