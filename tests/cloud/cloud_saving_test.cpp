// The signed-in player's summary in the saved-game slot, on the desktop's slot files.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <optional>
#include <mutex>
#include <string>
#include <thread>

#include "battle/self_component.h"
#include "ecs/ecs.h"
#include "items/economy_components.h"
#include "items/ownership_components.h"
#include "items/user_components.h"
#include "meta/campaign_components.h"
#include "meta/hero_components.h"
#include "meta/tutorial_progress_components.h"
#include "interfaces/stored/prefs_wrappers.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/routine.h"
#include "services/cloud/cloud_save_data.h"
#include "services/cloud/cloud_saving.h"
#include "tests/cloud/cloud_fixture.h"

namespace Brevane {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// CloudSaveData. Failed comparisons then print the fields instead of raw bytes.
void PrintTo(const CloudSaveData& data, std::ostream* out) { *out << CloudSummary::ToLogText(data); }
} // namespace Brevane

namespace CloudTest {
namespace {

using Brevane::CloudSaveData;
using Brevane::CloudSaving;
using Platform::LocalSavedGames;
using Platform::SavedGameStatus;

// The slot checks compare against this text byte for byte, so they also cover field order and line
// ends.
std::string Yaml(const CloudSaveData& data) { return Brevane::CloudSummary::ToYaml(data); }

CloudSaveData Summary(int32_t tutStep, int32_t hard, int32_t totalHard, std::string locs = "", std::string heroes = "") {
    return CloudSaveData{tutStep, hard, totalHard, std::move(locs), std::move(heroes)};
}

// Counts both kinds of answer, so a test can tell one load from none, from two, or from an error.
struct Loaded {
    int loads = 0;
    int errors = 0;
};

// The callbacks refer to the local result, so this helper fits only loads that answer before
// LoadGame returns. A test that holds answers back has to pass callbacks of its own that live
// longer.
Loaded Load(CloudSaving& saving) {
    Loaded out;
    saving.LoadGame([&](const CloudSaveData&) { ++out.loads; }, [&](const std::string&) { ++out.errors; });
    return out;
}

using CloudSavingTest = CloudFixture;

TEST_F(CloudSavingTest, TheSummaryIsWrittenInFieldOrderAndLoggedOnOneLine) {
    const CloudSaveData data = Summary(3, 120, 200, ",1,3", ",novice");
    EXPECT_EQ(Yaml(data), "TutStep: 3\nHard: 120\nTotalHard: 200\nLocs: \",1,3\"\nHeroes: \",novice\"");
    EXPECT_EQ(Brevane::CloudSummary::ToLogText(data),
              "CloudSaveData: TutStep: 3, HardCur: 120, TotalHard: 200, UnlockedLocation: ,1,3, UnlockedHeroes: ,novice");
    std::string problem;
    // A key the summary does not know is passed over rather than making the whole text unreadable,
    // and the known fields come back unchanged.
    const auto back = Brevane::CloudSummary::FromYaml(Yaml(data) + "\nRetired: 5\n", problem);
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(*back, data);
}

TEST_F(CloudSavingTest, HardCurrencyIsHeldAtThe32BitLimits) {
    constexpr int64_t big = std::numeric_limits<int64_t>::max();
    constexpr int32_t top = std::numeric_limits<int32_t>::max();
    constexpr int32_t bottom = std::numeric_limits<int32_t>::min();
    struct Case {
        int64_t hard;
        // One step past either 32-bit limit and the far ends of the 64-bit range give the same
        // held value: 2147483648 is stored as 2147483647.
        int32_t stored;
    } const hards[] = {{150, 150}, {int64_t{top} + 1, top}, {big, top}, {-big, bottom}, {int64_t{bottom} - 1, bottom}};
    CloudSaving saving;
    for (const Case& c : hards) {
        saving.SetHard(c.hard);
        EXPECT_EQ(saving.CloudSaveData().Hard, c.stored) << c.hard;
    }
    saving.IncreaseTotalHard(top - 10);
    // The present total plus the largest 64-bit number does not fit in 64 bits, so the limit has
    // to be applied without first forming that sum. The second call does the same from a total
    // already at the limit.
    saving.IncreaseTotalHard(big);
    saving.IncreaseTotalHard(big);
    EXPECT_EQ(saving.CloudSaveData().TotalHard, top);
    saving.IncreaseTotalHard(-big);
    EXPECT_EQ(saving.CloudSaveData().TotalHard, top) << "a loss is no gain";
}

// The accept rule of a read, with no change waiting for its commit.
TEST_F(CloudSavingTest, AReadTakesASlotRecordOnlyWhenItsTotalIsNotZero) {
    struct Case {
        const char* name;
        // Without a value the object under test starts with no load at all, which is a different
        // start from holding a summary of zeros.
        std::optional<CloudSaveData> held; // what an earlier load took
        std::string slot;
        CloudSaveData expected;
    } const cases[] = {
        {"empty slot, nothing held", std::nullopt, "", {}},
        {"blank slot, nothing held", std::nullopt, " \n\t", {}},
        {"total 0, nothing held", std::nullopt, Yaml(Summary(4, 9, 0)), {}},
        {"total 0 keeps what is held", Summary(2, 50, 50), Yaml(Summary(4, 9, 0)), Summary(2, 50, 50)},
        {"blank keeps a held total", Summary(2, 50, 50), "  ", Summary(2, 50, 50)},
        {"a total replaces", Summary(2, 50, 50), Yaml(Summary(5, 7, 70, ",2", ",novice")),
         Summary(5, 7, 70, ",2", ",novice")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloudSaving saving;
        if (c.held) {
            // The held summary gets in the way a real one does, through the slot and a load,
            // before the slot is overwritten with the text under test.
            PutSlot(Yaml(*c.held));
            ASSERT_EQ(Load(saving).loads, 1);
            ASSERT_EQ(saving.CloudSaveData(), *c.held);
        }
        PutSlot(c.slot);
        const Loaded loaded = Load(saving);
        EXPECT_EQ(loaded.loads, 1);
        EXPECT_EQ(loaded.errors, 0);
        // A blank or refused record still counts as a successful load: it ends with a summary in
        // hand, all zeros if nothing was held before.
        EXPECT_TRUE(saving.HoldsSummary());
        EXPECT_EQ(saving.CloudSaveData(), c.expected);
        // Neither taking nor refusing the slot's record is a change of the player's, so no commit
        // may follow from the read alone.
        EXPECT_FALSE(saving.IsSavePending());
    }
}

TEST_F(CloudSavingTest, AGuestSummaryHandedOverAtSignInIsCommittedOverAnEmptySlot) {
    PutSlot(Yaml(Summary(0, 0, 0)));
    CloudSaving saving;
    // The start-up hands over the guest's summary before it loads: the save falls due before any
    // open, so it opens the slot first.
    saving.SaveData(Summary(3, 50, 80, ",1", ",novice"));
    // The load runs while the handed-over summary still waits for its commit, so the zeros in the
    // slot must not replace it.
    EXPECT_EQ(Load(saving).loads, 1);
    EXPECT_EQ(saving.CloudSaveData(), Summary(3, 50, 80, ",1", ",novice"));
    Seconds(0.6f);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(SlotText(), Yaml(Summary(3, 50, 80, ",1", ",novice")));
}

TEST_F(CloudSavingTest, ASaveDueBeforeAnyOpenOpensTheSlotFirstAndAFailedOpenIsRetried) {
    CloudSaving saving;
    // Fails just the next open. The first 0.6 s therefore ends with a failed try and a new delayed
    // save, and the second 0.6 s opens the slot and commits.
    services->FailNext(LocalSavedGames::Operation::Open, SavedGameStatus::Timeout);
    saving.SaveTutorial(3);
    Seconds(0.6f);
    EXPECT_EQ(commits, 0);
    EXPECT_TRUE(saving.IsSavePending()) << "the failed open asks again";
    Seconds(0.6f);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(SlotText(), Yaml(Summary(3, 0, 0)));
    ASSERT_TRUE(saving.Metadata());
    EXPECT_TRUE(saving.Metadata()->IsOpen()) << "the re-open after the commit";
}

TEST_F(CloudSavingTest, ABurstOfChangesGivesOneCommitWithTheFinalValues) {
    CloudSaving saving;
    ASSERT_EQ(Load(saving).loads, 1);
    saving.IncreaseTotalHard(30);
    saving.SetHard(130);
    // 17 frames, about 0.27 s, which is still short of the delay. With the 20 frames of the next
    // wait about 0.58 s have passed since the first change, and the commit is out with the
    // tutorial step in it.
    Seconds(0.25f);
    saving.SaveTutorial(6);
    EXPECT_EQ(commits, 0);
    Seconds(0.3f);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(SlotText(), Yaml(Summary(6, 130, 30)));
    // A second save started by one of the later changes would show up here as a second commit.
    Seconds(1.0f);
    EXPECT_EQ(commits, 1);
}

TEST_F(CloudSavingTest, ALocationOrHeroRecordedTwiceIsWrittenAndSavedOnce) {
    CloudSaving saving;
    ASSERT_EQ(Load(saving).loads, 1);
    Platform::ScopedLogCapture log;
    saving.AddUnlockedLocation(2);
    saving.AddUnlockedHero("heroes/novice/hero");
    Seconds(0.6f);
    // The first two records have to be committed before they are repeated; otherwise their own
    // save would still be pending and hide whether the repeats asked for one.
    ASSERT_EQ(commits, 1);
    saving.AddUnlockedLocation(2);
    saving.AddUnlockedHero("heroes/novice/hero");
    EXPECT_FALSE(saving.IsSavePending());
    saving.AddUnlockedLocation(12);
    // New pieces go to the end of the list, and the repeated 2 has left no second piece.
    EXPECT_EQ(saving.CloudSaveData().Locs, ",2,12");
    EXPECT_EQ(saving.CloudSaveData().Heroes, ",novice");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "BVLog: new loca"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "BVLog: new hero"));
}

TEST_F(CloudSavingTest, OfTwoVersionsTheOneFirstOfferedWinsOnlyWithALongerPlayedTime) {
    struct Case {
        int64_t slotPlayed, otherPlayed;
        int32_t expectedTotal;
    } const cases[] = {{10, 10, 2}, {11, 10, 1}, {9, 10, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slotPlayed) + " against " + std::to_string(c.otherPlayed));
        // Clears both versions left by the case before, so each case has exactly the conflict it
        // sets up.
        std::filesystem::remove_all(dir);
        PutSlot(Yaml(Summary(0, 1, 1)), c.slotPlayed);
        const std::string other = Yaml(Summary(0, 2, 2));
        ASSERT_TRUE(services->WriteOtherVersion("BVsavedGame", {c.otherPlayed, "", {other.begin(), other.end()}}));
        Platform::ScopedLogCapture log;
        CloudSaving saving;
        EXPECT_EQ(Load(saving).loads, 1);
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "BVLog: save conflict"));
        EXPECT_EQ(saving.CloudSaveData().TotalHard, c.expectedTotal);
        // No frames are stepped after the load, so the winning version is in the slot through the
        // conflict's resolution and not through a delayed save.
        EXPECT_EQ(SlotText(), Yaml(Summary(0, c.expectedTotal, c.expectedTotal)));
    }
}

