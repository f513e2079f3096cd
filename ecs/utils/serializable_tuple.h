#pragma once
#include <utility>

namespace Pellwick {

// A key and value pair of editor lists and packed assets; the field names are those of the data.
template <class K, class V>
struct SerializableTuple {
    K Key{};
    V Value{};

    SerializableTuple() = default;
    SerializableTuple(K key, V value) : Key(std::move(key)), Value(std::move(value)) {}
};

} // namespace Pellwick
