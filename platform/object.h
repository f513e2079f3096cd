#pragma once
#include <cstdint>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Platform {

// Base of every engine object (scene objects and their behaviours). Objects are always owned by
// shared pointers made with make_shared, so a Ref to a destroyed object keeps its address unique.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    uint64_t InstanceId() const { return instanceId_; }
    bool IsDestroyed() const { return destroyed_; }

protected:
    void MarkDestroyed() { destroyed_ = true; }

private:
    static inline uint64_t lastInstanceId_ = 0;
    uint64_t instanceId_;
    bool destroyed_ = false;
};

namespace detail {
// While a scene object is cloned, every Ref copied into the clone is recorded so it can be pointed at
// the clone's own objects afterwards (a view template's reference to its child becomes the clone's).
struct CloneContext {
    std::unordered_map<const Object*, std::shared_ptr<Object>> map;
    std::vector<std::function<void(const CloneContext&)>> pending;
};
CloneContext*& CurrentCloneContext();
// Records a Ref copied into a clone; once the whole tree is copied, repoint(ref, context) points it
// at the clone's own object. Kept out of Ref<T>, so the recording is compiled once and not once per
// referenced type in every file.
void RecordRefForClone(CloneContext& ctx, void* ref, void (*repoint)(void* ref, const CloneContext& ctx));
} // namespace detail

// A weak reference to an engine object that reads as none once the object is destroyed.
// A behaviour's copy constructor must copy its Refs as members (the default does), never into
// temporaries: the copies are pointed at the clone's objects after the whole tree is copied.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Bind(object); }
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) {
        Bind(other.Get());
        if (!ptr_ && other.Identity()) identity_ = other.Identity();
    }
    Ref(const Ref& other) : ptr_(other.ptr_), identity_(other.identity_), weak_(other.weak_) { RecordForClone(); }
    Ref& operator=(const Ref& other) = default;
    Ref(Ref&&) noexcept = default;
    Ref& operator=(Ref&&) noexcept = default;

    T* Get() const {
        if (!identity_ || weak_.expired() || identity_->IsDestroyed()) return nullptr;
        return ptr_;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNone() const { return Get() == nullptr; }

    // Identity comparison: two refs are equal when they were made from the same object.
    const Object* Identity() const { return identity_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.identity_ == b.identity_; }

private:
    void Bind(T* object) {
        ptr_ = object;
        identity_ = nullptr;
        weak_.reset();
        if (!object) return;
        const Object* base = object;
        identity_ = base;
        weak_ = const_cast<Object*>(base)->weak_from_this();
    }
    void RecordForClone() {
        auto* ctx = detail::CurrentCloneContext();
        if (!ctx || !identity_) return;
        detail::RecordRefForClone(*ctx, this, &Ref::Repoint);
    }
    static void Repoint(void* self, const detail::CloneContext& c) {
        auto* ref = static_cast<Ref*>(self);
        auto it = c.map.find(ref->identity_);
        if (it == c.map.end()) return;
        ref->Bind(dynamic_cast<T*>(it->second.get()));
    }

    T* ptr_ = nullptr;
    const Object* identity_ = nullptr;
    std::weak_ptr<Object> weak_;
};

// A behaviour field that belongs to the running object only: a copy made by instantiating starts
// from the default value (owned entities, pools, subscriptions, callbacks set at run time).
template <class T>
struct RuntimeState {
    T value{};
    RuntimeState() = default;
    RuntimeState(const RuntimeState&) {}
    RuntimeState& operator=(const RuntimeState&) { return *this; }
    T& operator*() { return value; }
    const T& operator*() const { return value; }
    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
};

struct RefHash {
    template <class T>
    std::size_t operator()(const Ref<T>& r) const {
        return std::hash<const void*>{}(r.Identity());
    }
};

} // namespace Platform

template <class T>
struct std::hash<Platform::Ref<T>> {
    std::size_t operator()(const Platform::Ref<T>& r) const { return std::hash<const void*>{}(r.Identity()); }
};
