#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ecs/engine/enlargable_pool.h"
#include "ecs/utils/double_dictionary.h"
#include "ecs/utils/serializable_tuple.h"
#include "platform/scene_object.h"
#include "platform/signal.h"

namespace Pellwick {

// Item views filed under keys: views come from a pool that clones one template under a layout
// parent, and each is filed in a two-way map so a view is found by key and a key by view.
// T is a behaviour on its own scene object. Derive as
//   class RewardList : public Platform::BehaviourOf<RewardList, Pellwick::AbstractContainer<uint8_t, RewardUI>> {};
template <class K, class T>
class AbstractContainer : public Platform::Behaviour {
public:
    using ItemRef = Platform::Ref<T>;
    using Pool = ::Utils::EnlargablePool<ItemRef>;

    Platform::Ref<T> itemViewTemplate;
    Platform::Ref<Platform::SceneObject> container;
    int initialPoolCount = 0;

    virtual void Init() {
        auto pool = std::make_unique<Pool>();
        pool->InitPool(
            [this]() -> ItemRef {
                T* tmpl = itemViewTemplate.Get();
                if (!tmpl) throw std::logic_error("the container has no item view template");
                return ItemRef(Platform::SceneObject::Instantiate(*tmpl, container.Get()));
            },
            initialPoolCount);
        *pool_ = std::move(pool);
        *isInited_ = true;
    }
    void InitIfNeed() {
        if (*isInited_) return;
        Init();
        *isInited_ = true;
    }
    bool IsInited() const { return *isInited_; }

    // A view from the pool, first among its siblings, filed under the key.
    T* AddItem(const K& key) {
        ItemRef view = RequirePool().GetItem();
        if (T* v = view.Get()) v->GetSceneObject()->SetAsFirstSibling();
        RegisterItem(key, view.Get());
        return view.Get();
    }
    void RemoveItemByKey(const K& key) {
        ItemRef view = items_->GetValue(key);
        items_->RemoveByKey(key);
        RequirePool().Return(view);
    }
    void RemoveItem(T* view) {
        items_->RemoveByValue(ItemRef(view));
        RequirePool().Return(ItemRef(view));
    }
    T* GetItem(const K& key) const { return items_->GetValue(key).Get(); }
    const K& GetKey(T* view) const { return items_->GetKey(ItemRef(view)); }
    bool HasKey(const K& key) const { return items_->HasKey(key); }

    // Files the view under the key; any pair holding the key or the view goes first.
    virtual void RegisterItem(const K& key, T* view) {
        if (items_->HasKey(key)) items_->RemoveByKey(key);
        if (items_->HasValue(ItemRef(view))) items_->RemoveByValue(ItemRef(view));
        items_->AddItem(key, ItemRef(view));
    }

    // Adopts views placed in the scene beforehand: active ones are filed and in use, others free.
    void RegisterInitialItems(const std::vector<SerializableTuple<K, ItemRef>>& initial) {
        for (const auto& pair : initial) {
            RequirePool().Register(pair.Value);
            if (T* v = pair.Value.Get(); v && v->GetSceneObject()->ActiveSelf()) RegisterItem(pair.Key, v);
        }
    }

    void MarkForReuse(int count) { RequirePool().MarkForReuse(count); }

    std::vector<std::pair<K, T*>> GetItems() const {
        std::vector<std::pair<K, T*>> out;
        for (const auto& p : items_->GetItems()) out.emplace_back(p.first, p.second.Get());
        return out;
    }
    template <class Pred>
    std::vector<std::pair<K, T*>> GetItems(Pred&& keyPredicate) const {
        std::vector<std::pair<K, T*>> out;
        for (const auto& p : items_->GetItems())
            if (keyPredicate(p.first)) out.emplace_back(p.first, p.second.Get());
        return out;
    }

    virtual void Clear() {
        if (*pool_) (*pool_)->ReturnAll();
        items_->Clear();
    }

    Pool* GetPool() const { return pool_->get(); }

protected:
    Pool& RequirePool() {
        if (!*pool_) throw std::logic_error("the container is used before it was initialised");
        return **pool_;
    }

private:
    Platform::RuntimeState<std::unique_ptr<Pool>> pool_;
    Platform::RuntimeState<DoubleDictionary<K, ItemRef>> items_;
    Platform::RuntimeState<bool> isInited_;
};

// A view that can be selected; it raises OnClick with itself when it is clicked.
template <class T>
class ISelectableItem {
public:
    virtual ~ISelectableItem() = default;
    Platform::Signal<T*> OnClick;
    virtual void SetSelection(bool isSelected) = 0;
};

// Connects each filed view's click to the selector's OnClick, once per view.
template <class K, class T>
class SelectorBase : public AbstractContainer<K, T> {
public:
    bool IsDeselectable = false;
    Platform::Signal<T*> OnClick;
    Platform::Signal<T*> OnSelect;
    Platform::Signal<T*> OnSelectSame;
    Platform::Signal<T*, bool> OnDeselect; // the view, and whether it is a full deselection

