#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/local_saved_games.h"
#include "platform/services.h"

namespace Platform {

// The desktop's game services: one local profile per user data folder, on the main thread.
class LocalGameServices final : public IGameServices {
public:
    // The profile's id lives in this file of the data folder, so every start signs in the same user.
    static constexpr const char* PROFILE_ID_FILE = "local-profile-id";
    static constexpr const char* PROFILE_ID_PREFIX = "local-";

    // Keeps its files in the user data folder as it is at each sign-in.
    LocalGameServices() = default;
    explicit LocalGameServices(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

    // --- Sign-in ---
    // The local profile always signs in once the services are active: the same id each time, a
    // fresh authorisation code each time. Signing in before activation fails with a text.
    void Configure(const GameServicesConfiguration& configuration) override;
    void Activate() override;
    void SignIn(std::function<void(bool success, const std::string& errorText)> done) override;
    std::string ServerAuthCode() const override { return authCode_; }
    std::string UserId() const override { return userId_; }
    void Authenticate(std::function<void(bool success, std::string authCode)> done) override;
    bool IsAuthenticated() const override { return !userId_.empty(); }
    const std::optional<GameServicesConfiguration>& Configuration() const { return configuration_; }
    bool IsActive() const { return active_; }
    // The next sign-in fails with this platform text (tests).
    void FailNextSignIn(std::string errorText) { nextFailure_ = std::move(errorText); }

    // --- Saved games ---
    // One file per slot under "saved-games" in the data folder.
    void OpenSavedGame(const std::string& name, ConflictCallback onConflict, OpenCallback done) override;
    void ReadSavedGame(const SavedGameMetadata& game, ReadCallback done) override;
    void CommitSavedGame(const SavedGameMetadata& game, int64_t playedTimeTicks, const std::string& description,
                         const std::vector<uint8_t>& data, CommitCallback done) override;
    // The slots, made on first use in the data folder as it is then.
    LocalSavedGames& SavedGames();

private:
    std::filesystem::path DataFolder() const;
    // The stored profile id, made and stored on first use; none (and the reason) when it cannot be kept.
    std::optional<std::string> ProfileId(std::string& error) const;

    std::optional<std::filesystem::path> dataFolder_;
    std::optional<GameServicesConfiguration> configuration_;
    bool active_ = false;
    std::string userId_;
    std::string authCode_;
    std::optional<std::string> nextFailure_;
    std::unique_ptr<LocalSavedGames> savedGames_;
};

} // namespace Platform
