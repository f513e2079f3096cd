/*
 * Exercises the error window, the fade it shares with other users, and the prefixed logger. The
 * fixture builds the whole entrance scene, so the window and the fade are wired as they are there.
 * An open error holds one fade request, later errors wait behind it, and closing moves the queue
 * on. Exceptions reach the window as text keys, while their full message goes to the log. The
 * logger test needs no scene and stands outside the fixture.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "app/entrance_scene.h"
#include "interfaces/overlays/error_ui.h"
#include "app/overlays/fade_ui.h"
#include "interfaces/overlays/quarn_logger.h"
#include "interfaces/overlays/user_exception.h"
#include "platform/application.h"
#include "platform/log.h"
#include "tests/app/app_fixture.h"

namespace AppTest {
namespace {

using Ostrum::Quarn::ErrorUI;
using Ostrum::Quarn::FadeUI;

class OverlaysTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // English is fixed here because the tests compare whole sentences.
        Settings::SettingsController::SET_LANGUAGE("en");
        Brevane::EntranceScene::Layout layout;
        layout.configPackFile = BREVANE_CONFIG_PACK_FILE;
        scene = Brevane::EntranceScene::Build(layout);
    }
    std::string Message() const { return scene.errorUI->errorText->GetText(); }
    Brevane::EntranceScene::Objects scene;
};

// Requests are counted: two Set calls need two Hide calls, so the first Hide leaves the fade up
// for the other request. An extra Hide must leave the count at 0.
TEST_F(OverlaysTest, FadeStaysWhileAnyRequestIsOpen) {
    FadeUI& fade = *scene.fadeUI;
    EXPECT_FALSE(fade.IsShown());
    fade.Set(nullptr, std::nullopt);
    fade.Set(nullptr, Platform::Color::Black());
    EXPECT_EQ(fade.OpenRequests(), 2u);
    EXPECT_EQ(fade.fade->color, Platform::Color::Black());
    fade.Hide();
    EXPECT_TRUE(fade.IsShown());
    fade.Hide();
    EXPECT_FALSE(fade.IsShown());
    Platform::ScopedLogCapture log;
    fade.Hide(); // nothing open: harmless
    EXPECT_EQ(fade.OpenRequests(), 0u);
    EXPECT_FALSE(fade.IsShown());
}

TEST_F(OverlaysTest, ErrorShowsTranslationOrTheKeyItself) {
    ErrorUI& ui = *scene.errorUI;
    ui.ShowError("errors.sign-in-await", nullptr);
    EXPECT_TRUE(ui.objectToToggle->ActiveSelf());
    EXPECT_EQ(Message(), "Signing in is taking too long. Please check your connection and start the game again.");
    EXPECT_EQ(ui.title->GetText(), "Something went wrong"); // the default title
    EXPECT_EQ(ui.closeButtonText->GetText(), "Close");
    EXPECT_TRUE(scene.fadeUI->IsShown());

    // The shown text follows a language change.
    Settings::SettingsController::SET_LANGUAGE("ru");
    EXPECT_EQ(ui.closeButtonText->GetText(), "Закрыть");
    ui.Close();
    EXPECT_FALSE(ui.objectToToggle->ActiveSelf());
    EXPECT_FALSE(scene.fadeUI->IsShown());

    // A key without a translation is shown as it stands, so the window is never blank for it.
    ui.ShowError("errors.no-such-text", nullptr);
    EXPECT_EQ(Message(), "errors.no-such-text");
}

TEST_F(OverlaysTest, SecondErrorWaitsAndKeepsEachCloseAction) {
    ErrorUI& ui = *scene.errorUI;
    std::vector<std::string> closed;
    ui.ShowError("errors.sign-in-failed", [&] { closed.push_back("first"); });
    // The second error neither replaces the text on show nor opens a fade request of its own: one
    // request covers the whole queue.
    ui.ShowError("errors.sign-in-await", [&] { closed.push_back("second"); });
    EXPECT_EQ(Message(), "Could not sign in with your game account. Please start the game again.");
    EXPECT_EQ(scene.fadeUI->OpenRequests(), 1u);
    EXPECT_EQ(ui.WaitingErrors(), 1u);

    // Closing runs the first error's action alone and brings up the waiting one in the same click.
    // The window stays open and the fade count stays at 1; it falls to 0 only with the last close.
    ui.closeButton->Click();
    EXPECT_EQ(closed, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(ui.IsOpen());
    EXPECT_EQ(ui.MessageKey(), "errors.sign-in-await");
    EXPECT_EQ(scene.fadeUI->OpenRequests(), 1u);

    ui.closeButton->Click();
    EXPECT_EQ(closed, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(ui.IsOpen());
    EXPECT_EQ(scene.fadeUI->OpenRequests(), 0u);
    EXPECT_FALSE(scene.fadeUI->IsShown());
    ui.Close(); // a stray close neither runs an action nor hides a fade it does not hold
    EXPECT_EQ(closed.size(), 2u);
}

TEST_F(OverlaysTest, FailuresReachThePlayerAsKeysAndTheLogInFull) {
    Platform::ScopedLogCapture log;
    // GetText returns a key, not a sentence, so the address inside the exception has no way into
    // the text.
    EXPECT_EQ(Ostrum::Quarn::UserException::GetText(Ostrum::Quarn::SocketException(10061, "refused by 10.0.0.7:4242")),
              "errors.connection-fail");
    // An exception of no special kind becomes the general key. The player sees its translation,
    // and the path and code appear only in the log.
    scene.errorUI->ShowError(std::runtime_error("socket read failed at /srv/brevane: code 104"), "", nullptr);
    EXPECT_EQ(scene.errorUI->MessageKey(), "errors.unknown");
    EXPECT_EQ(Message(), "An unexpected error occurred.");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "socket read failed at /srv/brevane: code 104"));
}

TEST(QuarnLoggerTest, WritesPrefixedLinesOnlyWhenSwitchedOn) {
    Platform::ScopedLogCapture log;
    Ostrum::Quarn::QuarnLogger logger("BVLog: ");
    logger.Log("hidden");
    logger.Log(42);
    // A new logger is switched off, so neither the text nor the number leaves a line.
    EXPECT_TRUE(log.Lines().empty());

    logger.IsActive = true;
    logger.Log("plain");
    logger.Log(Ostrum::Quarn::LogType::Warning, "careful");
    logger.Log(Ostrum::Quarn::LogType::Error, "broken");
    logger.Log(Ostrum::Quarn::LogType::Assert, "asserted");
    logger.Log(Ostrum::Quarn::LogType::Exception, "thrown");
    logger.Log(7);
    // Six calls leave four lines, since the Assert and Exception types write nothing. That is why
    // the number 7 is found at index 3.
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Lines()[0].text, "BVLog: plain");
    EXPECT_EQ(log.Lines()[0].level, Platform::LogLevel::Info);
    EXPECT_EQ(log.Lines()[1].level, Platform::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[2].level, Platform::LogLevel::Error);
    EXPECT_EQ(log.Lines()[3].text, "BVLog: 7");
}

} // namespace
} // namespace AppTest
