#include "services/stand_ins/persistence_stand_ins.h"

#include <yaml-cpp/yaml.h>

#include "app/injection.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/time.h"

namespace Brevane {

void AuthStandIn::SignInWithGoogle(SuccessCallback onSuccess, FailCallback onFail) {
    Platform::Services::GameServices().Authenticate(
        [this, onSuccess = std::move(onSuccess), onFail = std::move(onFail)](bool success, std::string authCode) {
            if (success) {
                current_ = AuthSuccessData(LOCAL_PROFILE_ID, std::move(authCode));
                if (onSuccess) onSuccess(*current_);
                return;
            }
            Platform::Log::Warning("Platform sign-in failed");
            if (onFail) onFail(SIGN_IN_FAILED_KEY);
        });
}

bool GoogleSignInFlag::Get() { return Platform::SettingsStore::GetInt(KEY, 0) > 0; }
void GoogleSignInFlag::Set(bool value) { Platform::SettingsStore::SetInt(KEY, value ? 1 : 0); }

void GameProgressLoaderStandIn::LoadGame() {
    ++handOverCount_;
    Platform::Log::Info("Start-up handed over to the progress loader");
}

void ClientCloudSavingStandIn::LoadGame(LoadCallback onLoad, ErrorCallback) {
    data_ = CloudSaveData{};
    if (Platform::SettingsStore::HasKey(KEY)) {
        std::string error;
        if (auto parsed = Parse(Platform::SettingsStore::GetString(KEY), error))
            data_ = std::move(*parsed);
        else
            Platform::Log::Error(std::string("The stored summary \"") + KEY + "\" does not read: " + error);
    }
    if (onLoad) onLoad(data_);
}

void ClientCloudSavingStandIn::SaveData(const CloudSaveData& record) {
    data_ = record;
    Platform::SettingsStore::SetString(KEY, Write(record));
}

std::optional<CloudSaveData> ClientCloudSavingStandIn::Parse(const std::string& yaml, std::string& error) {
    CloudSaveData out;
    if (yaml.find_first_not_of(" \t\r\n") == std::string::npos) return out;
    try {
        YAML::Node root = YAML::Load(yaml);
        if (!root.IsMap()) {
            error = "not a record";
            return std::nullopt;
        }
        if (root["TutStep"]) out.TutStep = root["TutStep"].as<int32_t>();
        if (root["Hard"]) out.Hard = root["Hard"].as<int64_t>();
        if (root["TotalHard"]) out.TotalHard = root["TotalHard"].as<int64_t>();
        if (root["Locs"]) out.Locs = root["Locs"].as<std::vector<int32_t>>();
        if (root["Heroes"]) out.Heroes = root["Heroes"].as<std::vector<std::string>>();
        return out;
    } catch (const YAML::Exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::string ClientCloudSavingStandIn::Write(const CloudSaveData& data) {
    YAML::Emitter out;
    out << YAML::BeginMap;
    if (data.TutStep != 0) out << YAML::Key << "TutStep" << YAML::Value << data.TutStep;
    if (data.Hard != 0) out << YAML::Key << "Hard" << YAML::Value << data.Hard;
    if (data.TotalHard != 0) out << YAML::Key << "TotalHard" << YAML::Value << data.TotalHard;
    if (!data.Locs.empty()) out << YAML::Key << "Locs" << YAML::Value << YAML::Flow << data.Locs;
    if (!data.Heroes.empty()) out << YAML::Key << "Heroes" << YAML::Value << YAML::Flow << data.Heroes;
    out << YAML::EndMap;
    return out.c_str();
}

void CloudSavingStandIn::LoadGame(LoadCallback onLoad, ErrorCallback) {
    if (onLoad) onLoad(data_);
}

void CloudSavingStandIn::SaveData(const CloudSaveData& record) {
    data_ = record;
    ++saveCount_;
}

GoogleServiceApiStandIn::GoogleServiceApiStandIn() : setUp_(BuildSetUp()) {}

GameServicesSetUp GoogleServiceApiStandIn::BuildSetUp() {
    GameServicesSetUp setUp;
#if defined(BREVANE_DEBUG_TOOLS) && BREVANE_DEBUG_TOOLS
    setUp.DebugLogging = true;
#endif
    return setUp;
}

DailyQuestApiStandIn::DailyQuestApiStandIn() : sawNet_(Injection::NET.Get() != nullptr) {}

NetTimeStandIn::TimePoint NetTimeStandIn::ClientTime() { return Platform::WallClock::Now() + std::chrono::hours(2); }
NetTimeStandIn::TimePoint NetTimeStandIn::ServerTime() { return ClientTime() + offset_; }
void NetTimeStandIn::SetServerTime(TimePoint serverTime) { offset_ = serverTime - ClientTime(); }

void LocalProfileGameServicesStandIn::Authenticate(std::function<void(bool, std::string)> done) {
    authenticated_ = true;
    if (done) done(true, AUTH_CODE);
}
void LocalProfileGameServicesStandIn::OpenSavedGame(
    const std::string&, std::function<void(Platform::SavedGameStatus, std::optional<Platform::SavedGameMetadata>)> done) {
    if (done) done(Platform::SavedGameStatus::Error, std::nullopt);
}
void LocalProfileGameServicesStandIn::ReadSavedGame(
    const Platform::SavedGameMetadata&, std::function<void(Platform::SavedGameStatus, std::vector<uint8_t>)> done) {
    if (done) done(Platform::SavedGameStatus::Error, {});
}
void LocalProfileGameServicesStandIn::CommitSavedGame(const Platform::SavedGameMetadata&, double, const std::string&,
                                                      const std::vector<uint8_t>&,
                                                      std::function<void(Platform::SavedGameStatus)> done) {
    if (done) done(Platform::SavedGameStatus::Error);
}

} // namespace Brevane
