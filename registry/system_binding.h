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

// A system's places in the two orders, found when the game is built: a search by name at start-up
// would compare strings for every system against the whole order.
template <class T>
inline constexpr int REGISTRATION_INDEX = RegistrationIndexOf(OstrumEcs::SystemNameOf<T>());
template <class T>
inline constexpr int DECLARATION_RANK = DeclarationRankOf(OstrumEcs::SystemNameOf<T>());

template <class... Ts>
constexpr bool NamesUnique() {
    constexpr std::array<std::string_view, sizeof...(Ts)> names = {OstrumEcs::SystemNameOf<Ts>()...};
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            if (names[i] == names[j]) return false;
    return true;
}

// A system waiting for registration: its place in the registration order and how to make it.
struct PendingRegistration {
    int Index;
    OstrumEcs::EcsSystem* (*Make)(bool isActive);
};

// A system's handler bindings with its place in the declaration order.
struct RankedBindEntry {
    int Rank;
    OstrumEcs::SystemBindEntry Entry;
};

// Registers the pending systems in registration order, each with its initial flag, and answers them
// in that order.
inline std::vector<RegisteredSystem> RegisterInOrder(std::vector<PendingRegistration> pending) {
    std::sort(pending.begin(), pending.end(),
              [](const PendingRegistration& a, const PendingRegistration& b) { return a.Index < b.Index; });
    std::vector<RegisteredSystem> registered;
    registered.reserve(pending.size());
    for (const PendingRegistration& p : pending) {
        const SystemRegistrationRow& row = SYSTEM_REGISTRATION_ORDER[p.Index];
        registered.push_back({row.Name, p.Make(row.InitiallyOn)});
    }
    return registered;
}

// The bind entries in declaration order.
inline std::vector<OstrumEcs::SystemBindEntry> BindEntriesInOrder(std::vector<RankedBindEntry> ranked) {
    std::sort(ranked.begin(), ranked.end(),
              [](const RankedBindEntry& a, const RankedBindEntry& b) { return a.Rank < b.Rank; });
    std::vector<OstrumEcs::SystemBindEntry> entries;
    entries.reserve(ranked.size());
    for (const RankedBindEntry& r : ranked) entries.push_back(r.Entry);
    return entries;
}

template <class List>
struct SystemList;
template <class... Ts>
struct SystemList<OstrumEcs::TypeList<Ts...>> {
    // Pack expansions in braces, not folds: a fold nests one level per system and the compilers'
    // nesting limit (256) is below the game's count of systems.
    static constexpr bool CHECKED[] = {CheckSystemClass<Ts>()...};
    static_assert(NamesUnique<Ts...>(), "a system is listed twice");

    static constexpr std::size_t COUNT = sizeof...(Ts);

    // Appends the registrations of the list's systems, in list order.
    static void AddRegistrations(std::vector<PendingRegistration>& out) {
        const int expand[] = {(out.push_back(PendingRegistration{
                                   REGISTRATION_INDEX<Ts>,
                                   [](bool isActive) -> OstrumEcs::EcsSystem* {
                                       return &OstrumEcs::Ecs::RegisterSystem<Ts>(isActive);
                                   }}),
                               0)...};
        (void)expand;
    }

    // Appends the bind entries of the list's systems that have handlers, in list order.
    static void AddBindEntries(std::vector<RankedBindEntry>& out) {
        const int expand[] = {(AddIfBound<Ts>(out), 0)...};
        (void)expand;
    }

    // Registers every system of the list in registration order, each with its initial flag, and
    // answers them in that order.
    static std::vector<RegisteredSystem> Register() {
        std::vector<PendingRegistration> pending;
        pending.reserve(COUNT);
        AddRegistrations(pending);
        return RegisterInOrder(std::move(pending));
    }

    // The bind entries of the systems that have handlers, in declaration order.
    static std::vector<OstrumEcs::SystemBindEntry> BindEntries() {
        std::vector<RankedBindEntry> ranked;
        AddBindEntries(ranked);
        return BindEntriesInOrder(std::move(ranked));
    }

    // Binds every handler of the list's systems; each system must be registered already.
    static void FillEventsIds() {
        const std::vector<OstrumEcs::SystemBindEntry> entries = BindEntries();
        OstrumEcs::Ecs::FillEventsIds(entries);
    }

private:
    template <class T>
    static void AddIfBound(std::vector<RankedBindEntry>& out) {
        if constexpr (HasBind<T>)
            out.push_back(RankedBindEntry{DECLARATION_RANK<T>, OstrumEcs::BindEntryOf<T>()});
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
