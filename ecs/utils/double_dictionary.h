/*
 * Keeps each pair once, in a vector of optional slots, and two hash maps that lead from the key
 * and from the value to the slot's index. Adding and removing change the slots, both maps and the
 * list of free slots together, so both directions stay in step. A removed pair leaves an empty
 * slot behind, so the indices held in the maps stay valid for the other pairs. Enumeration walks
 * the vector and passes over the empty slots.
 */
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Pellwick {

// A one-to-one map answering both directions. Pairs enumerate in the order they were added, except
// that a pair added after removals takes the slot freed by the most recent removal.
template <class K, class V, class KHash = std::hash<K>, class VHash = std::hash<V>>
class DoubleDictionary {
public:
    using Pair = std::pair<K, V>;

    // A live view of the pairs in enumeration order; later changes show through it.
    class Items {
    public:
        explicit Items(const DoubleDictionary& d) : d_(&d) {}
        class iterator {
        public:
            iterator(const std::vector<std::optional<Pair>>* slots, std::size_t i) : slots_(slots), i_(i) { Skip(); }
            const Pair& operator*() const { return *(*slots_)[i_]; }
            const Pair* operator->() const { return &*(*slots_)[i_]; }
            iterator& operator++() {
                ++i_;
                Skip();
                return *this;
            }
            // Compares positions only, so both iterators must come from the same dictionary.
            bool operator==(const iterator& o) const { return i_ == o.i_; }

        private:
            // Stops at the vector's size, which is end()'s index, so begin() equals end() when no
            // slot is filled.
            void Skip() {
                while (i_ < slots_->size() && !(*slots_)[i_]) ++i_;
            }
            const std::vector<std::optional<Pair>>* slots_;
            std::size_t i_;
        };
        iterator begin() const { return iterator(&d_->slots_, 0); }
        iterator end() const { return iterator(&d_->slots_, d_->slots_.size()); }
        std::size_t size() const { return d_->Count(); }

    private:
        // Not owned: the dictionary must outlive the view and its iterators.
        const DoubleDictionary* d_;
    };

    // Fails with std::invalid_argument, changing nothing, when the key or the value is present.
    void AddItem(const K& key, const V& value) {
        // Both checks come before the first write, because a key and a value can each be taken by
        // different pairs.
        if (kvps_.count(key)) throw std::invalid_argument("DoubleDictionary: the key is already present");
        if (vkps_.count(value)) throw std::invalid_argument("DoubleDictionary: the value is already present");
        std::size_t slot;
        if (!free_.empty()) {
            // With A, B, C in slots 0, 1, 2, removing A and then B leaves free_ as {0, 1}: D takes
            // slot 1, E takes slot 0, and enumeration gives E, D, C.
            slot = free_.back();
            free_.pop_back();
            slots_[slot].emplace(key, value);
        } else {
            slot = slots_.size();
            slots_.emplace_back(std::in_place, key, value);
        }
        kvps_.emplace(key, slot);
        vkps_.emplace(value, slot);
    }

    // Fail with std::out_of_range, changing nothing, when absent.
    void RemoveByKey(const K& key) { RemoveSlot(SlotOfKey(key)); }
    void RemoveByValue(const V& value) { RemoveSlot(SlotOfValue(value)); }
    // The reference points into the slot: removing the pair, Clear, or an AddItem that makes the
    // vector reallocate ends its validity.
    const V& GetValue(const K& key) const { return slots_[SlotOfKey(key)]->second; }
    const K& GetKey(const V& value) const { return slots_[SlotOfValue(value)]->first; }

    bool HasKey(const K& key) const { return kvps_.count(key) != 0; }
    bool HasValue(const V& value) const { return vkps_.count(value) != 0; }
    // Counts a map, since slots_ also includes the emptied slots.
    std::size_t Count() const { return kvps_.size(); }

    Items GetItems() const { return Items(*this); }
    template <class Pred>
    std::vector<Pair> GetItems(Pred&& keyPredicate) const {
        // Copies the matching pairs, so later changes to the dictionary don't show in the result.
        std::vector<Pair> out;
        for (const auto& p : GetItems())
            if (keyPredicate(p.first)) out.push_back(p);
        return out;
    }

    void Clear() {
        slots_.clear();
        // Indices left here would point past the end of the emptied vector at the next AddItem.
        free_.clear();
        kvps_.clear();
        vkps_.clear();
    }

private:
    std::size_t SlotOfKey(const K& key) const {
        auto it = kvps_.find(key);
        if (it == kvps_.end()) throw std::out_of_range("DoubleDictionary: the key is not present");
        return it->second;
    }
    std::size_t SlotOfValue(const V& value) const {
        auto it = vkps_.find(value);
        if (it == vkps_.end()) throw std::out_of_range("DoubleDictionary: the value is not present");
        return it->second;
    }
    void RemoveSlot(std::size_t slot) {
        // The maps are erased first because the key and value are read from the slot that reset()
        // empties.
        kvps_.erase(slots_[slot]->first);
        vkps_.erase(slots_[slot]->second);
        slots_[slot].reset();
        free_.push_back(slot);
    }

    // Between calls, the size equals Count() plus free_.size().
    std::vector<std::optional<Pair>> slots_;
    std::vector<std::size_t> free_; // most recent removal last
    std::unordered_map<K, std::size_t, KHash> kvps_;
    std::unordered_map<V, std::size_t, VHash> vkps_;
};

} // namespace Pellwick
