#pragma once
// The game's record table is built in parts, each part reading a slice of the record classes in a
// translation unit of its own: reading a class needs every component it names complete, and one
// unit instantiating all of them at once is too heavy to build.
#include <cstddef>
#include <vector>

#include <boost/mp11/algorithm.hpp>

#include "config/records/record_class.h"
#include "config/records/record_classes.h"

namespace Kolvent::Configs::detail {

inline constexpr std::size_t GAME_RECORD_PARTS = 4;

template <std::size_t Part>
struct GameRecordSlice {
    static constexpr std::size_t TOTAL = boost::mp11::mp_size<GameRecordClasses>::value;
    static constexpr std::size_t SIZE = (TOTAL + GAME_RECORD_PARTS - 1) / GAME_RECORD_PARTS;
    static constexpr std::size_t BEGIN = Part * SIZE < TOTAL ? Part * SIZE : TOTAL;
    static constexpr std::size_t COUNT = TOTAL - BEGIN < SIZE ? TOTAL - BEGIN : SIZE;
    using type = boost::mp11::mp_take_c<boost::mp11::mp_drop_c<GameRecordClasses, BEGIN>, COUNT>;
};

std::vector<RecordClass> GameRecordClassesA();
std::vector<RecordClass> GameRecordClassesB();
std::vector<RecordClass> GameRecordClassesC();
std::vector<RecordClass> GameRecordClassesD();

} // namespace Kolvent::Configs::detail
