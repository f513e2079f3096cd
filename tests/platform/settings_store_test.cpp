/*
 * Drives the static settings store through several backends: one in memory, one writing a real
 * file, and one whose save the test holds back. Values set through the store show at once in
 * memory and reach a backend when a save runs; choosing a backend or reloading replaces them with
 * what that backend loads. Many tests use this as a restart: they put a second file backend on the
 * same path and check what comes back. Others put something bad at the path first, then check
 * where it was moved and what was reported. The last test works on the encoded text alone, without
 * the store.
 */
#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <sys/stat.h>
#include <vector>

#include "platform/file_io.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "platform_fixture.h"

using namespace Platform;
using namespace PlatformTest;

namespace {

// Runs the test's work once, in the update of the next frame.
struct FrameWork : BehaviourOf<FrameWork> {
    // The callable is moved into a local before it is called, so it lives there until it returns,
    // even if it assigns new work to this member while running.
    std::function<void()> work;
    void Update() override {
        if (auto run = std::move(work)) run();
    }
};

class SettingsStoreTest : public PlatformFixture {
protected:
    // The test's name is part of the folder's name, so two tests of this fixture do not share
    // files. The folder is removed before it is created because a run that broke off may have left
    // one under the same name, and several tests need to start with no settings file.
    void SetUp() override {
        PlatformFixture::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("brevane-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = dir / "settings.dat";
    }
    // The folder goes last, so whatever is written into it up to the end of the base teardown is
    // removed with it.
    void TearDown() override {
        PlatformFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    // Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
    // empty string, not an error, so a missing file shows up as a failed comparison with the
    // expected contents.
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
    // This change is not saved, so 20 exists in the store's memory alone while the backend still
    // holds 10. The reload throws the 20 away.
    SettingsStore::SetInt("Hard", 20);
    EXPECT_EQ(SettingsStore::GetInt("Hard"), 20);
    SettingsStore::Reload(); // a restart before the next save
    EXPECT_EQ(SettingsStore::GetInt("Hard"), 10);
}

TEST_F(SettingsStoreTest, FileRoundTripKeepsEveryValueExactly) {
    SettingsStore::UseBackend(std::make_shared<FileSettingsBackend>(file));
    // The smallest int32 has a magnitude one larger than the largest, so a reader that parses the
    // digits first and then negates them would overflow here.
    SettingsStore::SetInt("min", INT32_MIN);
    // One third has no finite decimal or binary form. The exact comparison below holds only if the
    // file carries enough of the float to restore the same bits.
    SettingsStore::SetFloat("third", 1.0f / 3.0f);
    // The literal is converted as a C string and ends at the zero byte, so "tail" never reaches
    // the store. What is tested is the colon, quotes, brackets and line breaks, which must not be
    // taken for the file's own structure.
    SettingsStore::SetString("yaml", "a: 1\nb: [x, \"y\"]\n\0tail");
    SettingsStore::SetString("", "empty key");
    ASSERT_TRUE(SettingsStore::Save());
    // Empties the values in memory with no save after it, so everything read back below must have
    // come from the file.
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
    // Encodes the store with the unsaved 99 in it, which is what the second save would have
    // written. Half of that text goes into the leftover below, so reading it by mistake would give
    // either an error or a wrong value.
    const std::string second = FileSettingsBackend::Encode(SettingsStore::Values());
    const auto leftover = dir / "settings.dat.4242-1-0badf00d.tmp";
    {
        std::ofstream torn(leftover, std::ios::binary);
        torn << second.substr(0, second.size() / 2);
    }
    // After the "restart" the first save is read whole, without complaint.
    ScopedLogCapture log;
    // The new backend loads from the path again and the unsaved 99 is lost, as it would be if the
    // process had died.
    SettingsStore::UseBackend(std::make_shared<FileSettingsBackend>(file));
    EXPECT_EQ(SettingsStore::GetInt("Hard"), 10);
    EXPECT_EQ(SettingsStore::GetString("CloudData"), "TutStep: 4");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Read(file), firstSave);
    // The next save succeeds beside the leftover, which stays unread; it leaves no temporary of its own.
    SettingsStore::SetInt("Hard", 11);
    ASSERT_TRUE(SettingsStore::Save());
    // Serves only to tell temporary names from others. Any file in the folder that it counts as
    // temporary has to be the leftover planted above.
    const FileSettingsBackend backend(file);
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (backend.IsTemporaryFile(e.path())) EXPECT_EQ(e.path(), leftover);
    SettingsStore::UseBackend(std::make_shared<FileSettingsBackend>(file));
    EXPECT_EQ(SettingsStore::GetInt("Hard"), 11);
}

TEST_F(SettingsStoreTest, ADamagedFileIsLoggedKeptAsideAndTold) {
    // Two damaged files in a row (within one second): each is kept, neither replaces the other.
    std::vector<std::string> damaged;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        SettingsStore::UseBackend(std::make_shared<FileSettingsBackend>(file));
        // The value differs between the rounds, 10 and then 11, so the two damaged texts differ
        // too. If the second kept file replaced the first, the comparison of contents at the end
        // would show it.
        SettingsStore::SetInt("Hard", 10 + round);
        ASSERT_TRUE(SettingsStore::Save());
        std::string text = Read(file);
        // The length stays the same, so a check of the size alone could not notice the change.
        text[text.size() / 2] ^= 0x20; // one flipped bit in the middle
        { std::ofstream(file, std::ios::binary) << text; }
        damaged.push_back(text);

        ScopedLogCapture log;
        SettingsStore::UseBackend(std::make_shared<FileSettingsBackend>(file));
        EXPECT_FALSE(SettingsStore::HasKey("Hard"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged"));
        const auto told = SettingsStore::SetAsideAtLoad();
        // Stops the test when nothing was reported, since the lines below dereference the result.
        ASSERT_TRUE(told);
        EXPECT_EQ(told->reason, SetAsideReason::Damaged);
        EXPECT_EQ(told->file, file);
        EXPECT_EQ(told->keptAs.parent_path(), dir);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the name begins with this prefix. What follows the prefix is left open.
        EXPECT_EQ(told->keptAs.filename().string().rfind("settings.dat.corrupt-", 0), 0u) << told->keptAs;
        EXPECT_TRUE(log.Contains(LogLevel::Error, told->keptAs.string()));
        EXPECT_EQ(Read(told->keptAs), text);
        // The damaged file was moved, not copied, so its old name is free for the next save.
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    std::vector<std::string> kept;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("settings.dat.corrupt-", 0) == 0) kept.push_back(Read(e.path()));
    // A directory is listed in no fixed order, so both lists are sorted before they are compared
    // as wholes.
    std::sort(kept.begin(), kept.end());
    std::sort(damaged.begin(), damaged.end());
    EXPECT_EQ(kept, damaged);

    // A store that loads whole tells nothing.
    ASSERT_TRUE(SettingsStore::Save());
    SettingsStore::Reload();
    EXPECT_FALSE(SettingsStore::SetAsideAtLoad());
}

TEST_F(SettingsStoreTest, AFileOfAnUnknownFormatVersionIsKeptAsSuchAndNeverWrittenOver) {
    // Below, zero and far above: none of these numbers is a format this build reads. The line
    // after the header follows no format at all, so the verdict has to come from the header alone.
    for (const char* version : {"2", "0", "123456789"}) {
        SCOPED_TRACE(version);
        const std::string text = std::string("BREVANE-SETTINGS ") + version + "\nwhatever a later build writes\n";
        { std::ofstream(file, std::ios::binary) << text; }
        ScopedLogCapture log;
        SettingsStore::UseBackend(std::make_shared<FileSettingsBackend>(file));
        EXPECT_TRUE(SettingsStore::Values().empty());
        const auto told = SettingsStore::SetAsideAtLoad();
        ASSERT_TRUE(told);
        EXPECT_EQ(told->reason, SetAsideReason::UnknownVersion);
        EXPECT_NE(told->detail.find(std::string("format version ") + version), std::string::npos) << told->detail;
        EXPECT_EQ(told->keptAs.filename().string().rfind("settings.dat.unknown-version-", 0), 0u) << told->keptAs;
        EXPECT_FALSE(log.Contains(LogLevel::Error, "damaged"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, told->keptAs.string()));
        // The game goes on with a new file; the kept one is left as it was.
        SettingsStore::SetInt("Hard", 1);
        ASSERT_TRUE(SettingsStore::Save());
        EXPECT_EQ(Read(told->keptAs), text);
        // Clears the kept file before the next round. The settings file just saved stays, and the
        // next round truncates it when it writes its own header.
        std::filesystem::remove(told->keptAs);
    }
}

TEST_F(SettingsStoreTest, AFileTheSystemWillNotReadIsKeptAsideAndTold) {
    std::filesystem::create_directories(file / "inside"); // a folder where the file belongs
    ScopedLogCapture log;
    SettingsStore::UseBackend(std::make_shared<FileSettingsBackend>(file));
    const auto told = SettingsStore::SetAsideAtLoad();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->reason, SetAsideReason::Unreadable);
    // The folder was moved as a whole, with its contents. With the name free again, the save below
    // can rename its temporary into place, which a folder standing there would prevent.
    EXPECT_TRUE(std::filesystem::exists(told->keptAs / "inside"));
    SettingsStore::SetInt("Hard", 1);
    EXPECT_TRUE(SettingsStore::Save());
}

// Things in the file's place that a read would block on or never finish: each is refused at once,
// kept aside as it was, and the store starts empty.
TEST_F(SettingsStoreTest, AFifoOrALinkToAnEndlessDeviceIsRefusedWithoutWaitingAndKeptAside) {
    struct Case {
        const char* what;
        std::function<void()> make;
        std::filesystem::file_type type;
        const char* why;
    };
    // Opening a FIFO to read normally waits for a writer, and none comes here; /dev/zero gives
    // bytes without end. So the kind of file has to be checked before a plain blocking open and
    // read. The assertion in the first lambda leaves only that lambda when it fails, not the test.
    const std::vector<Case> cases{
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, std::filesystem::file_type::fifo,
         "not a plain file"},
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); },
         std::filesystem::file_type::symlink, "not a plain file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        ScopedLogCapture log;
        SettingsStore::UseBackend(std::make_shared<FileSettingsBackend>(file));
        const auto told = SettingsStore::SetAsideAtLoad();
        ASSERT_TRUE(told);
        EXPECT_EQ(told->reason, SetAsideReason::Unreadable);
        EXPECT_NE(told->detail.find(c.why), std::string::npos) << told->detail;
        // The status is taken without following links. For the second case this shows that the
        // link itself was moved; following it would report the device instead.
        EXPECT_EQ(std::filesystem::symlink_status(told->keptAs).type(), c.type);
        EXPECT_TRUE(SettingsStore::Values().empty());
        // Removes the link or the FIFO itself, never what a link points to, and leaves the folder
        // clear for the next case.
        std::filesystem::remove(told->keptAs);
    }
    // A plain file past the limit is refused as well, read no further.
    { std::ofstream(file, std::ios::binary) << std::string(5000, 'x'); }
    std::string error;
    // The limit is inclusive: the 5000 bytes are refused at 4096 and accepted at exactly 5000.
    EXPECT_FALSE(FileIo::ReadWholeFile(file, error, 4096));
    EXPECT_EQ(error, "it is larger than 4096 bytes");
    EXPECT_TRUE(FileIo::ReadWholeFile(file, error, 5000));
}

