#pragma once
// What a record or component field may hold so that the readers and writers can carry it, decided
// at compile time from the type alone. Every record, template and component type describes its
// fields once with Boost.Describe:
//
//     struct OverhealConfig { float ShieldFactor = 1.0f; std::vector<std::string> Paths; };
//     BOOST_DESCRIBE_STRUCT(OverhealConfig, (), (ShieldFactor, Paths))
//
//     enum class DamageType { STORM, EARTH };
//     BOOST_DESCRIBE_ENUM(DamageType, STORM, EARTH)
//
// Supported field types: bool, integers, float, double, std::string, described enumerations (by
// name), std::optional, std::vector, std::set (a sequence without repeats), std::map / std::unordered_map keyed by text or a described
// enumeration, described structs and std::shared_ptr to one. Any other field (entity pointers,
// scene objects, callbacks) is described like the rest but skipped by every reader and writer.
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "ecs/ordered_map.h"
#include <utility>
#include <vector>

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include "ecs/component.h"
#include "ecs/group.h"

namespace Kolvent::Converting {

namespace detail {
template <class T>
struct OptionalOf : std::false_type {};
template <class T>
struct OptionalOf<std::optional<T>> : std::true_type {
    using Value = T;
};

template <class T>
struct VectorOf : std::false_type {};
template <class T, class A>
struct VectorOf<std::vector<T, A>> : std::true_type {
    using Value = T;
};

template <class T>
struct SetOf : std::false_type {};
template <class T, class C, class A>
struct SetOf<std::set<T, C, A>> : std::true_type {
    using Value = T;
};

template <class T>
struct MapOf : std::false_type {};
template <class K, class V, class C, class A>
struct MapOf<std::map<K, V, C, A>> : std::true_type {
    using Key = K;
    using Value = V;
    static constexpr bool Ordered = true;
};
template <class K, class V, class H, class E, class A>
struct MapOf<std::unordered_map<K, V, H, E, A>> : std::true_type {
    using Key = K;
    using Value = V;
    static constexpr bool Ordered = false;
};

template <class K, class V, bool R>
struct MapOf<OstrumEcs::OrderedMap<K, V, R>> : std::true_type {
    using Key = K;
    using Value = V;
    static constexpr bool Ordered = true; // insertion order, the record's own
};

// One way to fill, walk and look up every kind of map the readers carry.
template <class M, class K, class V>
void PutEntry(M& map, K&& key, V&& value) {
    map.insert_or_assign(std::forward<K>(key), std::forward<V>(value));
}
template <class K, class V, bool R>
void PutEntry(OstrumEcs::OrderedMap<K, V, R>& map, K key, V value) {
    if (V* old = map.Find(key)) *old = std::move(value);
    else map.Insert(key, std::move(value));
}
template <class M, class F>
void ForEachEntry(const M& map, F&& f) {
    for (const auto& [key, value] : map) f(key, value);
}
template <class K, class V, bool R, class F>
void ForEachEntry(const OstrumEcs::OrderedMap<K, V, R>& map, F&& f) {
    map.ForEach(f);
}
template <class M>
std::size_t EntryCount(const M& map) {
    return map.size();
}
template <class K, class V, bool R>
std::size_t EntryCount(const OstrumEcs::OrderedMap<K, V, R>& map) {
    return map.Size();
}
template <class M, class K>
const typename MapOf<M>::Value* FindEntry(const M& map, const K& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}
template <class K, class V, bool R>
const V* FindEntry(const OstrumEcs::OrderedMap<K, V, R>& map, const K& key) {
    return map.Find(key);
}

template <class T>
struct SharedOf : std::false_type {};
template <class T>
struct SharedOf<std::shared_ptr<T>> : std::true_type {
    using Value = std::remove_const_t<T>;
};
} // namespace detail

template <class T>
concept DescribedEnum = std::is_enum_v<T> && boost::describe::has_describe_enumerators<T>::value;

template <class T>
concept Component = std::is_base_of_v<OstrumEcs::IComponent, T>;

template <class T>
concept GroupComponent = std::is_base_of_v<OstrumEcs::GroupComponent, T>;

// A struct read and written entry by entry: a described one, or any component (a component that
// lists no fields still reads as its defaults, and a group component carries its owner flag).
template <class T>
concept RecordStruct = std::is_class_v<T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T> &&
                       (boost::describe::has_describe_members<T>::value || Component<T>);

template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                  !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t> &&
                  !std::is_same_v<T, wchar_t>;

template <class T>
concept Floating = std::is_same_v<T, float> || std::is_same_v<T, double>;

template <class T>
concept OptionalField = detail::OptionalOf<T>::value;
template <class T>
concept VectorField = detail::VectorOf<T>::value;
template <class T>
concept SetField = detail::SetOf<T>::value;
template <class T>
concept MapField = detail::MapOf<T>::value;
template <class T>
concept SharedField = detail::SharedOf<T>::value;

template <class K>
constexpr bool IsMapKey() {
    return std::is_same_v<K, std::string> || DescribedEnum<K> || Integer<K>;
}

// Whether a value of this type is read and written; false makes the field invisible to both.
template <class T>
constexpr bool IsSupported() {
    if constexpr (std::is_same_v<T, bool> || Integer<T> || Floating<T> || std::is_same_v<T, std::string> ||
                  DescribedEnum<T>) {
        return true;
    } else if constexpr (OptionalField<T>) {
        return IsSupported<typename detail::OptionalOf<T>::Value>();
    } else if constexpr (VectorField<T>) {
        return IsSupported<typename detail::VectorOf<T>::Value>();
    } else if constexpr (SetField<T>) {
        return IsSupported<typename detail::SetOf<T>::Value>();
    } else if constexpr (MapField<T>) {
        return IsMapKey<typename detail::MapOf<T>::Key>() && IsSupported<typename detail::MapOf<T>::Value>();
    } else if constexpr (SharedField<T>) {
        return RecordStruct<typename detail::SharedOf<T>::Value>;
    } else if constexpr (RecordStruct<T>) {
        return true;
    } else {
        return false;
    }
}

namespace detail {
template <class T>
struct MemberIsSupported {
    template <class D>
    using fn = std::bool_constant<IsSupported<std::remove_cvref_t<decltype(std::declval<T&>().*D::pointer)>>()>;
};
template <class T, bool = boost::describe::has_describe_members<T>::value>
struct SupportedMembersOf {
    using type = boost::mp11::mp_list<>;
};
template <class T>
struct SupportedMembersOf<T, true> {
    using type = boost::mp11::mp_copy_if_q<
        boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>,
        MemberIsSupported<T>>;
};
} // namespace detail

// The member descriptors of T's supported public fields (its described bases' included), in
// declaration order.
template <class T>
using SupportedMembers = typename detail::SupportedMembersOf<T>::type;

// Calls f(name, memberPointer) for every public field of T (its described bases' included) whose
// type is supported, in declaration order.
template <class T, class F>
void ForEachField(F&& f) {
    if constexpr (boost::describe::has_describe_members<T>::value) {
        using Members =
            boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;
        boost::mp11::mp_for_each<Members>([&](auto d) {
            using M = std::remove_cvref_t<decltype(std::declval<T&>().*d.pointer)>;
            if constexpr (IsSupported<M>()) f(std::string_view(d.name), d.pointer);
        });
    }
}

// Values compared as the writer needs them: two values are the same when reading one back over the
// other could not tell them apart. Floats compare by value and sign of zero; two NaNs are the same.
template <class T>
bool Same(const T& a, const T& b);

namespace detail {
template <class T>
bool SameStruct(const T& a, const T& b) {
    bool same = true;
    ForEachField<T>([&](std::string_view, auto member) {
        if (same && !Same(a.*member, b.*member)) same = false;
    });
    if constexpr (GroupComponent<T>) {
        if (a.IsGroupOwner != b.IsGroupOwner) same = false;
    }
    return same;
}
} // namespace detail

template <class T>
bool Same(const T& a, const T& b) {
    if constexpr (Floating<T>) {
        if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
        return a == b && std::signbit(a) == std::signbit(b);
    } else if constexpr (std::is_same_v<T, bool> || Integer<T> || std::is_same_v<T, std::string> ||
                         DescribedEnum<T>) {
        return a == b;
    } else if constexpr (OptionalField<T>) {
        if (a.has_value() != b.has_value()) return false;
        return !a.has_value() || Same(*a, *b);
    } else if constexpr (VectorField<T>) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!Same(a[i], b[i])) return false;
        return true;
    } else if constexpr (SetField<T>) {
        if (a.size() != b.size()) return false;
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
            if (!Same(*x, *y)) return false;
        return true;
    } else if constexpr (MapField<T>) {
        if (detail::EntryCount(a) != detail::EntryCount(b)) return false;
        bool same = true;
        detail::ForEachEntry(a, [&](const auto& key, const auto& value) {
            const auto* other = detail::FindEntry(b, key);
            if (!other || !Same(value, *other)) same = false;
        });
        return same;
    } else if constexpr (SharedField<T>) {
        if (!a || !b) return !a && !b;
        return a == b || Same(*a, *b);
    } else {
        static_assert(RecordStruct<T>, "Same() of a type the readers do not carry");
        return detail::SameStruct(a, b);
    }
}

} // namespace Kolvent::Converting
