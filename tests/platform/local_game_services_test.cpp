/*
 * Checks the local profile's sign-in against a real data folder: one stable user id kept in a
 * file, a fresh server code for each sign-in, and recovery when the id file cannot be used. Each
 * test gets an empty path of its own, configures and activates a service on it, signs in and
 * compares the answer with the files and the captured log. A second service object on the same
 * folder stands for the next start of the game, so whatever the two share must have come through
 * the disk. The helpers rely on the sign-in callback running before the sign-in call returns.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/local_game_services.h"
#include "platform/log.h"

namespace PlatformTest {
namespace {

using Platform::LocalGameServices;

// A file that cannot be opened gives an empty string, the same as an empty file. Binary mode keeps
// the bytes as stored, which the exact comparisons need.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The local profile on a data folder of its own.
class LocalGameServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("brevane-local-profile-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder is removed and not made again, so a test that needs it beforehand creates it,
        // and otherwise the sign-in has to make it.
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Both calls are needed before a sign-in can succeed; the failure cases below leave out one at
    // a time.
    static void SetUpServices(LocalGameServices& services, bool debugLog = false) {
        Platform::GameServicesConfiguration configuration;
        configuration.debugLog = debugLog;
        services.Configure(configuration);
        services.Activate();
    }
    struct Answer {
        // Tells a callback that never ran from one that reported a failure.
        bool called = false;
        bool success = false;
        std::string error;
    };
    // The callback writes to a local by reference and the result is returned at once, so this
    // works only for an answer given during the call. A later one would write to a variable that
    // is gone.
    static Answer SignIn(LocalGameServices& services) {
        Answer answer;
        services.SignIn([&](bool success, const std::string& error) {
            answer = {true, success, error};
        });
        return answer;
    }
    // Whether any file under the data folder holds the text.
    bool AnyFileHolds(const std::string& text) const {
        // The walk covers subfolders too and stops at the first match. The folder must exist,
        // since the iterator throws on a missing one.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && ReadAll(entry.path()).find(text) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path dir;
};

// Every start on one data folder signs in the same user, each sign-in with a code of its own that
// never reaches the disk or the log, also with the debug log on.
TEST_F(LocalGameServicesTest, SignsInTheSameUserEachStartWithAFreshCodeKeptOffDiskAndLog) {
    Platform::ScopedLogCapture log;
    LocalGameServices first(dir);
    // The debug log is on here because that is when the most could slip into the log.
    SetUpServices(first, true);
    EXPECT_FALSE(first.IsAuthenticated());
    const Answer a = SignIn(first);
    ASSERT_TRUE(a.called);
    EXPECT_TRUE(a.success) << a.error;
    EXPECT_TRUE(first.IsAuthenticated());
    // Both are copied now, because the next sign-in replaces the code.
    const std::string id = first.UserId(), code = first.ServerAuthCode();
    // A search that may only match at position 0 is a test for the prefix.
    EXPECT_EQ(id.rfind(LocalGameServices::PROFILE_ID_PREFIX, 0), 0u) << id;
    EXPECT_GE(code.size(), 32u);
    EXPECT_EQ(ReadAll(dir / LocalGameServices::PROFILE_ID_FILE), id + "\n");

    ASSERT_TRUE(SignIn(first).success);
    EXPECT_EQ(first.UserId(), id);
    const std::string second = first.ServerAuthCode();
    EXPECT_NE(second, code);

    LocalGameServices restarted(dir);
    SetUpServices(restarted);
    ASSERT_TRUE(SignIn(restarted).success);
    EXPECT_EQ(restarted.UserId(), id);
    EXPECT_NE(restarted.ServerAuthCode(), code);
    EXPECT_NE(restarted.ServerAuthCode(), second);

    for (const std::string& c : {code, second, restarted.ServerAuthCode()}) {
        EXPECT_FALSE(AnyFileHolds(c));
        for (const Platform::LogLine& line : log.Lines()) EXPECT_EQ(line.text.find(c), std::string::npos) << line.text;
    }
    // This also shows that the capture was recording, so the missing codes above are not just an
    // empty log.
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, id)) << "the debug log names the user";
    // Counts the folder's direct entries; the id file read above is the one allowed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1)
        << "no temporary file is left beside the id";
}

// Failures answer with the platform's text and sign nobody in.
TEST_F(LocalGameServicesTest, FailuresAnswerWithATextAndSignNobodyIn) {
    struct Case {
        const char* name;
        // Which of the two set-up steps the case performs.
        bool configure, activate;
        const char* scripted;
        // A part of the expected answer, matched anywhere in the text.
        const char* error;
    };
    const Case cases[] = {
        {"never activated", true, false, nullptr, "not active"},
        {"activated without a configuration", false, true, nullptr, "not active"},
        {"scripted failure", true, true, "the user closed the sign-in", "the user closed the sign-in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::ScopedLogCapture log;
        LocalGameServices services(dir);
        if (c.configure) services.Configure({});
        if (c.activate) services.Activate();
        if (c.scripted) services.FailNextSignIn(c.scripted);
        const Answer a = SignIn(services);
        ASSERT_TRUE(a.called);
        EXPECT_FALSE(a.success);
        EXPECT_NE(a.error.find(c.error), std::string::npos) << a.error;
        EXPECT_FALSE(services.IsAuthenticated());
        EXPECT_EQ(services.UserId(), "");
        EXPECT_EQ(services.ServerAuthCode(), "");
        if (c.scripted) EXPECT_TRUE(SignIn(services).success) << "a scripted failure fails one sign-in only";
    }

    // A data folder that cannot be made: the answer says where, and nothing is signed in.
    std::filesystem::create_directories(dir);
    { std::ofstream(dir / "blocked") << "a file where the folder would be"; }
    // The parent of this path is a plain file, so the folder cannot be created whatever rights the
    // user has.
    LocalGameServices blocked(dir / "blocked" / "data");
    SetUpServices(blocked);
    const Answer a = SignIn(blocked);
    EXPECT_FALSE(a.success);
    EXPECT_NE(a.error.find(LocalGameServices::PROFILE_ID_FILE), std::string::npos) << a.error;
    EXPECT_FALSE(blocked.IsAuthenticated());
}

// A damaged id file is kept for a look and the profile goes on under a new id.
TEST_F(LocalGameServicesTest, ADamagedIdFileIsKeptAsideAndANewIdIsMade) {
    // An empty file, a short id, one with 32 hex digits partly in upper case, and binary bytes:
    // each is refused as an id.
    for (const char* damaged : {"", "local-zz", "local-0123456789abcdef0123456789ABCDEF", "\x01\x02 binary"}) {
        SCOPED_TRACE(damaged);
        // Starting each round without earlier kept files is what lets the plain ".unreadable" name
        // be expected below.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        { std::ofstream(dir / LocalGameServices::PROFILE_ID_FILE, std::ios::binary) << damaged; }
        Platform::ScopedLogCapture log;
        LocalGameServices services(dir);
        SetUpServices(services);
        ASSERT_TRUE(SignIn(services).success);
        EXPECT_EQ(ReadAll(dir / (std::string(LocalGameServices::PROFILE_ID_FILE) + ".unreadable")), damaged);
        EXPECT_EQ(ReadAll(dir / LocalGameServices::PROFILE_ID_FILE), services.UserId() + "\n");
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "does not read"));
    }
}

// What a data folder may hold in the id file's place, as the player's disk would: the sign-in never
// throws nor waits, keeps the thing aside under the first free name (an earlier kept file, or a
// folder of that name, is left as it is) and goes on under a new stored id.
TEST_F(LocalGameServicesTest, AnIdFileThatIsNoPlainFileIsKeptAsideUnderAFreeNameAndANewIdIsStored) {
    const std::string id = LocalGameServices::PROFILE_ID_FILE;
    const std::string kept = id + ".unreadable";
    // What already stands under the kept names: a file or a folder at the first one, or with Both
    // a file at the first and a folder at the "-2" name.
    enum class Taken { Nothing, AFile, AFolder, Both };
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        Taken taken;
        // The suffix expected after the id file's name. With ".unreadable" and ".unreadable-2"
        // both taken, the next free one is ".unreadable-3".
        const char* keptAs;
    };
    // The folder is not empty, so the test can tell that it was moved with its contents.
    auto folder = [](const std::filesystem::path& p) {
        std::filesystem::create_directories(p / "inside");
        std::ofstream(p / "inside" / "note") << "a folder's own file";
    };
    // Opening a FIFO for reading blocks until a writer comes, so a sign-in that simply opened it
    // would hang here.
    auto fifo = [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); };
    // Reading this device never reaches an end, so a sign-in that read the whole file would not
    // return.
    auto endless = [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); };
    auto damaged = [](const std::filesystem::path& p) { std::ofstream(p, std::ios::binary) << "local-\x7f"; };
    const std::vector<Case> cases{
        {"a folder", folder, Taken::Nothing, ".unreadable"},
        {"a FIFO", fifo, Taken::Nothing, ".unreadable"},
        {"a link to an endless device", endless, Taken::Nothing, ".unreadable"},
        {"damaged, a kept file there", damaged, Taken::AFile, ".unreadable-2"},
        {"damaged, a folder of the kept name", damaged, Taken::AFolder, ".unreadable-2"},
        {"a folder, both names taken", folder, Taken::Both, ".unreadable-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        if (c.taken == Taken::AFile || c.taken == Taken::Both) std::ofstream(dir / kept) << "kept before";
        if (c.taken == Taken::AFolder) std::filesystem::create_directories(dir / kept);
        if (c.taken == Taken::Both) std::filesystem::create_directories(dir / (kept + "-2"));
        c.make(dir / id);
        // Taken before the sign-in and without following links, so the link case compares as a
        // link and not as the device behind it.
        const auto type = std::filesystem::symlink_status(dir / id).type();

        Platform::ScopedLogCapture log;
        LocalGameServices services(dir);
        SetUpServices(services);
        const Answer answer = SignIn(services);
        ASSERT_TRUE(answer.success) << answer.error;
        EXPECT_EQ(ReadAll(dir / id), services.UserId() + "\n") << "a new id, stored";
        const std::filesystem::path keptAs = dir / (id + c.keptAs);
        EXPECT_EQ(std::filesystem::symlink_status(keptAs).type(), type) << "kept as it was, under " << c.keptAs;
        // Contents are compared only for folders and plain files; reading the FIFO or the endless
        // link would not return.
        if (type == std::filesystem::file_type::directory)
            EXPECT_EQ(ReadAll(keptAs / "inside" / "note"), "a folder's own file");
        if (type == std::filesystem::file_type::regular) EXPECT_EQ(ReadAll(keptAs), "local-\x7f");
        if (c.taken == Taken::AFile || c.taken == Taken::Both) EXPECT_EQ(ReadAll(dir / kept), "kept before");
        if (c.taken == Taken::AFolder) EXPECT_TRUE(std::filesystem::is_directory(dir / kept));
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "kept aside as " + id + c.keptAs));
        // The next start signs the same profile in.
        LocalGameServices again(dir);
        // A second start must find a readable id in the file, not set it aside again and make
        // another one.
        SetUpServices(again);
        ASSERT_TRUE(SignIn(again).success);
        EXPECT_EQ(again.UserId(), services.UserId());
    }
}

} // namespace
} // namespace PlatformTest
