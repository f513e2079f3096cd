/*
 * Converts described types to and from nlohmann JSON, choosing a branch from the type at compile
 * time and recursing into items, map values and struct fields. FromJson hands down the name of the
 * member being read, and a mismatch ends in Bad, whose exception abandons the whole read, so no
 * half-filled value is returned. The depth check works on raw text and has to be called before
 * parsing, because neither ToJson nor FromJson calls it.
 */
#pragma once
// JSON for described types (see field_traits.h), as the game server speaks it: a struct is an
// object of its fields in declaration order, an enumeration its number, an empty optional null, a
// map an object keyed by the key's text (enumeration keys by name). Reading is strict about what
// it carries: a member of the wrong type, a number out of the field's range or not a whole number
// for an integer field, an enumeration number that names no value, all throw JsonReadError. Unknown
// members are ignored; absent ones keep the field's default.
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "config/reflection/field_traits.h"

namespace Kolvent::Converting {

class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Deepest nesting of arrays and objects a text may have. Deeper ones are refused before they are
// parsed: writing a parsed value back out recurses once per level.
inline constexpr int MAX_JSON_DEPTH = 64;

// Whether the text nests arrays and objects at most maxDepth deep (brackets inside strings do not
// count).
bool JsonDepthAtMost(std::string_view text, int maxDepth = MAX_JSON_DEPTH);

namespace detail {

// Null when no enumerator has this value, so callers need a fallback. When two enumerators share a
// value, the one declared first gives the name.
template <class E>
const char* EnumName(E value) {
    const char* name = nullptr;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
        if (!name && d.value == value) name = d.name;
    });
    return name;
}

// The match is exact, case included, and out is left untouched when it fails.
template <class E>
bool EnumFromName(std::string_view text, E& out) {
    bool found = false;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
        if (!found && text == d.name) {
            out = d.value;
            found = true;
        }
    });
    return found;
}

// Compares as int64_t instead of casting number to E, which could cut a large number down to a
// valid one: 257 must not match the value 1 of an enumeration stored in 8 bits.
template <class E>
bool EnumFromNumber(int64_t number, E& out) {
    bool found = false;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
        if (!found && static_cast<int64_t>(d.value) == number) {
            out = d.value;
            found = true;
        }
    });
    return found;
}

template <class T>
std::string JsonKeyText(const T& key) {
    if constexpr (std::is_same_v<T, std::string>) return key;
    else if constexpr (DescribedEnum<T>) {
        const char* name = EnumName(key);
        // A value without an enumerator still needs a key text, so its number is used.
        return name ? name : std::to_string(static_cast<int64_t>(key));
    } else return std::to_string(key);
}

// Never returns, which is why ReadInteger and ReadKey may end with a call to it and no return
// value.
[[noreturn]] inline void Bad(std::string_view where, std::string_view what) {
    throw JsonReadError(std::string(where.empty() ? "value" : where) + ": " + std::string(what));
}

template <class I>
I ReadInteger(const nlohmann::json& j, std::string_view where) {
    if (j.is_number_integer()) {
        // nlohmann keeps parsed non-negative integers as unsigned, and those above the int64_t
        // maximum would wrap if fetched as signed. For a uint8_t field, 300 is compared with 255
        // here and refused.
        if (j.is_number_unsigned()) {
            const uint64_t v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<I>::max())) Bad(where, "number out of range");
            return static_cast<I>(v);
        }
        const int64_t v = j.get<int64_t>();
        if constexpr (std::is_unsigned_v<I>) {
            // The sign is tested before the cast: for uint64_t, -1 would turn into the maximum
            // itself and pass the second comparison.
            if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<I>::max()))
                Bad(where, "number out of range");
        } else {
            if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
                v > static_cast<int64_t>(std::numeric_limits<I>::max()))
                Bad(where, "number out of range");
        }
        return static_cast<I>(v);
    }
    // This goes by how the number is stored, not by its value, so 3.0 is refused for an integer
    // field too.
    if (j.is_number_float()) Bad(where, "not a whole number");
    Bad(where, "not a number");
}

template <class K>
K ReadKey(const std::string& text, std::string_view where) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (DescribedEnum<K>) {
        K key{};
        // Names are tried first and numbers second, so with STORM equal to 0 both "STORM" and "0"
        // read as the same key.
        if (EnumFromName(text, key)) return key;
        // std::stoll throws on text that is no number or is too large; the exception is swallowed
        // so that Bad below reports the key instead.
        try {
            std::size_t used = 0;
            const long long n = std::stoll(text, &used);
            // std::stoll stops at the first character it cannot use, so the length has to be
            // compared: "2x" gives 2 with used at 1 of 2 characters, and is refused.
            if (used == text.size() && EnumFromNumber(static_cast<int64_t>(n), key)) return key;
        } catch (const std::exception&) {
        }
        Bad(where, "key \"" + text + "\" names no value");
    } else {
        try {
            std::size_t used = 0;
            const long long n = std::stoll(text, &used);
            if (used == text.size() && n >= static_cast<long long>(std::numeric_limits<K>::min()) &&
                static_cast<unsigned long long>(n) <= static_cast<unsigned long long>(std::numeric_limits<K>::max()))
                return static_cast<K>(n);
        } catch (const std::exception&) {
        }
        Bad(where, "key \"" + text + "\" is not a number in range");
    }
}

} // namespace detail

