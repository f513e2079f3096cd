/*
 * Stores each saved-game slot as one framed text with a checksum, in a file or, when something
 * other than a folder sits at the folder's path, under a settings key. An open reads the slot and
 * hands out a numbered handle; read and commit accept only a handle that openHandles_ knows under
 * the same name, and a successful commit replaces it with a new one. ReadVersion and WriteVersion
 * do the storage for these requests, using Decode and Encode. Their callbacks pass through Answer,
 * which runs them at once or queues them until DeliverHeldAnswers.
 */
#include "platform/local_saved_games.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <unistd.h>

#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/settings_store.h"

namespace Platform {
namespace {

using namespace FileIo;

constexpr std::string_view kMagic = "BREVANE-SLOT ";
constexpr std::size_t kMaxNameLength = 64;

std::string SumText(std::string_view data) {
    // Sixteen hex digits, padded with zeros, and the closing null. The fixed width lets Decode
    // compare the sum as text.
    char sum[17];
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(Fnv1a(data)));
    return sum;
}

// Takes one "<label> <number>\n" line at pos.
bool TakeLine(const std::string& text, std::size_t& pos, std::string_view label, std::string_view& value) {
    const std::size_t eol = text.find('\n', pos);
    if (eol == std::string::npos) return false;
    const std::string_view line(text.data() + pos, eol - pos);
    // The length test comes first so that line[label.size()] stays inside the line. For the label
    // "played", the line "played 12" yields "12". The value is a view into text, and pos moves
    // only on success.
    if (line.size() <= label.size() || line.substr(0, label.size()) != label || line[label.size()] != ' ')
        return false;
    value = line.substr(label.size() + 1);
    pos = eol + 1;
    return true;
}

// Takes "<label> <length>\n<bytes>\n" at pos.
bool TakeBlock(const std::string& text, std::size_t& pos, std::string_view label, std::string_view& block) {
    std::string_view lengthText;
    std::size_t length = 0;
    if (!TakeLine(text, pos, label, lengthText) || !ParseNumber(lengthText, length)) return false;
    // The length comes from the stored text, so it is compared with the remaining bytes before it
    // is subtracted; otherwise the unsigned difference could wrap. After "data 3" the rest "abc\n"
    // has 4 bytes: 3 fit and one is left for the line end. Because the length is given, the block
    // itself may contain line ends.
    if (length > text.size() - pos || text.size() - pos - length < 1 || text[pos + length] != '\n') return false;
    block = std::string_view(text.data() + pos, length);
    pos += length + 1;
    return true;
}

// Remembers only the id of the chosen version, and a later choice replaces an earlier one.
// OpenSavedGame keeps it on the stack and looks at it as soon as the conflict callback returns, so
// the choice has to be made inside that callback.
class Resolver final : public ISavedGameConflictResolver {
public:
    void ChooseMetadata(const SavedGameMetadata& chosen) override { chosen_ = chosen.handleId; }
    std::optional<uint64_t> Chosen() const { return chosen_; }

private:
    std::optional<uint64_t> chosen_;
};

} // namespace

// The same folder that LocalGameServices uses when it was given no data folder of its own. Each
// call makes a separate object with its own handles.
std::shared_ptr<LocalSavedGames> LocalSavedGames::InUserDataFolder() {
    return std::make_shared<LocalSavedGames>(Paths::UserDataFolder() / "saved-games");
}

void LocalSavedGames::Authenticate(std::function<void(bool, std::string)> done) {
    // Answers directly and not through Answer, so holding answers does not delay it.
    authenticated_ = true;
    if (done) done(true, AUTH_CODE);
}

// The name becomes part of a file name and of a settings key. Without dots and slashes it cannot
// name another folder, and it cannot run into the ".slot.other" ending of a second version.
bool LocalSavedGames::IsValidSlotName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '-' && c != '_') return false;
    return true;
}

std::filesystem::path LocalSavedGames::SlotFile(const std::string& name) const { return folder_ / (name + ".slot"); }

// Holds a second version of the slot. While it can be read, OpenSavedGame reports a conflict
// instead of opening the slot directly.
std::filesystem::path LocalSavedGames::OtherVersionFile(const std::string& name) const {
    return folder_ / (name + ".slot.other");
}

std::string LocalSavedGames::Encode(const SlotVersion& version) {
    std::string body = std::string(kMagic) + std::to_string(FORMAT_VERSION) + '\n';
    body += "played " + std::to_string(version.playedTimeTicks) + '\n';
    // The length counts bytes, so a description "hi" is stored as "description 2", a line end,
    // "hi" and another line end. Decode takes the fields in exactly this order.
    body += "description " + std::to_string(version.description.size()) + '\n' + version.description + '\n';
    body += "data " + std::to_string(version.data.size()) + '\n';
    body.append(version.data.begin(), version.data.end());
    body += '\n';
    // The sum is formed from the body before the END line is appended, so it covers everything
    // above that line and not the line itself.
    body += "END " + SumText(body) + '\n';
    return body;
}

