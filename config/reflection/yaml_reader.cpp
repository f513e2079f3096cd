#include "config/reflection/yaml_reader.h"

#include <algorithm>
#include <sstream>

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/parser.h>

namespace Kolvent::Converting {
namespace detail {

void Fail(const YAML::Node& node, const FieldPath& path, const std::string& reason) {
    // A blank value carries no position of its own; its key's is the useful one.
    YAML::Mark mark = node.IsDefined() && !node.IsNull() ? node.Mark() : YAML::Mark::null_mark();
    if (mark.is_null()) {
        if (const YAML::Mark* last = path.LastMark()) mark = *last;
    }
    const int line = mark.is_null() ? 0 : mark.line + 1;
    const int column = mark.is_null() ? 0 : mark.column + 1;
    throw ReadError(line, column, path.Text(), reason);
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

const std::string& ScalarText(const YAML::Node& node, const FieldPath& path, std::string_view expected) {
    if (!node.IsScalar()) Fail(node, path, "expected " + std::string(expected) + ", found a " + (node.IsMap() ? "map" : "list"));
    return node.Scalar();
}

void RequireMap(const YAML::Node& node, const FieldPath& path) {
    if (!node.IsMap()) Fail(node, path, std::string("expected a map, found ") + (node.IsSequence() ? "a list" : "a value"));
}

void RequireSequence(const YAML::Node& node, const FieldPath& path) {
    if (!node.IsSequence()) Fail(node, path, std::string("expected a list, found ") + (node.IsMap() ? "a map" : "a value"));
}

std::string EntryKey(const YAML::Node& key, std::vector<std::string>& seen, const FieldPath& path) {
    if (!key.IsScalar()) Fail(key, path, "an entry's name must be plain text");
    const std::string& text = key.Scalar();
    if (std::find(seen.begin(), seen.end(), text) != seen.end()) {
        FieldPath inner = path;
        inner.Push(text, key.Mark());
        Fail(key, inner, "named twice");
    }
    seen.push_back(text);
    return text;
}

void ReadStructFields(const YAML::Node& node, void* object, std::span<const FieldReader> fields, FieldPath& path) {
    if (node.IsNull()) return;
    RequireMap(node, path);
    std::vector<std::string> seen;
    for (const auto& entry : node) {
        const std::string key = EntryKey(entry.first, seen, path);
        for (const auto& field : fields) {
            if (field.Name != key) continue;
            FieldPath::Scope scope(path, key, entry.first.Mark());
            field.Read(entry.second, object, path);
            break;
        }
    }
}

void ReadTemplateProperties(const YAML::Node& document, OstrumEcs::Template& tmpl,
                            std::span<const PropertyReader> properties, FieldPath& path) {
    if (document.IsNull()) return;
    RequireMap(document, path);
    std::vector<std::string> seen;
    for (const auto& entry : document) {
        const std::string key = EntryKey(entry.first, seen, path);
        for (const auto& property : properties) {
            if (property.Name != key) continue;
            FieldPath::Scope scope(path, key, entry.first.Mark());
            property.Read(entry.second, property.Slot(tmpl), path);
            break;
        }
    }
}

} // namespace detail

namespace {
// Notes where each document and its first value start, and nothing else.
class DocumentStarts final : public YAML::EventHandler {
public:
    std::vector<YAML::Mark> starts, values;
    void OnDocumentStart(const YAML::Mark& mark) override { starts.push_back(mark); }
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t) override { Value(mark); }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override { Value(mark); }
    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t, const std::string&) override {
        Value(mark);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                         YAML::EmitterStyle::value) override {
        Value(mark);
    }
    void OnSequenceEnd() override {}
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {
        Value(mark);
    }
    void OnMapEnd() override {}

private:
    void Value(const YAML::Mark& mark) {
        if (values.size() < starts.size()) values.push_back(mark);
    }
};
} // namespace

YAML::Node ParseYaml(std::string_view text) {
    try {
        // One document per text: a second one would be dropped without a word. The documents are
        // counted up to two by hand: the library's own load of every document never ends on some
        // malformed texts (a lone ","), handing out the same empty document again and again while
        // its memory grows.
        const std::string whole(text);
        std::istringstream in(whole);
        YAML::Parser parser(in);
        DocumentStarts documents;
        while (documents.starts.size() < 2 && parser.HandleNextDocument(documents)) {
        }
        if (documents.starts.size() > 1) {
            const bool stuck = documents.starts[1].pos == documents.starts[0].pos;
            const YAML::Mark mark = documents.values.size() > 1 ? documents.values[1] : documents.starts[1];
            throw ReadError(mark.is_null() ? 0 : mark.line + 1, mark.is_null() ? 0 : mark.column + 1, "",
                            stuck ? "text that starts no YAML value"
                                  : "a second YAML document; a record file holds one");
        }
        return documents.starts.empty() ? YAML::Node() : YAML::Load(whole);
    } catch (const YAML::Exception& e) {
        const int line = e.mark.is_null() ? 0 : e.mark.line + 1;
        const int column = e.mark.is_null() ? 0 : e.mark.column + 1;
        throw ReadError(line, column, "", e.msg);
    }
}

} // namespace Kolvent::Converting
