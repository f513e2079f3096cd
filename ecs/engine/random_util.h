#pragma once
#include <climits>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/random.h"

namespace Brevane {

// Percent rolls and random picks, all drawn from the engine's random numbers.
class RandomUtil {
public:
    // Passes without drawing at 100 or more; otherwise passes when a float drawn from [0, 100]
    // does not exceed the chance (a negative chance never passes).
    static bool IsPercentChanceSuccessfull(float chance) {
        if (chance >= 100.0f) return true;
        return Platform::Random::Range(0.0f, 100.0f) <= chance;
    }

    // An element at a uniformly drawn position of the collection's own order; the element type's
    // default for an absent or empty collection. A map answers its (key, value) pair.
    template <class C>
    static auto GetRandomElement(const C& collection) {
        using Value = std::remove_cvref_t<decltype(*std::begin(collection))>;
        using Result = typename Plain<Value>::type;
        const std::size_t count = static_cast<std::size_t>(std::distance(std::begin(collection), std::end(collection)));
        if (count == 0) return Result{};
        auto it = std::begin(collection);
        std::advance(it, static_cast<std::ptrdiff_t>(DrawIndex(count)));
        return Result(*it);
    }
    template <class C>
    static auto GetRandomElement(const C* collection) {
        using Value = std::remove_cvref_t<decltype(*std::begin(*collection))>;
        using Result = typename Plain<Value>::type;
        if (!collection) return Result{};
        return GetRandomElement(*collection);
    }

    // Up to count distinct elements in draw order; repeated elements count once.
    template <class C>
    static auto GetRandomElements(const C& collection, int count) {
        using Value = std::remove_cvref_t<decltype(*std::begin(collection))>;
        std::vector<Value> set;
        for (const auto& v : collection) {
            bool seen = false;
            for (const auto& s : set)
                if (s == v) {
                    seen = true;
                    break;
                }
            if (!seen) set.push_back(v);
        }
        return GetRandomElementsFromHash(set, count);
    }

    // Draws min(count, size) elements, removing each drawn one from the given set.
    template <class Set>
    static auto GetRandomElementsFromHash(Set& set, int count) {
        using Value = std::remove_cvref_t<decltype(*std::begin(set))>;
        std::vector<Value> out;
        if (count <= 0) return out;
        while (static_cast<int>(out.size()) < count && !set.empty()) {
            auto it = std::begin(set);
            std::advance(it, static_cast<std::ptrdiff_t>(DrawIndex(set.size())));
            out.push_back(*it);
            set.erase(it);
        }
        return out;
    }

private:
    template <class V>
    struct Plain {
        using type = V;
    };
    template <class K, class V>
    struct Plain<std::pair<const K, V>> {
        using type = std::pair<K, V>;
    };

    static std::size_t DrawIndex(std::size_t count) {
        if (count > static_cast<std::size_t>(INT_MAX)) throw std::length_error("RandomUtil: collection too large");
        const int i = Platform::Random::Range(0, static_cast<int>(count));
        // A scripted draw outside the range must not index past the end.
        if (i < 0 || static_cast<std::size_t>(i) >= count) throw std::out_of_range("RandomUtil: drawn index out of range");
        return static_cast<std::size_t>(i);
    }
};

} // namespace Brevane