std::optional<LocalSavedGames::SlotVersion> LocalSavedGames::Decode(const std::string& text) {
    std::size_t pos = 0;
    std::string_view value;
    // The magic without its closing space, because TakeLine checks for the space after the label
    // itself.
    const std::string_view label = kMagic.substr(0, kMagic.size() - 1);
    int version = 0;
    if (!TakeLine(text, pos, label, value) || !ParseNumber(value, version) || version != FORMAT_VERSION)
        return std::nullopt;
    SlotVersion out;
    if (!TakeLine(text, pos, "played", value) || !ParseNumber(value, out.playedTimeTicks)) return std::nullopt;
    std::string_view block;
    if (!TakeBlock(text, pos, "description", block)) return std::nullopt;
    out.description = std::string(block);
    if (!TakeBlock(text, pos, "data", block)) return std::nullopt;
    out.data.assign(block.begin(), block.end());
    // Noted before the END line is taken, which moves pos on; the sum has to cover the same bytes
    // as in Encode.
    const std::size_t bodyEnd = pos;
    // After the END line nothing may follow, so a text with extra bytes at its end is refused even
    // when its sum matches.
    if (!TakeLine(text, pos, "END", value) || value != SumText(std::string_view(text.data(), bodyEnd)) ||
        pos != text.size())
        return std::nullopt;
    return out;
}

// Looked up anew on each read and write, so the storage follows the folder's present state. The
// status does not follow links, so a link counts as blocking even if it leads to a folder. A
// missing folder does not block, since WriteVersion creates it. The message is logged once per
// object.
bool LocalSavedGames::InSettingsStore() {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(folder_, ec);
    const bool blocked = std::filesystem::exists(status) && !std::filesystem::is_directory(status);
    if (blocked && !toldFolderBlocked_) {
        toldFolderBlocked_ = true;
        Log::Error("The saved-games folder " + folder_.string() +
                   " is not a folder; it is left as it is and the saved games are kept in the settings store");
    }
    return blocked;
}

std::string LocalSavedGames::SettingsKey(const std::filesystem::path& file) {
    return "saved-games/" + file.filename().string();
}

// Writes to out only when it returns Read; otherwise the caller's version stays as it was passed
// in.
LocalSavedGames::FileState LocalSavedGames::ReadVersion(const std::filesystem::path& file, SlotVersion& out) {
    if (InSettingsStore()) {
        const std::string key = SettingsKey(file);
        if (!SettingsStore::HasKey(key)) return FileState::Absent;
        std::optional<SlotVersion> version = Decode(SettingsStore::GetString(key));
        if (version) {
            out = std::move(*version);
            return FileState::Read;
        }
        // Kept for inspection, as a damaged file would be.
        const std::string text = SettingsStore::GetString(key);
        const std::string keptKey = key + ".corrupt-" + UtcStamp();
        // With the slot's key gone, the next read reports Absent instead of setting the same
        // damaged text aside again.
        SettingsStore::DeleteKey(key);
        SettingsStore::SetString(keptKey, text);
        Log::Error("Saved game " + key + " in the settings store does not read; kept as " + keptKey);
        return FileState::SetAside;
    }
    std::error_code ec;
    // The status of the entry itself is asked for, so a link whose target is gone counts as
    // present and is not mistaken for an empty slot.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return FileState::Absent;
    std::string error;
    // The data and its few framing lines; anything much larger is no slot of this game.
    const auto text = ReadWholeFile(file, error, 2 * MAX_DATA_BYTES);
    std::optional<SlotVersion> version = text ? Decode(*text) : std::nullopt;
    if (version) {
        out = std::move(*version);
        return FileState::Read;
    }
    // Kept for inspection; the slot then reads as empty and the game rebuilds what it holds.
    std::filesystem::path aside = file;
    aside += ".corrupt-" + UtcStamp();
    // A rename would replace a file already bearing that name, so a free one is sought: a second
    // damaged file with the same stamp gets the ending "-2", the next "-3".
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)) && n < 1000; ++n) {
        aside = file;
        aside += ".corrupt-" + UtcStamp() + "-" + std::to_string(n);
    }
    std::filesystem::rename(file, aside, ec);
    Log::Error("Saved-game file " + file.filename().string() + " does not read (" +
               (text ? std::string("damaged") : error) + "); " +
               (ec ? "it could not be moved aside: " + ec.message() : "kept as " + aside.filename().string()));
    // Also returned when the rename failed and the file is still in place; the log line tells the
    // two apart.
    return FileState::SetAside;
}

