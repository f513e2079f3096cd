// The desktop's saved-game slots: names, sizes, handles, damaged files, conflicts, and a game killed
// in the middle of a commit.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/local_saved_games.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "tests/support/child_process.h"

extern char** environ;

namespace {

using namespace Platform;
using Status = SavedGameStatus;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Gives each test an empty folder and wraps the callback interface in helpers that return the
// answer directly. The helpers' callbacks write to locals by reference, so they work only while
// the service answers within the call.
class LocalSavedGamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run side by side apart.
        dir = std::filesystem::temp_directory_path() /
              ("brevane-slots-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The answer to an open or a commit. The status starts as an error, so a callback that never
    // ran cannot pass for a success.
    struct Opened {
        Status status = Status::Error;
        SavedGameMetadata handle;
    };
    // Without a conflict callback this suits only slots that have no second version waiting.
    static Opened Open(LocalSavedGames& services, const std::string& name,
                       IGameServices::ConflictCallback onConflict = nullptr) {
        Opened out;
        services.OpenSavedGame(name, std::move(onConflict), [&](Status s, const SavedGameMetadata& h) {
            out.status = s;
            out.handle = h;
        });
        return out;
    }
    static std::pair<Status, std::string> Read(LocalSavedGames& services, const SavedGameMetadata& handle) {
        std::pair<Status, std::string> out{Status::Error, ""};
        services.ReadSavedGame(handle, [&](Status s, const std::vector<uint8_t>& data) { out = {s, Text(data)}; });
        return out;
    }
    // On success the returned handle is the one to use next, because the commit uses up the one
    // passed in. The fixed description is checked after a restart.
    static Opened Commit(LocalSavedGames& services, const SavedGameMetadata& handle, const std::string& text,
                         int64_t played = 10) {
        Opened out;
        services.CommitSavedGame(handle, played, "described", Bytes(text), [&](Status s, const SavedGameMetadata& h) {
            out.status = s;
            out.handle = h;
        });
        return out;
    }
    std::filesystem::path dir;
};

TEST_F(LocalSavedGamesTest, OnlyPlainSlotNamesOpenAndNothingIsWrittenOutsideTheFolder) {
    // The slots go one level below the test's folder, so a name such as "../x" that got through
    // would land in a place the test can still look at.
    const std::filesystem::path folder = dir / "saved-games";
    LocalSavedGames services(folder);
    // The length limit is tried from both sides, 64 characters allowed and 65 not. The last name
    // ends in a two-byte UTF-8 letter, so letters outside ASCII are refused too.
    const std::pair<std::string, bool> names[] = {
        {"BVsavedGame", true}, {"a-b_C9", true},   {std::string(64, 'x'), true}, {"../x", false},
        {"", false},           {"a/b", false},     {"a b", false},               {".hidden", false},
        {"x.slot", false},     {std::string(65, 'x'), false}, {"caf\xc3\xa9", false}};
    for (const auto& [name, valid] : names) {
        SCOPED_TRACE(name);
        ScopedLogCapture log;
        const Opened opened = Open(services, name);
        EXPECT_EQ(opened.status, valid ? Status::Success : Status::InvalidRequest);
        EXPECT_EQ(opened.handle.IsOpen(), valid);
        // A refused name leaves exactly one error in the log and an accepted one none.
        EXPECT_EQ(log.Count(LogLevel::Error), valid ? 0 : 1);
        // Committing makes a file for each accepted name, which the count below needs.
        if (valid) EXPECT_EQ(Commit(services, opened.handle, "data").status, Status::Success);
    }
    // Only the two valid slots' files, all inside the folder; nothing beside it.
    int files = 0;
    // The walk starts at the parent folder, so a file written beside the slots' folder would be
    // found as well.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        EXPECT_EQ(entry.path().parent_path(), folder) << entry.path();
        EXPECT_EQ(entry.path().extension(), ".slot") << entry.path();
    }
    // One file each for "BVsavedGame", "a-b_C9" and the name of 64 characters.
    EXPECT_EQ(files, 3);
    EXPECT_FALSE(std::filesystem::exists(dir / "x.slot"));
}

