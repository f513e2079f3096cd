/*
 * Turns the program's arguments into option flags and settles the exit status once the settings
 * are saved. Parsing does not fail: unrecognised text is collected for the caller to judge.
 */
#include "app/command_line.h"

#include "platform/log.h"
#include "platform/settings_store.h"

namespace Brevane {

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine line;
    // Index 0 is the program name. "brevane --headless foo" gives Headless true and Unknown
    // holding "foo"; an empty list leaves the defaults.
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless")
            line.Headless = true;
        else if (a == "--test-battle")
            line.TestBattle = true;
        else if (a == "--sign-in")
            line.SignIn = true;
        else if (a == "--help" || a == "-h")
            line.Help = true;
        else
            line.Unknown.push_back(a);
    }
    return line;
}

const char* CommandLine::Usage() {
    return "Usage: brevane [options]\n"
           "  --headless   run without a window\n"
           "  --sign-in    answer the sign-in question with the local platform profile (headless)\n"
           "  --test-battle  with --headless, in builds with the debug tools: play the testers' battle\n"
           "               without input and print its outcome\n"
           "  --help, -h   print these options and exit\n";
}

int SaveSettingsAtExit(int status) {
    // The run's status survives only a successful save: 1 stays 1, but after a failed save it
    // becomes 3.
    if (Platform::SettingsStore::Save()) return status;
    Platform::Log::Error("The settings could not be saved at exit; changes made in this run are lost");
    return EXIT_SETTINGS_NOT_SAVED;
}

} // namespace Brevane
