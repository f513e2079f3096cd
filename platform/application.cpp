/*
 * Carries the program's requests to the system (links, quitting, restarting, the language) through
 * one replaceable bridge. The static Application calls check and save, then hand over to the
 * bridge in the slot. Quitting and restarting keep one order, held-back writes, then settings,
 * then bridge, because a successful restart never returns to finish anything.
 */
#include "platform/application.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/data_folder_lock.h"
#include "platform/log.h"
#include "platform/settings_store.h"

extern char** environ;

namespace Platform {
namespace {
// Never holds null: it starts with a recording bridge and SetBridge replaces null with one, so
// Bridge() dereferences it unchecked.
std::shared_ptr<IApplicationBridge>& BridgeSlot() {
    static std::shared_ptr<IApplicationBridge> bridge = std::make_shared<RecordingApplicationBridge>();
    return bridge;
}

// The pointers lead into the strings of args, which must outlive the result unchanged; the exec
// and spawn calls need the closing null.
std::vector<char*> Argv(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}
} // namespace

bool DesktopApplicationBridge::OpenURL(const std::string& url) {
    std::vector<std::string> args{"xdg-open", url};
    auto argv = Argv(args);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself, so strerror gets rc and not errno.
    if (rc != 0) {
        Log::Error("Could not open a link: " + std::string(std::strerror(rc)));
        return false;
    }
    // xdg-open hands over to the browser and exits; reap it so no zombie stays behind.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // True means xdg-open was started; its exit status does not enter the answer.
    return true;
}

bool DesktopApplicationBridge::HardRestart(std::string& error) {
    if (arguments_.empty()) {
        error = "the program's own arguments are unknown";
        return false;
    }
    auto args = arguments_;
    auto argv = Argv(args);
    // What the game printed is still in its buffers; the new image would start without it.
    std::fflush(nullptr);
    // The new image keeps the data folder: no other game can take it while this one restarts.
    DataFolderLock::HandOverForRestart();
    ::execv("/proc/self/exe", argv.data());
    // Reached only when execv failed. The reason is taken from errno before the lock call below
    // can change it.
    error = std::string("re-executing the program failed: ") + std::strerror(errno);
    DataFolderLock::TakeBackAfterFailedRestart();
    return false;
}

// Only the leading letters count: "de_AT@euro" gives "de", "C.UTF-8" gives "c" and so English,
// "pt_BR" gives Other, and text without a leading letter gives Unknown.
SystemLanguage DesktopApplicationBridge::LanguageFromLocale(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (code.empty()) return SystemLanguage::Unknown;
    if (code == "ru") return SystemLanguage::Russian;
    if (code == "uk") return SystemLanguage::Ukrainian;
    if (code == "be") return SystemLanguage::Belarusian;
    if (code == "en") return SystemLanguage::English;
    if (code == "de") return SystemLanguage::German;
    if (code == "fr") return SystemLanguage::French;
    if (code == "es") return SystemLanguage::Spanish;
    if (code == "c" || code == "posix") return SystemLanguage::English;
    return SystemLanguage::Other;
}

SystemLanguage DesktopApplicationBridge::Language() const {
    // The first variable that is set and not empty decides, even when its value maps to Other or
    // Unknown.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return LanguageFromLocale(v);
    return SystemLanguage::Unknown;
}

SystemLanguage Application::GetSystemLanguage() { return Bridge().Language(); }

bool Application::IsSafeUrl(const std::string& url) {
    const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!scheme || url.size() > 2048) return false;
    // Unsigned, so UTF-8 bytes from 0x80 up pass; as negative chars they would count as below
    // 0x20.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsSafeUrl(url)) {
        Log::Error("Refused to open \"" + url + "\": only http and https links are opened");
        return false;
    }
    return Bridge().OpenURL(url);
}

void Application::Quit() {
    // Set first, so that the flush can already see IsQuitting().
    quitting_ = true;
    RunBeforeExit();
    if (!SettingsStore::Save()) Log::Error("Quitting: the settings could not be saved; the last completed save stays");
    Bridge().Quit();
}

// quitting_ stays as it was, since the program goes on running when the relaunch fails.
bool Application::HardRestart(std::string& error) {
    RunBeforeExit();
    if (!SettingsStore::Save()) Log::Error("Restarting: the settings could not be saved; the last completed save stays");
    return Bridge().HardRestart(error);
}

void Application::SetBeforeExit(std::function<void()> flush) { beforeExit_ = std::move(flush); }

// The function stays set after running, so a quit after a failed restart runs it again.
void Application::RunBeforeExit() {
    // A copy: the flush may set another one.
    if (const std::function<void()> flush = beforeExit_) flush();
}

void Application::SetBridge(std::shared_ptr<IApplicationBridge> bridge) {
    BridgeSlot() = bridge ? std::move(bridge) : std::make_shared<RecordingApplicationBridge>();
}

IApplicationBridge& Application::Bridge() { return *BridgeSlot(); }

RecordingApplicationBridge* Application::Recording() {
    return dynamic_cast<RecordingApplicationBridge*>(BridgeSlot().get());
}

void Application::Reset() {
    SetBridge(nullptr);
    quitting_ = false;
    beforeExit_ = nullptr;
}

} // namespace Platform