TEST_F(LocalSavedGamesTest, ACommitIsKeptAcrossARestartAndSpendsItsHandle) {
    {
        LocalSavedGames services(dir);
        const Opened opened = Open(services, "Slot");
        // A slot that was never written opens with success and reads as empty data, not as an
        // error.
        EXPECT_EQ(Read(services, opened.handle), std::make_pair(Status::Success, std::string()));
        const Opened committed = Commit(services, opened.handle, "first", 42);
        ASSERT_EQ(committed.status, Status::Success);
        EXPECT_TRUE(committed.handle.IsOpen());
        EXPECT_EQ(committed.handle.TotalTimePlayed(), 42);
        // The first commit spent this handle, so neither a commit nor a read works through it any
        // more; the work goes on with the handle that commit returned.
        EXPECT_EQ(Commit(services, opened.handle, "again").status, Status::Error) << "a spent handle";
        EXPECT_EQ(Read(services, opened.handle).first, Status::Error);
        EXPECT_EQ(Commit(services, committed.handle, "second", 43).status, Status::Success);
        EXPECT_EQ(Read(services, SavedGameMetadata{}).first, Status::Error) << "a handle never opened";
    }
    // The first service is destroyed by now, so what is read here came from the disk. The second
    // commit's values show that the refused "again" changed nothing.
    LocalSavedGames restarted(dir);
    const Opened opened = Open(restarted, "Slot");
    EXPECT_EQ(opened.handle.TotalTimePlayed(), 43);
    EXPECT_EQ(opened.handle.description, "described");
    EXPECT_EQ(Read(restarted, opened.handle), std::make_pair(Status::Success, std::string("second")));
}

// A plain file where the slots' folder belongs: told once however many commits come, left as it
// was, and the slots kept in the settings store, across a restart of the game.
TEST_F(LocalSavedGamesTest, AFileInTheFoldersPlaceIsToldOnceAndTheSlotsAreKeptInTheSettingsStore) {
    const std::filesystem::path folder = dir / "saved-games";
    { std::ofstream(folder, std::ios::binary) << "not a folder"; }
    // The test keeps its own pointer to the backend, so it can look at what was saved and the data
    // outlives the service.
    auto backend = std::make_shared<MemorySettingsBackend>();
    SettingsStore::UseBackend(backend);
    ScopedLogCapture log;
    {
        LocalSavedGames services(folder);
        Opened opened = Open(services, "BVsavedGame");
        ASSERT_EQ(opened.status, Status::Success);
        EXPECT_EQ(Read(services, opened.handle), std::make_pair(Status::Success, std::string()));
        for (int n = 1; n <= 20; ++n) {
            // Each commit spends its handle, so the loop carries the new one on to the next round.
            opened = Commit(services, opened.handle, "TotalHard: " + std::to_string(n), n);
            ASSERT_EQ(opened.status, Status::Success) << n;
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "told once";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a folder"));
    std::ifstream in(folder, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "not a folder");
    // The entry is already in the backend without a save call from the test, so the commits
    // themselves saved the store.
    EXPECT_EQ(backend->saved.count("saved-games/BVsavedGame.slot"), 1u) << "saved with the store";

    SettingsStore::Reload(); // the next start
    LocalSavedGames again(folder);
    const Opened reopened = Open(again, "BVsavedGame");
    ASSERT_EQ(reopened.status, Status::Success);
    EXPECT_EQ(reopened.handle.TotalTimePlayed(), 20);
    EXPECT_EQ(Read(again, reopened.handle), std::make_pair(Status::Success, std::string("TotalHard: 20")));
    // The store is reached through static calls, so the memory backend must not stay in place for
    // the tests that follow.
    SettingsStore::Reset();
}

TEST_F(LocalSavedGamesTest, DataAboveOneMebibyteIsRefused) {
    LocalSavedGames services(dir);
    Opened opened = Open(services, "Slot");
    ScopedLogCapture log;
    // One byte over the limit is refused, while the commit below has exactly the limit and passes.
    // The refusal does not spend the handle, unlike a successful commit.
    EXPECT_EQ(Commit(services, opened.handle, std::string(LocalSavedGames::MAX_DATA_BYTES + 1, 'a')).status,
              Status::InvalidRequest);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "above the limit"));
    opened = Commit(services, opened.handle, std::string(LocalSavedGames::MAX_DATA_BYTES, 'a'));
    EXPECT_EQ(opened.status, Status::Success) << "the handle is still open after a refusal";
    EXPECT_EQ(Read(services, opened.handle).second.size(), LocalSavedGames::MAX_DATA_BYTES);
}

