#pragma once
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Brevane {

// An insertion-ordered map whose freed slots are reused last-freed first: an entry added after a
// removal takes the place of the most recently removed entry. Shield shares are consumed in this
// order, so a new shield that arrives after one ended is spent where the ended one stood.
// The interface follows OstrumEcs::OrderedMap. Iteration is by slot; walks that may change the map
// take Keys() or Values() first.
template <class K, class V>
class SlotReuseMap {
public:
    struct Entry {
        K key;
        V value;
    };

    bool Contains(const K& key) const { return index_.count(key) != 0; }
    std::size_t Size() const { return index_.size(); }
    bool Empty() const { return index_.empty(); }

    // Inserts when absent, into the most recently freed slot if there is one; answers whether it
    // inserted.
    bool Insert(const K& key, V value) {
        if (index_.count(key)) return false;
        std::size_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
            slots_[slot] = Entry{key, std::move(value)};
        } else {
            slot = slots_.size();
            slots_.push_back(Entry{key, std::move(value)});
        }
        index_.emplace(key, slot);
        return true;
    }

    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_[it->second]->value;
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_[it->second]->value;
    }

    bool Erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        slots_[it->second].reset();
        free_.push_back(it->second);
        index_.erase(it);
        return true;
    }

    void Clear() {
        slots_.clear();
        free_.clear();
        index_.clear();
    }

    template <class F>
    void ForEach(F&& f) const {
        for (const auto& e : slots_)
            if (e) f(e->key, e->value);
    }

    std::vector<K> Keys() const {
        std::vector<K> out;
        out.reserve(index_.size());
        for (const auto& e : slots_)
            if (e) out.push_back(e->key);
        return out;
    }

    std::vector<V> Values() const {
        std::vector<V> out;
        out.reserve(index_.size());
        for (const auto& e : slots_)
            if (e) out.push_back(e->value);
        return out;
    }

    const V* First() const {
        for (const auto& e : slots_)
            if (e) return &e->value;
        return nullptr;
    }

private:
    std::vector<std::optional<Entry>> slots_;
    std::vector<std::size_t> free_; // freed slots, the most recent last
    std::unordered_map<K, std::size_t> index_;
};

} // namespace Brevane
