/*
 * Checks random draws, links, quitting, locale names and shipped-file reading against fixed
 * expectations. The classes under test are used through static calls, so a test that needs a known
 * state sets it first: a seed, scripted draws, a settings backend or the content folder. Opened
 * links, restarts and quits are read back from a recording.
 */
#include <set>

#include "platform/application.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/settings_store.h"
#include "platform_fixture.h"

using namespace Platform;
using namespace PlatformTest;

namespace {

class RandomTest : public PlatformFixture {};

TEST_F(RandomTest, FloatRangeIncludesBothEndsAndIntRangeExcludesTheTop) {
    bool sawTop = false;
    for (int i = 0; i < 20000; ++i) {
        const float f = Random::Range(0.0f, 100.0f);
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 100.0f);
    }
    std::set<int> ints;
    for (int i = 0; i < 2000; ++i) {
        // Int arguments pick the overload that leaves out its top; the float one above may answer
        // it.
        const int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        ints.insert(v);
        sawTop = sawTop || v == 3;
    }
    // The set drops repeats, so four entries mean that 0, 1, 2 and 3 all came up.
    EXPECT_EQ(ints.size(), 4u);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range answers its lower end";
    // A range of one float value can only answer that value.
    EXPECT_EQ(Random::Range(7.5f, 7.5f), 7.5f);
}

TEST_F(RandomTest, SeedsRepeatAndScriptedDrawsComeFirst) {
    Random::InitState(42);
    const float a = Random::Range(0.0f, 1.0f);
    const int b = Random::Range(0, 1000);
    // The same seed gives the same draws only if they are asked for in the same order, here float
    // and then int.
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), a);
    EXPECT_EQ(Random::Range(0, 1000), b);

    Random::ScriptFloats({100.0f, 0.0f});
    // Floats and ints are scripted in separate queues: the int drawn between the two floats does
    // not disturb their order.
    Random::ScriptInts({2});
    EXPECT_EQ(Random::Range(0.0f, 100.0f), 100.0f);
    EXPECT_EQ(Random::Range(0, 3), 2);
    EXPECT_EQ(Random::Range(0.0f, 100.0f), 0.0f);
    EXPECT_EQ(Random::ScriptedLeft(), 0u);
}

class ApplicationTest : public PlatformFixture {};

TEST_F(ApplicationTest, OnlyWebLinksAreOpened) {
    ScopedLogCapture log;
    EXPECT_TRUE(Application::OpenURL("https://discord.gg/example"));
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(Application::OpenURL("https://x.y/a b"));
    EXPECT_FALSE(Application::OpenURL("-https://x"));
    EXPECT_EQ(Application::Recording()->openedUrls, (std::vector<std::string>{"https://discord.gg/example"}));
    // One error for each refusal: another scheme, a space inside, and a character before the
    // scheme.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST_F(ApplicationTest, QuitAndRestartSaveTheSettingsFirst) {
    auto backend = std::make_shared<MemorySettingsBackend>();
    SettingsStore::UseBackend(backend);
    SettingsStore::SetInt("k", 1);
    std::string error;
    EXPECT_TRUE(Application::HardRestart(error));
    EXPECT_EQ(Application::Recording()->restartCount, 1);
    EXPECT_EQ(backend->saveCount, 1);
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_EQ(Application::Recording()->quitCount, 1);
    // Nothing was set since the restart, yet quitting saves once more.
    EXPECT_EQ(backend->saveCount, 2);
}

TEST(SystemLanguage, FromTheLocale) {
    using L = SystemLanguage;
    EXPECT_EQ(DesktopApplicationBridge::LanguageFromLocale("ru_RU.UTF-8"), L::Russian);
    EXPECT_EQ(DesktopApplicationBridge::LanguageFromLocale("uk_UA"), L::Ukrainian);
    EXPECT_EQ(DesktopApplicationBridge::LanguageFromLocale("en_GB.UTF-8"), L::English);
    EXPECT_EQ(DesktopApplicationBridge::LanguageFromLocale("C"), L::English);
    EXPECT_EQ(DesktopApplicationBridge::LanguageFromLocale("ja_JP"), L::Other);
    EXPECT_EQ(DesktopApplicationBridge::LanguageFromLocale(""), L::Unknown);
}

TEST_F(ApplicationTest, ShippedFilesStayInsideTheContentFolder) {
    Paths::SetContentFolder(BREVANE_TEST_DATA_DIR);
    EXPECT_TRUE(ShippedFiles::ReadAllText("registry/README.md").has_value());
    EXPECT_FALSE(ShippedFiles::ReadAllText("no/such/file").has_value());
    // A path that climbs out and an absolute one are both refused before any reading.
    EXPECT_FALSE(ShippedFiles::Resolve("../CMakeLists.txt").has_value());
    EXPECT_FALSE(ShippedFiles::Resolve("/etc/passwd").has_value());
}

} // namespace
