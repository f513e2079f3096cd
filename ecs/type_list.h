#pragma once
#include <type_traits>

namespace OstrumEcs {

template <class... Ts>
struct TypeList {};

template <class T, class List>
struct ListContains;
template <class T, class... Ts>
struct ListContains<T, TypeList<Ts...>> : std::bool_constant<(std::is_same_v<T, Ts> || ...)> {};

template <class A, class B>
struct ListConcat;
template <class... A, class... B>
struct ListConcat<TypeList<A...>, TypeList<B...>> {
    using type = TypeList<A..., B...>;
};

template <class List, class F>
void ForEachType(F&& f);
template <class... Ts, class F>
void ForEachTypeImpl(TypeList<Ts...>*, F& f) {
    (f.template operator()<Ts>(), ...);
}
// Calls f.template operator()<T>() for every type of the list, in order.
template <class List, class F>
void ForEachType(F&& f) {
    ForEachTypeImpl(static_cast<List*>(nullptr), f);
}

} // namespace OstrumEcs
