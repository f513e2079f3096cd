#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

enum class SystemLanguage { Unknown, English, Russian, Ukrainian, Belarusian, German, French, Spanish, Other };

// What the application asks of the system around it. The desktop build installs the desktop
// bridge; headless runs keep the recording one, which only remembers what was asked.
class IApplicationBridge {
public:
    virtual ~IApplicationBridge() = default;
    virtual bool OpenURL(const std::string& url) = 0;
    virtual void Quit() = 0;
    // Relaunches the program; answers false with the reason when that could not be done (on
    // success the desktop bridge does not return).
    virtual bool HardRestart(std::string& error) = 0;
    virtual SystemLanguage Language() const = 0;
};

class RecordingApplicationBridge final : public IApplicationBridge {
public:
    bool OpenURL(const std::string& url) override {
        openedUrls.push_back(url);
        return true;
    }
    void Quit() override { ++quitCount; }
    bool HardRestart(std::string& error) override {
        ++restartCount;
        if (!restartSucceeds) error = "restart refused";
        return restartSucceeds;
    }
    SystemLanguage Language() const override { return language; }

    std::vector<std::string> openedUrls;
    int quitCount = 0;
    int restartCount = 0;
    bool restartSucceeds = true;
    SystemLanguage language = SystemLanguage::English;
};

// POSIX desktop: links open through xdg-open started with an argument vector (no shell), quitting
// sets a flag the main loop reads, and a hard restart re-executes the binary with its arguments.
class DesktopApplicationBridge final : public IApplicationBridge {
public:
    DesktopApplicationBridge(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}
    bool OpenURL(const std::string& url) override;
    void Quit() override { quitRequested_ = true; }
    bool HardRestart(std::string& error) override;
    SystemLanguage Language() const override;
    bool QuitRequested() const { return quitRequested_; }

    // The language named by LC_ALL, LC_MESSAGES or LANG ("ru_RU.UTF-8" is Russian).
    static SystemLanguage LanguageFromLocale(const std::string& locale);

private:
    std::vector<std::string> arguments_;
    bool quitRequested_ = false;
};

class Application {
public:
    static SystemLanguage GetSystemLanguage();
    // Only http and https links are opened; anything else is refused with an error.
    static bool OpenURL(const std::string& url);
    // Sends the writes that wait (see SetBeforeExit), saves the settings store and asks the
    // platform to end the program.
    static void Quit();
    static bool IsQuitting() { return quitting_; }
    // Sends the writes that wait, saves the settings store and relaunches; false with the reason
    // when the relaunch failed.
    static bool HardRestart(std::string& error);
    // What the game runs before the program ends or relaunches itself: writes it holds back for a
    // later moment (the saved-game commit) would otherwise be lost with the process.
    static void SetBeforeExit(std::function<void()> flush);

    static void SetBridge(std::shared_ptr<IApplicationBridge> bridge);
    static IApplicationBridge& Bridge();
    // The recording bridge, so tests read what was asked.
    static RecordingApplicationBridge* Recording();
    static bool IsSafeUrl(const std::string& url);

    static void Reset();

private:
    static void RunBeforeExit();
    static inline bool quitting_ = false;
    static inline std::function<void()> beforeExit_;
};

} // namespace Platform