    void RegisterItem(const K& key, T* view) override {
        AbstractContainer<K, T>::RegisterItem(key, view);
        if (!view) return;
        auto& tokens = *forwarders_;
        const Platform::Object* id = view;
        if (auto it = tokens.find(id); it != tokens.end()) view->OnClick.RemoveListener(it->second);
        tokens[id] = view->OnClick.AddListener([this](T* clicked) { OnClick.Invoke(clicked); });
    }

    void SelectItemByKey(const K& key) { SelectItem(this->GetItem(key)); }
    bool TryToSelectByKey(const K& key) {
        if (!this->HasKey(key)) return false;
        SelectItemByKey(key);
        return true;
    }
    virtual void SelectItem(T* view) = 0;
    virtual void SelectOrDeselectItem(T* view) = 0;
    virtual void FullDeselect() = 0;

private:
    Platform::RuntimeState<std::unordered_map<const Platform::Object*, typename Platform::Signal<T*>::Token>> forwarders_;
};

// At most one selected view.
template <class K, class T>
class AbstractSingleTargetSelector : public SelectorBase<K, T> {
public:
    T* LastSelectedItem() const { return lastSelected_.Get(); }

    void SelectItem(T* v) override {
        if (!v) return;
        const bool same = v == lastSelected_.Get();
        const bool full = same && this->IsDeselectable;
        Deselect(full);
        if (same) this->OnSelectSame.Invoke(v);
        else this->OnSelect.Invoke(v);
        if (full) return;
        lastSelected_ = v;
        v->SetSelection(true);
    }
    void SelectOrDeselectItem(T* v) override {
        if (this->IsDeselectable && (v == lastSelected_.Get() || !v)) FullDeselect();
        else SelectItem(v);
    }
    void FullDeselect() override { Deselect(true); }

private:
    // A deselect handler still finds the view as LastSelectedItem; the selection is cleared after
    // it, unless the handler selected another view meanwhile.
    void Deselect(bool isFullDeselect) {
        T* last = lastSelected_.Get();
        if (!last) {
            lastSelected_ = nullptr;
            return;
        }
        last->SetSelection(false);
        this->OnDeselect.Invoke(last, isFullDeselect);
        if (lastSelected_.Get() == last) lastSelected_ = nullptr;
    }
    Platform::Ref<T> lastSelected_;
};

// Any number of selected views.
template <class K, class T>
class AbstractMultiTargetSelector : public SelectorBase<K, T> {
public:
    std::vector<T*> SelectedItems() const {
        std::vector<T*> out;
        for (const auto& r : *selected_)
            if (T* t = r.Get()) out.push_back(t);
        return out;
    }
    bool IsSelected(T* v) const { return Find(v) != selected_->end(); }

    void SelectItem(T* v) override {
        if (!v) return;
        if (IsSelected(v)) {
            if (this->IsDeselectable) Deselect(selected_->size() == 1, v);
            this->OnSelectSame.Invoke(v);
            return;
        }
        this->OnSelect.Invoke(v);
        selected_->push_back(Platform::Ref<T>(v));
        v->SetSelection(true);
    }
    void SelectOrDeselectItem(T* v) override {
        if (this->IsDeselectable && selected_->size() == 1 && (*selected_)[0].Get() == v) FullDeselect();
        else SelectItem(v);
    }
    void FullDeselect() override { Deselect(true, nullptr); }

private:
    typename std::vector<Platform::Ref<T>>::const_iterator Find(T* v) const {
        for (auto it = selected_->begin(); it != selected_->end(); ++it)
            if (it->Get() == v) return it;
        return selected_->end();
    }
    void Deselect(bool isFullDeselect, T* v) {
        if (isFullDeselect) {
            const auto all = SelectedItems();
            selected_->clear();
            for (T* t : all) t->SetSelection(false);
            this->OnDeselect.Invoke(v, true);
            return;
        }
        if (auto it = Find(v); it != selected_->end()) selected_->erase(it);
        if (v) v->SetSelection(false);
        this->OnDeselect.Invoke(v, false);
    }
    Platform::RuntimeState<std::vector<Platform::Ref<T>>> selected_;
};

} // namespace Pellwick
