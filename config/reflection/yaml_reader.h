#pragma once
// Reads YAML into described types (see field_traits.h). A map fills only the entries it names:
// entries the type lacks are ignored and absent ones keep the value the object already holds (its
// defaults, for a freshly made one). A blank value means no value: it empties an optional, a shared
// pointer or a template property and leaves any other field as it is. Lists and maps are replaced
// as a whole. Anything else that does not fit its field (text in a number, an unknown enumeration
// name, a list where a map belongs, a number out of range, an entry named twice) is a ReadError
// with the line, column and field.
#include <limits>
#include <array>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "config/reflection/field_traits.h"
#include "config/reflection/read_error.h"
#include "config/reflection/scalar_text.h"
#include "ecs/block_allocator.h"
#include "ecs/template.h"

namespace Kolvent::Converting {

// While one lives on this thread (a caching worker), records are read without touching the game's
// runtime, which is the main thread's alone. A template's group component takes its group id from
// the entity id counter when it is made: here it is made without one and noted, and the main thread
// numbers the noted ones in making order (as it would have made them) before it files the record.
// Any other value whose making would touch the runtime raises MainThreadOnly before anything is
// made: the caller reads that record on the main thread. Everything else a record holds is made of
// its text alone, on whichever thread reads it.
class OffMainThreadReading {
public:
    OffMainThreadReading();
    ~OffMainThreadReading();
    OffMainThreadReading(const OffMainThreadReading&) = delete;
    OffMainThreadReading& operator=(const OffMainThreadReading&) = delete;

    // The group components made while this lived, in making order, none numbered yet.
    std::vector<OstrumEcs::GroupComponent*> TakeUnnumberedGroups() { return std::move(groups_); }

private:
    friend void NoteUnnumberedGroup(OstrumEcs::GroupComponent& group);
    OffMainThreadReading* previous_;
    std::vector<OstrumEcs::GroupComponent*> groups_;
};

// A record that only the main thread may read (see OffMainThreadReading).
class MainThreadOnly : public std::runtime_error {
public:
    MainThreadOnly() : std::runtime_error("a value that only the main thread makes") {}
};

void NoteUnnumberedGroup(OstrumEcs::GroupComponent& group);

namespace detail {

bool ReadingOffMainThread();

// Called before a value of type T is made for a field.
template <class T>
void BeforeMaking() {
    if constexpr (GroupComponent<T>) {
        if (ReadingOffMainThread()) throw MainThreadOnly();
    }
}

[[noreturn]] void Fail(const YAML::Node& node, const FieldPath& path, const std::string& reason);
const std::string& ScalarText(const YAML::Node& node, const FieldPath& path, std::string_view expected);
void RequireMap(const YAML::Node& node, const FieldPath& path);
void RequireSequence(const YAML::Node& node, const FieldPath& path);
// The entry's key as text (the key node's own, as long as the tree lives); a second entry of the
// same name in one map is an error.
const std::string& EntryKey(const YAML::Node& key, std::vector<std::string_view>& seen, const FieldPath& path);
std::string Quoted(std::string_view text);

template <class E>
std::string EnumNames() {
    std::string out;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
        if (!out.empty()) out += ", ";
        out += d.name;
    });
    return out;
}

template <class E>
E ParseEnum(const YAML::Node& node, const std::string& text, const FieldPath& path) {
    bool found = false;
    E value{};
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
        if (!found && text == d.name) {
            found = true;
            value = d.value;
        }
    });
    if (found) return value;
    // A value without a name is written as its number, so the number reads back.
    using U = std::underlying_type_t<E>;
    if (auto n = ParseInt64(text)) {
        if (*n >= static_cast<int64_t>(std::numeric_limits<U>::min()) &&
            (*n < 0 || static_cast<uint64_t>(*n) <= static_cast<uint64_t>(std::numeric_limits<U>::max())))
            return static_cast<E>(static_cast<U>(*n));
    }
    Fail(node, path, Quoted(text) + " is not one of " + EnumNames<E>());
}

template <class T>
T ParseInteger(const YAML::Node& node, const FieldPath& path) {
    const std::string& text = ScalarText(node, path, "an integer");
    if constexpr (std::is_signed_v<T>) {
        auto v = ParseInt64(text);
        if (!v) Fail(node, path, Quoted(text) + " is not an integer");
        if (*v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            *v > static_cast<int64_t>(std::numeric_limits<T>::max()))
            Fail(node, path, text + " is out of range");
        return static_cast<T>(*v);
    } else {
        auto v = ParseUInt64(text);
        if (!v) Fail(node, path, Quoted(text) + " is not a non-negative integer");
        if (*v > static_cast<uint64_t>(std::numeric_limits<T>::max())) Fail(node, path, text + " is out of range");
        return static_cast<T>(*v);
    }
}

