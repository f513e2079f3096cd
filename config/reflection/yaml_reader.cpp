#include "config/reflection/yaml_reader.h"

#include <algorithm>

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

YAML::Node ParseYaml(std::string_view text) {
    try {
        // One document per text: a second one would be dropped without a word.
        std::vector<YAML::Node> documents = YAML::LoadAll(std::string(text));
        if (documents.size() > 1) {
            const YAML::Mark mark = documents[1].Mark();
            throw ReadError(mark.is_null() ? 0 : mark.line + 1, mark.is_null() ? 0 : mark.column + 1, "",
                            "a second YAML document; a record file holds one");
        }
        return documents.empty() ? YAML::Node() : documents.front();
    } catch (const YAML::Exception& e) {
        const int line = e.mark.is_null() ? 0 : e.mark.line + 1;
        const int column = e.mark.is_null() ? 0 : e.mark.column + 1;
        throw ReadError(line, column, "", e.msg);
    }
}

} // namespace Kolvent::Converting
