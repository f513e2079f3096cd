#pragma once
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace OstrumEcs {

// A map that remembers insertion order; erasing keeps the order of the rest. Iteration order is
// observable in the game (first member of a group, first node of a type), so plain hash maps won't do.
// Iterators are invalidated by any insertion or erasure: walks that may change the map take Values().
//
// With ReuseFreedSlots an entry added after a removal takes the place of the most recently removed
// entry instead of going last (shield shares are consumed in that order).
template <class K, class V, bool ReuseFreedSlots = false>
class OrderedMap {
public:
    struct Entry {
        K key;
        V value;
    };

    bool Contains(const K& key) const { return index_.count(key) != 0; }
    std::size_t Size() const { return index_.size(); }
    bool Empty() const { return index_.empty(); }

    // Inserts when absent; answers whether it inserted.
    bool Insert(const K& key, V value) {
        if (index_.count(key)) return false;
        if constexpr (ReuseFreedSlots) {
            if (!freed_.empty()) {
                const std::size_t slot = freed_.back();
                freed_.pop_back();
                entries_[slot] = Entry{key, std::move(value)};
                index_.emplace(key, slot);
                return true;
            }
        }
        index_.emplace(key, entries_.size());
        entries_.push_back(Entry{key, std::move(value)});
        return true;
    }

    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second]->value;
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second]->value;
    }

    bool Erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        entries_[it->second].reset();
        if constexpr (ReuseFreedSlots) {
            freed_.push_back(it->second);
            index_.erase(it);
        } else {
            index_.erase(it);
            ++holes_;
            if (holes_ > 8 && holes_ * 2 > entries_.size()) Compact();
        }
        return true;
    }

    void Clear() {
        entries_.clear();
        index_.clear();
        freed_.clear();
        holes_ = 0;
    }

    template <class F>
    void ForEach(F&& f) const {
        for (const auto& e : entries_)
            if (e) f(e->key, e->value);
    }

    std::vector<V> Values() const {
        std::vector<V> out;
        out.reserve(index_.size());
        for (const auto& e : entries_)
            if (e) out.push_back(e->value);
        return out;
    }

    std::vector<K> Keys() const {
        std::vector<K> out;
        out.reserve(index_.size());
        for (const auto& e : entries_)
            if (e) out.push_back(e->key);
        return out;
    }

    const V* First() const {
        for (const auto& e : entries_)
            if (e) return &e->value;
        return nullptr;
    }

private:
    void Compact() {
        std::vector<std::optional<Entry>> kept;
        kept.reserve(index_.size());
        for (auto& e : entries_)
            if (e) {
                index_[e->key] = kept.size();
                kept.push_back(std::move(e));
            }
        entries_ = std::move(kept);
        holes_ = 0;
    }

    std::vector<std::optional<Entry>> entries_;
    std::unordered_map<K, std::size_t> index_;
    std::vector<std::size_t> freed_; // with ReuseFreedSlots: freed slots, the most recent last
    std::size_t holes_ = 0;
};

} // namespace OstrumEcs
