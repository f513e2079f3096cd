#include "items/saved_items_text.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include "config/reflection/yaml_writer.h"

namespace Brevane::SavedItemsText {
namespace {

using Items = std::vector<SavedItemData>;

// The writer below names every field of the record; a field added there must be added here.
static_assert(boost::mp11::mp_size<boost::describe::describe_members<SavedItemData, boost::describe::mod_any_access>>::value == 6,
              "SavedItemData has a field the possession text does not write");

bool PlainChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '/' ||
           c == '.' || c == '-';
}

// Text the emitter writes as it is (no quotes, no escapes): these characters only, not starting
// with one that could open a YAML indicator, and not a word the reader would take for null.
bool WrittenPlain(std::string_view text) {
    if (text.empty() || text.size() > 512) return false;
    const char first = text.front();
    if (first == '-' || first == '.') return false;
    for (const char c : text)
        if (!PlainChar(c)) return false;
    return text != "null" && text != "Null" && text != "NULL";
}

bool ItemsWrittenPlain(const Items& items) {
    for (const SavedItemData& item : items)
        if (!item.ConfigPath.empty() && !WrittenPlain(item.ConfigPath)) return false;
    return true;
}

void AppendNumber(std::string& out, int64_t value) {
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, ec == std::errc() ? end : digits);
}

// One record as a list entry: "- " then its entries, each further one on its own line indented
// past the dash. A record holding only a fresh one's values is "{}".
void AppendItem(std::string& out, const SavedItemData& item, std::string_view indent) {
    static const SavedItemData fresh{};
    out += indent;
    out += "- ";
    bool first = true;
    const auto key = [&](std::string_view name) {
        if (!first) {
            out += '\n';
            out += indent;
            out += "  ";
        }
        first = false;
        out += name;
        out += ": ";
    };
    if (item.ConfigPath != fresh.ConfigPath) {
        key("ConfigPath");
        out += item.ConfigPath;
    }
    if (item.IsEquipped != fresh.IsEquipped) {
        key("IsEquipped");
        out += item.IsEquipped ? "true" : "false";
    }
    if (item.Exp) {
        key("Exp");
        AppendNumber(out, *item.Exp);
    }
    if (item.Count) {
        key("Count");
        AppendNumber(out, *item.Count);
    }
    if (item.Level) {
        key("Level");
        AppendNumber(out, *item.Level);
    }
    if (item.IsReward != fresh.IsReward) {
        key("IsReward");
        out += item.IsReward ? "true" : "false";
    }
    if (first) out += "{}";
}

void AppendItems(std::string& out, const Items& items, std::string_view indent) {
    bool first = true;
    for (const SavedItemData& item : items) {
        if (!first) out += '\n';
        first = false;
        AppendItem(out, item, indent);
    }
}

} // namespace

std::string Write(const Items& items) {
    if (!ItemsWrittenPlain(items)) return Kolvent::Converting::ToYamlText(items);
    if (items.empty()) return "[]";
    std::string out;
    out.reserve(items.size() * 48);
    AppendItems(out, items, "");
    return out;
}

std::string Write(const std::map<std::string, Items>& byOwner) {
    for (const auto& [owner, items] : byOwner)
        if (!WrittenPlain(owner) || !ItemsWrittenPlain(items)) return Kolvent::Converting::ToYamlText(byOwner);
    if (byOwner.empty()) return "{}";
    std::string out;
    bool first = true;
    for (const auto& [owner, items] : byOwner) {
        if (!first) out += '\n';
        first = false;
        out += owner;
        out += ":\n";
        if (items.empty()) out += "  []";
        else AppendItems(out, items, "  ");
    }
    return out;
}

} // namespace Brevane::SavedItemsText