// Saves asked for inside a frame are one write when the frame ends; outside a frame at once.
TEST_F(SettingsStoreTest, TheSavesAskedForInAFrameAreOneWriteAtItsEnd) {
    auto backend = std::make_shared<MemorySettingsBackend>();
    SettingsStore::UseBackend(backend);
    FrameWork* frame = SceneObject::Create("frame")->AddBehaviour<FrameWork>();
    Engine::Step(kDt); // it wakes
    // Starts at -1 so that work which never ran cannot pass for a frame that saw zero saves.
    int savesInFrame = -1;
    frame->work = [&] {
        // Nine requests with the values 0 to 8. The backend must see one save, and it must hold 8,
        // so the write takes the values as they stand at the end of the frame and not at the first
        // request.
        for (int i = 0; i < 9; ++i) {
            SettingsStore::SetInt("Step", i);
            SettingsStore::SaveSoon();
        }
        savesInFrame = backend->saveCount;
    };
    Engine::Step(kDt);
    EXPECT_EQ(savesInFrame, 0);
    EXPECT_EQ(backend->saveCount, 1);
    EXPECT_EQ(backend->saved.at("Step"), SettingsValue(8));
    SettingsStore::SaveSoon();
    EXPECT_EQ(backend->saveCount, 2) << "outside a frame";
    Engine::Step(kDt);
    EXPECT_EQ(backend->saveCount, 2) << "a frame that asked for nothing writes nothing";
}

