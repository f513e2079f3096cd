#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace Platform {

// The desktop's saved-game slots (its sign-in is LocalGameServices's): each slot is
// one file in a folder of the user data folder ("saved-games/<slot>.slot"). A slot file is replaced
// as the settings file is: the new version goes to a temporary file that is synced and renamed over
// the old one, and carries a checksum, so a crash mid-commit leaves the previous version whole.
// A second version beside a slot ("<slot>.slot.other", another device's) is a conflict that the
// game resolves when it opens the slot. Everything answers on the calling (main) thread, inside
// the call unless a test holds the answers back.
//
// When something that is no folder stands where the folder belongs, the slots are kept in the
// settings store instead (under "saved-games/<slot>.slot", in the same form, saved with it): told
// once, the thing in the way left as it is, and no commit fails for it.
class LocalSavedGames final : public IGameServices {
public:
    static constexpr const char* AUTH_CODE = "local-auth-code";
    static constexpr int FORMAT_VERSION = 1;
    // Slot data above this size is refused.
    static constexpr std::size_t MAX_DATA_BYTES = 1024 * 1024;

    // One version of a slot as its file holds it.
    struct SlotVersion {
        int64_t playedTimeTicks = 0;
        std::string description;
        std::vector<uint8_t> data;
    };

    enum class Operation { Open, Read, Commit };
    // The moments of a commit's file write, in order, for tests that stop it part-way.
    enum class CommitStage { TemporaryOpened, TemporaryHalfWritten, TemporarySynced, Replaced };

    explicit LocalSavedGames(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // "saved-games" in the user data folder.
    static std::shared_ptr<LocalSavedGames> InUserDataFolder();

    void Authenticate(std::function<void(bool, std::string)> done) override;
    bool IsAuthenticated() const override { return authenticated_; }
    // On its own (tests, tools) it signs in at once, as one fixed user; the game signs in through
    // LocalGameServices, which keeps its slots here.
    void Configure(const GameServicesConfiguration&) override {}
    void Activate() override {}
    void SignIn(std::function<void(bool, const std::string&)> done) override {
        authenticated_ = true;
        if (done) done(true, {});
    }
    std::string ServerAuthCode() const override { return AUTH_CODE; }
    std::string UserId() const override { return authenticated_ ? "local" : std::string(); }
    void OpenSavedGame(const std::string& name, ConflictCallback onConflict, OpenCallback done) override;
    void ReadSavedGame(const SavedGameMetadata& game, ReadCallback done) override;
    void CommitSavedGame(const SavedGameMetadata& game, int64_t playedTimeTicks, const std::string& description,
                         const std::vector<uint8_t>& data, CommitCallback done) override;

    // Letters, digits, '-' and '_' only, 1 to 64 of them: a name never reaches outside the folder.
    static bool IsValidSlotName(const std::string& name);
    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path SlotFile(const std::string& name) const;
    std::filesystem::path OtherVersionFile(const std::string& name) const;
    // Writes a version in place of the slot's second version, as another device's would arrive.
    bool WriteOtherVersion(const std::string& name, const SlotVersion& version);

    // For tests: the next call of the operation answers this status and does nothing else.
    void FailNext(Operation operation, SavedGameStatus status);
    // For tests: while held, answers wait until DeliverHeldAnswers (a slow network).
    void HoldAnswers(bool hold) { holdAnswers_ = hold; }
    // Delivers the held answers in the order they were given; how many there were.
    int DeliverHeldAnswers();
    std::size_t HeldAnswerCount() const { return held_.size(); }
    void SetCommitObserver(std::function<void(CommitStage)> observer) { commitObserver_ = std::move(observer); }

    static std::string Encode(const SlotVersion& version);
    // None when the text is not a whole slot file of this build's format.
    static std::optional<SlotVersion> Decode(const std::string& text);

private:
    enum class FileState { Absent, Read, SetAside };
    // Whether the slots live in the settings store because the folder cannot be one (told once).
    bool InSettingsStore();
    static std::string SettingsKey(const std::filesystem::path& file);
    FileState ReadVersion(const std::filesystem::path& file, SlotVersion& out);
    bool WriteVersion(const std::filesystem::path& target, const SlotVersion& version, bool observe);
    void Answer(std::function<void()> answer);
    std::optional<SavedGameStatus> TakeScriptedFailure(Operation operation);
    SavedGameMetadata NewHandle(const std::string& name, const SlotVersion& version);

    std::filesystem::path folder_;
    bool authenticated_ = false;
    uint64_t lastHandleId_ = 0;
    // The open handles and the slot each belongs to.
    std::map<uint64_t, std::string> openHandles_;
    std::map<Operation, std::deque<SavedGameStatus>> scriptedFailures_;
    bool holdAnswers_ = false;
    std::deque<std::function<void()>> held_;
    std::function<void(CommitStage)> commitObserver_;
    bool toldFolderBlocked_ = false;
};

} // namespace Platform