template <class K>
K ParseKey(const YAML::Node& node, const std::string& text, const FieldPath& path) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (Integer<K>) {
        return ParseInteger<K>(node, path);
    } else {
        return ParseEnum<K>(node, text, path);
    }
}

} // namespace detail

template <class T>
void ReadValue(const YAML::Node& node, T& out, FieldPath& path);

namespace detail {

// How one field of a struct is filled from its entry.
struct FieldReader {
    std::string_view Name;
    void (*Read)(const YAML::Node& node, void* object, FieldPath& path);
};

template <class T, class D>
void ReadMember(const YAML::Node& node, void* object, FieldPath& path) {
    ReadValue(node, static_cast<T*>(object)->*D::pointer, path);
}

template <class T>
void ReadGroupOwner(const YAML::Node& node, void* object, FieldPath& path) {
    ReadValue(node, static_cast<T*>(object)->IsGroupOwner, path);
}

template <class T, class Members>
struct FieldReaders;
template <class T, template <class...> class L, class... Ds>
struct FieldReaders<T, L<Ds...>> {
    static constexpr auto ENTRIES = [] {
        if constexpr (GroupComponent<T>) {
            return std::array<FieldReader, sizeof...(Ds) + 1>{FieldReader{Ds::name, &ReadMember<T, Ds>}...,
                                                              FieldReader{"IsGroupOwner", &ReadGroupOwner<T>}};
        } else {
            return std::array<FieldReader, sizeof...(Ds)>{FieldReader{Ds::name, &ReadMember<T, Ds>}...};
        }
    }();
};

void ReadStructFields(const YAML::Node& node, void* object, std::span<const FieldReader> fields, FieldPath& path);

} // namespace detail

// Fills a struct from a map node, entry by entry.
template <class T>
void ReadStruct(const YAML::Node& node, T& out, FieldPath& path) {
    static_assert(RecordStruct<T>);
    detail::ReadStructFields(node, &out, detail::FieldReaders<T, SupportedMembers<T>>::ENTRIES, path);
}

template <class T>
void ReadValue(const YAML::Node& node, T& out, FieldPath& path) {
    if (node.IsNull()) {
        if constexpr (OptionalField<T> || SharedField<T>) out.reset();
        return;
    }
    if constexpr (std::is_same_v<T, bool>) {
        const std::string& text = detail::ScalarText(node, path, "true or false");
        auto v = ParseBool(text);
        if (!v) detail::Fail(node, path, detail::Quoted(text) + " is not true or false");
        out = *v;
    } else if constexpr (Integer<T>) {
        out = detail::ParseInteger<T>(node, path);
    } else if constexpr (std::is_same_v<T, float>) {
        const std::string& text = detail::ScalarText(node, path, "a number");
        auto v = ParseFloat(text);
        if (!v) detail::Fail(node, path, detail::Quoted(text) + " is not a number (or out of range)");
        out = *v;
    } else if constexpr (std::is_same_v<T, double>) {
        const std::string& text = detail::ScalarText(node, path, "a number");
        auto v = ParseDouble(text);
        if (!v) detail::Fail(node, path, detail::Quoted(text) + " is not a number (or out of range)");
        out = *v;
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = detail::ScalarText(node, path, "a text");
    } else if constexpr (DescribedEnum<T>) {
        out = detail::ParseEnum<T>(node, detail::ScalarText(node, path, "a name"), path);
    } else if constexpr (OptionalField<T>) {
        detail::BeforeMaking<typename detail::OptionalOf<T>::Value>();
        typename detail::OptionalOf<T>::Value value{};
        ReadValue(node, value, path);
        out = std::move(value);
    } else if constexpr (VectorField<T>) {
        detail::RequireSequence(node, path);
        detail::BeforeMaking<typename detail::VectorOf<T>::Value>();
        T result;
        result.reserve(node.size());
        std::size_t index = 0;
        for (const auto& item : node) {
            typename detail::VectorOf<T>::Value value{};
            FieldPath::Scope scope(path, index++, item.Mark());
            ReadValue(item, value, path);
            result.push_back(std::move(value));
        }
        out = std::move(result);
    } else if constexpr (SetField<T>) {
        // Written as a list; an entry listed twice is a mistake in the record, not a second entry.
        detail::RequireSequence(node, path);
        T result;
        std::size_t index = 0;
        for (const auto& item : node) {
            typename detail::SetOf<T>::Value value{};
            FieldPath::Scope scope(path, index++, item.Mark());
            ReadValue(item, value, path);
            if (!result.insert(std::move(value)).second) detail::Fail(item, path, "listed twice");
        }
        out = std::move(result);
    } else if constexpr (MapField<T>) {
        detail::RequireMap(node, path);
        detail::BeforeMaking<typename detail::MapOf<T>::Value>();
        using K = typename detail::MapOf<T>::Key;
        T result;
        std::vector<std::string_view> seen;
        seen.reserve(node.size());
        for (const auto& entry : node) {
            const std::string& keyText = detail::EntryKey(entry.first, seen, path);
            FieldPath::Scope scope(path, keyText, entry.first.Mark());
            K key = detail::ParseKey<K>(entry.first, keyText, path);
            typename detail::MapOf<T>::Value value{};
            ReadValue(entry.second, value, path);
            detail::PutEntry(result, std::move(key), std::move(value));
        }
        out = std::move(result);
    } else if constexpr (SharedField<T>) {
        detail::BeforeMaking<typename detail::SharedOf<T>::Value>();
        auto value = std::make_shared<typename detail::SharedOf<T>::Value>();
        ReadStruct(node, *value, path);
        out = std::move(value);
    } else if constexpr (RecordStruct<T>) {
        ReadStruct(node, out, path);
    } else {
        static_assert(IsSupported<T>(), "ReadValue of a type the readers do not carry");
    }
}

