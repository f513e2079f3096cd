/*
 * Checks the path from a folder of YAML records to a pack and back. The ConfigFolder tests write
 * small record files under a temporary folder, pack them through CompileTimeConfigsStorage and
 * look at the resulting keys, bodies or the PackError with its file, line and reason. One of them
 * runs the packer program as a separate process to check its exit code and output. The ConfigPack
 * tests need no folder: they decode damaged pack bytes, which must throw ConfigError, and load the
 * pack the build has produced.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/storage/config_storage.h"
#include "tests/config/config_test_types.h"

namespace ConfigTest {
namespace {

namespace fs = std::filesystem;
using Kolvent::Configs::CompileTimeConfigsStorage;
using Kolvent::Configs::ConfigError;
using Kolvent::Configs::PackError;

// A configuration folder of the test's own, removed afterwards.
class ConfigFolder : public ::testing::Test {
protected:
    // The test name and process id keep tests that run at the same time in separate folders.
    // Removing the folder first clears what an earlier process with the same id may have left,
    // since a stray record would be packed too.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() /
               ("brevane-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Replaces an existing file. The stream is a temporary, so the text is flushed and the file
    // closed when the statement ends, before a packer reads it.
    void Write(const std::string& relative, const std::string& text) {
        const fs::path file = root / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Packs the folder as it is now into a new storage, so successive calls share nothing. Keys
    // come back in storage order, and a PackError passes through to the caller.
    std::vector<std::string> PackedKeys() {
        CompileTimeConfigsStorage storage;
        storage.UpdateConfigs(root, TestTable());
        std::vector<std::string> keys;
        for (const auto& c : storage.GetConfigs()) keys.push_back(c.Key);
        return keys;
    }
    // Packing fails on the file at the line, with a reason holding the fragment.
    void ExpectPackError(const std::string& relative, int line, const std::string& fragment) {
        try {
            PackedKeys();
            ADD_FAILURE() << "packed without error";
        } catch (const PackError& e) {
            // The error must carry the full path under root, not the key or the relative path. An
            // exception of another type is not caught here and fails the test.
            EXPECT_EQ(e.File, (root / relative).string());
            EXPECT_EQ(e.Line, line) << e.what();
            EXPECT_NE(e.Reason.find(fragment), std::string::npos) << e.what();
        }
    }

    // Set anew for each test. Some tests delete the folder between cases; Write creates it again.
    fs::path root;
};

// A small valid record, for files whose content does not matter to the test.
constexpr const char* kMarker = "TargetTypeFullName: ConfigTest.BaseTestTemplate\nMarkerTestComponent: {}\n";

TEST_F(ConfigFolder, KeysArePathsWithoutTheExtensionInAFixedOrder) {
    Write("units/tutor-fighter/unit.yml", kMarker);
    Write("units/tutor-fighter/x.YML", kMarker);
    Write("units/tutor-fighter/unit.yml.bak", kMarker);
    Write("units/tutor-fighter/notes.txt", "not a record");
    Write("zeta.yml", kMarker);
    Write("alpha.yml", kMarker);
    Write("a/b.yml", kMarker);
    // The .YML, .bak and .txt files are passed over. Sorting the keys as plain text would put
    // "alpha" before "units/tutor-fighter/unit"; here the files of the root come after its
    // subfolders.
    EXPECT_EQ(PackedKeys(), (std::vector<std::string>{"a/b", "units/tutor-fighter/unit", "alpha", "zeta"}));
    // Backslashes become slashes, so a key does not depend on the separator of the path it came
    // from.
    EXPECT_EQ(Kolvent::Configs::ConfigKeyOf("units\\tutor-fighter\\unit.yml"), "units/tutor-fighter/unit");
    EXPECT_FALSE(CompileTimeConfigsStorage::IsRecordFile("x.YML"));
    EXPECT_FALSE(CompileTimeConfigsStorage::IsRecordFile("x.Yml"));
    EXPECT_TRUE(CompileTimeConfigsStorage::IsRecordFile("units/x.yml"));
}

TEST_F(ConfigFolder, HeaderAndBodyArePackedAndSurviveThePackFile) {
    Write("test-single-config.yml", "TargetTypeFullName: ConfigTest.TestSingleConfig\nIsSingleton: true\nFactor: 2\n");
    Write("plain.yml", "TargetTypeFullName: ConfigTest.PlainRecord\nNote: hi\n");
    CompileTimeConfigsStorage storage;
    storage.UpdateConfigs(root, TestTable());
    CompileTimeConfigsStorage loaded;
    loaded.Load(storage.Save());
    ASSERT_EQ(loaded.GetConfigs().size(), 2u);
    // Index 1, because "plain" sorts before "test-single-config".
    const auto& single = loaded.GetConfigs()[1];
    EXPECT_EQ(single.Key, "test-single-config");
    EXPECT_EQ(single.Value.ConfigData.TargetTypeFullName, "ConfigTest.TestSingleConfig");
    EXPECT_TRUE(single.Value.ConfigData.IsSingleton);
    // plain.yml has no IsSingleton line, and a missing one reads as false.
    EXPECT_FALSE(loaded.GetConfigs()[0].Value.ConfigData.IsSingleton);
    EXPECT_EQ(single.Value.Object, storage.GetConfigs()[1].Value.Object);
}

TEST_F(ConfigFolder, ABrokenRecordStopsThePackerWithItsFileLineAndReason) {
    struct Case {
        const char* text;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"TargetTypeFullName: ConfigTest.BaseTestTemplate\nHealthTestComponent:\n  Health: lots\n", 3,
         "HealthTestComponent.Health: \"lots\" is not a number"},
        {"IsSingleton: false\nTargetTypeFullName: ConfigTest.NoSuchTemplate\n", 2, "no record class is named"},
        {"TargetTypeFullName: ConfigTest.Templates.ArmorTestTemplate\nArmorTestComponent: {Kind: Air}\n", 2,
         "is not one of Fire, Water, Earth"},
        {"TargetTypeFullName: ConfigTest.BaseTestTemplate\nMarkerTestComponent: [1]\n", 2, "holds a map"},
        {"TargetTypeFullName: ConfigTest.BaseTestTemplate\nIsSingleton: true\n", 2, "is no singleton configuration"},
        {"TargetTypeFullName: ConfigTest.TestSingleConfig\nIsSingleton: true\n", 2, "belongs at \"test-single-config\""},
        {"IsSingleton: false\n", 1, "names no TargetTypeFullName"},
        {"TargetTypeFullName: [x\n", 2, ""},
        {"- a list\n", 1, "one YAML map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fs::remove_all(root);
        // A valid neighbour, so the error has to single out the broken file.
        Write("good.yml", kMarker);
        Write("units/broken.yml", c.text);
        try {
            PackedKeys();
            ADD_FAILURE() << "packed without error";
        } catch (const PackError& e) {
            EXPECT_EQ(e.File, (root / "units/broken.yml").string());
            EXPECT_EQ(e.Line, c.line) << e.what();
            EXPECT_NE(e.Reason.find(c.reason), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("units/broken.yml:" + std::to_string(c.line)), std::string::npos);
        }
    }
}

TEST_F(ConfigFolder, ASecondYamlDocumentIsRefusedWithItsLine) {
    Write("units/two.yml",
          "TargetTypeFullName: ConfigTest.BaseTestTemplate\n---\nTargetTypeFullName: ConfigTest.BaseTestTemplate\n"
          "HealthTestComponent:\n  Health: 5\n");
    ExpectPackError("units/two.yml", 3, "second YAML document");
}

TEST_F(ConfigFolder, NonFiniteNumbersAreRefusedWithFileLineAndField) {
    // 1e39 is finite as written but above the largest float, about 3.4e38, so it would become
    // infinite in one.
    for (const char* number : {".nan", ".NaN", ".inf", "-.inf", "+.Inf", "inf", "nan", "1e39"}) {
        SCOPED_TRACE(number);
        fs::remove_all(root);
        Write("units/odd.yml", std::string("TargetTypeFullName: ConfigTest.BaseTestTemplate\nHealthTestComponent:\n"
                                           "  MaxHealth: 10\n  Health: ") +
                                   number + "\n");
        ExpectPackError("units/odd.yml", 4, "HealthTestComponent.Health");
    }
    // Finite numbers in every form still read.
    fs::remove_all(root);
    Write("units/fine.yml",
          "TargetTypeFullName: ConfigTest.BaseTestTemplate\nHealthTestComponent:\n  Health: -1.5e3\n  MaxHealth: +2\n");
    EXPECT_NO_THROW(PackedKeys());
}

// What the build runs: the packer itself fails on a broken record, naming the file and line, and
// leaves the pack it wrote before as it was.
TEST_F(ConfigFolder, ThePackerFailsTheBuildOnABrokenRecord) {
    // The test does not create the "out" folder, so the packer has to. The pack lies outside
    // "records", the folder being packed.
    const fs::path pack = root / "out" / "config.pack";
    // Returns the exit code, or -1 if the process could not be started or did not exit normally.
    // Error output is merged into the same pipe, and text is appended to output, so the caller
    // clears it between runs.
    auto run = [&](std::string& output) {
        const std::string command = std::string("\"") + BREVANE_PACKER_FILE + "\" \"" + (root / "records").string() +
                                    "\" \"" + pack.string() + "\" 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return -1;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        // pclose gives a wait status, from which the exit code must be extracted.
        const int status = ::pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    Write("records/items/gold.yml", "TargetTypeFullName: Brevane.Templates.GoldTemplate\nGoldComponent: {}\n");
    std::string output;
    ASSERT_EQ(run(output), 0) << output;
    ASSERT_TRUE(fs::exists(pack));
    const auto packedSize = fs::file_size(pack);

    Write("records/items/gold.yml",
          "TargetTypeFullName: Brevane.Templates.GoldTemplate\nGoldComponent: {}\nCountComponent:\n  Count: lots\n");
    output.clear();
    // Exactly 1 tells a refused record from a crash, or from the shell's 127 for a program it
    // cannot find.
    EXPECT_EQ(run(output), 1);
    // Column 10 is where the value starts: two spaces, "Count:" up to column 8, one space, then
    // "lots".
    EXPECT_NE(output.find("items/gold.yml:4:10: error: CountComponent.Count: \"lots\" is not an integer"),
              std::string::npos)
        << output;
    EXPECT_EQ(fs::file_size(pack), packedSize);
}

TEST(ConfigPack, APackThatIsNotWholeIsRefused) {
    std::vector<Kolvent::Configs::PackedConfig> configs(2);
    configs[0].Key = "a";
    configs[0].Value.ConfigData.TargetTypeFullName = "T";
    configs[0].Value.Object = "x: 1\n";
    configs[1].Key = "b/c";
    configs[1].Value.ConfigData.TargetTypeFullName = "T";
    configs[1].Value.ConfigData.IsSingleton = true;
    const std::string good = Kolvent::Configs::Pack::Encode(configs);
    // Shows that the undamaged bytes decode, so the refusals below come from the damage.
    ASSERT_EQ(Kolvent::Configs::Pack::Decode(good).size(), 2u);

    // Encode accepts a repeated key; Decode is where it is refused.
    std::string twice = Kolvent::Configs::Pack::Encode({configs[0], configs[0]});
    std::string wrongCount = good;
    // Searching from the back finds the closing line even if a body held the same text. The length
    // stays the same, and just the count is wrong: 3 for two records.
    wrongCount.replace(wrongCount.rfind("END 2"), 5, "END 3");
    // Covers empty input, cuts at the middle and by a single byte, trailing bytes, another number
    // in the first line, a wrong count and a repeated key. The twenty nines exceed the largest
    // unsigned 64-bit value, about 1.8e19, so parsing that length must not wrap around.
    const std::string broken[] = {
        "",
        good.substr(0, good.size() / 2),
        good.substr(0, good.size() - 1),
        good + "extra",
        "BREVANE-CONFIG-PACK 2\n" + good.substr(good.find('\n') + 1),
        wrongCount,
        twice,
        "BREVANE-CONFIG-PACK 1\nR 99999999999999999999 1 0 1\n",
        "BREVANE-CONFIG-PACK 1\nR 1 1 2 1\nabc\nEND 1\n",
    };
    for (const auto& bytes : broken) {
        SCOPED_TRACE(bytes);
        EXPECT_THROW(Kolvent::Configs::Pack::Decode(bytes), ConfigError);
    }
}

// The build packs content/config/ before the tests run; the pack holds the records the game asks for.
TEST(ConfigPack, TheBuildPacksTheGameContent) {
    std::ifstream in(BREVANE_CONFIG_PACK_FILE, std::ios::binary);
    ASSERT_TRUE(in) << BREVANE_CONFIG_PACK_FILE;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    CompileTimeConfigsStorage storage;
    storage.Load(bytes.str());
    std::vector<std::string> keys;
    for (const auto& c : storage.GetConfigs()) keys.push_back(c.Key);
    // Looks for these keys only, so records can be added to the content without changing the test.
    for (const char* key : {"units/tutor-fighter/unit", "units/empty-unit", "heroes/novice/hero", "user", "items/gold"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
}

} // namespace
} // namespace ConfigTest
