#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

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

} // namespace
} // namespace AppTest
