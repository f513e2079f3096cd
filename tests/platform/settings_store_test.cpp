#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform_fixture.h"

using namespace Platform;
using namespace PlatformTest;

namespace {

class SettingsStoreTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("brevane-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = dir / "settings.dat";
    }
    void TearDown() override {
        PlatformFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::filesystem::path dir, file;
};

TEST_F(SettingsStoreTest, TypedValuesDefaultsAndDeletion) {
    EXPECT_EQ(SettingsStore::GetInt("missing", 7), 7);
    SettingsStore::SetInt("TutorialStep", 3);
    SettingsStore::SetFloat("Settings_MusicVolume", 25.5f);
    SettingsStore::SetString("Settings_Language", "ru");
    EXPECT_EQ(SettingsStore::GetInt("TutorialStep"), 3);
    EXPECT_EQ(SettingsStore::GetFloat("Settings_MusicVolume"), 25.5f);
    EXPECT_EQ(SettingsStore::GetString("Settings_Language"), "ru");
    EXPECT_EQ(SettingsStore::GetInt("Settings_Language", -1), -1) << "another type reads as the default";
    EXPECT_TRUE(SettingsStore::HasKey("TutorialStep"));
    SettingsStore::DeleteKey("TutorialStep");
    EXPECT_FALSE(SettingsStore::HasKey("TutorialStep"));
}

TEST_F(SettingsStoreTest, ChangesAreVisibleAtOnceAndDurableOnlyAfterSave) {
    auto backend = std::make_shared<MemorySettingsBackend>();
    SettingsStore::UseBackend(backend);
    SettingsStore::SetInt("Hard", 10);
    SettingsStore::Save();
    SettingsStore::SetInt("Hard", 20);
    EXPECT_EQ(SettingsStore::GetInt("Hard"), 20);
    SettingsStore::Reload(); // a restart before the next save
    EXPECT_EQ(SettingsStore::GetInt("Hard"), 10);
}

TEST_F(SettingsStoreTest, FileRoundTripKeepsEveryValueExactly) {
    SettingsStore::UseBackend(std::make_shared<FileSettingsBackend>(file));
    SettingsStore::SetInt("min", INT32_MIN);
    SettingsStore::SetFloat("third", 1.0f / 3.0f);
    SettingsStore::SetString("yaml", "a: 1\nb: [x, \"y\"]\n\0tail");
    SettingsStore::SetString("", "empty key");
    ASSERT_TRUE(SettingsStore::Save());
    SettingsStore::DeleteAll();
    SettingsStore::UseBackend(std::make_shared<FileSettingsBackend>(file));
    EXPECT_EQ(SettingsStore::GetInt("min"), INT32_MIN);
    EXPECT_EQ(SettingsStore::GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(SettingsStore::GetString("yaml"), "a: 1\nb: [x, \"y\"]\n");
    EXPECT_EQ(SettingsStore::GetString(""), "empty key");
}

TEST_F(SettingsStoreTest, ACrashBetweenTwoSavesLosesNothingSavedBefore) {
    SettingsStore::UseBackend(std::make_shared<FileSettingsBackend>(file));
    SettingsStore::SetInt("Hard", 10);
    SettingsStore::SetString("CloudData", "TutStep: 4");
    ASSERT_TRUE(SettingsStore::Save());
    const std::string firstSave = Read(file);

    // The second save dies half-way: its temporary file is torn and never renamed.
    SettingsStore::SetInt("Hard", 99);
    const std::string second = FileSettingsBackend::Encode(SettingsStore::Values());
    {
        std::ofstream torn(FileSettingsBackend(file).TemporaryFile(), std::ios::binary);
        torn << second.substr(0, second.size() / 2);
    }
    // After the "restart" the first save is read whole, without complaint.
    ScopedLogCapture log;
    SettingsStore::UseBackend(std::make_shared<FileSettingsBackend>(file));
    EXPECT_EQ(SettingsStore::GetInt("Hard"), 10);
    EXPECT_EQ(SettingsStore::GetString("CloudData"), "TutStep: 4");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Read(file), firstSave);
    // The next save replaces the leftover and succeeds.
    SettingsStore::SetInt("Hard", 11);
    ASSERT_TRUE(SettingsStore::Save());
    EXPECT_FALSE(std::filesystem::exists(FileSettingsBackend(file).TemporaryFile()));
    SettingsStore::UseBackend(std::make_shared<FileSettingsBackend>(file));
    EXPECT_EQ(SettingsStore::GetInt("Hard"), 11);
}

TEST_F(SettingsStoreTest, ADamagedFileIsLoggedAndKeptAside) {
    SettingsStore::UseBackend(std::make_shared<FileSettingsBackend>(file));
    SettingsStore::SetInt("Hard", 10);
    ASSERT_TRUE(SettingsStore::Save());
    std::string text = Read(file);
    text[text.size() / 2] ^= 0x20; // one flipped bit in the middle
    { std::ofstream(file, std::ios::binary) << text; }

    ScopedLogCapture log;
    SettingsStore::UseBackend(std::make_shared<FileSettingsBackend>(file));
    EXPECT_FALSE(SettingsStore::HasKey("Hard"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged"));
    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find("settings.dat.corrupt-") == 0) {
            ++kept;
            EXPECT_EQ(Read(e.path()), text);
        }
    EXPECT_EQ(kept, 1);
}

TEST(SettingsFileFormat, RejectsEveryTornOrAlteredForm) {
    SettingsMap values{{"a", int32_t{1}}, {"b", 2.5f}, {"c", std::string("text\nwith lines")}};
    const std::string good = FileSettingsBackend::Encode(values);
    ASSERT_EQ(FileSettingsBackend::Decode(good), values);
    for (std::size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_FALSE(FileSettingsBackend::Decode(good.substr(0, cut))) << "cut at " << cut;
    EXPECT_FALSE(FileSettingsBackend::Decode(good + "x"));
    EXPECT_FALSE(FileSettingsBackend::Decode("garbage"));
}

} // namespace
