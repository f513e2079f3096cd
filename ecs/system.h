#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ecs/errors.h"
#include "ecs/event.h"
#include "ecs/node.h"
#include "ecs/type_name.h"

namespace OstrumEcs {

// Base of every system. Handlers are methods taking (event, node); they are skipped while the
// system is inactive.
class EcsSystem {
public:
    virtual ~EcsSystem() = default;
    virtual void Activate() {}
    virtual void Deactivate() {}

    bool IsActive() const { return isActive_; }
    // Runs Activate or Deactivate when the value changes, before the flag is stored.
    void SetIsActive(bool value) {
        if (value == isActive_) return;
        if (value) Activate();
        else Deactivate();
        isActive_ = value;
    }

private:
    bool isActive_ = false;
};

using SystemKey = const void*;

template <class T>
SystemKey SystemKeyOf() {
    static const char key = 0;
    return &key;
}

template <class T>
constexpr std::string_view SystemNameOf() {
    if constexpr (requires { T::NAME; }) {
        return T::NAME;
    } else {
        return detail::TypeNameOf<T>();
    }
}

// One handler bound to its system instance: a plain function pointer, no allocation on dispatch.
struct EcsSystemMethodInfo {
    using Thunk = void (*)(EcsSystem*, Event&, Node&);

    int16_t EventTypeId = 0;
    int16_t NodeTypeId = 0;
    int32_t Priority = 0;
    EcsSystem* System = nullptr;
    Thunk Method = nullptr;
    // The same handler without the class checks: the dispatch only hands a binding an event of its
    // event type id and the node of its node type id.
    Thunk DispatchMethod = nullptr;
    std::string_view SystemName;
    std::string_view MethodName;
    std::string_view NodeName;

    void Invoke(Event& event, Node& node) const { Method(System, event, node); }
};

using Binding = EcsSystemMethodInfo;

// Collects the bindings of one system, in the order its Bind lists them.
template <class Sys>
class Binder {
public:
    Binder(Sys* system, std::vector<Binding>& out) : system_(system), out_(out) {}

    // Event and node deduced from the handler's signature.
    template <auto M>
    void On(int32_t priority = 0) {
        Push<M>(priority, static_cast<decltype(M)>(M));
    }
    // For a method name bound to several node types: name the event and node explicitly.
    template <class E, class N, void (Sys::*M)(E&, N&)>
    void On(int32_t priority = 0) {
        Push<M>(priority, M);
    }

private:
    template <auto M, class S, class E, class N>
    void Push(int32_t priority, void (S::*)(E&, N&)) {
        static_assert(std::is_base_of_v<S, Sys>, "handler of another system");
        static_assert(std::is_base_of_v<Event, E>, "first parameter must be an event");
        static_assert(std::is_base_of_v<Node, N>, "second parameter must be a node");
        Binding b;
        b.EventTypeId = EventTypeIdOf<E>::value;
        b.NodeTypeId = N::TYPE_ID;
        b.Priority = priority;
        b.System = system_;
        b.Method = &Call<M, S, E, N>;
        b.DispatchMethod = &CallMatched<M, S, E, N>;
        b.SystemName = SystemNameOf<Sys>();
        b.MethodName = detail::MemberNameOf<M>();
        b.NodeName = N::Name();
        out_.push_back(b);
    }

    template <auto M, class S, class E, class N>
    static void Call(EcsSystem* system, Event& event, Node& node) {
        if (event.EventTypeId() != EventTypeIdOf<E>::value || node.NodeTypeId() != N::TYPE_ID)
            throw EcsError("handler " + std::string(detail::MemberNameOf<M>()) + " got an event or node of another class");
        (static_cast<Sys*>(system)->*M)(static_cast<E&>(event), static_cast<N&>(node));
    }

    template <auto M, class S, class E, class N>
    static void CallMatched(EcsSystem* system, Event& event, Node& node) {
        (static_cast<Sys*>(system)->*M)(static_cast<E&>(event), static_cast<N&>(node));
    }

    Sys* system_;
    std::vector<Binding>& out_;
};

// What the registry knows of a system class: how to find its instance and how to bind it.
struct SystemBindEntry {
    SystemKey Key;
    std::string_view Name;
    void (*Bind)(EcsSystem*, std::vector<Binding>&);
};

template <class T>
SystemBindEntry BindEntryOf() {
    return SystemBindEntry{SystemKeyOf<T>(), SystemNameOf<T>(), [](EcsSystem* s, std::vector<Binding>& out) {
                               Binder<T> b(static_cast<T*>(s), out);
                               T::Bind(b);
                           }};
}

} // namespace OstrumEcs
