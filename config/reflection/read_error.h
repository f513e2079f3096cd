#pragma once
#include <stdexcept>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <yaml-cpp/mark.h>

namespace Kolvent::Converting {

// A record or stored text that cannot be read as its type: where (1-based line and column, 0 when
// unknown), which field (dotted path, "[i]" for list entries) and why.
class ReadError : public std::runtime_error {
public:
    ReadError(int line, int column, std::string field, std::string reason);

    int Line = 0;
    int Column = 0;
    std::string Field;
    std::string Reason;

    // "line 4, column 3: BuffComponent.Priority: \"x\" is not an integer"
    static std::string Describe(int line, int column, const std::string& field, const std::string& reason);
};

// The field being read, with the position of each entry's key so that a blank value (whose own
// position yaml-cpp does not keep) is still reported at its line. Names are kept as views while an
// entry is read (its key's text outlives the reading) and only spelled out for an error.
class FieldPath {
public:
    void Push(std::string segment, const YAML::Mark& keyMark);
    void Pop();
    std::string Text() const;
    const YAML::Mark* LastMark() const;

    // Pushes on construction and pops on destruction: an entry's name, which must outlive the
    // scope, or a list entry's index.
    class Scope {
    public:
        Scope(FieldPath& path, std::string_view name, const YAML::Mark& keyMark) : path_(path) {
            path_.segments_.push_back(Segment{name, 0, false, keyMark, {}});
        }
        Scope(FieldPath& path, std::size_t index, const YAML::Mark& keyMark) : path_(path) {
            path_.segments_.push_back(Segment{{}, index, true, keyMark, {}});
        }
        ~Scope() { path_.Pop(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldPath& path_;
    };

private:
    struct Segment {
        std::string_view name; // when not owned
        std::size_t index = 0;
        bool isIndex = false;
        YAML::Mark mark;
        std::optional<std::string> owned;
    };
    std::vector<Segment> segments_;
};

} // namespace Kolvent::Converting
