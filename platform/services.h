#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Platform {

// Phone-platform services behind interfaces. Answers come through callbacks on the main thread,
// also when they come at once. The null implementations answer as a device without the service.

// How a saved-game request ended. Only Success is good.
enum class SavedGameStatus { Success, NotAuthenticated, Error, Timeout, InvalidRequest };
const char* SavedGameStatusName(SavedGameStatus status);

// How the game services are set up before they are activated.
struct GameServicesConfiguration {
    bool savedGames = true;
    // Ask for a server authorisation code at each sign-in, and never force a fresh one.
    bool requestServerAuthCode = true;
    bool forceRefreshAuthCode = false;
    // The platform's own debug log names users and their codes.
    bool debugLog = false;
};

// An open version of a slot. A commit spends the handle it is given and answers a new one.
struct SavedGameMetadata {
    std::string name;
    // Total played time of the version in ticks (100 ns).
    int64_t playedTimeTicks = 0;
    std::string description;
    // Which open of which version this is; 0 for a handle that was never opened.
    uint64_t handleId = 0;
    bool open = false;

    bool IsOpen() const { return open; }
    int64_t TotalTimePlayed() const { return playedTimeTicks; }
};

// Given to the game when a slot has two versions; the game keeps one of them.
class ISavedGameConflictResolver {
public:
    virtual ~ISavedGameConflictResolver() = default;
    virtual void ChooseMetadata(const SavedGameMetadata& chosen) = 0;
};

class IGameServices {
public:
    // Resolver, then the version the slot held and the one it was not merged with, each with its data.
    using ConflictCallback = std::function<void(ISavedGameConflictResolver& resolver, const SavedGameMetadata& original,
                                                const std::vector<uint8_t>& originalData,
                                                const SavedGameMetadata& unmerged,
                                                const std::vector<uint8_t>& unmergedData)>;
    using OpenCallback = std::function<void(SavedGameStatus, const SavedGameMetadata&)>;
    using ReadCallback = std::function<void(SavedGameStatus, const std::vector<uint8_t>&)>;
    using CommitCallback = std::function<void(SavedGameStatus, const SavedGameMetadata&)>;

    virtual ~IGameServices() = default;
    // Signs in with the platform account; answers success and the server authorisation code.
    virtual void Authenticate(std::function<void(bool success, std::string authCode)> done) = 0;
    virtual bool IsAuthenticated() const = 0;

    // Sign-in side: configured, then activated, then asked to sign in interactively. The answer
    // carries the platform's own error text when it fails; after a success the code and the user
    // id of that sign-in can be read.
    virtual void Configure(const GameServicesConfiguration& configuration) = 0;
    virtual void Activate() = 0;
    virtual void SignIn(std::function<void(bool success, const std::string& errorText)> done) = 0;
    virtual std::string ServerAuthCode() const = 0;
    virtual std::string UserId() const = 0;

    // Opens a slot by name, from the local copy or the network. When it has two versions the
    // conflict callback gets both with their data and must choose one; the open then completes.
    virtual void OpenSavedGame(const std::string& name, ConflictCallback onConflict, OpenCallback done) = 0;
    virtual void ReadSavedGame(const SavedGameMetadata& game, ReadCallback done) = 0;
    // Replaces the slot's data through an open handle, with the version's new total played time and
    // description.
    virtual void CommitSavedGame(const SavedGameMetadata& game, int64_t playedTimeTicks,
                                 const std::string& description, const std::vector<uint8_t>& data,
                                 CommitCallback done) = 0;
};

class NullGameServices final : public IGameServices {
public:
    void Authenticate(std::function<void(bool, std::string)> done) override {
        if (done) done(false, std::string());
    }
    bool IsAuthenticated() const override { return false; }
    void Configure(const GameServicesConfiguration&) override {}
    void Activate() override {}
    void SignIn(std::function<void(bool, const std::string&)> done) override {
        if (done) done(false, "game services are not available on this device");
    }
    std::string ServerAuthCode() const override { return {}; }
    std::string UserId() const override { return {}; }
    void OpenSavedGame(const std::string&, ConflictCallback, OpenCallback done) override {
        if (done) done(SavedGameStatus::NotAuthenticated, SavedGameMetadata{});
    }
    void ReadSavedGame(const SavedGameMetadata&, ReadCallback done) override {
        if (done) done(SavedGameStatus::NotAuthenticated, {});
    }
    void CommitSavedGame(const SavedGameMetadata&, int64_t, const std::string&, const std::vector<uint8_t>&,
                         CommitCallback done) override {
        if (done) done(SavedGameStatus::NotAuthenticated, SavedGameMetadata{});
    }
};

// One named value of a custom analytics event: a text or a 32-bit integer.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int32_t> value;

    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};
// In the order the event adds them.
using AnalyticsParameters = std::vector<AnalyticsParameter>;

// Sessions, numbered tutorial steps and named custom events.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void StartSession() = 0;
    virtual void EndSession() = 0;
    virtual void TutorialStep(int step) = 0;
    virtual void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

class NullAnalyticsService final : public IAnalyticsService {
public:
    void StartSession() override {}
    void EndSession() override {}
    void TutorialStep(int) override {}
    void CustomEvent(const std::string&, const AnalyticsParameters&) override {}
};

enum class AdvertResult { Finished, Skipped, Failed };

class IAdvertListener {
public:
    virtual ~IAdvertListener() = default;
    virtual void OnAdvertReady(const std::string& placement) {}
    virtual void OnAdvertStarted(const std::string& placement) {}
    virtual void OnAdvertFinished(const std::string& placement, AdvertResult result) {}
    virtual void OnAdvertError(const std::string& message) {}
};

class IAdvertService {
public:
    virtual ~IAdvertService() = default;
    virtual void Initialize(const std::string& applicationId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placement) const = 0;
    virtual void Show(const std::string& placement) = 0;
    // The listener is not owned; pass none before it goes away.
    virtual void SetListener(IAdvertListener* listener) = 0;
};

class NullAdvertService final : public IAdvertService {
public:
    void Initialize(const std::string&, bool) override {}
    bool IsReady(const std::string&) const override { return false; }
    void Show(const std::string& placement) override {
        if (listener_) listener_->OnAdvertError("adverts are not available: " + placement);
    }
    void SetListener(IAdvertListener* listener) override { listener_ = listener; }

private:
    IAdvertListener* listener_ = nullptr;
};

class Services {
public:
    static IGameServices& GameServices();
    static IAnalyticsService& Analytics();
    static IAdvertService& Adverts();
    static void SetGameServices(std::shared_ptr<IGameServices> s);
    static void SetAnalytics(std::shared_ptr<IAnalyticsService> s);
    static void SetAdverts(std::shared_ptr<IAdvertService> s);
    static void Reset();
};

} // namespace Platform
