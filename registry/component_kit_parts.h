#pragma once
// The listed components' heavy members (OstrumEcs::IsListedComponent) are instantiated in slices of
// the declared component types, one generated translation unit per slice
// (component_kit_part.cpp.in), and nowhere else.
#include <cstddef>

#include "ecs/type_list.h"

namespace Brevane::Registry {

inline constexpr std::size_t COMPONENT_KIT_PARTS = 8;

template <class... Lists>
struct JoinComponentLists;
template <class L>
struct JoinComponentLists<L> {
    using type = L;
};
template <class A, class B, class... Rest>
struct JoinComponentLists<A, B, Rest...> {
    using type = typename JoinComponentLists<typename OstrumEcs::ListConcat<A, B>::type, Rest...>::type;
};

} // namespace Brevane::Registry