TEST_F(CloudSavingTest, AFailedCommitLeavesExactlyOneDelayedSaveAndItsChangesAreKept) {
    PutSlot(Yaml(Summary(1, 10, 10)));
    CloudSaving saving;
    ASSERT_EQ(Load(saving).loads, 1);
    // Only the next commit fails, so the retry can succeed without the test changing anything.
    services->FailNext(LocalSavedGames::Operation::Commit, SavedGameStatus::Error);
    saving.SetHard(60);
    saving.IncreaseTotalHard(50);
    Seconds(0.6f);
    EXPECT_EQ(commits, 0);
    // The failed commit asks for a new delayed save; without it the two changes would wait for the
    // player's next change to be sent.
    EXPECT_TRUE(saving.IsSavePending());
    // The re-open after the failed commit read the older slot and kept the held changes.
    EXPECT_EQ(saving.CloudSaveData(), Summary(1, 60, 60));
    const std::size_t routines = Platform::Routines::Count();
    saving.SaveTutorial(2);
    // The new change joins the save already waiting, so the number of running routines stays the
    // same. The commit below then carries all three changes: tutorial step 2, balance 60 and total
    // 10 + 50.
    EXPECT_EQ(Platform::Routines::Count(), routines) << "one delayed save, not two";
    Seconds(0.6f);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(SlotText(), Yaml(Summary(2, 60, 60)));
    EXPECT_FALSE(saving.IsSavePending());
}

