// The signed-in game killed at random moments of a campaign, each time started again on its data
// folder: the crystals, gold, heroes and locations never go back past the last completed change.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

#include "tests/support/child_process.h"

namespace SignedInKillsTest {
namespace {

using Holdings = std::array<int64_t, 4>; // crystals, gold, heroes, locations
constexpr const char* NAMES[] = {"crystals", "gold", "heroes", "locations"};

// "<word> [<n>] c g h l" read into its four numbers.
bool Parse(const std::string& line, const std::string& word, bool numbered, Holdings& out, int64_t* n = nullptr) {
    std::istringstream in(line);
    std::string first;
    if (!(in >> first) || first != word) return false;
    int64_t number = 0;
    if (numbered && !(in >> number)) return false;
    if (n) *n = number;
    for (int64_t& value : out)
        if (!(in >> value)) return false;
    return true;
}

std::string Text(const Holdings& h) {
    return std::to_string(h[0]) + " " + std::to_string(h[1]) + " " + std::to_string(h[2]) + " " + std::to_string(h[3]);
}

TEST(SignedInKillsTest, AHundredKillsAtRandomMomentsOfACampaignNeverTakeBackACompletedChange) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("brevane-kills-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::mt19937 random(6801);
    constexpr int KILLS = 100;
    // What the last completed change left, and what the change under way (if any) would leave.
    std::optional<Holdings> done, underWay;
    for (int run = 0; run <= KILLS; ++run) {
        SCOPED_TRACE("start " + std::to_string(run));
        TestSupport::ChildProcess game({"campaign", folder.string(), std::to_string(1000 + run)});
        ASSERT_TRUE(game.Started());
        std::string line;
        ASSERT_TRUE(game.ReadLine(line));
        Holdings ready{};
        ASSERT_TRUE(Parse(line, "ready", false, ready)) << line;
        if (done) {
            for (std::size_t i = 0; i < ready.size(); ++i)
                EXPECT_TRUE(ready[i] == (*done)[i] || (underWay && ready[i] == (*underWay)[i]))
                    << NAMES[i] << " " << ready[i] << " after the kill; the last completed change left "
                    << Text(*done) << (underWay ? ", the one under way " + Text(*underWay) : std::string());
        }
        if (::testing::Test::HasFailure()) break;
        done = ready;
        underWay.reset();
        if (run == KILLS) break;
        // Killed at a random change, a moment after it was announced: before, during or after it.
        const int64_t target = std::uniform_int_distribution<int64_t>(1, 6)(random);
        const auto follow = [&](const std::string& printed) {
            Holdings h{};
            int64_t n = 0;
            if (Parse(printed, "will", true, h, &n)) underWay = h;
            else if (Parse(printed, "done", true, h, &n)) done = h, underWay.reset();
            else ADD_FAILURE() << "the game printed " << printed;
            return n;
        };
        while (game.ReadLine(line))
            if (follow(line) == target && line.rfind("will", 0) == 0) break;
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 3000)(random)));
        game.Kill();
        while (game.ReadLine(line)) follow(line);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace SignedInKillsTest
