#include "services/cloud/cloud_saving.h"

#include <ctime>

#include <exception>
#include <filesystem>
#include <system_error>

#include "interfaces/injection.h"
#include "interfaces/overlays/quarn_logger.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "interfaces/stored/prefs_wrappers.h"
#include "platform/local_game_services.h"
#include "platform/local_saved_games.h"
#include "interfaces/stored/date_time.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "services/cloud/cloud_save_data.h"
#include "services/cloud/local_cloud_summary.h"
#include "services/cloud/slot_commit_writer.h"
#include "interfaces/net/net_time.h"

namespace Brevane {
namespace {

using Platform::SavedGameMetadata;
using Platform::SavedGameStatus;

void Log(const std::string& line) {
    if (Injection::QUARN_LOGGER) Injection::QUARN_LOGGER->Log(line);
}

const CloudSaveData& EmptySummary() {
    static const CloudSaveData empty;
    return empty;
}

const Utils::PlayerPrefsWrappers::YamlPrefsWrapper<SignedInCloudCopy>& LocalCopyKey() {
    static const Utils::PlayerPrefsWrappers::YamlPrefsWrapper<SignedInCloudCopy> key{CloudSaving::LOCAL_KEY};
    return key;
}

// The copy this device stored, none when it has none or it does not read (logged; the slot's
// version then stands as it always did).
std::optional<SignedInCloudCopy> StoredLocalCopy() {
    try {
        if (const auto copy = LocalCopyKey().GetFromPrefsOrDefault()) return *copy;
    } catch (const std::exception& e) {
        Platform::Log::Error(std::string("The stored copy of the cloud summary \"") + CloudSaving::LOCAL_KEY +
                             "\" does not read (" + e.what() + "); the saved game's version stands");
    }
    return std::nullopt;
}

// Whether this device's copy is newer than the slot's version: more hard currency ever gained, or
// as much and changed after the slot's version was committed (a commit the process did not live
// to send, or one that failed). Spending leaves the total as it is, so the time decides then.
bool LocalCopyIsNewer(const SignedInCloudCopy& local, const CloudSaveData& slot, int64_t slotPlayedTime) {
    if (local.Summary == slot) return false;
    if (local.Summary.TotalHard != slot.TotalHard) return local.Summary.TotalHard > slot.TotalHard;
    return local.ChangedAt > slotPlayedTime;
}

// Ticks of 1 January 1970 counted from 1 January of year 1.
constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

std::string DateTimeText(int64_t ticks) {
    const std::time_t seconds = static_cast<std::time_t>((ticks - UNIX_EPOCH_TICKS) / ::Utils::DateTime::TICKS_PER_SECOND);
    std::tm tm{};
    ::gmtime_r(&seconds, &tm);
    char buf[48];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

// Whether a commit to these services is written on the slot writer's thread: the desktop's slot
// files in a folder of their own. Such a commit touches its files and the services' own state
// only, and nothing else calls the services until it is written (every call settles the writer
// first). Slots kept in the settings store, because no folder can stand where theirs belongs, are
// saved with the store on the main thread; other platforms' services answer in their own time.
bool WritesOffTheMainThread(Platform::IGameServices& services) {
    Platform::LocalSavedGames* slots = dynamic_cast<Platform::LocalSavedGames*>(&services);
    if (auto* local = dynamic_cast<Platform::LocalGameServices*>(&services)) slots = &local->SavedGames();
    if (!slots) return false;
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(slots->Folder(), ec);
    return !std::filesystem::exists(status) || std::filesystem::is_directory(status);
}

// The game services, once no commit holds them.
Platform::IGameServices& SettledServices() {
    SlotCommitWriter::Instance().Settle();
    return Platform::Services::GameServices();
}

std::optional<Platform::RoutineHandle> answering;

Platform::Routine AnswerCommits() {
    SlotCommitWriter& writer = SlotCommitWriter::Instance();
    while (writer.Busy() || writer.HasAnswers()) {
        co_await Platform::WaitUntil{[&writer] { return writer.HasAnswers() || !writer.Busy(); }};
        writer.RunAnswers();
    }
}

} // namespace

CloudSaving::~CloudSaving() {
    *self_ = nullptr;
    if (delayedSaveRoutine_) ::Utils::MainThreadDispatcher::StopRoutine(delayedSaveRoutine_);
    // A commit under way uses the services, which may go with this service.
    SlotCommitWriter::Instance().Settle();
}

void CloudSaving::WaitForCommits() {
    SlotCommitWriter& writer = SlotCommitWriter::Instance();
    do {
        writer.Settle();
        writer.RunAnswers();
    } while (writer.Busy() || writer.HasAnswers());
}

void CloudSaving::KeepAnswering() {
    if (answering && Platform::Routines::IsRunning(*answering)) return;
    // Without a dispatcher (the game going down) nothing would take the answer: the commit is
    // waited for here instead.
    answering.reset();
    if (::Utils::MainThreadDispatcher::Instance()) answering = ::Utils::MainThreadDispatcher::StartRoutine(AnswerCommits());
    if (!answering) WaitForCommits();
}

const CloudSaveData& CloudSaving::CloudSaveData() const { return data_ ? *data_ : EmptySummary(); }

::Brevane::CloudSaveData& CloudSaving::Held() {
    if (!data_) data_.emplace();
    return *data_;
}

bool CloudSaving::IsSavePending() const {
    return delayedSaveRoutine_ && Platform::Routines::IsRunning(*delayedSaveRoutine_);
}

bool CloudSaving::ChangesUncommitted() const { return IsSavePending() || commitsInFlight_ > 0 || lastCommitFailed_; }

void CloudSaving::ResolveSaveConflict(Platform::ISavedGameConflictResolver& resolver, const SavedGameMetadata& original,
                                      const std::vector<uint8_t>&, const SavedGameMetadata& unmerged,
                                      const std::vector<uint8_t>&) {
    Log("save conflict");
    resolver.ChooseMetadata(original.TotalTimePlayed() > unmerged.TotalTimePlayed() ? original : unmerged);
}

void CloudSaving::LoadGame(LoadCallback onLoad, ErrorCallback onError) {
    Log("load cloud save");
    OpenSlot(std::move(onLoad), std::move(onError));
}

void CloudSaving::OpenSlot(LoadCallback onLoad, ErrorCallback onError) {
    std::weak_ptr<CloudSaving*> self = self_;
    SettledServices().OpenSavedGame(
        SAVE_NAME, &CloudSaving::ResolveSaveConflict,
        [self, onLoad = std::move(onLoad), onError = std::move(onError)](SavedGameStatus status,
                                                                         const SavedGameMetadata& handle) {
            if (const auto alive = self.lock(); alive && *alive) (*alive)->OpenMetadata(status, handle, onLoad, onError);
        });
}

void CloudSaving::OpenMetadata(SavedGameStatus status, const SavedGameMetadata& handle, LoadCallback onLoad,
                               ErrorCallback onError) {
    Log(std::string("open metadata: ") + Platform::SavedGameStatusName(status));
    if (status != SavedGameStatus::Success || !handle.IsOpen()) {
        if (onError) onError(LOAD_ERROR_KEY);
        return;
    }
    metadata_ = handle;
    std::weak_ptr<CloudSaving*> self = self_;
    SettledServices().ReadSavedGame(
        handle, [self, onLoad = std::move(onLoad), onError = std::move(onError)](SavedGameStatus readStatus,
                                                                                 const std::vector<uint8_t>& bytes) {
            if (const auto alive = self.lock(); alive && *alive)
                (*alive)->ReadBinaryData(readStatus, bytes, onLoad, onError);
        });
}

void CloudSaving::ReadBinaryData(SavedGameStatus status, const std::vector<uint8_t>& bytes, LoadCallback onLoad,
                                 ErrorCallback onError) {
    Log(std::string("read binarydata: ") + Platform::SavedGameStatusName(status));
    if (status != SavedGameStatus::Success) {
        if (onError) onError(LOAD_ERROR_KEY);
        return;
    }
    Log("ReadBinaryLength: " + std::to_string(bytes.size()));
    const std::string text(bytes.begin(), bytes.end());
    Log("ReadBinary: " + text);
    std::string problem;
    const std::optional<::Brevane::CloudSaveData> read = CloudSummary::FromYaml(text, problem);
    const std::optional<SignedInCloudCopy> local = StoredLocalCopy();
    const int64_t slotPlayedTime = metadata_ ? metadata_->TotalTimePlayed() : 0;
    if (ChangesUncommitted()) {
        // The slot is older than what is held: the held changes go out with their commit.
        Held();
    } else if (local && (!read || read->TotalHard == 0 || LocalCopyIsNewer(*local, *read, slotPlayedTime)) &&
               (read || problem.empty())) {
        // The slot missed this device's last changes: they stand, and go out to the slot now.
        if (!data_ || *data_ != local->Summary) {
            Platform::Log::Warning("The saved game \"" + std::string(SAVE_NAME) +
                                   "\" is older than this device's progress; this device's summary is kept");
            data_ = local->Summary;
            SaveGame();
        }
    } else if (read) {
        if (read->TotalHard != 0) data_ = *read;
        else Held();
    } else if (problem.empty()) {
        if (!data_ || data_->TotalHard == 0) data_.emplace();
    } else {
        const std::string keptAs = CloudSummary::KeepUnreadable(SAVE_NAME, text);
        Platform::Log::Error("The saved game \"" + std::string(SAVE_NAME) + "\" does not read (" + problem +
                             "); kept as \"" + keptAs + "\", rebuilt from the local progress");
        data_ = LocalCloudSummary();
        Changed();
    }
    if (onLoad) onLoad(*data_);
}

void CloudSaving::Changed() {
    LocalCopyKey().SetToPrefs(SignedInCloudCopy{Held(), Ostrum::Net::NetTime::LocalNow().Ticks});
    SaveGame();
}

void CloudSaving::CommitPending() {
    // A commit under way is written first: its answer may leave a failed one to send again.
    WaitForCommits();
    if (!IsSavePending() && !(lastCommitFailed_ && commitsInFlight_ == 0)) return;
    if (delayedSaveRoutine_) ::Utils::MainThreadDispatcher::StopRoutine(delayedSaveRoutine_);
    delayedSaveRoutine_.reset();
    Log("commit before exit");
    CommitNow();
    WaitForCommits();
}

void CloudSaving::SaveGame() {
    if (IsSavePending()) return;
    delayedSaveRoutine_ = ::Utils::MainThreadDispatcher::StartRoutine(SaveGameRoutine(self_));
    if (!delayedSaveRoutine_) Platform::Log::Error("The cloud summary could not be scheduled for saving");
}

Platform::Routine CloudSaving::SaveGameRoutine(std::weak_ptr<CloudSaving*> self) {
    co_await Platform::WaitGameSeconds{SAVE_DELAY_SECONDS};
    if (const auto alive = self.lock(); alive && *alive) (*alive)->CommitNow();
}

std::vector<uint8_t> CloudSaving::GetBytesFromSaveData() {
    const std::string yaml = CloudSummary::ToYaml(Held());
    Log("CloudSaveData yaml " + yaml);
    std::vector<uint8_t> bytes;
    bytes.reserve(yaml.size());
    for (unsigned char c : yaml) bytes.push_back(c < 0x80 ? c : static_cast<unsigned char>('?'));
    return bytes;
}

void CloudSaving::CommitNow() {
    delayedSaveRoutine_.reset();
    if (!metadata_ || !metadata_->IsOpen()) {
        // Due before any open (the first save after a sign-in): open the slot first.
        OpenForCommit();
        return;
    }
    const std::vector<uint8_t> bytes = GetBytesFromSaveData();
    Log("commit update length: " + std::to_string(bytes.size()));
    const SavedGameMetadata handle = *metadata_;
    // The commit spends the handle; its answer or the re-open gives the next one.
    metadata_.reset();
    const int64_t playedTime = Ostrum::Net::NetTime::LocalNow().Ticks;
    ++commitsInFlight_;
    std::weak_ptr<CloudSaving*> self = self_;
    // The answer reaches the service on the main thread, whichever thread wrote the commit.
    Platform::IGameServices::CommitCallback answer = [self](SavedGameStatus status, const SavedGameMetadata& next) {
        SlotCommitWriter::Instance().Answer([self, status, next] {
            if (const auto alive = self.lock(); alive && *alive) (*alive)->OnSavedGameWritten(status, next);
        });
    };
    Platform::IGameServices& services = SettledServices();
    std::string description = "Saved game at " + DateTimeText(playedTime);
    if (!WritesOffTheMainThread(services)) {
        services.CommitSavedGame(handle, playedTime, description, bytes, answer);
        return;
    }
    SlotCommitWriter::Instance().Submit(
        [&services, handle, playedTime, description = std::move(description), bytes, answer = std::move(answer)] {
            services.CommitSavedGame(handle, playedTime, description, bytes, answer);
        });
    KeepAnswering();
}

void CloudSaving::OpenForCommit() {
    ++commitsInFlight_;
    std::weak_ptr<CloudSaving*> self = self_;
    SettledServices().OpenSavedGame(
        SAVE_NAME, &CloudSaving::ResolveSaveConflict, [self](SavedGameStatus status, const SavedGameMetadata& handle) {
            const auto alive = self.lock();
            if (!alive || !*alive) return;
            CloudSaving& saving = **alive;
            --saving.commitsInFlight_;
            Log(std::string("open metadata: ") + Platform::SavedGameStatusName(status));
            if (status == SavedGameStatus::Success && handle.IsOpen()) {
                saving.metadata_ = handle;
                saving.CommitNow();
                return;
            }
            saving.lastCommitFailed_ = true;
            saving.SaveGame();
        });
}

void CloudSaving::OnSavedGameWritten(SavedGameStatus status, const SavedGameMetadata& handle) {
    --commitsInFlight_;
    Log(std::string("commit update done") + Platform::SavedGameStatusName(status));
    if (status == SavedGameStatus::Success) {
        metadata_ = handle;
        lastCommitFailed_ = false;
    } else {
        lastCommitFailed_ = true;
        SaveGame();
    }
    OpenSlot(nullptr, nullptr);
}

void CloudSaving::SaveData(const ::Brevane::CloudSaveData& record) {
    data_ = record;
    Changed();
}

void CloudSaving::SaveTutorial(int32_t step) {
    Held().TutStep = step;
    Changed();
}

void CloudSaving::IncreaseTotalHard(int64_t delta) {
    if (delta <= 0) return;
    Held().TotalHard = CloudSummary::SaturatedAdd(Held().TotalHard, delta);
    Changed();
}

void CloudSaving::SetHard(int64_t hard) {
    Held().Hard = CloudSummary::Saturated(hard);
    Changed();
}

void CloudSaving::AddUnlockedLocation(int32_t location) {
    if (!CloudSummary::AddPiece(Held().Locs, std::to_string(location))) return;
    Log("new loca");
    Changed();
}

void CloudSaving::AddUnlockedHero(const std::string& heroPath) {
    if (!CloudSummary::AddPiece(Held().Heroes, CloudSummary::HeroShortName(heroPath))) return;
    Log("new hero");
    Changed();
}

} // namespace Brevane