// Writes a temporary file beside the target, syncs it and renames it over the target, so a failure
// before the rename leaves the old slot as it was. The sync has to come before the rename, or the
// new name could reach the disk ahead of its contents. Only CommitSavedGame passes observe as
// true.
bool LocalSavedGames::WriteVersion(const std::filesystem::path& target, const SlotVersion& version, bool observe) {
    auto stage = [&](CommitStage s) {
        if (observe && commitObserver_) commitObserver_(s);
    };
    if (InSettingsStore()) {
        SettingsStore::SetString(SettingsKey(target), Encode(version));
        // True here means that the store has taken the value and a save was asked for. No commit
        // stages are reported on this path.
        SettingsStore::SaveSoon();
        return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        Log::Error("Cannot create the saved-games folder: " + ec.message());
        return false;
    }
    const std::string data = Encode(version);
    std::filesystem::path tmp;
    int fd = -1;
    // O_EXCL makes the open fail if the name is already taken, and only that case is tried again
    // with a new suffix. Another error, such as a missing permission, ends the loop at once. tmp
    // starts from target each time so that suffixes do not pile up.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = target;
        tmp += UniqueSuffix();
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Log::Error("Cannot write the saved game " + target.filename().string() + ": " + ErrnoText());
        return false;
    }
    stage(CommitStage::TemporaryOpened);
    // With an observer, the first half is written and synced on its own, so that
    // TemporaryHalfWritten is reported while the file really holds half the data: 101 bytes go out
    // as 50 and then 51. Without one, everything goes out in a single step.
    const std::size_t half = observe && commitObserver_ ? data.size() / 2 : data.size();
    bool written = WriteAll(fd, std::string_view(data).substr(0, half));
    if (written && half < data.size()) {
        written = ::fsync(fd) == 0;
        if (written) stage(CommitStage::TemporaryHalfWritten);
        written = written && WriteAll(fd, std::string_view(data).substr(half));
    }
    written = written && ::fsync(fd) == 0;
    // Fetched before close, which may change errno.
    const std::string writeError = written ? std::string() : ErrnoText();
    ::close(fd);
    if (!written) {
        Log::Error("Writing the saved game " + target.filename().string() + " failed: " + writeError);
        std::filesystem::remove(tmp, ec);
        return false;
    }
    stage(CommitStage::TemporarySynced);
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        Log::Error("Cannot replace the saved game " + target.filename().string() + ": " + ErrnoText());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    // Syncs the folder entry as well, since syncing the file alone does not make the rename last
    // through a power loss.
    SyncFolder(folder_);
    stage(CommitStage::Replaced);
    return true;
}

bool LocalSavedGames::WriteOtherVersion(const std::string& name, const SlotVersion& version) {
    return IsValidSlotName(name) && WriteVersion(OtherVersionFile(name), version, false);
}

void LocalSavedGames::FailNext(Operation operation, SavedGameStatus status) {
    scriptedFailures_[operation].push_back(status);
}

// Failures queued by FailNext are used up in order, one per request of that operation. The callers
// ask only after their own checks of name, handle and size, so a refused request does not consume
// one.
std::optional<SavedGameStatus> LocalSavedGames::TakeScriptedFailure(Operation operation) {
    auto& queue = scriptedFailures_[operation];
    if (queue.empty()) return std::nullopt;
    const SavedGameStatus status = queue.front();
    queue.pop_front();
    return status;
}

// Without holding, the callback runs before the request that caused it returns, so a caller has to
// be ready for it inside its own call.
void LocalSavedGames::Answer(std::function<void()> answer) {
    if (holdAnswers_) {
        held_.push_back(std::move(answer));
        return;
    }
    answer();
}

int LocalSavedGames::DeliverHeldAnswers() {
    // Answers may ask again; those wait for the next delivery while still held.
    std::deque<std::function<void()>> now;
    now.swap(held_);
    for (auto& answer : now) answer();
    return static_cast<int>(now.size());
}

// Ids only count up, so a spent handle does not become valid again through a later one. The two
// versions offered in a conflict draw ids from the same counter but are not entered in
// openHandles_, so read and commit refuse them.
SavedGameMetadata LocalSavedGames::NewHandle(const std::string& name, const SlotVersion& version) {
    SavedGameMetadata handle{name, version.playedTimeTicks, version.description, ++lastHandleId_, true};
    openHandles_[handle.handleId] = name;
    return handle;
}