namespace {
// A disk-like backend whose save holds on the writer thread until the test lets it finish.
struct GatedDiskBackend final : ISettingsBackend {
    SettingsMap Load() override { return {}; }
    // Spins until the gate opens. The test's own thread opens it, and only after several more
    // frames, so if this ran on that thread the test would never end. The flag and the counter are
    // atomic because two threads use them.
    bool Save(const SettingsMap&) override {
        while (!open.load()) std::this_thread::yield();
        ++saves;
        return true;
    }
    std::optional<std::filesystem::path> KeepCopy(const SettingsMap&) override { return std::nullopt; }
    // Reports itself as a disk backend without touching a disk, so the store treats its saves as
    // slow ones while the test decides when they finish.
    bool WritesToDisk() const override { return true; }
    std::atomic<bool> open{false};
    std::atomic<int> saves{0};
};
// Global because the listener is a plain function and has nowhere else to keep what it hears. It
// has no lock, so the listener must be called on the thread that steps the frames.
std::vector<bool> heardSaves;
void HearSave(bool saved) { heardSaves.push_back(saved); }
} // namespace

// The frames pass by the writer while it has nothing to tell; the one after its save ends tells it.
TEST_F(SettingsStoreTest, AWriteFinishedOnTheWriterIsToldAtAFrameEndOnce) {
    auto backend = std::make_shared<GatedDiskBackend>();
    SettingsStore::UseBackend(backend);
    heardSaves.clear();
    SettingsStore::SetSaveListener(&HearSave);
    FrameWork* frame = SceneObject::Create("frame")->AddBehaviour<FrameWork>();
    Engine::Step(kDt);
    frame->work = [] {
        SettingsStore::SetInt("Step", 1);
        SettingsStore::SaveSoon();
    };
    // The first of these frames runs the work and asks for the save. The other four end while the
    // write is still held, so a frame's end must neither wait for the writer nor report early.
    for (int i = 0; i < 5; ++i) Engine::Step(kDt);
    EXPECT_TRUE(heardSaves.empty()) << "the write is still under way";
    backend->open = true;
    // The writer finishes at a moment of its own, so frames are stepped until the listener hears
    // of it. The upper bound turns a report that never comes into a failed check instead of a
    // hang.
    for (int i = 0; i < 1000000 && heardSaves.empty(); ++i) {
        Engine::Step(kDt);
        std::this_thread::yield();
    }
    EXPECT_EQ(heardSaves, std::vector<bool>{true});
    for (int i = 0; i < 5; ++i) Engine::Step(kDt);
    EXPECT_EQ(heardSaves, std::vector<bool>{true}) << "told once";
    EXPECT_EQ(backend->saves.load(), 1);
    // Unhooked at the end so that later saves add nothing to the global list.
    SettingsStore::SetSaveListener(nullptr);
    SettingsStore::UseBackend(nullptr);
}

