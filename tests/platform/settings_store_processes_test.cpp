// The settings store with a second process: a game killed at any moment of its saving, damaged
// files, and one game per data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <filesystem>
#include <fstream>
#include <random>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/saved_item_data.h"
#include "app/stored/prefs_wrappers.h"
#include "platform/data_folder_lock.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "tests/store_child/progress_like_save.h"

extern char** environ;

namespace {

using namespace Platform;

// The second process, with a pipe to its standard input and one from its standard output.
class Child {
public:
    explicit Child(const std::vector<std::string>& args) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        std::vector<std::string> all{BREVANE_STORE_CHILD_FILE};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, BREVANE_STORE_CHILD_FILE, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        stdin_ = in[1];
        stdout_ = out[0];
    }
    ~Child() {
        CloseInput();
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        if (stdout_ >= 0) ::close(stdout_);
    }
    bool Started() const { return pid_ > 0; }
    // The next line it printed; empty when it ended first.
    std::string ReadLine() {
        std::string line;
        char c;
        while (::read(stdout_, &c, 1) == 1) {
            if (c == '\n') return line;
            line.push_back(c);
        }
        return line;
    }
    void CloseInput() {
        if (stdin_ >= 0) ::close(stdin_);
        stdin_ = -1;
    }
    void Kill() { ::kill(pid_, SIGKILL); }
    // The wait status.
    int Wait() {
        int status = 0;
        if (pid_ > 0) ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

private:
    pid_t pid_ = -1;
    int stdin_ = -1, stdout_ = -1;
};

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class StoreProcesses : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("brevane-store-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = dir / "settings.dat";
        SettingsStore::Reset();
    }
    void TearDown() override {
        SettingsStore::Reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir, file;
};

TEST_F(StoreProcesses, OneGamePerDataFolder) {
    Child holder({"hold", dir.string()});
    ASSERT_TRUE(holder.Started());
    ASSERT_EQ(holder.ReadLine(), "taken");

    DataFolderLock lock;
    std::string error;
    EXPECT_EQ(lock.Take(dir, error), DataFolderLock::Result::InUse);
    {
        Child second({"take", dir.string()});
        EXPECT_EQ(second.ReadLine(), "in-use");
        const int status = second.Wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    }
    // Once the first game has ended, the folder is free.
    holder.CloseInput();
    holder.Wait();
    EXPECT_EQ(lock.Take(dir, error), DataFolderLock::Result::Taken) << error;
    Child third({"take", dir.string()});
    EXPECT_EQ(third.ReadLine(), "in-use");
    lock.Release();
}

TEST_F(StoreProcesses, TheRestartedGameTakesItsDataFolderAgain) {
    // The hard restart re-executes the program while it holds the folder.
    Child game({"restart", dir.string()});
    EXPECT_EQ(game.ReadLine(), "taken");
    const int status = game.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A game saving its progress in a loop is killed at scripted moments of a save, between the keys
// of one, or at a random time; every store reopened after the kill holds one whole save, the last
// one completed, and loads without complaint.
TEST_F(StoreProcesses, AGameKilledAtAnyMomentKeepsItsLastWholeSave) {
    const std::vector<std::string> moments{"opened", "half", "written", "synced", "replaced", "keys"};
    std::mt19937 random(20261227);
    int64_t stored = 0; // the save number the file holds
    for (int run = 0; run < 100; ++run) {
        const bool scripted = run % 5 != 4;
        const std::string moment = scripted ? moments[run % moments.size()] : "none";
        const int save = 1 + run % 3;
        SCOPED_TRACE("run " + std::to_string(run) + " at " + moment + " of save " + std::to_string(save));
        Child game({"save", file.string(), std::to_string(save), moment});
        ASSERT_TRUE(game.Started());
        const std::string line = game.ReadLine();
        int64_t expected = 0;
        if (scripted) {
            ASSERT_EQ(line, std::to_string(stored + save)) << "the game did not reach the moment";
            // Up to the rename the save under way is not there yet; from it on, it is.
            expected = moment == "replaced" ? stored + save : stored + save - 1;
        } else {
            ASSERT_EQ(line, "ready " + std::to_string(stored));
            ::usleep(std::uniform_int_distribution<int>(0, 20000)(random));
        }
        game.Kill();
        const int status = game.Wait();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        ScopedLogCapture log;
        SettingsStore::UseBackend(std::make_shared<FileSettingsBackend>(file));
        EXPECT_FALSE(SettingsStore::SetAsideAtLoad());
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        std::string problem;
        const auto n = StoreTest::ReadProgressLikeSave(problem);
        ASSERT_TRUE(n || (stored == 0 && expected == 0)) << problem;
        ASSERT_TRUE(problem.empty()) << problem;
        if (scripted) EXPECT_EQ(n.value_or(0), expected);
        else EXPECT_GE(n.value_or(0), stored);
        stored = n.value_or(0);
    }
}

// What a started game reports once "Main" stands: the gold it loaded, and whether the load went
// without a logged error or a set-aside store.
struct Started {
    int64_t gold = -1;
    bool clean = false;
};
Started ReadStart(const std::string& line) {
    std::istringstream in(line);
    std::string ready, errors, setAside;
    Started s;
    int errorCount = -1, setAsideFlag = -1;
    in >> ready >> s.gold >> errors >> errorCount >> setAside >> setAsideFlag;
    s.clean = ready == "ready" && errors == "errors" && errorCount == 0 && setAside == "set-aside" && setAsideFlag == 0;
    return s;
}

// The whole game, started headless on a data folder, gives gold that its saving stores; it is
// killed at scripted moments of a save and at random ones, and every following start loads without
// failure the gold of its last completed save, or of the save under way when that save had
// already replaced the file.
TEST_F(StoreProcesses, AGameKilledWhileSavingStartsAgainFromItsLastSave) {
    const std::vector<std::string> moments{"opened", "half", "written", "synced", "replaced"};
    std::mt19937 random(20261227);
    std::vector<int64_t> allowed; // the gold the next start may find; empty before the first start
    for (int run = 0; run < 16; ++run) {
        const bool scripted = run < 10;
        const std::string moment = scripted ? moments[run % moments.size()] : "none";
        const int gift = 1 + run % 3;
        SCOPED_TRACE("run " + std::to_string(run) + " at " + moment + " of gift " + std::to_string(gift));
        Child game({"game", dir.string(), std::to_string(gift), moment});
        ASSERT_TRUE(game.Started());
        const std::string first = game.ReadLine();
        const Started start = ReadStart(first);
        ASSERT_TRUE(start.clean) << first;
        if (!allowed.empty())
            ASSERT_NE(std::find(allowed.begin(), allowed.end(), start.gold), allowed.end()) << "loaded " << start.gold;

        int64_t lastSaved = start.gold;
        if (scripted) {
            for (int g = 1; g < gift; ++g) ASSERT_EQ(game.ReadLine(), "saved " + std::to_string(start.gold + g));
            ASSERT_EQ(game.ReadLine(), "at " + std::to_string(start.gold + gift)) << "the game did not reach the moment";
            game.Kill();
            // Up to the rename the save under way is not there yet; from it on, it is.
            allowed = {moment == "replaced" ? start.gold + gift : start.gold + gift - 1};
        } else {
            const int saves = std::uniform_int_distribution<int>(1, 30)(random);
            for (int s = 0; s < saves; ++s) ASSERT_EQ(game.ReadLine(), "saved " + std::to_string(++lastSaved));
            ::usleep(std::uniform_int_distribution<int>(0, 3000)(random));
            game.Kill();
            // What it printed before it died: the last of it is the last save it completed.
            for (std::string line = game.ReadLine(); !line.empty(); line = game.ReadLine()) {
                ASSERT_EQ(line, "saved " + std::to_string(lastSaved + 1));
                ++lastSaved;
            }
            allowed = {lastSaved, lastSaved + 1};
        }
        const int status = game.Wait();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    }
    Child last({"game", dir.string(), "0", "none"});
    const std::string line = last.ReadLine();
    const Started start = ReadStart(line);
    EXPECT_TRUE(start.clean) << line;
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), start.gold), allowed.end()) << "loaded " << start.gold;
    const int status = last.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// Random text shaped like YAML: flow and block collections, anchors, tags, quotes, deep nesting.