void LocalSavedGames::OpenSavedGame(const std::string& name, ConflictCallback onConflict, OpenCallback done) {
    auto answer = [this, done](SavedGameStatus status, SavedGameMetadata handle) {
        Answer([done, status, handle] {
            if (done) done(status, handle);
        });
    };
    if (!IsValidSlotName(name)) {
        Log::Error("Saved-game slot name refused: only letters, digits, '-' and '_' are allowed");
        answer(SavedGameStatus::InvalidRequest, {});
        return;
    }
    if (auto failure = TakeScriptedFailure(Operation::Open)) {
        answer(*failure, {});
        return;
    }
    SlotVersion slot;
    // The result is not needed: a missing or damaged slot leaves the default version, and the open
    // still succeeds with it.
    ReadVersion(SlotFile(name), slot);
    SlotVersion other;
    // A second version that is damaged is set aside by this read, and the slot then opens without
    // a conflict.
    if (ReadVersion(OtherVersionFile(name), other) != FileState::Read) {
        answer(SavedGameStatus::Success, NewHandle(name, slot));
        return;
    }
    // Both versions are offered; the open ends once the game has kept one of them.
    Answer([this, name, onConflict, done, slot, other] {
        const SavedGameMetadata original{name, slot.playedTimeTicks, slot.description, ++lastHandleId_, false};
        const SavedGameMetadata unmerged{name, other.playedTimeTicks, other.description, ++lastHandleId_, false};
        Resolver resolver;
        if (onConflict) onConflict(resolver, original, slot.data, unmerged, other.data);
        // Only the two ids just offered count as a choice. With none, or with an id from
        // elsewhere, the open ends in Error and neither version is changed.
        if (!resolver.Chosen() || (*resolver.Chosen() != original.handleId && *resolver.Chosen() != unmerged.handleId)) {
            Log::Error("Saved-game slot " + name + " has two versions and neither was chosen; both are kept");
            if (done) done(SavedGameStatus::Error, {});
            return;
        }
        const bool keepOther = *resolver.Chosen() == unmerged.handleId;
        // The kept version is written to the slot before the other file is removed. If the write
        // fails, the open ends here with both still in place. When the slot's own version is
        // chosen, nothing needs writing.
        if (keepOther && !WriteVersion(SlotFile(name), other, false)) {
            if (done) done(SavedGameStatus::Error, {});
            return;
        }
        std::error_code ec;
        std::filesystem::remove(OtherVersionFile(name), ec);
        SyncFolder(folder_);
        if (done) done(SavedGameStatus::Success, NewHandle(name, keepOther ? other : slot));
    });
}

void LocalSavedGames::ReadSavedGame(const SavedGameMetadata& game, ReadCallback done) {
    auto answer = [this, done](SavedGameStatus status, std::vector<uint8_t> data) {
        Answer([done, status, data = std::move(data)] {
            if (done) done(status, data);
        });
    };
    const auto open = openHandles_.find(game.handleId);
    // The id has to be known and to belong to the same slot name, so metadata with a changed name
    // is refused.
    if (!game.IsOpen() || open == openHandles_.end() || open->second != game.name) {
        answer(SavedGameStatus::Error, {});
        return;
    }
    if (auto failure = TakeScriptedFailure(Operation::Read)) {
        answer(*failure, {});
        return;
    }
    SlotVersion slot;
    // Reads the slot again instead of keeping data from the open, so the answer is what is stored
    // now. An absent or damaged slot answers Success with the data of the default version.
    ReadVersion(SlotFile(game.name), slot);
    answer(SavedGameStatus::Success, std::move(slot.data));
}

void LocalSavedGames::CommitSavedGame(const SavedGameMetadata& game, int64_t playedTimeTicks,
                                        const std::string& description, const std::vector<uint8_t>& data,
                                        CommitCallback done) {
    auto answer = [this, done](SavedGameStatus status, SavedGameMetadata handle) {
        Answer([done, status, handle] {
            if (done) done(status, handle);
        });
    };
    const auto open = openHandles_.find(game.handleId);
    if (!game.IsOpen() || open == openHandles_.end() || open->second != game.name) {
        answer(SavedGameStatus::Error, {});
        return;
    }
    // Exactly MAX_DATA_BYTES is still accepted. The handle stays valid after this refusal, so a
    // smaller commit can follow with it.
    if (data.size() > MAX_DATA_BYTES) {
        Log::Error("Saved game " + game.name + " not written: " + std::to_string(data.size()) +
                   " bytes is above the limit of " + std::to_string(MAX_DATA_BYTES));
        answer(SavedGameStatus::InvalidRequest, {});
        return;
    }
    if (auto failure = TakeScriptedFailure(Operation::Commit)) {
        answer(*failure, {});
        return;
    }
    const SlotVersion version{playedTimeTicks, description, data};
    // The handle is spent only after this write has succeeded, so a failed commit can be tried
    // again with the same one.
    if (!WriteVersion(SlotFile(game.name), version, true)) {
        answer(SavedGameStatus::Error, {});
        return;
    }
    // The handle is spent; the commit answers the next one.
    openHandles_.erase(open);
    answer(SavedGameStatus::Success, NewHandle(game.name, version));
}

} // namespace Platform
