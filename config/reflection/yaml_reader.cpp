#include "config/reflection/yaml_reader.h"

#include <algorithm>
#include <istream>
#include <streambuf>

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/parser.h>

namespace Kolvent::Converting {

namespace {
thread_local OffMainThreadReading* offMainThread = nullptr;
} // namespace

OffMainThreadReading::OffMainThreadReading() : previous_(offMainThread) { offMainThread = this; }
OffMainThreadReading::~OffMainThreadReading() { offMainThread = previous_; }

void NoteUnnumberedGroup(OstrumEcs::GroupComponent& group) {
    if (offMainThread) offMainThread->groups_.push_back(&group);
}

namespace detail {

bool ReadingOffMainThread() { return offMainThread != nullptr; }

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

const std::string& EntryKey(const YAML::Node& key, std::vector<std::string_view>& seen, const FieldPath& path) {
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
    std::vector<std::string_view> seen;
    seen.reserve(node.size());
    for (const auto& entry : node) {
        const std::string& key = EntryKey(entry.first, seen, path);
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
    std::vector<std::string_view> seen;
    seen.reserve(document.size());
    for (const auto& entry : document) {
        const std::string& key = EntryKey(entry.first, seen, path);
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
// Builds the tree of the first document, as the library's own load does, and notes where each
// document and its first value start; the events of a second document only leave their marks. One
// pass over the text serves both the tree and the check that it holds one document.
class FirstDocumentBuilder final : public YAML::EventHandler {
public:
    std::vector<YAML::Mark> starts, values;

    FirstDocumentBuilder() : memory_(std::make_shared<YAML::detail::memory_holder>()) { anchors_.push_back(nullptr); }

    // The first document's tree; null when it held nothing.
    YAML::Node Root() const {
        if (!root_) return YAML::Node();
        // The library makes a node of its own tree only through its iterators: a one-entry list
        // of the root, read through one, is the root with the tree's memory.
        std::vector<YAML::detail::node*> one{root_};
        const YAML::detail::iterator_base<YAML::detail::iterator_value> at(YAML::detail::node_iterator(one.begin()),
                                                                           memory_);
        return YAML::Node(*at);
    }

    void OnDocumentStart(const YAML::Mark& mark) override { starts.push_back(mark); }
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        Value(mark);
        if (!Building()) return;
        Push(mark, anchor).set_null();
        Pop();
    }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        Value(mark);
        if (!Building()) return;
        if (anchor >= anchors_.size() || !anchors_[anchor]) throw YAML::ParserException(mark, "unknown anchor");
        Push(*anchors_[anchor]);
        Pop();
    }
    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                  const std::string& value) override {
        Value(mark);
        if (!Building()) return;
        YAML::detail::node& node = Push(mark, anchor);
        node.set_scalar(value);
        node.set_tag(tag);
        Pop();
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value style) override {
        Value(mark);
        if (!Building()) return;
        YAML::detail::node& node = Push(mark, anchor);
        node.set_tag(tag);
        node.set_type(YAML::NodeType::Sequence);
        node.set_style(style);
    }
    void OnSequenceEnd() override {
        if (Building()) Pop();
    }
    void OnMapStart(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value style) override {
        Value(mark);
        if (!Building()) return;
        YAML::detail::node& node = Push(mark, anchor);
        node.set_type(YAML::NodeType::Map);
        node.set_tag(tag);
        node.set_style(style);
        ++mapDepth_;
    }
    void OnMapEnd() override {
        if (!Building()) return;
        --mapDepth_;
        Pop();
    }

private:
    bool Building() const { return starts.size() == 1; }
    void Value(const YAML::Mark& mark) {
        if (values.size() < starts.size()) values.push_back(mark);
    }

    YAML::detail::node& Push(const YAML::Mark& mark, YAML::anchor_t anchor) {
        YAML::detail::node& node = memory_->create_node();
        node.set_mark(mark);
        if (anchor) {
            if (anchors_.size() <= anchor) anchors_.resize(anchor + 1, nullptr);
            anchors_[anchor] = &node;
        }
        Push(node);
        return node;
    }
    void Push(YAML::detail::node& node) {
        const bool needsKey =
            !stack_.empty() && stack_.back()->type() == YAML::NodeType::Map && keys_.size() < mapDepth_;
        stack_.push_back(&node);
        if (needsKey) keys_.emplace_back(&node, false);
    }
    // The node on top is complete: it becomes the root, an entry of its list, or a map's key or
    // value.
    void Pop() {
        if (stack_.empty()) return;
        if (stack_.size() == 1) {
            root_ = stack_.back();
            stack_.pop_back();
            return;
        }
        YAML::detail::node& node = *stack_.back();
        stack_.pop_back();
        YAML::detail::node& collection = *stack_.back();
        if (collection.type() == YAML::NodeType::Sequence) {
            collection.push_back(node, memory_);
        } else if (collection.type() == YAML::NodeType::Map && !keys_.empty()) {
            auto& [key, hasValue] = keys_.back();
            if (hasValue) {
                collection.insert(*key, node, memory_);
                keys_.pop_back();
            } else {
                hasValue = true;
            }
        }
    }

    YAML::detail::shared_memory_holder memory_;
    YAML::detail::node* root_ = nullptr;
    std::vector<YAML::detail::node*> stack_;
    std::vector<YAML::detail::node*> anchors_; // by anchor number; the library numbers them from 1
    std::vector<std::pair<YAML::detail::node*, bool>> keys_; // the open maps' keys, with whether their value came
    std::size_t mapDepth_ = 0;
};

// Reads the text in place, without a copy.
class TextBuffer final : public std::streambuf {
public:
    explicit TextBuffer(std::string_view text) {
        char* begin = const_cast<char*>(text.data());
        setg(begin, begin, begin + text.size());
    }
};
} // namespace

YAML::Node ParseYaml(std::string_view text) {
    try {
        // One document per text: a second one would be dropped without a word. The documents are
        // counted up to two by hand: the library's own load of every document never ends on some
        // malformed texts (a lone ","), handing out the same empty document again and again while
        // its memory grows.
        TextBuffer buffer(text);
        std::istream in(&buffer);
        YAML::Parser parser(in);
        FirstDocumentBuilder documents;
        while (documents.starts.size() < 2 && parser.HandleNextDocument(documents)) {
        }
        if (documents.starts.size() > 1) {
            const bool stuck = documents.starts[1].pos == documents.starts[0].pos;
            const YAML::Mark mark = documents.values.size() > 1 ? documents.values[1] : documents.starts[1];
            throw ReadError(mark.is_null() ? 0 : mark.line + 1, mark.is_null() ? 0 : mark.column + 1, "",
                            stuck ? "text that starts no YAML value"
                                  : "a second YAML document; a record file holds one");
        }
        return documents.Root();
    } catch (const YAML::Exception& e) {
        const int line = e.mark.is_null() ? 0 : e.mark.line + 1;
        const int column = e.mark.is_null() ? 0 : e.mark.column + 1;
        throw ReadError(line, column, "", e.msg);
    }
}

} // namespace Kolvent::Converting