namespace detail {

// How one component property of a template class is filled from its entry.
struct PropertyReader {
    std::string_view Name;
    void* (*Slot)(OstrumEcs::Template& tmpl);
    void (*Read)(const YAML::Node& node, void* slot, FieldPath& path);
};

// Fills one property from its entry: a map of the component's fields, or blank for none.
template <class C>
void ReadComponentSlot(const YAML::Node& node, void* slot, FieldPath& path) {
    auto& property = *static_cast<std::shared_ptr<C>*>(slot);
    if (node.IsNull()) {
        property.reset();
        return;
    }
    if (!node.IsMap()) Fail(node, path, "a component entry holds a map of its fields");
    // From the heap, not the entities' block pool: records are read on the caching workers too,
    // and the pool is the main thread's alone. A template's components live as long as the process.
    std::shared_ptr<C> component;
    if constexpr (GroupComponent<C> && std::is_constructible_v<C, uint64_t, bool>) {
        if (ReadingOffMainThread()) {
            component = std::make_shared<C>(uint64_t{0}, true);
            NoteUnnumberedGroup(*component);
        } else {
            component = std::make_shared<C>();
        }
    } else {
        BeforeMaking<C>();
        component = std::make_shared<C>();
    }
    ReadStruct(node, *component, path);
    property = std::move(component);
}

// ReadComponentSlot of a listed component (OstrumEcs::IsListedComponent), instantiated once in the
// component units (registry/component_kit_part.cpp.in) instead of in every record table's unit.
template <class C>
void ReadListedComponentSlot(const YAML::Node& node, void* slot, FieldPath& path);

template <class C>
constexpr auto ComponentSlotReader() {
    if constexpr (OstrumEcs::IsListedComponent<C>) {
        return &ReadListedComponentSlot<C>;
    } else {
        return &ReadComponentSlot<C>;
    }
}

template <class Properties>
struct PropertyReaders;
template <class... Ps>
struct PropertyReaders<OstrumEcs::TypeList<Ps...>> {
    static constexpr std::array<PropertyReader, sizeof...(Ps)> ENTRIES = {
        PropertyReader{Ps::Name(), &Ps::ErasedSlot, ComponentSlotReader<typename Ps::Component>()}...};
};

void ReadTemplateProperties(const YAML::Node& document, OstrumEcs::Template& tmpl,
                            std::span<const PropertyReader> properties, FieldPath& path);

} // namespace detail

// Fills a template from a record document: each entry named as one of its component properties
// (inherited ones included) becomes that component, read from the entry's map of fields. Entries
// that name no property are ignored; a property the document leaves out (or leaves blank) stays
// empty. A redeclared property is filled at the derived class's place.
template <class T>
void ReadTemplate(const YAML::Node& document, T& tmpl, FieldPath& path) {
    static_assert(std::is_base_of_v<OstrumEcs::Template, T>);
    detail::ReadTemplateProperties(document, tmpl, detail::PropertyReaders<typename T::Properties>::ENTRIES, path);
}

// Parses YAML text; a syntax error is a ReadError at its position.
YAML::Node ParseYaml(std::string_view text);

// Reads the text into an existing value (entries the text lacks keep their values).
template <class T>
void ReadYamlText(std::string_view text, T& out) {
    YAML::Node node = ParseYaml(text);
    FieldPath path;
    ReadValue(node, out, path);
}

// A new value read from the text; none for empty or blank text.
template <class T>
std::shared_ptr<T> FromYamlText(std::string_view text) {
    if (IsBlank(text)) return nullptr;
    auto value = std::make_shared<T>();
    ReadYamlText(text, *value);
    return value;
}

} // namespace Kolvent::Converting
