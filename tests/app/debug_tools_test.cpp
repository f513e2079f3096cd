#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/debug/debug_tools.h"
#include "ecs/ecs.h"
#include "registry/filler.h"
#include "items/daily_quest_components.h"

namespace AppTest {
namespace {

std::string ReadSource(const char* relative) {
    std::ifstream in(std::string(BREVANE_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The cheat tools are compiled only when the build asks for them, and the game build does not.
TEST(DebugToolsTest, GameBuildLeavesThemOut) {
    const std::string lists = ReadSource("CMakeLists.txt");
    EXPECT_NE(lists.find("option(BREVANE_DEBUG_TOOLS \"Compile the in-game cheat and debug tools\" OFF)"),
              std::string::npos);
    const std::string presets = ReadSource("CMakePresets.json");
    EXPECT_EQ(presets.find("BREVANE_DEBUG_TOOLS"), std::string::npos);
}

#if defined(BREVANE_DEBUG_TOOLS) && BREVANE_DEBUG_TOOLS
TEST(DebugToolsTest, SixthTapOpensAndCountingStartsAgain) {
    Brevane::HiddenTapCounter taps;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(taps.Tap());
    EXPECT_TRUE(taps.Tap());
    EXPECT_EQ(taps.Count(), 0);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(taps.Tap());
    EXPECT_TRUE(taps.Tap());
}

TEST(DebugToolsTest, SkipHourMovesEveryDailyQuestTimer) {
    OstrumEcs::Ecs::Reset();
    Brevane::EcsCodeGeneratedFiller::FillEcsData();
    EXPECT_FALSE(Brevane::TestPerkItemConsole::SkipDailyQuestHour());
    auto state = OstrumEcs::Ecs::CreateEntity(std::string("quests"))->Add<Brevane::DailyQuestStateComponent>();
    state->DailyQuestState[Brevane::Rarity::Rare].UnlockingTime = 100'000'000'000LL;
    EXPECT_TRUE(Brevane::TestPerkItemConsole::SkipDailyQuestHour());
    EXPECT_EQ(state->DailyQuestState[Brevane::Rarity::Rare].UnlockingTime, 64'000'000'000LL);
    OstrumEcs::Ecs::Reset();
}
#endif

} // namespace
} // namespace AppTest