// A read that answers while changes wait (the slot is slow to answer, or a load runs meanwhile)
// keeps the changes: they are newer than any slot version.
TEST_F(CloudSavingTest, AReadNeverReplacesChangesThatWaitForTheirCommit) {
    PutSlot(Yaml(Summary(1, 10, 10)));
    CloudSaving saving;
    ASSERT_EQ(Load(saving).loads, 1);
    saving.SetHard(60);
    EXPECT_EQ(Load(saving).loads, 1) << "a load while the save is pending";
    EXPECT_EQ(saving.CloudSaveData().Hard, 60);

    // From here answers queue up until the test delivers them, which lets a load, a commit and a
    // new change overlap in a fixed order.
    services->HoldAnswers(true);
    Seconds(0.6f); // the commit is issued and waits for its answer
    EXPECT_FALSE(saving.IsSavePending());
    // Declared here instead of using Load, because the callbacks run only when the held answers
    // are delivered.
    Loaded loaded;
    saving.LoadGame([&](const CloudSaveData&) { ++loaded.loads; }, [&](const std::string&) { ++loaded.errors; });
    saving.SetHard(70); // a change while the commit is out
    // Answers in order: the load's open, then the commit; the load's read and the re-open follow.
    for (int round = 0; round < 4 && services->HeldAnswerCount() > 0; ++round) services->DeliverHeldAnswers();
    EXPECT_EQ(loaded.loads, 1);
    EXPECT_EQ(saving.CloudSaveData().Hard, 70);
    services->HoldAnswers(false);
    Seconds(0.6f);
    // The change made while the commit was out gets a commit of its own, and the tutorial step and
    // total from the first load are still there.
    EXPECT_EQ(SlotText(), Yaml(Summary(1, 70, 10)));
}