TEST_F(LocalSavedGamesTest, ADamagedSlotFileIsKeptAsideAndTheSlotOpensEmpty) {
    LocalSavedGames services(dir);
    // Writes one whole slot file, whose bytes are the pattern for the damaged ones.
    Commit(services, Open(services, "Slot").handle, "whole");
    std::string text;
    {
        std::ifstream in(services.SlotFile("Slot"), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    // Half a file, a changed letter, an empty file, a lone header line and two stray bytes.
    // "whale" is as long as "whole", so no length check could notice it, only a check of the
    // content. The last string is given its length because it starts with a zero byte.
    const std::string damaged[] = {text.substr(0, text.size() / 2), text.substr(0, text.find("whole")) + "whale" +
                                                                        text.substr(text.find("whole") + 5),
                                   "", "BREVANE-SLOT 2\n", std::string("\0\xff", 2)};
    for (const std::string& bad : damaged) {
        // The same service stays in use while its folder is replaced, so each open has to read the
        // file again and not answer from memory.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(services.SlotFile("Slot"), std::ios::binary) << bad;
        ScopedLogCapture log;
        const Opened opened = Open(services, "Slot");
        ASSERT_EQ(opened.status, Status::Success);
        EXPECT_EQ(Read(services, opened.handle), std::make_pair(Status::Success, std::string()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Slot.slot does not read"));
        // The end of the kept file's name is left open, so the files are counted by prefix. The
        // folder was emptied for this round, so exactly one is expected.
        int kept = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            kept += entry.path().filename().string().starts_with("Slot.slot.corrupt-");
        EXPECT_EQ(kept, 1);
    }
}

TEST_F(LocalSavedGamesTest, ASecondVersionIsAConflictTheGameResolves) {
    struct Case {
        const char* name;
        int choose; // 0: none, 1: the slot's, 2: the other device's
        Status status;
        // The data a later open must read.
        const char* kept;
    };
    const Case cases[] = {{"slot kept", 1, Status::Success, "mine"},
                          {"other kept", 2, Status::Success, "theirs"},
                          {"no choice", 0, Status::Error, "mine"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        LocalSavedGames services(dir);
        // This has to come before the second version is written, because this open has no callback
        // to settle a conflict.
        Commit(services, Open(services, "Slot").handle, "mine", 5);
        // The played times 5 and 7 differ, so the callback can tell which version came in which
        // place.
        ASSERT_TRUE(services.WriteOtherVersion("Slot", {7, "other device", Bytes("theirs")}));
        int conflicts = 0;
        ScopedLogCapture log;
        const Opened opened = Open(services, "Slot",
                                   [&](ISavedGameConflictResolver& resolver, const SavedGameMetadata& original,
                                       const std::vector<uint8_t>& originalData, const SavedGameMetadata& unmerged,
                                       const std::vector<uint8_t>& unmergedData) {
                                       ++conflicts;
                                       EXPECT_EQ(original.TotalTimePlayed(), 5);
                                       EXPECT_EQ(Text(originalData), "mine");
                                       EXPECT_EQ(unmerged.TotalTimePlayed(), 7);
                                       EXPECT_EQ(Text(unmergedData), "theirs");
                                       // With no choice made here the open answers with an error
                                       // and the slot is left as it was.
                                       if (c.choose) resolver.ChooseMetadata(c.choose == 1 ? original : unmerged);
                                   });
        EXPECT_EQ(conflicts, 1);
        EXPECT_EQ(opened.status, c.status);
        // Unresolved, both stay for the next open; resolved, the choice is the slot.
        EXPECT_EQ(std::filesystem::exists(services.OtherVersionFile("Slot")), c.choose == 0);
        // After a choice there is no conflict left and this callback has nothing to settle. In the
        // case without a choice it picks the slot's own version, so "mine" is read.
        const Opened again = Open(services, "Slot", [](ISavedGameConflictResolver& r, const SavedGameMetadata& o,
                                                       const std::vector<uint8_t>&, const SavedGameMetadata&,
                                                       const std::vector<uint8_t>&) { r.ChooseMetadata(o); });
        EXPECT_EQ(Read(services, again.handle).second, c.kept);
    }
}

TEST_F(LocalSavedGamesTest, ScriptedFailuresAndHeldAnswers) {
    LocalSavedGames services(dir);
    // A scripted failure is set for one kind of operation and used up by the next call of that
    // kind, so the second open succeeds.
    services.FailNext(LocalSavedGames::Operation::Open, Status::Timeout);
    EXPECT_EQ(Open(services, "Slot").status, Status::Timeout);
    const Opened opened = Open(services, "Slot");
    services.FailNext(LocalSavedGames::Operation::Commit, Status::Error);
    // A failed commit leaves the handle open: the same one commits successfully below.
    EXPECT_EQ(Commit(services, opened.handle, "lost").status, Status::Error);
    services.HoldAnswers(true);
    // Declared outside the call because the held answer is written to it later. Its starting
    // status doubles as the sign that no answer has come yet.
    Opened committed;
    services.CommitSavedGame(opened.handle, 1, "", Bytes("kept"), [&](Status s, const SavedGameMetadata& h) {
        committed = {s, h};
    });
    EXPECT_EQ(committed.status, Status::Error) << "not answered yet";
    EXPECT_EQ(services.HeldAnswerCount(), 1u);
    EXPECT_EQ(services.DeliverHeldAnswers(), 1);
    EXPECT_EQ(committed.status, Status::Success);
    // Holding must end before the helper below, which expects its answer within the call.
    services.HoldAnswers(false);
    EXPECT_EQ(Read(services, committed.handle).second, "kept");
}

// --- a game killed mid-commit

using Child = TestSupport::ChildProcess;

TEST_F(LocalSavedGamesTest, ASlotKeepsItsLastWholeCommitWhenTheGameIsKilledMidCommit) {
    const char* moments[] = {"opened", "half", "synced", "replaced"};
    int64_t stored = 0;
    // Four moments and three commit counts share no factor, so twelve runs meet each pairing once.
    // The folder is not cleared between runs. Run 0 dies at "opened" of commit 1 and leaves 0, run
    // 1 at "half" of commit 2 leaves 1, run 2 at "synced" of commit 3 leaves 1 + 2 = 3, and run 3
    // at "replaced" of commit 1 leaves 4.
    for (int run = 0; run < 12; ++run) {
        const std::string moment = moments[run % 4];
        const int commit = 1 + run % 3;
        SCOPED_TRACE("run " + std::to_string(run) + " at " + moment + " of commit " + std::to_string(commit));
        Child game({"slot", dir.string(), std::to_string(commit), moment});
        // Waiting for this line makes sure the child has reached the moment before it is killed.
        // The number is the value of the commit under way.
        ASSERT_EQ(game.ReadLine(), std::to_string(stored + commit)) << "the game did not reach the moment";
        game.Kill();
        const int status = game.Wait();
        // Death by this very signal shows that the child had not ended by itself before the kill.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        // Up to the rename the commit under way is not there yet; from it on, it is.
        const int64_t expected = moment == std::string("replaced") ? stored + commit : stored + commit - 1;
        ScopedLogCapture log;
        // Opened only after the child is gone, so no other process is writing to the slot.
        LocalSavedGames services(dir);
        const Opened opened = Open(services, "Slot");
        ASSERT_EQ(opened.status, Status::Success);
        const auto [readStatus, text] = Read(services, opened.handle);
        // A damaged file would still open, as an empty slot with an error logged, so the log has
        // to be checked as well as the status.
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the slot file was torn";
        // Until a first commit is whole the slot reads as empty, which stands for 0; stoll would
        // throw on it.
        EXPECT_EQ(text.empty() ? 0 : std::stoll(text), expected);
        EXPECT_EQ(opened.handle.TotalTimePlayed(), expected);
        // The next child carries on from what survived, not from what this one was trying to
        // write.
        stored = expected;
    }
}

} // namespace