TEST_F(SettingsStoreTest, TwoGamesSavingIntoOneFolderAtOnceBothSucceed) {
    // One save starts while another is between writing its temporary and renaming it.
    auto first = std::make_shared<FileSettingsBackend>(file);
    FileSettingsBackend second(file);
    // The same key with different values, so the file's contents tell which save came last.
    const SettingsMap a{{"Hard", int32_t{1}}}, b{{"Hard", int32_t{2}}};
    bool secondSaved = false;
    // Called in the middle of the first backend's save, once its temporary is synced. The second
    // save runs there from start to end, then the first goes on and renames its own file over it,
    // which is why the file must hold the values of the first. The flag lets the second save run
    // again only if it failed.
    first->SetSaveObserver([&](FileSettingsBackend::SaveStage stage) {
        if (stage == FileSettingsBackend::SaveStage::TemporarySynced && !secondSaved) secondSaved = second.Save(b);
    });
    EXPECT_TRUE(first->Save(a));
    EXPECT_TRUE(secondSaved);
    EXPECT_EQ(FileSettingsBackend::Decode(Read(file)), a);

    // Two saving without pause: every save succeeds and the file is always one of them, whole.
    std::atomic<int> failures{0};
    // Each thread has a backend of its own, so the folder is all they share. Their 400 saves must
    // not pick the same temporary name or remove each other's files.
    auto loop = [&](const SettingsMap& values) {
        FileSettingsBackend backend(file);
        for (int i = 0; i < 200; ++i)
            if (!backend.Save(values)) ++failures;
    };
    std::thread t1(loop, a), t2(loop, b);
    t1.join();
    t2.join();
    EXPECT_EQ(failures.load(), 0);
    const auto last = FileSettingsBackend::Decode(Read(file));
    // Which thread renames last is left to chance, so either map will do, but not a mixture or a
    // torn file.
    EXPECT_TRUE(last == a || last == b);
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_FALSE(first->IsTemporaryFile(e.path())) << e.path();
}