// The slot file is written off the frame: frames go on while a commit is being written, and a
// commit under way when the game quits is written, with a change made meanwhile after it, before
// CommitPending returns.
TEST_F(CloudSavingTest, ASlotCommitIsWrittenOffTheFrameAndTheQuitWaitsForIt) {
    PutSlot(Yaml(Summary(1, 10, 10)));
    CloudSaving saving;
    ASSERT_EQ(Load(saving).loads, 1);
    // Guards the two flags and the counter below, since the observer runs on the thread that
    // writes the slot while the test thread reads and sets them.
    std::mutex mutex;
    std::condition_variable changed;
    bool writing = false, release = false;
    int written = 0;
    // Takes the place of the fixture's observer, so commits stays at 0 in this test and written
    // counts instead. The observer stops the writer once the temporary file is open, before the
    // slot file is replaced, and lets it go on when release is set.
    services->SetCommitObserver([&](LocalSavedGames::CommitStage stage) {
        std::unique_lock<std::mutex> lock(mutex);
        if (stage == LocalSavedGames::CommitStage::Replaced) ++written;
        if (stage != LocalSavedGames::CommitStage::TemporaryOpened) return;
        writing = true;
        changed.notify_all();
        changed.wait(lock, [&] { return release; });
    });
    const auto waitForTheWrite = [&] {
        std::unique_lock<std::mutex> lock(mutex);
        // The time limit turns a write that never starts into a failed check instead of a test
        // that hangs.
        return changed.wait_for(lock, std::chrono::seconds(60), [&] { return writing; });
    };
    saving.SetHard(60);
    saving.IncreaseTotalHard(50);
    // Steps the frames directly, because Seconds would wait for a commit that the observer holds
    // until this thread releases it.
    Platform::Engine::StepFrames(static_cast<int>(0.6f / kDt) + 1, kDt); // the commit falls due
    ASSERT_TRUE(waitForTheWrite());
    Platform::Engine::StepFrames(10, kDt); // frames go on while it is written
    // Pending means waiting to be sent: a commit already being written no longer counts.
    EXPECT_FALSE(saving.IsSavePending());
    EXPECT_EQ(SlotText(), Yaml(Summary(1, 10, 10))) << "the slot holds its last whole version meanwhile";
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    changed.notify_all();
    CloudSaving::WaitForCommits();
    EXPECT_EQ(SlotText(), Yaml(Summary(1, 60, 60)));

    {
        std::lock_guard<std::mutex> lock(mutex);
        // Closes the gate again for the second round. The wait above has let the first commit
        // finish, so no writer is standing at it.
        writing = release = false;
    }
    saving.SetHard(70);
    Platform::Engine::StepFrames(static_cast<int>(0.6f / kDt) + 1, kDt);
    ASSERT_TRUE(waitForTheWrite());
    saving.SetHard(80); // a change while the commit is written
    // CommitPending blocks the test thread until the writing is done, so another thread has to
    // open the gate. It stays open, and the commit that follows with 80 passes without a stop.
    std::thread releaser([&] {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
        changed.notify_all();
    });
    saving.CommitPending();
    // The thread uses locals of this test, so it has to end before they go.
    releaser.join();
    EXPECT_EQ(SlotText(), Yaml(Summary(1, 80, 60)));
    std::lock_guard<std::mutex> lock(mutex);
    // One write each for 60, 70 and 80. Two would mean that the change made during the second
    // write was lost.
    EXPECT_EQ(written, 3);
}

