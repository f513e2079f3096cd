#pragma once
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "ecs/system.h"
#include "ecs/type_list.h"
#include "registry/system_order.h"

// The compile-time check that the lists of registry/systems.h together hold every system of the
// registration order. A build that lacks some fails with an error for each, naming it:
//
//     static assertion failed due to requirement
//     '257UL + sizeof (Brevane::Registry::SystemName<25>{"TutorialInitializeSystem"}) == 0':
//     this system of the registration order is in no list of registry/systems.h
//
// registry/every_system_listed.cpp applies it to the game's lists; the rest (which systems a list
// holds, which it lacks) is usable everywhere.
namespace Brevane::Registry {

// Which systems of the registration order a list holds, by registration index. A name outside the
// order is left to the list's own check (system_binding.h).
template <class List> struct ListedSystems;
template <class... Ts> struct ListedSystems<OstrumEcs::TypeList<Ts...>> {
    static constexpr std::array<bool, REGISTERED_SYSTEMS_COUNT> FLAGS = [] {
        std::array<bool, REGISTERED_SYSTEMS_COUNT> flags{};
        for (const int index : {-1, RegistrationIndexOf(OstrumEcs::SystemNameOf<Ts>())...})
            if (index >= 0) flags[static_cast<std::size_t>(index)] = true;
        return flags;
    }();
};

// How many systems of the registration order the list lacks.
template <class List> constexpr int MissingSystemsCount() {
    int missing = 0;
    for (const bool listed : ListedSystems<List>::FLAGS)
        missing += listed ? 0 : 1;
    return missing;
}

// A system's name as a value a template can carry, so that the compiler's report shows it.
template <std::size_t N> struct SystemName { char Text[N]; };

template <std::size_t Index> constexpr auto SystemNameAt() {
    constexpr std::string_view name = SYSTEM_REGISTRATION_ORDER[Index].Name;
    SystemName<name.size() + 1> fixed{};
    for (std::size_t i = 0; i < name.size(); ++i)
        fixed.Text[i] = name[i];
    return fixed;
}

// Instantiated only for a system no list holds, and then always fails, naming it with its index in
// the registration order (the compiler may shorten a long name).
template <std::size_t RegistrationIndex, auto Name> struct SystemInNoList {
    static_assert(RegistrationIndex + sizeof(Name) == 0,
                  "this system of the registration order is in no list of registry/systems.h");
};

template <std::size_t Index, bool Listed> struct RequireListed {};
template <std::size_t Index>
struct RequireListed<Index, false> : SystemInNoList<Index, SystemNameAt<Index>()> {};

// One base per system: each missing one fails on its own, so that the report names them all.
template <class List, class Indices> struct RequireEachListed;
template <class List, std::size_t... Indices>
struct RequireEachListed<List, std::index_sequence<Indices...>>
    : RequireListed<Indices, ListedSystems<List>::FLAGS[Indices]>... {};

// True when the list holds every system of the registration order; otherwise the build fails with
// an error for each missing system that names it.
template <class List> constexpr bool RequireEverySystemListed() {
    return sizeof(RequireEachListed<List, std::make_index_sequence<REGISTERED_SYSTEMS_COUNT>>) > 0;
}

} // namespace Brevane::Registry