TEST_F(SettingsStoreTest, TheStoreAsLoadedIsCopiedAsideUnderADatedName) {
    SettingsStore::UseBackend(std::make_shared<FileSettingsBackend>(file));
    SettingsStore::SetString("UserExperience", "twelve");
    SettingsStore::SetInt("IsGoogleSignIn", 1);
    ASSERT_TRUE(SettingsStore::Save());
    // The copy is made from the values as last loaded. Before this reload that was an empty store,
    // since no file existed when the backend was chosen.
    SettingsStore::Reload();
    const SettingsMap loaded = SettingsStore::Values();
    // What the loader does before it copies: later changes are not in the copy.
    SettingsStore::DeleteKey("UserExperience");
    SettingsStore::SetInt("Hard", 5);

    ScopedLogCapture log;
    const auto copy = SettingsStore::CopyLoadedAside();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->parent_path(), dir);
    const std::string name = copy->filename().string();
    ASSERT_EQ(name.rfind("settings.dat.copy-", 0), 0u) << name;
    const std::string stamp = name.substr(std::string("settings.dat.copy-").size());
    // Eight digits, a dash and six digits make 15 characters, with the dash at index 8, as in
    // 12345678-123456. Requiring the exact length also means that the first copy carries no extra
    // ending to make its name unique.
    EXPECT_TRUE(stamp.size() == 15 && stamp[8] == '-' &&
                std::all_of(stamp.begin(), stamp.end(), [](char c) { return std::isdigit(c) || c == '-'; }))
        << stamp;
    EXPECT_TRUE(log.Contains(LogLevel::Info, copy->string()));
    EXPECT_EQ(FileSettingsBackend::Decode(Read(*copy)), loaded);

    // A second copy in the same second takes a name of its own.
    const auto again = SettingsStore::CopyLoadedAside();
    ASSERT_TRUE(again);
    EXPECT_NE(*again, *copy);
    EXPECT_EQ(FileSettingsBackend::Decode(Read(*copy)), loaded);
    EXPECT_EQ(FileSettingsBackend::Decode(Read(*again)), loaded);
    // The settings file itself is untouched until the next save.
    EXPECT_EQ(FileSettingsBackend::Decode(Read(file)), loaded);

    // In memory the copies are kept by the backend.
    auto memory = std::make_shared<MemorySettingsBackend>();
    // Fills the backend before the store takes it, so these values are what the store loads. The
    // deletion that follows changes the current values only, and the copy must still hold the
    // loaded ones.
    memory->saved = loaded;
    SettingsStore::UseBackend(memory);
    SettingsStore::DeleteAll();
    ASSERT_TRUE(SettingsStore::CopyLoadedAside());
    ASSERT_EQ(memory->copies.size(), 1u);
    EXPECT_EQ(memory->copies[0], loaded);
}

TEST(SettingsFileFormat, RejectsEveryTornOrAlteredForm) {
    // One value of each type, the text with a line break inside, so a reader that simply splits at
    // line ends would fail.
    SettingsMap values{{"a", int32_t{1}}, {"b", 2.5f}, {"c", std::string("text\nwith lines")}};
    const std::string good = FileSettingsBackend::Encode(values);
    ASSERT_EQ(FileSettingsBackend::Decode(good), values);
    // Tries every proper prefix, from the empty text to the one that lacks just the last byte. The
    // check after the loop covers the opposite case, one byte too many.
    for (std::size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_FALSE(FileSettingsBackend::Decode(good.substr(0, cut))) << "cut at " << cut;
    EXPECT_FALSE(FileSettingsBackend::Decode(good + "x"));
    EXPECT_FALSE(FileSettingsBackend::Decode("garbage"));
    // The header's version: a number names a format; anything else is damage.
    struct Case {
        const char* text;
        std::optional<long long> version;
    };
    // A version is reported even where no values can be read: 2 gives 2, and 01 gives 1. A sign, a
    // missing number, a trailing letter or a missing line end gives none; without the line end,
    // the number itself might be cut short. The ten digits of 9999999999 give none either,
    // although they would fit the result's type, while the nine-digit version in the test above is
    // accepted.
    for (const Case& c : {Case{"BREVANE-SETTINGS 2\nEND 0 0\n", 2}, Case{"BREVANE-SETTINGS 01\n", 1},
                          Case{"BREVANE-SETTINGS -1\n", std::nullopt}, Case{"BREVANE-SETTINGS \n", std::nullopt},
                          Case{"BREVANE-SETTINGS 1", std::nullopt}, Case{"BREVANE-SETTINGS 1x\n", std::nullopt},
                          Case{"BREVANE-SETTINGS 9999999999\n", std::nullopt}}) {
        const auto inspection = FileSettingsBackend::Inspect(c.text);
        EXPECT_EQ(inspection.version, c.version) << c.text;
        EXPECT_FALSE(inspection.values) << c.text;
        EXPECT_FALSE(inspection.problem.empty()) << c.text;
    }
}

} // namespace
