#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ecs/ecs.h"
#include "registry/filler.h"
#include "registry/system_order.h"
#include "ecs/system.h"
#include "ecs/type_list.h"

// Turns a type list of system classes into their registration and their handler bindings, in the
// orders of system_order.h. The checks are compile-time: a class the registry does not know, a
// system with handlers but no Bind, or a Bind on a system that has no handlers does not build.
namespace Brevane::Registry {

template <class T>
concept HasBind = requires(OstrumEcs::Binder<T>& binder) { T::Bind(binder); };

template <class T>
constexpr bool CheckSystemClass() {
    constexpr std::string_view name = OstrumEcs::SystemNameOf<T>();
    static_assert(std::is_base_of_v<OstrumEcs::EcsSystem, T>, "a system derives from OstrumEcs::EcsSystem");
    static_assert(RegistrationIndexOf(name) >= 0,
                  "the system's name (its NAME or class name) is not in the registration order");
    static_assert(DeclarationRankOf(name) < 0 || HasBind<T>,
                  "a system that has handlers lists them in a static Bind(OstrumEcs::Binder<Self>&)");
    static_assert(DeclarationRankOf(name) >= 0 || !HasBind<T>,
                  "the system is not in the declaration order: it has no handlers and no Bind");
    return true;
}

template <class... Ts>
constexpr bool NamesUnique() {
    constexpr std::array<std::string_view, sizeof...(Ts)> names = {OstrumEcs::SystemNameOf<Ts>()...};
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            if (names[i] == names[j]) return false;
    return true;
}

template <class List>
struct SystemList;
template <class... Ts>
struct SystemList<OstrumEcs::TypeList<Ts...>> {
    static_assert((CheckSystemClass<Ts>() && ...));
    static_assert(NamesUnique<Ts...>(), "a system is listed twice");

    static constexpr std::size_t COUNT = sizeof...(Ts);

    // Registers every system of the list in registration order, each with its initial flag, and
    // answers them in that order.
    static std::vector<RegisteredSystem> Register() {
        struct Pending {
            int Index;
            OstrumEcs::EcsSystem* (*Make)(bool isActive);
        };
        std::array<Pending, COUNT> pending = {Pending{
            RegistrationIndexOf(OstrumEcs::SystemNameOf<Ts>()),
            [](bool isActive) -> OstrumEcs::EcsSystem* { return &OstrumEcs::Ecs::RegisterSystem<Ts>(isActive); }}...};
        std::sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) { return a.Index < b.Index; });
        std::vector<RegisteredSystem> registered;
        registered.reserve(COUNT);
        for (const Pending& p : pending) {
            const SystemRegistrationRow& row = SYSTEM_REGISTRATION_ORDER[p.Index];
            registered.push_back({row.Name, p.Make(row.InitiallyOn)});
        }
        return registered;
    }

    // The bind entries of the systems that have handlers, in declaration order.
    static std::vector<OstrumEcs::SystemBindEntry> BindEntries() {
        struct Ranked {
            int Rank;
            OstrumEcs::SystemBindEntry Entry;
        };
        std::vector<Ranked> ranked;
        (AddIfBound<Ts>(ranked), ...);
        std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.Rank < b.Rank; });
        std::vector<OstrumEcs::SystemBindEntry> entries;
        for (const Ranked& r : ranked) entries.push_back(r.Entry);
        return entries;
    }

    // Binds every handler of the list's systems; each system must be registered already.
    static void FillEventsIds() {
        const std::vector<OstrumEcs::SystemBindEntry> entries = BindEntries();
        OstrumEcs::Ecs::FillEventsIds(entries);
    }

private:
    template <class T, class R>
    static void AddIfBound(std::vector<R>& out) {
        if constexpr (HasBind<T>) out.push_back(R{DeclarationRankOf(OstrumEcs::SystemNameOf<T>()), OstrumEcs::BindEntryOf<T>()});
    }
};

// One list of several, in order.
template <class... Lists>
struct JoinLists {
    using type = OstrumEcs::TypeList<>;
};
template <class First, class... Rest>
struct JoinLists<First, Rest...> {
    using type = typename OstrumEcs::ListConcat<First, typename JoinLists<Rest...>::type>::type;
};

} // namespace Brevane::Registry
