#pragma once
#include <string>
#include <vector>

#include "ecs/utils/serializable_tuple.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace ScriptableObjects {

// A lookup data asset: pairs filled in the scenes' data and a fallback for keys it does not hold.
template <class K, class V>
class ScriptableMap {
public:
    using Tuple = Pellwick::SerializableTuple<K, V>;
    virtual ~ScriptableMap() = default;

    V fallback{};
    virtual const std::vector<Tuple>& items() const = 0;

    // The value of the first pair whose key equals the key, else the fallback.
    const V& Get(const K& key) const {
        for (const auto& pair : items())
            if (pair.Key == key) return pair.Value;
        return fallback;
    }
};

// The usual form: the map keeps its pairs in its own list.
template <class K, class V>
class ListScriptableMap : public ScriptableMap<K, V> {
public:
    using typename ScriptableMap<K, V>::Tuple;
    std::vector<Tuple> collection;
    const std::vector<Tuple>& items() const override { return collection; }
};

// Pictures by text identifier (skill, buff, item, chest, boss and avatar images).
class ScriptableImageMap : public ListScriptableMap<std::string, Platform::SpritePtr> {};
// Scene object templates by text identifier (the boss picture of the boss frame).
class StringSceneObjectMap : public ListScriptableMap<std::string, Platform::Ref<Platform::SceneObject>> {};

} // namespace ScriptableObjects
