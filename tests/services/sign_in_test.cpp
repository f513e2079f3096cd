#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/log.h"
#include "platform/services.h"
#include "services/signin/auth.h"
#include "tests/app/app_fixture.h"

namespace ServicesTest {
namespace {

using Brevane::Auth;
using Brevane::AuthSuccessData;

// The sign-in service over game services that answer when the test says.
class SignInTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Services::SetGameServices(platform); }
    void TearDown() override { Platform::Services::Reset(); }

    struct Outcome {
        std::optional<AuthSuccessData> success;
        std::optional<std::string> failure;
    };
    // Starts a sign-in whose answer lands in the returned outcome.
    std::shared_ptr<Outcome> Start() {
        auto outcome = std::make_shared<Outcome>();
        auth->SignInWithGoogle([outcome](const AuthSuccessData& d) { outcome->success = d; },
                               [outcome](const std::string& key) { outcome->failure = key; });
        return outcome;
    }

    std::shared_ptr<AppTest::ScriptedGameServices> platform = std::make_shared<AppTest::ScriptedGameServices>();
    std::shared_ptr<Auth> auth = std::make_shared<Auth>();
};

// Each success replaces the current sign-in with the platform's user and code; the code reaches
// no log line.
TEST_F(SignInTest, EachSuccessBecomesTheCurrentSignInAndItsCodeIsNeverLogged) {
    Platform::ScopedLogCapture log;
    EXPECT_FALSE(auth->CurrentAuth());
    auto first = Start();
    EXPECT_EQ(platform->calls, 1);
    EXPECT_FALSE(first->success) << "not before the platform answers";
    platform->Answer(true, "code-one-4f1d", {}, "user-7");
    ASSERT_TRUE(first->success);
    EXPECT_EQ(first->success->Id, "user-7");
    EXPECT_EQ(first->success->Token, "code-one-4f1d");
    EXPECT_FALSE(first->failure);

    auto second = Start();
    platform->Answer(true, "code-two-9a2e", {}, "user-7");
    ASSERT_TRUE(auth->CurrentAuth());
    EXPECT_EQ(auth->CurrentAuth()->Token, "code-two-9a2e");
    EXPECT_EQ(second->success->Token, "code-two-9a2e");

    // Without callbacks the result is still kept.
    auth->SignInWithGoogle(nullptr, nullptr);
    platform->Answer(true, "code-three-77b0", {}, "user-8");
    EXPECT_EQ(auth->CurrentAuth()->Id, "user-8");
    for (const Platform::LogLine& line : log.Lines()) EXPECT_EQ(line.text.find("code-"), std::string::npos) << line.text;
}

// A failure answers the key the overlay translates, logs the platform's own text and keeps the
// sign-in held before; a "success" without a user would pass for a guest and is a failure too.
TEST_F(SignInTest, FailuresAnswerTheKeyLogThePlatformTextAndKeepTheCurrentSignIn) {
    Start();
    platform->Answer(true, "kept-code", {}, "user-1");
    struct Case {
        const char* name;
        bool success;
        const char* user;
        const char* platformText;
        const char* logged;
    };
    const Case cases[] = {
        {"platform failure", false, "user-2", "SIGN_IN_REQUIRED (4)", "SIGN_IN_REQUIRED (4)"},
        {"failure without a text", false, "user-2", "", "sign-in failed"},
        {"success without a user id", true, "", "", "without a user id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::ScopedLogCapture log;
        auto outcome = Start();
        platform->Answer(c.success, "new-code", c.platformText, c.user);
        EXPECT_FALSE(outcome->success);
        EXPECT_EQ(outcome->failure, std::optional<std::string>(Auth::SIGN_IN_FAILED_KEY));
        bool logged = false;
        for (const Platform::LogLine& line : log.Lines()) {
            logged = logged || line.text.find(c.logged) != std::string::npos;
            EXPECT_EQ(line.text.find("new-code"), std::string::npos) << line.text;
        }
        EXPECT_TRUE(logged);
        ASSERT_TRUE(auth->CurrentAuth());
        EXPECT_EQ(auth->CurrentAuth()->Id, "user-1");
        EXPECT_EQ(auth->CurrentAuth()->Token, "kept-code");
    }
}

// The platform may answer after the service is gone: the answer is dropped, nothing is touched.
TEST_F(SignInTest, AnAnswerAfterTheServiceIsGoneIsDropped) {
    bool called = false;
    auth->SignInWithGoogle([&](const AuthSuccessData&) { called = true; }, [&](const std::string&) { called = true; });
    auth.reset();
    Platform::ScopedLogCapture log;
    platform->Answer(true, "late", {}, "user-1");
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "gone"));
}

} // namespace
} // namespace ServicesTest
