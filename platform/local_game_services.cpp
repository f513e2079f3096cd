#include "platform/local_game_services.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string_view>

#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/log.h"

namespace Platform {
namespace {

constexpr std::size_t HEX_DIGITS = 32;

// 128 bits from the system's entropy source as lower-case hex: ids and codes nobody can guess.
std::string RandomHex() {
    static const char* digits = "0123456789abcdef";
    std::random_device device;
    std::string out;
    out.reserve(HEX_DIGITS);
    while (out.size() < HEX_DIGITS) {
        const uint32_t bits = device();
        for (int shift = 0; shift < 32 && out.size() < HEX_DIGITS; shift += 4) out += digits[(bits >> shift) & 0xf];
    }
    return out;
}

bool IsProfileId(std::string_view text) {
    const std::string_view prefix = LocalGameServices::PROFILE_ID_PREFIX;
    if (text.size() != prefix.size() + HEX_DIGITS || text.substr(0, prefix.size()) != prefix) return false;
    for (char c : text.substr(prefix.size()))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Written beside the target, synced, then renamed over it, so a crash leaves the old file or the
// new one and never half of either.
bool WriteFileDurably(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path tmp = file;
    tmp += FileIo::UniqueSuffix();
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot write " + tmp.string() + ": " + std::strerror(errno);
        return false;
    }
    const bool written = FileIo::WriteAll(fd, text) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    ::close(fd);
    if (!written || ::rename(tmp.c_str(), file.c_str()) != 0) {
        error = "cannot write " + file.string() + ": " + std::strerror(written ? errno : writeErrno);
        std::filesystem::remove(tmp, ec);
        return false;
    }
    FileIo::SyncFolder(file.parent_path());
    return true;
}

} // namespace

std::filesystem::path LocalGameServices::DataFolder() const {
    return dataFolder_ ? *dataFolder_ : Paths::UserDataFolder();
}

void LocalGameServices::Configure(const GameServicesConfiguration& configuration) {
    configuration_ = configuration;
    if (configuration.debugLog) Log::Info("Local game services: configured, debug log on");
}

void LocalGameServices::Activate() {
    if (!configuration_) {
        Log::Error("Local game services: activated without a configuration; they stay off");
        return;
    }
    active_ = true;
}

std::optional<std::string> LocalGameServices::ProfileId(std::string& error) const {
    const std::filesystem::path file = DataFolder() / PROFILE_ID_FILE;
    std::error_code ec;
    bool keepInMemory = false;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        std::string readError;
        // An id and a line end; a folder, a FIFO or an endless file in its place is refused.
        std::optional<std::string> text = FileIo::ReadWholeFile(file, readError, 4096);
        if (text) {
            while (!text->empty() && (text->back() == '\n' || text->back() == '\r' || text->back() == ' '))
                text->pop_back();
            if (IsProfileId(*text)) return text;
            readError = "it holds no profile id";
        }
        // A damaged id file is kept for a look and the profile starts under a new id: it holds
        // nothing but the id, and the game's progress is not kept under it. An earlier one kept
        // aside is never written over.
        const std::string base = std::string(PROFILE_ID_FILE) + ".unreadable";
        if (const auto kept = FileIo::MoveToFreeName(file, base)) {
            FileIo::SyncFolder(file.parent_path());
            Log::Error("Local game services: the profile id file does not read (" + readError + "); kept aside as " +
                       kept->filename().string() + " and a new id is made");
        } else {
            // Left where it is, and not written over: this run signs in under an id of its own.
            keepInMemory = true;
            Log::Error("Local game services: the profile id file does not read (" + readError +
                       ") and could not be kept aside (" + FileIo::ErrnoText() +
                       "); it is left as it is and this run signs in under a new id that is not stored");
        }
    }
    const std::string id = std::string(PROFILE_ID_PREFIX) + RandomHex();
    if (!keepInMemory && !WriteFileDurably(file, id + "\n", error)) return std::nullopt;
    return id;
}

void LocalGameServices::SignIn(std::function<void(bool, const std::string&)> done) {
    auto answer = [&done](bool success, const std::string& text) {
        if (done) done(success, text);
    };
    if (!active_) {
        answer(false, "the game services are not active");
        return;
    }
    if (nextFailure_) {
        const std::string text = std::move(*nextFailure_);
        nextFailure_.reset();
        answer(false, text);
        return;
    }
    std::string error;
    const std::optional<std::string> id = ProfileId(error);
    if (!id) {
        answer(false, error);
        return;
    }
    userId_ = *id;
    // A fresh code for each sign-in; it stays in memory only.
    authCode_ = RandomHex();
    if (configuration_ && configuration_->debugLog) Log::Info("Local game services: signed in " + userId_);
    answer(true, std::string());
}

void LocalGameServices::Authenticate(std::function<void(bool, std::string)> done) {
    SignIn([this, &done](bool success, const std::string&) {
        if (done) done(success, success ? authCode_ : std::string());
    });
}

LocalSavedGames& LocalGameServices::SavedGames() {
    if (!savedGames_) savedGames_ = std::make_unique<LocalSavedGames>(DataFolder() / "saved-games");
    return *savedGames_;
}

void LocalGameServices::OpenSavedGame(const std::string& name, ConflictCallback onConflict, OpenCallback done) {
    SavedGames().OpenSavedGame(name, std::move(onConflict), std::move(done));
}

void LocalGameServices::ReadSavedGame(const SavedGameMetadata& game, ReadCallback done) {
    SavedGames().ReadSavedGame(game, std::move(done));
}

void LocalGameServices::CommitSavedGame(const SavedGameMetadata& game, int64_t playedTimeTicks,
                                        const std::string& description, const std::vector<uint8_t>& data,
                                        CommitCallback done) {
    SavedGames().CommitSavedGame(game, playedTimeTicks, description, data, std::move(done));
}

} // namespace Platform
