#pragma once
// Writes described types (see field_traits.h) as YAML, fields under their exact names. A struct
// leaves out an entry only when it holds the very value that the reader would start from: the
// field's value in a freshly made object of the enclosing type (T{}), so that reading the text back
// gives every value that was written, whatever defaults a type's constructor sets. A component also
// carries its read-only TypeId; the reader ignores it.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "config/reflection/field_traits.h"
#include "config/reflection/scalar_text.h"

namespace Kolvent::Converting {

namespace detail {

template <class E>
std::string EnumText(E value) {
    const char* name = nullptr;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
        if (!name && d.value == value) name = d.name;
    });
    if (name) return name;
    using U = std::underlying_type_t<E>;
    if constexpr (std::is_signed_v<U>) return FormatInt64(static_cast<int64_t>(static_cast<U>(value)));
    else return FormatUInt64(static_cast<uint64_t>(static_cast<U>(value)));
}

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) return key;
    else if constexpr (Integer<K> && std::is_signed_v<K>) return FormatInt64(static_cast<int64_t>(key));
    else if constexpr (Integer<K>) return FormatUInt64(static_cast<uint64_t>(key));
    else return EnumText(key);
}

} // namespace detail

template <class T>
void WriteValue(YAML::Emitter& out, const T& value, const T& baseline);

template <class T>
void WriteStruct(YAML::Emitter& out, const T& value, const T& baseline) {
    static_assert(RecordStruct<T>);
    out << YAML::BeginMap;
    ForEachField<T>([&](std::string_view name, auto member) {
        if (Same(value.*member, baseline.*member)) return;
        out << YAML::Key << std::string(name) << YAML::Value;
        WriteValue(out, value.*member, baseline.*member);
    });
    if constexpr (GroupComponent<T>) {
        if (value.IsGroupOwner != baseline.IsGroupOwner)
            out << YAML::Key << "IsGroupOwner" << YAML::Value << (value.IsGroupOwner ? "true" : "false");
    }
    if constexpr (Component<T>) {
        out << YAML::Key << "TypeId" << YAML::Value << FormatInt64(value.TypeId());
    }
    out << YAML::EndMap;
}

template <class T>
void WriteValue(YAML::Emitter& out, const T& value, const T& baseline) {
    if constexpr (std::is_same_v<T, bool>) {
        out << (value ? "true" : "false");
    } else if constexpr (Integer<T>) {
        if constexpr (std::is_signed_v<T>) out << FormatInt64(static_cast<int64_t>(value));
        else out << FormatUInt64(static_cast<uint64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        out << FormatFloat(value);
    } else if constexpr (std::is_same_v<T, double>) {
        out << FormatDouble(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out << value;
    } else if constexpr (DescribedEnum<T>) {
        out << detail::EnumText(value);
    } else if constexpr (OptionalField<T>) {
        using V = typename detail::OptionalOf<T>::Value;
        if (!value) out << YAML::Null;
        else WriteValue(out, *value, V{});
    } else if constexpr (VectorField<T>) {
        using V = typename detail::VectorOf<T>::Value;
        const V fresh{};
        out << YAML::BeginSeq;
        for (const auto& item : value) WriteValue(out, static_cast<const V&>(item), fresh);
        out << YAML::EndSeq;
    } else if constexpr (SetField<T>) {
        using V = typename detail::SetOf<T>::Value;
        const V fresh{};
        out << YAML::BeginSeq;
        for (const auto& item : value) WriteValue(out, item, fresh);
        out << YAML::EndSeq;
    } else if constexpr (MapField<T>) {
        using V = typename detail::MapOf<T>::Value;
        const V fresh{};
        std::vector<std::pair<std::string, const V*>> entries;
        entries.reserve(detail::EntryCount(value));
        detail::ForEachEntry(value, [&](const auto& key, const V& item) { entries.emplace_back(detail::KeyText(key), &item); });
        // An unordered map is written in key order, so equal values give equal text.
        if constexpr (!detail::MapOf<T>::Ordered)
            std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        out << YAML::BeginMap;
        for (const auto& [key, item] : entries) {
            out << YAML::Key << key << YAML::Value;
            WriteValue(out, *item, fresh);
        }
        out << YAML::EndMap;
    } else if constexpr (SharedField<T>) {
        using V = typename detail::SharedOf<T>::Value;
        if (!value) out << YAML::Null;
        else WriteStruct(out, static_cast<const V&>(*value), V{});
    } else if constexpr (RecordStruct<T>) {
        WriteStruct(out, value, baseline);
    } else {
        static_assert(IsSupported<T>(), "WriteValue of a type the writers do not carry");
    }
}

// The YAML text of a value, compared against a freshly made one.
template <class T>
std::string ToYamlText(const T& value) {
    YAML::Emitter out;
    const T fresh{};
    WriteValue(out, value, fresh);
    return out.c_str();
}

} // namespace Kolvent::Converting
