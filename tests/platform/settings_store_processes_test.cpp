// The settings store with a second process: a game killed at any moment of its saving, damaged
// files, and one game per data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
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

#include "items/saved_item_data.h"
#include "interfaces/stored/prefs_wrappers.h"
#include "platform/data_folder_lock.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "tests/store_child/progress_like_save.h"
#include "tests/support/child_process.h"

extern char** environ;

namespace {

using namespace Platform;

using Child = TestSupport::ChildProcess;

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

TEST_F(StoreProcesses, TheRestartedGameKeepsItsDataFolderThroughTheRestart) {
    // The hard restart re-executes the program while it holds the folder; the new image finds the
    // folder held all along, keeps it, and hands nothing on to what it starts later.
    Child game({"restart", dir.string()});
    EXPECT_EQ(game.ReadLine(), "held across the restart");
    EXPECT_EQ(game.ReadLine(), "taken");
    EXPECT_EQ(game.ReadLine(), "no longer named");
    EXPECT_EQ(game.ReadLine(), "one descriptor, closed on exec");
    const int status = game.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Once that game has ended, the folder is free.
    DataFolderLock lock;
    std::string error;
    EXPECT_EQ(lock.Take(dir, error), DataFolderLock::Result::Taken) << error;
}

// A handed-over descriptor is kept only when it is open on this folder's lock file: any other
// value of the variable is dropped and the folder is taken as at any start.
TEST_F(StoreProcesses, OnlyAHandedOverLockOfThisFolderIsKept) {
    const std::filesystem::path other = dir / "other.txt";
    std::ofstream(other) << "x";
    const int otherFd = ::open(other.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(otherFd, 0);
    const std::filesystem::path elsewhere = dir / "elsewhere";
    DataFolderLock elsewhereLock;
    std::string error;
    ASSERT_EQ(elsewhereLock.Take(elsewhere, error), DataFolderLock::Result::Taken) << error;
    const int elsewhereFd = ::open(DataFolderLock::LockFile(elsewhere).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(elsewhereFd, 0);
    const std::string values[] = {"", "seven", "12x", "-3", "999", std::to_string(otherFd), std::to_string(elsewhereFd)};
    for (const std::string& value : values) {
        SCOPED_TRACE("\"" + value + "\"");
        ::setenv(DataFolderLock::HANDOVER_VARIABLE, value.c_str(), 1);
        DataFolderLock lock;
        ASSERT_EQ(lock.Take(dir / "game", error), DataFolderLock::Result::Taken) << error;
        EXPECT_EQ(std::getenv(DataFolderLock::HANDOVER_VARIABLE), nullptr);
        EXPECT_GE(::fcntl(otherFd, F_GETFD), 0) << "a descriptor not handed over is left alone";
        // The folder is held: a second game is refused.
        Child second({"take", (dir / "game").string()});
        EXPECT_EQ(second.ReadLine(), "in-use");
        second.Wait();
    }
    ::close(otherFd);
    ::close(elsewhereFd);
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

// A game killed in the middle of a campaign battle whose retry is spent, after the boss has taken
// damage: the lose screen the next start's continue leads to shows that fight as its saving last
// stored it (the boss below its maximum, the time fought), not the fight as it began.
TEST_F(StoreProcesses, TheLoseScreenAfterAKillMidBattleShowsTheFightAsLastStored) {
    int64_t left = 0, max = 0;
    std::string time;
    {
        Child game({"battle", dir.string()});
        ASSERT_TRUE(game.Started());
        const std::string line = game.ReadLine();
        std::istringstream in(line);
        std::string at;
        ASSERT_TRUE(in >> at >> left >> max >> time && at == "at") << line;
        ASSERT_GT(max, 0);
        ASSERT_LT(left, max) << "the boss has taken damage";
        ASSERT_NE(time, "00:00") << "the fight has gone on a while";
        game.Kill();
    }
    Child again({"lose-screen", dir.string()});
    ASSERT_TRUE(again.Started());
    EXPECT_EQ(again.ReadLine(), "lose " + time + " " + std::to_string(max - left) + "/" + std::to_string(max));
    const int status = again.Wait();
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

// Marks a folder immutable, which even root cannot add to, rename in or remove from: a data folder
// the game cannot write to. False where the file system has no such mark.
bool SetImmutable(const std::filesystem::path& folder, bool on) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

// The files of a folder whose names begin with a prefix.
std::vector<std::filesystem::path> Named(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
}

// What a start on a data folder printed until it stood on the menu or ended.
struct StartRun {
    int starts = 0;
    std::vector<std::string> errors;
    std::string last;
    int status = -1;
};
StartRun StartOn(const std::filesystem::path& dir, const std::string& signIn) {
    StartRun run;
    Child game({"start", dir.string(), signIn});
    if (!game.Started()) return run;
    // Three starts are a restart loop: it is stopped there.
    for (std::string line = game.ReadLine(); !line.empty() && run.starts < 3; line = game.ReadLine()) {
        run.last = line;
        if (line == "start") ++run.starts;
        if (line.rfind("error ", 0) == 0) run.errors.push_back(line.substr(6));
        if (line.rfind("ready", 0) == 0) break;
    }
    if (run.starts >= 3) game.Kill();
    run.status = game.Wait();
    return run;
}

// A player's data folder damaged as a disk or a hand would damage it: every start on it stands on
// a playable menu within one restart, the damaged thing kept beside as it was; the start after that
// finds nothing to complain of. A folder the game cannot write to is not restarted on at all: the
// game says so, goes on from memory and leaves the file as it was.
TEST_F(StoreProcesses, AStartOnADamagedDataFolderStandsOnTheMenuWithinOneRestartAndKeepsTheDamage) {
    SettingsMap good{{"IsGoogleSignIn", 0}, {"UserLevel", 3}, {"UnlockedLocations", std::string("- 1\n- 2")},
                     {"LeveledUpHeroes", std::string("- heroes/novice/hero")}, {"IsFirstCampaignCompleted", 1}};
    auto withKey = [&good](const std::string& key, SettingsValue value) {
        SettingsMap values = good;
        values[key] = std::move(value);
        return FileSettingsBackend::Encode(values);
    };
    const std::string cut = FileSettingsBackend::Encode(good).substr(0, 40);
    struct Case {
        std::string what;
        std::string file;     // the damaged file's name in the folder
        std::string contents; // written there, unless `make` makes it
        std::function<void(const std::filesystem::path&)> make;
        std::string keptPrefix; // where the damage is kept; the file's own name when left in place
        std::vector<std::string> errors; // the messages shown, in order
        bool readOnly = false;
        std::string signIn = "guest";
    };
    const std::vector<std::string> restart{"errors.fail-load"};
    const std::vector<Case> cases{
        {"a kept list that does not close", "settings.dat", withKey("UnlockedLocations", std::string("[1, 2, [3")), {},
         "settings.dat.copy-", restart},
        {"a number for the kept list", "settings.dat", withKey("UnlockedLocations", 5), {}, "settings.dat.copy-", restart},
        {"a number for the kept heroes", "settings.dat", withKey("LeveledUpHeroes", 4), {}, "settings.dat.copy-", restart},
        {"text for the kept flag", "settings.dat", withKey("IsFirstCampaignCompleted", std::string("yes")), {},
         "settings.dat.copy-", restart},
        {"a file cut short", "settings.dat", cut, {}, "settings.dat.corrupt-", restart},
        {"a FIFO", "settings.dat", "", [](const std::filesystem::path& p) { ::mkfifo(p.c_str(), 0600); },
         "settings.dat.unreadable-", restart},
        {"a link to an endless device", "settings.dat", "",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "settings.dat.unreadable-", restart},
        {"a folder", "settings.dat", "", [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "x"); },
         "settings.dat.unreadable-", restart},
        {"a folder for the profile id", "local-profile-id", "",
         [](const std::filesystem::path& p) { std::filesystem::create_directories(p); }, "local-profile-id.unreadable",
         {}, false, "sign-in"},
        {"a file cut short in a folder that cannot be written", "settings.dat", cut, {}, "settings.dat",
         {"errors.fail-load-kept"}, true},
        {"a damaged key in a folder that cannot be written", "settings.dat",
         withKey("UnlockedLocations", std::string("[1, 2, [3")), {}, "settings.dat", {"errors.fail-load-kept"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path folder = dir / "data";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::filesystem::path damaged = folder / c.file;
        if (c.make) c.make(damaged);
        else std::ofstream(damaged, std::ios::binary) << c.contents;
        const auto type = std::filesystem::symlink_status(damaged).type();
        if (c.readOnly && !SetImmutable(folder, true)) {
            std::cout << "no immutable folders on this file system; \"" << c.what << "\" not run\n";
            continue;
        }

        const StartRun first = StartOn(folder, c.signIn);
        if (c.readOnly) SetImmutable(folder, false);
        EXPECT_EQ(first.starts, c.errors == restart ? 2 : 1);
        EXPECT_EQ(first.errors, c.errors);
        EXPECT_EQ(first.last.rfind("ready", 0), 0u) << first.last;
        EXPECT_TRUE(WIFEXITED(first.status) && WEXITSTATUS(first.status) == 0) << "status " << first.status;
        const std::vector<std::filesystem::path> kept = Named(folder, c.keptPrefix);
        ASSERT_EQ(kept.size(), 1u) << "one thing kept as " << c.keptPrefix;
        EXPECT_EQ(std::filesystem::symlink_status(kept[0]).type(), type);
        if (type == std::filesystem::file_type::regular && !c.contents.empty())
            EXPECT_EQ(Read(kept[0]), c.contents) << "kept byte for byte";
        if (c.readOnly) continue;

        const StartRun second = StartOn(folder, c.signIn);
        EXPECT_EQ(second.starts, 1);
        EXPECT_TRUE(second.errors.empty()) << second.errors.front();
        EXPECT_EQ(second.last.rfind("ready", 0), 0u) << second.last;
    }
    std::filesystem::remove_all(dir / "data");
}

} // namespace
