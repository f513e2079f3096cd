#pragma once
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

namespace Brevane {

// A hero as the server's user data carries it: its record, its experience and its next tutorial
// battle.
struct HeroData {
    std::string ConfigPath;
    int64_t Exp = 0;
    int32_t TutorialProgress = 0;
};
BOOST_DESCRIBE_STRUCT(HeroData, (), (ConfigPath, Exp, TutorialProgress))

} // namespace Brevane
