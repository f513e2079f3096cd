/*
 * Reads seven tab-separated tables into one Tables value that lives for the rest of the process.
 * Tsv parses and checks a whole file in its constructor; ForEach then walks the rows and makes
 * each one current while the callback runs. Text, Int and Fail work on that current row, so they
 * may be called only from inside the callback. Errors leave as std::runtime_error, with the file
 * name and, for a bad row, its line.
 */
#include "golden.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace RegistryGolden {

namespace {

// One TSV file: a header line, then rows of exactly as many tab-separated cells.
class Tsv {
public:
    explicit Tsv(const std::string& name) : name_(name) {
        const std::string path = std::string(BREVANE_TEST_DATA_DIR) + "/registry/" + name;
        std::ifstream in(path);
        if (!in) throw std::runtime_error("cannot read " + path);
        std::string line;
        if (!std::getline(in, line)) throw std::runtime_error(name + ": empty file");
        header_ = Split(line);
        int number = 1;
        while (std::getline(in, line)) {
            ++number;
            if (line.empty()) continue;
            auto cells = Split(line);
            if (cells.size() != header_.size())
                throw std::runtime_error(name + " line " + std::to_string(number) + ": " + std::to_string(cells.size()) +
                                         " cells, the header has " + std::to_string(header_.size()));
            rows_.push_back({number, std::move(cells)});
        }
    }

    template <class F>
    void ForEach(F&& f) const {
        for (const auto& row : rows_) {
            // Points into rows_, which does not change after the constructor, so the pointer stays
            // valid for the whole callback.
            current_ = &row;
            f();
        }
        current_ = nullptr;
    }

    // The lookup by name makes column order in the file irrelevant. The cell always exists,
    // because the constructor rejects rows whose cell count differs from the header's.
    const std::string& Text(const std::string& column) const { return current_->cells.at(Column(column)); }

    int Int(const std::string& column) const {
        const std::string& text = Text(column);
        int value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character that does not fit: "12x" yields 12 without an
        // error code, and only the end pointer gives it away. Empty text and values too large for
        // int are caught by the error code.
        if (ec != std::errc() || end != text.data() + text.size()) Fail(column + " is not a number: \"" + text + "\"");
        return value;
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(name_ + " line " + std::to_string(current_->number) + ": " + what);
    }

private:
    struct Row {
        int number;
        std::vector<std::string> cells;
    };

    static std::vector<std::string> Split(const std::string& line) {
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream in(line);
        while (std::getline(in, cell, '\t')) cells.push_back(cell);
        // getline yields no cell after a final tab: "a\t" gives just "a". The empty last cell is
        // added here, making two, or the row would fail the cell count check.
        if (!line.empty() && line.back() == '\t') cells.emplace_back();
        return cells;
    }

    std::size_t Column(const std::string& column) const {
        for (std::size_t i = 0; i < header_.size(); ++i)
            if (header_[i] == column) return i;
        throw std::runtime_error(name_ + ": no column " + column);
    }

    std::string name_;
    std::vector<std::string> header_;
    std::vector<Row> rows_;
    // Mutable because ForEach is const yet has to move the current row.
    mutable const Row* current_ = nullptr;
};

// Any third text is an error, so a typo in the table cannot pass for the off value.
bool OnOff(const Tsv& t, const std::string& column, const std::string& on, const std::string& off) {
    const std::string& text = t.Text(column);
    if (text == on) return true;
    if (text != off) t.Fail(column + " is neither " + on + " nor " + off);
    return false;
}

Tables Read() {
    Tables g;
    Tsv components("components.tsv");
    components.ForEach([&] {
        g.Components.push_back({components.Int("id"), components.Text("component"), components.Text("clone")});
    });
    Tsv events("events.tsv");
    events.ForEach([&] { g.Events.push_back({events.Int("id"), events.Text("event")}); });
    Tsv nodes("nodes.tsv");
    nodes.ForEach([&] {
        NodeType n{nodes.Int("id"), nodes.Text("node"), nodes.Int("subsystem"), nodes.Text("key"), {}, nodes.Int("counted")};
        // The file writes "-" for a node without a key; in memory that is an empty string.
        if (n.Key == "-") n.Key.clear();
        std::istringstream fields(nodes.Text("fields"));
        std::string field;
        // The cell "A,!B" becomes {A, not excluded} and {B, excluded}; an empty cell leaves the
        // node without fields.
        while (std::getline(fields, field, ',')) {
            bool excluded = !field.empty() && field.front() == '!';
            n.Fields.push_back({excluded ? field.substr(1) : field, excluded});
        }
        g.Nodes.push_back(std::move(n));
    });
    Tsv declaration("system-declaration-order.tsv");
    declaration.ForEach([&] {
        // The rank must equal the number of rows read so far, so the third row must say 2. That
        // lets DeclarationOrder drop the rank: the position in the vector is the rank.
        if (declaration.Int("rank") != static_cast<int>(g.DeclarationOrder.size())) declaration.Fail("ranks must run 0, 1, 2 ...");
        g.DeclarationOrder.push_back(declaration.Text("system"));
    });
    Tsv registration("system-registration-order.tsv");
    registration.ForEach([&] {
        g.RegistrationOrder.push_back({registration.Int("index"), registration.Text("block"),
                                       registration.Text("system"), OnOff(registration, "initially", "on", "off")});
    });
    Tsv eventHandlers("event-handlers.tsv");
    eventHandlers.ForEach([&] {
        g.EventHandlers.push_back({eventHandlers.Int("event_id"), eventHandlers.Text("event"),
                                   eventHandlers.Int("position"), eventHandlers.Text("system"),
                                   eventHandlers.Text("method"), eventHandlers.Int("node_id"),
                                   eventHandlers.Text("node"), eventHandlers.Int("priority")});
    });
    Tsv nodeHandlers("node-handlers.tsv");
    nodeHandlers.ForEach([&] {
        g.NodeHandlers.push_back({nodeHandlers.Int("node_id"), nodeHandlers.Text("node"),
                                  OnOff(nodeHandlers, "list", "added", "removed"), nodeHandlers.Int("position"),
                                  nodeHandlers.Text("system"), nodeHandlers.Text("method"),
                                  nodeHandlers.Int("priority")});
    });
    return g;
}

} // namespace

int Tables::ComponentId(const std::string& name) const {
    for (const Component& c : Components)
        if (c.Name == name) return c.Id;
    return -1;
}

const Tables& Load() {
    // The first call reads the files. If Read throws, the static stays uninitialised and the next
    // call tries again.
    static const Tables tables = Read();
    return tables;
}

} // namespace RegistryGolden
