/*
 * Hands out items kept for reuse first, then free ones, then new ones from the factory. Each item
 * moves between the free list, the reuse list and the in-use map, and its visibility follows: free
 * items are hidden, in-use and marked ones stay shown. To redraw a list, call MarkForReuse with
 * the number of rows needed, then GetItem for each row.
 */
#pragma once
#include <deque>
#include <functional>
#include <stdexcept>

#include "ecs/ordered_map.h"
#include "platform/scene_object.h"

namespace Utils {

// How a pool shows, hides and reads an item by default: through the item's scene object.
template <class T>
struct PoolItemTraits;

template <class B>
struct PoolItemTraits<Platform::Ref<B>> {
    // An item whose object is gone is skipped here and reads as inactive below.
    static void SetActive(const Platform::Ref<B>& item, bool active) {
        if (B* b = item.Get())
            if (Platform::SceneObject* o = b->GetSceneObject()) o->SetActive(active);
    }
    static bool IsActiveSelf(const Platform::Ref<B>& item) {
        B* b = item.Get();
        return b && b->GetSceneObject() && b->GetSceneObject()->ActiveSelf();
    }
};

// A pool of reusable scene objects that grows on demand and can keep visible items aside for the
// next hand-outs, so a redrawn list does not flicker. It never destroys an item.
template <class T>
class EnlargablePool {
public:
    using SetActiveFn = std::function<void(const T&, bool)>;
    using Factory = std::function<T()>;

    EnlargablePool() = default;
    EnlargablePool(Factory factory, int initialCount) { InitPool(std::move(factory), nullptr, initialCount); }
    EnlargablePool(Factory factory, SetActiveFn setActive, int initialCount) {
        InitPool(std::move(factory), std::move(setActive), initialCount);
    }

    void InitPool(Factory factory, int initialCount) { InitPool(std::move(factory), nullptr, initialCount); }
    void InitPool(Factory factory, SetActiveFn setActive, int initialCount) {
        setActive_ = setActive ? std::move(setActive) : SetActiveFn(&PoolItemTraits<T>::SetActive);
        instantiate_ = std::move(factory);
        for (int i = 0; i < initialCount; ++i) {
            T item = instantiate_();
            setActive_(item, false);
            freeObjects_.push_back(item);
        }
    }

    T GetItem() {
        T item;
        if (!objectsForReuse_.empty()) {
            item = objectsForReuse_.front();
            objectsForReuse_.pop_front();
        } else if (freeObjects_.empty()) {
            if (!instantiate_) throw std::logic_error("EnlargablePool has no factory to make an item");
            item = instantiate_();
        } else {
            // Returned items join at the back and hand-outs come from the front, so the item free
            // the longest goes out first.
            item = freeObjects_.front();
            freeObjects_.pop_front();
        }
        objectsInUse_.Insert(item, true);
        Show(item, true);
        return item;
    }

    // Call it once per hand-out: the item joins the free list without a check that it was in use.
    void Return(const T& item) {
        objectsInUse_.Erase(item);
        freeObjects_.push_back(item);
        Show(item, false);
    }

    void ReturnAll() {
        for (const T& item : objectsInUse_.Keys()) {
            freeObjects_.push_back(item);
            Show(item, false);
        }
        objectsInUse_.Clear();
    }

    // Adopts an item made elsewhere, sorting it by whether it is switched on now, without changing
    // that.
    void Register(const T& item) {
        if (PoolItemTraits<T>::IsActiveSelf(item)) objectsInUse_.Insert(item, true);
        else freeObjects_.push_back(item);
    }

    void MarkForReuse(int count) {
        // A copy, because the loop erases from the map it was read from.
        const auto inUse = objectsInUse_.Keys();
        std::size_t n = count < 0 ? 0 : static_cast<std::size_t>(count);
        if (n > inUse.size()) n = inUse.size();
        // With 5 items in use, an empty reuse list and a count of 3, the first three stay visible
        // for the next three GetItem calls, and ReturnAll hides the other two.
        for (std::size_t i = 0; i < n; ++i) {
            objectsInUse_.Erase(inUse[i]);
            objectsForReuse_.push_back(inUse[i]);
        }
        ReturnAll();
    }

    std::size_t FreeCount() const { return freeObjects_.size(); }
    std::size_t ReuseCount() const { return objectsForReuse_.size(); }
    std::size_t InUseCount() const { return objectsInUse_.Size(); }

private:
    void Show(const T& item, bool active) {
        // setActive_ is empty in a pool that never went through InitPool and was only filled by
        // Register.
        if (setActive_) setActive_(item, active);
        else PoolItemTraits<T>::SetActive(item, active);
    }

    SetActiveFn setActive_;
    Factory instantiate_;
    std::deque<T> freeObjects_;
    std::deque<T> objectsForReuse_;
    // Used as a set: the value is always true and is not read.
    OstrumEcs::OrderedMap<T, bool> objectsInUse_;
};

} // namespace Utils