std::string RandomYaml(std::mt19937& random) {
    static const std::string pieces[] = {"- ", ": ", "[", "]", "{", "}", ",", "\n", "  ", "#", "&a ", "*a", "!!str ",
                                         "!<x> ", "\"", "'", "|", ">", "%YAML 1.2\n", "---\n", "...\n", "? ", "\t",
                                         "ConfigPath", "Count", "12", "-3.5e9", "true", "~", "\\u00e9", "\xc3\xa9",
                                         "\xff", std::string(1, '\0'), "<<: *a\n"};
    std::string text;
    const int kind = std::uniform_int_distribution<int>(0, 3)(random);
    if (kind == 0) { // deep nesting
        const int depth = std::uniform_int_distribution<int>(1, 3000)(random);
        const char* open = random() % 2 ? "[" : "{a: ";
        for (int i = 0; i < depth; ++i) text += open;
        return text;
    }
    const int count = std::uniform_int_distribution<int>(0, 60)(random);
    for (int i = 0; i < count; ++i)
        text += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
    return text;
}

// Damaged settings files, seeded: cut short, bytes flipped, a key's text spliced in or replaced
// with random YAML. None crashes the store; every file that does not read is kept aside as it was
// and told; a file that reads whole but holds a key of random YAML loads, its key fails to read
// with an error (never a crash), and the store as loaded is copied aside whole for the loader.
TEST_F(StoreProcesses, DamagedFilesNeverCrashAndAreKeptAsideAndTold) {
    SettingsStore::Reset();
    StoreTest::WriteProgressLikeSave(42);
    const SettingsMap good = SettingsStore::Values();
    const std::string text = FileSettingsBackend::Encode(good);
    const std::vector<std::string> yamlKeys{"UserItems", "CampaignProgress", "HeroesBuilds", "BattleStats",
                                            "DailyQuestsTimers", "CalendarState", "UnlockedLocations"};
    std::mt19937 random(47);
    int keptAside = 0, readWhole = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string damaged = text;
        bool mustBeSetAside = true;
        std::string yamlKey;
        switch (round % 4) {
        case 0: damaged.resize(std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random)); break;
        case 1:
            for (int flips = 1 + static_cast<int>(random() % 3); flips > 0; --flips)
                damaged[std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random)] ^=
                    static_cast<char>(1 + random() % 255);
            break;
        case 2: { // random YAML spliced into the text, the framing left as it was
            const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size())(random);
            damaged.insert(at, RandomYaml(random));
            mustBeSetAside = damaged != text;
            break;
        }
        case 3: { // a whole file whose key holds random YAML
            SettingsMap values = good;
            yamlKey = yamlKeys[random() % yamlKeys.size()];
            values[yamlKey] = RandomYaml(random);
            damaged = FileSettingsBackend::Encode(values);
            mustBeSetAside = false;
            break;
        }
        }
        { std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged; }

        ScopedLogCapture log;
        SettingsStore::UseBackend(std::make_shared<FileSettingsBackend>(file));
        const auto told = SettingsStore::SetAsideAtLoad();
        if (mustBeSetAside) {
            ASSERT_TRUE(told);
            EXPECT_EQ(told->file, file);
            EXPECT_NE(told->reason, SetAsideReason::Unreadable);
            EXPECT_TRUE(log.Contains(LogLevel::Error, told->keptAs.string()));
            EXPECT_EQ(Read(told->keptAs), damaged);
            EXPECT_TRUE(SettingsStore::Values().empty());
            EXPECT_FALSE(std::filesystem::exists(file));
            std::filesystem::remove(told->keptAs);
            ++keptAside;
            continue;
        }
        ASSERT_FALSE(told);
        ++readWhole;
        if (yamlKey.empty()) continue;
        // What the loader meets: the key's text reads as its type or fails with an error.
        EXPECT_EQ(SettingsStore::Values().size(), good.size());
        try {
            if (yamlKey == "UserItems")
                (void)Utils::PlayerPrefsWrappers::YamlPrefsWrapper<std::vector<Brevane::SavedItemData>>(yamlKey)
                    .GetFromPrefs();
            else if (yamlKey == "UnlockedLocations")
                (void)Utils::PlayerPrefsWrappers::YamlPrefsWrapper<std::vector<int32_t>>(yamlKey).GetFromPrefs();
            else
                (void)Utils::PlayerPrefsWrappers::YamlPrefsWrapper<std::map<std::string, std::vector<std::string>>>(
                    yamlKey)
                    .GetFromPrefs();
        } catch (const std::exception&) {
        }
        const auto copy = SettingsStore::CopyLoadedAside();
        ASSERT_TRUE(copy);
        EXPECT_EQ(FileSettingsBackend::Decode(Read(*copy)), SettingsStore::Values());
        std::filesystem::remove(*copy);
    }
    EXPECT_GT(keptAside, 200);
    EXPECT_GT(readWhole, 50);
}

} // namespace