// A change still waiting for its delayed commit goes out when the game quits or restarts itself,
// not with the process.
TEST_F(CloudSavingTest, AChangeWaitingForItsCommitGoesOutAtQuitAndAtTheGamesOwnRestart) {
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restart" : "quit");
        std::filesystem::remove_all(dir);
        commits = 0;
        PutSlot(Yaml(Summary(1, 10, 10)));
        auto saving = std::make_shared<CloudSaving>();
        // The exit hook captures nothing and reaches the object through the injected pointer, so
        // this has to be set before the game quits.
        Brevane::Injection::CLOUD_SAVING = saving;
        Platform::Application::SetBeforeExit([] { Brevane::Injection::CLOUD_SAVING->CommitPending(); });
        ASSERT_EQ(Load(*saving).loads, 1);
        saving->SetHard(4);
        ASSERT_TRUE(saving->IsSavePending());
        if (restart) {
            std::string error;
            Platform::Application::HardRestart(error);
        } else {
            // No frames are stepped in either branch, so the delay never runs out and the commit
            // can come only from the exit hook.
            Platform::Application::Quit();
        }
        EXPECT_EQ(commits, 1);
        // The balance may fall below the total: 6 of the 10 crystals are spent, yet the total
        // earned stays 10.
        EXPECT_EQ(SlotText(), Yaml(Summary(1, 4, 10)));
        EXPECT_FALSE(saving->IsSavePending());
        // Both the exit state and the injected object are global; clearing them keeps the first
        // pass out of the second.
        Platform::Application::Reset();
        Brevane::Injection::CLOUD_SAVING.reset();
    }
}