template <class T>
nlohmann::ordered_json ToJson(const T& value) {
    using nlohmann::ordered_json;
    if constexpr (std::is_same_v<T, bool> || Integer<T> || Floating<T> || std::is_same_v<T, std::string>) {
        return ordered_json(value);
    } else if constexpr (DescribedEnum<T>) {
        return ordered_json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (OptionalField<T>) {
        return value ? ToJson(*value) : ordered_json(nullptr);
    } else if constexpr (VectorField<T> || SetField<T>) {
        ordered_json out = ordered_json::array();
        for (const auto& item : value) out.push_back(ToJson(item));
        return out;
    } else if constexpr (MapField<T>) {
        ordered_json out = ordered_json::object();
        detail::ForEachEntry(value, [&](const auto& key, const auto& item) { out[detail::JsonKeyText(key)] = ToJson(item); });
        return out;
    } else if constexpr (SharedField<T>) {
        return value ? ToJson(*value) : ordered_json(nullptr);
    } else {
        static_assert(RecordStruct<T>, "ToJson of a type the converters do not carry");
        ordered_json out = ordered_json::object();
        // ordered_json appends each new name at its end, so the order in which ForEachField visits
        // the fields becomes the order in the output.
        ForEachField<T>([&](std::string_view name, auto member) { out[std::string(name)] = ToJson(value.*member); });
        return out;
    }
}

// Reads a parsed value as T; throws JsonReadError naming the member that does not fit.
template <class T, class Json>
T FromJson(const Json& j, std::string_view where = {}) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) detail::Bad(where, "not true or false");
        return j.template get<bool>();
    } else if constexpr (Integer<T>) {
        return detail::ReadInteger<T>(j, where);
    } else if constexpr (Floating<T>) {
        if (!j.is_number()) detail::Bad(where, "not a number");
        const double v = j.template get<double>();
        if constexpr (std::is_same_v<T, float>) {
            // Narrowing a finite double beyond float's range is undefined, so it is caught before
            // the cast: 1e39 exceeds about 3.4e38 and throws. An infinity converts cleanly and is
            // let through.
            if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
                detail::Bad(where, "number out of range");
        }
        return static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) detail::Bad(where, "not a text");
        return j.template get<std::string>();
    } else if constexpr (DescribedEnum<T>) {
        // Read at full width first, so that an unknown number reaches the lookup unchanged and
        // appears as written in the error.
        const int64_t n = detail::ReadInteger<int64_t>(j, where);
        T out{};
        if (!detail::EnumFromNumber(n, out)) detail::Bad(where, std::to_string(n) + " names no value");
        return out;
    } else if constexpr (OptionalField<T>) {
        if (j.is_null()) return T{};
        return T{FromJson<typename detail::OptionalOf<T>::Value>(j, where)};
    } else if constexpr (VectorField<T> || SetField<T>) {
        if (!j.is_array()) detail::Bad(where, "not a list");
        T out;
        // Items share the list's own name in errors, without an index. In a set, repeats collapse:
        // [1, 1, 2] gives two entries.
        for (const auto& item : j) {
            if constexpr (VectorField<T>) out.push_back(FromJson<typename detail::VectorOf<T>::Value>(item, where));
            else out.insert(FromJson<typename detail::SetOf<T>::Value>(item, where));
        }
        return out;
    } else if constexpr (MapField<T>) {
        if (!j.is_object()) detail::Bad(where, "not an object");
        T out;
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto key = detail::ReadKey<typename detail::MapOf<T>::Key>(it.key(), where);
            // Errors inside the value carry the entry's key as their name. Two texts that read as
            // the same key, such as "1" and "01" for an integer key, leave one entry holding the
            // later value.
            detail::PutEntry(out, std::move(key), FromJson<typename detail::MapOf<T>::Value>(it.value(), it.key()));
        }
        return out;
    } else if constexpr (SharedField<T>) {
        // Null gives an empty pointer; anything else gives a newly made object, so equal values in
        // the JSON are not shared after reading.
        if (j.is_null()) return T{};
        using V = typename detail::SharedOf<T>::Value;
        return std::make_shared<V>(FromJson<V>(j, where));
    } else {
        static_assert(RecordStruct<T>, "FromJson of a type the converters do not carry");
        if (!j.is_object()) detail::Bad(where, "not an object");
        // Starts from the type's own defaults, which is what a member missing from the JSON keeps
        // when the lambda returns early.
        T out{};
        ForEachField<T>([&](std::string_view name, auto member) {
            const auto it = j.find(std::string(name));
            if (it == j.end()) return;
            using M = std::remove_cvref_t<decltype(out.*member)>;
            // The field's name replaces where instead of extending it, so an error names the
            // innermost member and not the path to it.
            out.*member = FromJson<M>(*it, name);
        });
        return out;
    }
}

} // namespace Kolvent::Converting
