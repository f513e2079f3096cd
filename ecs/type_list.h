#pragma once
#include <type_traits>

namespace OstrumEcs {

template <class... Ts>
struct TypeList {};

template <class T, class List>
struct ListContains;
// Lists may be longer than the compilers' fold nesting limit (256): pack expansions in braces instead.
template <class T, class... Ts>
constexpr bool AnySame() {
    constexpr bool same[] = {false, std::is_same_v<T, Ts>...};
    for (bool s : same)
        if (s) return true;
    return false;
}
template <class T, class... Ts>
struct ListContains<T, TypeList<Ts...>> : std::bool_constant<AnySame<T, Ts...>()> {};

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
    const int expand[] = {0, (f.template operator()<Ts>(), 0)...};
    (void)expand;
}
// Calls f.template operator()<T>() for every type of the list, in order.
template <class List, class F>
void ForEachType(F&& f) {
    ForEachTypeImpl(static_cast<List*>(nullptr), f);
}

} // namespace OstrumEcs