// At the next start the slot and this device's copy beside the progress are compared: the copy
// stands when the slot missed its last change (a commit the process did not live to send, or that
// kept failing), the slot when another device went further.
TEST_F(CloudSavingTest, AtStartTheNewerOfTheSlotAndThisDevicesCopyStands) {
    struct Case {
        const char* name;
        CloudSaveData slot;
        int64_t slotPlayed;
        CloudSaveData local;
        int64_t localChanged;
        bool localWins;
    };
    // The larger total earned decides first, whatever the times: 30 against 20 keeps the copy
    // although 150 is before 300. At equal totals the later time decides: a copy changed at 200
    // beats a slot of 100 but loses to one of 300.
    const Case cases[] = {
        {"crystals spent on a location after the last commit", Summary(1, 15, 20, ",1"), 100, Summary(1, 5, 20, ",1,2"), 200, true},
        {"crystals earned after the last commit", Summary(1, 15, 20), 100, Summary(1, 25, 30), 150, true},
        {"more crystals earned here than the slot knows, whatever its time", Summary(1, 15, 20), 300, Summary(1, 25, 30), 150, true},
        {"another device spent later", Summary(1, 2, 20), 300, Summary(1, 15, 20), 200, false},
        {"another device earned more", Summary(1, 40, 50), 100, Summary(1, 25, 30), 200, false},
        {"the copy was committed", Summary(1, 15, 20), 300, Summary(1, 15, 20), 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        commits = 0;
        PutSlot(Yaml(c.slot), c.slotPlayed);
        const Utils::PlayerPrefsWrappers::YamlPrefsWrapper<Brevane::SignedInCloudCopy> copy{CloudSaving::LOCAL_KEY};
        // Stored before the object under test exists, as an earlier run on this device would have
        // left it.
        copy.SetToPrefs(Brevane::SignedInCloudCopy{c.local, c.localChanged});
        CloudSaving saving;
        ASSERT_EQ(Load(saving).loads, 1);
        EXPECT_EQ(saving.CloudSaveData(), c.localWins ? c.local : c.slot);
        // The test makes no change itself, so when the copy wins, the load has to ask for the
        // commit that brings the slot up to date.
        Seconds(0.6f);
        EXPECT_EQ(SlotText(), Yaml(c.localWins ? c.local : c.slot)) << "the slot catches up with the copy";
    }
}

TEST_F(CloudSavingTest, SlotTextThatDoesNotReadIsKeptAsideAndTheSummaryRebuiltFromLocalProgress) {
    OstrumEcs::EntityPtr hard = OstrumEcs::Ecs::CreateEntity(std::string("hard"));
    hard->Add<Brevane::HardCurrencyComponent>();
    hard->Add<Brevane::SelfComponent>();
    // The one count fills both currency fields of the rebuilt summary, since local progress gives
    // no separate total here.
    hard->Add<Brevane::CountComponent>()->Count = 150;
    // The locations the player bought are in the user's progress; the stored key nothing writes
    // holds another list.
    OstrumEcs::EntityPtr user = OstrumEcs::Ecs::CreateEntity(std::string("User"));
    user->Add<Brevane::UserComponent>();
    user->Add<Brevane::SelfComponent>();
    user->Add<Brevane::CampaignProgressComponent>()->UnlockedLocations = {1, 3};
    Platform::SettingsStore::SetString("UnlockedLocations", "[4]");
    // One hero the player owns, one still locked: the merge would unlock whatever is named.
    const auto hero = [](const std::string& path, int32_t progress) {
        OstrumEcs::EntityPtr h = OstrumEcs::Ecs::CreateEntity(path);
        h->ConfigPath = path;
        h->Add<Brevane::SelfComponent>();
        h->Add<Brevane::HeroTutorialProgressComponent>()->Progress = progress;
        return h;
    };
    hero("heroes/novice/hero", 2);
    hero("heroes/abbess/hero", 5)->Add<Brevane::HeroLockedComponent>();
    PutSlot("TutStep: [broken");
    Platform::ScopedLogCapture log;
    CloudSaving saving;
    const Loaded loaded = Load(saving);
    EXPECT_EQ(loaded.loads, 1);
    // Text that does not read is a load with a rebuilt summary, not an error; the error callback
    // is for a slot that cannot be opened or read.
    EXPECT_EQ(loaded.errors, 0);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "\"BVsavedGame\" does not read"));
    EXPECT_EQ(Platform::SettingsStore::GetString("BVsavedGame.unreadable"), "TutStep: [broken");
    // The step is the owned hero's 2 and not the locked hero's 5, and only the owned hero is
    // listed.
    EXPECT_EQ(saving.CloudSaveData(), Summary(2, 150, 150, ",1,3", ",novice"));
    Seconds(0.6f);
    EXPECT_EQ(SlotText(), Yaml(Summary(2, 150, 150, ",1,3", ",novice"))) << "the slot is mended";
}

