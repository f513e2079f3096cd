/*
 * Checks how arguments become options and how a failed save of the settings affects the exit
 * status. The parser is tested with a table of argument lists, the save with two settings backends
 * in turn: one that cannot write its file and one that keeps values in memory.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "tests/app/app_fixture.h"

namespace AppTest {
namespace {

using Brevane::CommandLine;

TEST(CommandLineTest, OptionsHelpAndUnknownArguments) {
    struct Case {
        std::vector<std::string> args;
        bool headless, signIn, help;
        std::vector<std::string> unknown;
        // Has a default, so rows that do not concern the test battle can leave it out.
        bool testBattle = false;
    };
    // The program's own name comes first in each row and is never reported as unknown. A misspelt
    // option does not stop the parsing: after "--headles" and "x" are collected in order,
    // "--headless" still takes effect.
    const std::vector<Case> cases = {
        {{"brevane"}, false, false, false, {}},
        {{"brevane", "--headless", "--sign-in"}, true, true, false, {}},
        {{"brevane", "--help"}, false, false, true, {}},
        {{"brevane", "-h", "--headless"}, true, false, true, {}},
        {{"brevane", "--headles", "x", "--headless"}, true, false, false, {"--headles", "x"}},
        {{"brevane", "--headless", "--test-battle"}, true, false, false, {}, true},
    };
    for (const auto& c : cases) {
        const auto line = CommandLine::Parse(c.args);
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "none");
        EXPECT_EQ(line.Headless, c.headless);
        EXPECT_EQ(line.SignIn, c.signIn);
        EXPECT_EQ(line.Help, c.help);
        EXPECT_EQ(line.Unknown, c.unknown);
        EXPECT_EQ(line.TestBattle, c.testBattle);
    }
    const std::string usage = CommandLine::Usage();
    // A new option has to be added to this list by hand for its place in the usage text to be
    // checked.
    for (const char* option : {"--headless", "--sign-in", "--help", "--test-battle"}) EXPECT_NE(usage.find(option), std::string::npos);
}

using SettingsAtExitTest = AppFixture;

TEST_F(SettingsAtExitTest, AFailedSaveIsLoggedAndChangesTheExitStatus) {
    // The settings file's folder cannot be made: a plain file stands where it belongs.
    const auto blocker = std::filesystem::temp_directory_path() / "brevane-settings-blocker";
    // Clears what an interrupted run may have left, including a folder of that name, which would
    // keep the plain file from being created.
    std::filesystem::remove_all(blocker);
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // backend tries to use its path as a folder.
    std::ofstream(blocker) << "not a folder";
    Platform::SettingsStore::UseBackend(std::make_shared<Platform::FileSettingsBackend>(blocker / "settings.txt"));
    Platform::SettingsStore::SetInt("Settings_EnergySafe", 1);

    Platform::ScopedLogCapture log;
    EXPECT_EQ(Brevane::SaveSettingsAtExit(Brevane::EXIT_HANDED_OVER), Brevane::EXIT_SETTINGS_NOT_SAVED);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "could not be saved at exit"));
    // The checks above do not stop the test when they fail, so the blocking file is removed either
    // way.
    std::filesystem::remove_all(blocker);

    // A save that works keeps the run's own status.
    Platform::SettingsStore::UseBackend(std::make_shared<Platform::MemorySettingsBackend>());
    EXPECT_EQ(Brevane::SaveSettingsAtExit(Brevane::EXIT_START_UP_STOPPED), Brevane::EXIT_START_UP_STOPPED);
}

} // namespace
} // namespace AppTest
