#pragma once
// A long type list cut into equal consecutive slices, so that the instantiations over the whole
// list (the record readers, the system bindings, the component checks) are spread over one
// translation unit per slice instead of one unit too heavy to build. The slice units are generated
// by brevane_sliced_sources (cmake/Slices.cmake) from one source each, reading the number of parts
// from a `..._PARTS = N;` constant of a header.
#include <cstddef>

#include <boost/mp11/algorithm.hpp>

namespace Brevane::Registry {

template <class List, std::size_t Part, std::size_t Parts>
struct ListSlice {
    static_assert(Parts > 0 && Part < Parts, "a slice lies in the list");
    static constexpr std::size_t TOTAL = boost::mp11::mp_size<List>::value;
    static constexpr std::size_t SIZE = (TOTAL + Parts - 1) / Parts;
    static constexpr std::size_t BEGIN = Part * SIZE < TOTAL ? Part * SIZE : TOTAL;
    static constexpr std::size_t COUNT = TOTAL - BEGIN < SIZE ? TOTAL - BEGIN : SIZE;
    using type = boost::mp11::mp_take_c<boost::mp11::mp_drop_c<List, BEGIN>, COUNT>;
};

template <class List, std::size_t Part, std::size_t Parts>
using ListSliceOf = typename ListSlice<List, Part, Parts>::type;

} // namespace Brevane::Registry