TEST_F(CloudSavingTest, AFailedOpenOrReadReportsTheErrorAndKeepsTheSummary) {
    PutSlot(Yaml(Summary(1, 10, 10)));
    CloudSaving saving;
    ASSERT_EQ(Load(saving).loads, 1);
    // A record with a total that is not zero would be taken by any load that got through, so an
    // unchanged summary shows that the failed ones took nothing.
    PutSlot(Yaml(Summary(9, 90, 90)));
    // Open and read are failed one at a time, because a load can stop at either step and has to
    // report it just once.
    for (const auto operation : {LocalSavedGames::Operation::Open, LocalSavedGames::Operation::Read}) {
        services->FailNext(operation, SavedGameStatus::Timeout);
        const Loaded loaded = Load(saving);
        EXPECT_EQ(loaded.loads, 0);
        EXPECT_EQ(loaded.errors, 1);
        EXPECT_EQ(saving.CloudSaveData(), Summary(1, 10, 10));
    }
}

TEST_F(CloudSavingTest, TheLoadAndTheCommitWriteTheirLogLines) {
    // 11 + 13 = 24 bytes with both line ends, the length logged below. Hard is left out and reads
    // as 0.
    PutSlot("TutStep: 1\nTotalHard: 5\n");
    Platform::ScopedLogCapture log;
    CloudSaving saving;
    Load(saving);
    saving.SetHard(5);
    Seconds(0.6f);
    std::vector<std::string> lines;
    // Other log lines are dropped and the 7 characters of the prefix cut off, so the comparison
    // covers just the cloud service's own lines in their order.
    for (const auto& line : log.Lines())
        if (line.text.starts_with("BVLog: ")) lines.push_back(line.text.substr(7));
    // The empty lists are left out of the written text, and there is no line end after the last
    // field, which makes 31 bytes.
    const std::string yaml = "TutStep: 1\nHard: 5\nTotalHard: 5";
    // The first four lines after the opening one belong to the load, the next three to the commit.
    // The last four come from the re-open after it, which reads back what was just written.
    const std::vector<std::string> expected{"load cloud save",
                                            "open metadata: Success",
                                            "read binarydata: Success",
                                            "ReadBinaryLength: 24",
                                            "ReadBinary: TutStep: 1\nTotalHard: 5\n",
                                            "CloudSaveData yaml " + yaml,
                                            "commit update length: " + std::to_string(yaml.size()),
                                            "commit update doneSuccess",
                                            "open metadata: Success",
                                            "read binarydata: Success",
                                            "ReadBinaryLength: " + std::to_string(yaml.size()),
                                            "ReadBinary: " + yaml};
    EXPECT_EQ(lines, expected);
}

} // namespace
} // namespace CloudTest
