#pragma once
#include <string>
#include <vector>

namespace Brevane {

// The options of the game's executable.
struct CommandLine {
    bool Headless = false;
    bool SignIn = false;
    // Headless only: plays the testers' fixed battle once "Main" is up (debug-tools builds).
    bool TestBattle = false;
    bool Help = false;
    // Arguments that are no option of the game, in the order given.
    std::vector<std::string> Unknown;

    // Reads the arguments after the program name.
    static CommandLine Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

// Exit statuses of the game's executable.
enum ExitStatus : int {
    EXIT_HANDED_OVER = 0,
    EXIT_START_UP_STOPPED = 1,
    EXIT_USAGE = 2,
    EXIT_SETTINGS_NOT_SAVED = 3,
};

// Saves the settings store as the game exits. A failed save is logged and turns the status into
// EXIT_SETTINGS_NOT_SAVED (whatever the run's own status was, the player's settings are lost).
int SaveSettingsAtExit(int status);

} // namespace Brevane
