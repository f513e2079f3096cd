// The test's second process. It plays a game that saves its progress in a loop (killed by the test
// at moments it announces), or takes and keeps a data folder as a game does.
//
//   store_child save <settings file> <save> <moment>  saves 1, 2, ... on top of what the file
//       holds; at <moment> of save number <save> (opened, half, written, synced, replaced, or keys:
//       half of its keys set) prints that save's number and waits to be killed. Moment "none"
//       prints "ready <number loaded>" and saves until killed.
//   store_child slot <folder> <commit> <moment>  commits 1, 2, ... to the saved-game slot "Slot"
//       on top of what it holds; at <moment> of commit number <commit> (opened, half, synced,
//       replaced) prints that commit's number and waits to be killed.
//   store_child game <folder> <give> <moment>  starts the game headless on the data folder as a
//       guest, through the whole start-up, and prints "ready <gold> errors <logged errors>
//       set-aside <0 or 1>" once "Main" stands ("not main <stage>" when it does not). Then it gives
//       the player 1 gold at a time, which the saving stores at once, and prints "saved <gold>" after
//       each save. At <moment> (opened, half, written, synced, replaced) of the save of gift
//       number <give> it prints "at <gold>" and waits to be killed; moment "none" gives until
//       killed, and <give> 0 ends after start-up.
//   store_child campaign <folder> <seed>  starts the game headless on the data folder signed in
//       with the local profile, prints "ready <crystals> <gold> <heroes> <locations>" once "Main"
//       stands (the unlocked heroes and bought locations counted), starts a campaign run unless
//       one came back, then makes changes drawn from the seed (crystals earned and spent, gold, a
//       hero or a location bought), a few frames of the run apart, until killed: before each it
//       prints "will <n> <the four after it>", after it "done <n> <the four>".
//   store_child start <folder> <guest|sign-in>  starts the game headless on the data folder as a
//       player who closes every message shown ("error <key>" for each): a restart the game asks for
//       re-executes the program into the same start. Each start prints "start"; once "Main" stands
//       with no message open it prints "ready <gold> errors <logged errors>" and exits 0.
//   store_child battle <folder>    starts the game headless on the data folder as a guest, starts a
//       campaign run, spends its retry and fights its first battle until the stored battle statistics hold the boss
//       below its maximum health while the fight goes on; once that store is on disk it prints
//       "at <boss health left> <boss health> <time shown>" and waits to be killed.
//   store_child lose-screen <folder>  starts the game headless on the data folder as a guest,
//       continues the run the continue-campaign screen offers and prints
//       "lose <time> <damage dealt>/<boss health>" as the lose screen that leads to shows them
//       ("no lose screen" when none opens).
//   store_child hold <folder>      takes the folder, prints taken or in-use, keeps it until its
//       standard input closes.
//   store_child take <folder>      takes the folder, prints taken or in-use, exits 0 or 1.
//   store_child restart <folder>   takes the folder, then restarts as the game does (the program
//       re-executes itself) into "after-restart <folder>".
//   store_child after-restart <folder>  prints whether the folder stayed held through the exec,
//       then takes it and prints what it kept.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "interfaces/api/progress_api.h"
#include "interfaces/api/cloud_saving.h"
#include "app/headless_game.h"
#include "interfaces/injection.h"
#include "interfaces/overlays/error_ui.h"
#include "app/process_state.h"
#include "battle/unit_state_markers.h"
#include "ecs/ecs.h"
#include "items/ownership_components.h"
#include "items/economy_components.h"
#include "items/equipment_screen_system.h"
#include "items/item_events.h"
#include "items/item_utils.h"
#include "meta/campaign_components.h"
#include "meta/campaign_markers.h"
#include "meta/campaign_system.h"
#include "meta/hero_components.h"
#include "meta/hero_selection_system.h"
#include "registry/nodes/items.h"
#include "platform/application.h"
#include "platform/data_folder_lock.h"
#include "platform/files.h"
#include "platform/local_game_services.h"
#include "platform/local_saved_games.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/settings_store.h"
#include "platform/simulated_adverts.h"
#include "registry/nodes/ui_screens.h"
#include "meta/progress_keys.h"
#include "services/progress/saving_system.h"
#include "ui/battle/battle_statistics_ui.h"
#include "services/analytics/json_lines_analytics_service.h"
#include "tests/store_child/progress_like_save.h"
#include "ui/screens/continue_campaign_screen.h"

namespace {

using Platform::FileSettingsBackend;
using Stage = FileSettingsBackend::SaveStage;

void Say(const std::string& line) {
    const std::string text = line + "\n";
    (void)!::write(STDOUT_FILENO, text.data(), text.size());
}

[[noreturn]] void WaitToBeKilled(int64_t save) {
    Say(std::to_string(save));
    for (;;) ::pause();
}

int Save(const std::string& file, int64_t stopSave, const std::string& moment) {
    auto backend = std::make_shared<FileSettingsBackend>(file);
    Platform::SettingsStore::UseBackend(backend);
    if (Platform::SettingsStore::SetAsideAtLoad()) {
        Say("set-aside");
        return 3;
    }
    std::string problem;
    const int64_t loaded = StoreTest::ReadProgressLikeSave(problem).value_or(0);
    if (!problem.empty()) {
        Say("not whole: " + problem);
        return 3;
    }
    const bool forever = moment == "none";
    if (forever) Say("ready " + std::to_string(loaded));
    const std::pair<const char*, Stage> stages[] = {{"opened", Stage::TemporaryOpened},
                                                    {"half", Stage::TemporaryHalfWritten},
                                                    {"written", Stage::TemporaryWritten},
                                                    {"synced", Stage::TemporarySynced},
                                                    {"replaced", Stage::Replaced}};
    for (int64_t s = 1; s <= (forever ? 1000000 : stopSave); ++s) {
        const int64_t n = loaded + s;
        const bool last = !forever && s == stopSave;
        backend->SetSaveObserver([&](Stage stage) {
            for (const auto& [name, st] : stages)
                if (last && st == stage && moment == name) WaitToBeKilled(n);
        });
        StoreTest::WriteProgressLikeSave(n, [&](int keysSet) {
            if (last && moment == "keys" && keysSet == StoreTest::PROGRESS_LIKE_KEYS / 2) WaitToBeKilled(n);
        });
        if (!Platform::SettingsStore::Save()) {
            Say("save failed");
            return 4;
        }
    }
    Say("not killed");
    return 5;
}

int CommitSlot(const std::string& folder, int64_t stopCommit, const std::string& moment) {
    using Services = Platform::LocalSavedGames;
    using Status = Platform::SavedGameStatus;
    Services services(folder);
    Platform::SavedGameMetadata handle;
    Status status = Status::Error;
    services.OpenSavedGame("Slot", nullptr, [&](Status s, const Platform::SavedGameMetadata& h) {
        status = s;
        handle = h;
    });
    if (status != Status::Success) {
        Say("open failed");
        return 3;
    }
    std::string loaded;
    services.ReadSavedGame(handle, [&](Status s, const std::vector<uint8_t>& data) {
        status = s;
        loaded.assign(data.begin(), data.end());
    });
    if (status != Status::Success) {
        Say("read failed");
        return 3;
    }
    const int64_t start = loaded.empty() ? 0 : std::atoll(loaded.c_str());
    const std::pair<const char*, Services::CommitStage> stages[] = {{"opened", Services::CommitStage::TemporaryOpened},
                                                                    {"half", Services::CommitStage::TemporaryHalfWritten},
                                                                    {"synced", Services::CommitStage::TemporarySynced},
                                                                    {"replaced", Services::CommitStage::Replaced}};
    for (int64_t c = 1; c <= stopCommit; ++c) {
        const int64_t n = start + c;
        services.SetCommitObserver([&](Services::CommitStage stage) {
            for (const auto& [name, st] : stages)
                if (c == stopCommit && st == stage && moment == name) WaitToBeKilled(n);
        });
        // A body long enough that half of it is a torn record.
        const std::string text = std::to_string(n) + std::string(4096, ' ');
        services.CommitSavedGame(handle, n, "commit " + std::to_string(n), std::vector<uint8_t>(text.begin(), text.end()),
                                 [&](Status s, const Platform::SavedGameMetadata& next) {
                                     status = s;
                                     handle = next;
                                 });
        if (status != Status::Success) {
            Say("commit failed");
            return 4;
        }
    }
    Say("not killed");
    return 5;
}

int64_t Gold() {
    const auto node = OstrumEcs::Ecs::FirstNode<Brevane::Nodes::TopPanelSystem_SelfGoldNode>();
    return node ? node->GetEntity().Get<Brevane::CountComponent>()->Count : -1;
}

// The desktop's local stand-ins for the phone's services, on the user data folder, and the game's
// options over them.
Brevane::HeadlessGame::Options DesktopsServices() {
    Platform::Services::SetGameServices(std::make_shared<Platform::LocalGameServices>());
    Platform::Services::SetAnalytics(Brevane::Analytics::JsonLinesAnalyticsService::InUserDataFolder());
    Platform::Services::SetAdverts(std::make_shared<Platform::SimulatedAdvertService>());
    Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
    Brevane::HeadlessGame::Options options;
    options.entrance.configPackFile = BREVANE_CONFIG_PACK_FILE;
    return options;
}

// Runs the start to "Main"; says why not when it stops short or a message stands open.
bool ReachMain(Brevane::HeadlessGame& game) {
    const bool main = game.RunUntilMain(60 * 60);
    const Ostrum::Quarn::ErrorUI* errorUI = game.Entrance().errorUI;
    if (main && !(errorUI && errorUI->IsOpen())) return true;
    Say(std::string("not main ") + Brevane::GameInitializer::StageName(game.Stage()) +
        (errorUI && errorUI->IsOpen() ? " error " + errorUI->MessageKey() : std::string()));
    return false;
}

int PlayGame(const std::string& self, const std::string& folder, int64_t stopGift, const std::string& moment) {
    // As the desktop game starts headless: the folder held, the store, services and reports there.
    Platform::Paths::SetUserDataFolder(folder);
    Platform::DataFolderLock lock;
    std::string error;
    if (lock.Take(folder, error) != Platform::DataFolderLock::Result::Taken) {
        Say("not taken " + error);
        return 3;
    }
    Platform::ScopedLogCapture log;
    Platform::Application::SetBridge(std::make_shared<Platform::DesktopApplicationBridge>(std::vector<std::string>{self}));
    const auto backend = Platform::FileSettingsBackend::InUserDataFolder();
    Platform::SettingsStore::UseBackend(backend);
    Brevane::HeadlessGame::Options options = DesktopsServices();
    Brevane::HeadlessGame game(options);
    game.Start();
    if (!ReachMain(game)) return 3;
    game.Step(); // the frame after "Main" is built wakes its objects
    Say("ready " + std::to_string(Gold()) + " errors " + std::to_string(log.Count(Platform::LogLevel::Error)) +
        " set-aside " + (Platform::SettingsStore::SetAsideAtLoad() ? "1" : "0"));
    if (stopGift == 0) {
        Brevane::ProcessState::TearDown();
        return 0;
    }
    const std::pair<const char*, Stage> stages[] = {{"opened", Stage::TemporaryOpened},
                                                    {"half", Stage::TemporaryHalfWritten},
                                                    {"written", Stage::TemporaryWritten},
                                                    {"synced", Stage::TemporarySynced},
                                                    {"replaced", Stage::Replaced}};
    const bool forever = moment == "none";
    for (int64_t g = 1; forever || g <= stopGift; ++g) {
        const auto gold = OstrumEcs::Ecs::FirstNode<Brevane::Nodes::TopPanelSystem_SelfGoldNode>();
        if (!gold) {
            Say("no gold");
            return 4;
        }
        const int64_t next = Gold() + 1;
        backend->SetSaveObserver([&, mainThread = std::this_thread::get_id()](Stage stage) {
            // The gift's own save, made at once outside a frame; a frame's write on the store's
            // writer thread holds the gold before the gift.
            if (std::this_thread::get_id() != mainThread) return;
            if (forever || g != stopGift) return;
            for (const auto& [name, st] : stages)
                if (st == stage && moment == name) {
                    Say("at " + std::to_string(next));
                    for (;;) ::pause();
                }
        });
        const int errors = log.Count(Platform::LogLevel::Error);
        gold->EntityPtr()->SendEvent(Brevane::ChangeCountEvent(1));
        if (Gold() != next || log.Count(Platform::LogLevel::Error) != errors) {
            Say("gift failed");
            return 4;
        }
        Say("saved " + std::to_string(next));
        game.Step();
    }
    Say("not killed");
    return 5;
}

struct Holdings {
    int64_t crystals = -1, gold = -1, heroes = 0, locations = 0;
    std::string Text() const {
        return std::to_string(crystals) + " " + std::to_string(gold) + " " + std::to_string(heroes) + " " +
               std::to_string(locations);
    }
};

OstrumEcs::EntityPtr Crystals() {
    const auto node = OstrumEcs::Ecs::FirstNode<Brevane::Nodes::TopPanelSystem_SelfHardCurrencyNode>();
    return node ? node->EntityPtr() : nullptr;
}

std::vector<OstrumEcs::EntityPtr> OwnHeroes() {
    std::vector<OstrumEcs::EntityPtr> heroes;
    for (const auto& node : OstrumEcs::Ecs::NodesOf<Brevane::Nodes::EquipmentSystem_UserGaveItemNode>())
        if (node->GetEntity().Has<Brevane::HeroComponent>()) heroes.push_back(node->EntityPtr());
    return heroes;
}

Brevane::CampaignProgressComponent* Progress() {
    const OstrumEcs::EntityPtr user = Brevane::ItemUtils::GetUser();
    return user ? user->Get<Brevane::CampaignProgressComponent>() : nullptr;
}

Holdings Held() {
    Holdings held;
    if (const auto crystals = Crystals()) held.crystals = crystals->Get<Brevane::CountComponent>()->Count;
    held.gold = Gold();
    for (const auto& hero : OwnHeroes()) held.heroes += hero->Has<Brevane::HeroLockedComponent>() ? 0 : 1;
    if (const auto* progress = Progress()) held.locations = static_cast<int64_t>(progress->UnlockedLocations.size());
    return held;
}

int64_t CrystalPrice(const OstrumEcs::Entity& hero) {
    int64_t price = 0;
    if (const auto* prices = hero.Get<Brevane::PriceComponent>())
        prices->Prices.ForEach([&](const std::string& currency, int64_t amount) {
            if (currency == "items/hard-currency") price += amount;
        });
    return price;
}

int PlayCampaign(const std::string& self, const std::string& folder, uint32_t seed) {
    Platform::Paths::SetUserDataFolder(folder);
    Platform::DataFolderLock lock;
    std::string error;
    if (lock.Take(folder, error) != Platform::DataFolderLock::Result::Taken) {
        Say("not taken " + error);
        return 3;
    }
    Platform::Application::SetBridge(std::make_shared<Platform::DesktopApplicationBridge>(std::vector<std::string>{self}));
    Platform::SettingsStore::UseBackend(Platform::FileSettingsBackend::InUserDataFolder());
    Brevane::HeadlessGame::Options options = DesktopsServices();
    options.platformSignIn = true;
    Brevane::HeadlessGame game(options);
    game.Start();
    if (!ReachMain(game)) return 3;
    game.Step();
    Say("ready " + Held().Text());
    // The restored run stands on its screen a moment after "Main"; a new one is started otherwise.
    for (int i = 0; i < 10; ++i) game.Step();
    if (!Brevane::CampaignSystem::Campaign()) {
        const OstrumEcs::EntityPtr hero = Brevane::HeroSelectionSystem::SelectedHero();
        Brevane::CampaignSystem::StartRun(hero ? hero->Get<Brevane::CampaignComponent>() : nullptr, 0, 0);
    }
    std::mt19937 random(seed);
    const auto draw = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    for (int64_t n = 1;; ++n) {
        Holdings after = Held();
        const OstrumEcs::EntityPtr crystals = Crystals();
        const auto gold = OstrumEcs::Ecs::FirstNode<Brevane::Nodes::TopPanelSystem_SelfGoldNode>();
        if (!crystals || !gold) {
            Say("no purse");
            return 4;
        }
        std::function<void()> change;
        OstrumEcs::EntityPtr lockedHero;
        for (const auto& hero : OwnHeroes())
            if (hero->Has<Brevane::HeroLockedComponent>() && hero->ConfigPath) lockedHero = hero;
        auto* progress = Progress();
        switch (draw(0, 4)) {
        case 1:
            if (after.crystals >= 1) {
                const int spent = draw(1, static_cast<int>(std::min<int64_t>(after.crystals, 10)));
                after.crystals -= spent;
                change = [=] { crystals->SendEvent(Brevane::ChangeCountEvent(-spent)); };
                break;
            }
            [[fallthrough]];
        case 0: {
            const int earned = draw(1, 60);
            after.crystals += earned;
            change = [=] { crystals->SendEvent(Brevane::ChangeCountEvent(earned)); };
            break;
        }
        case 2: {
            const int earned = draw(1, 50);
            after.gold += earned;
            change = [=] { gold->EntityPtr()->SendEvent(Brevane::ChangeCountEvent(earned)); };
            break;
        }
        case 3:
            if (lockedHero && after.crystals >= CrystalPrice(*lockedHero)) {
                after.crystals -= CrystalPrice(*lockedHero);
                after.heroes += 1;
                change = [=] { Brevane::EquipmentScreenSystem::UnlockHero(*lockedHero->ConfigPath); };
                break;
            }
            [[fallthrough]];
        default:
            // A location bought as the main menu buys one: the location, the price, then the
            // progress and the summary stored.
            if (progress && after.crystals >= 5) {
                int32_t next = 1;
                while (std::find(progress->UnlockedLocations.begin(), progress->UnlockedLocations.end(), next) !=
                       progress->UnlockedLocations.end())
                    ++next;
                after.crystals -= 5;
                after.locations += 1;
                change = [=] {
                    progress->UnlockedLocations.push_back(next);
                    crystals->SendEvent(Brevane::ChangeCountEvent(-5));
                    Brevane::Injection::PROGRESS_SAVER->SaveCampaignProgress();
                    Brevane::Injection::CLOUD_SAVING->AddUnlockedLocation(next);
                };
            } else {
                after.gold += 1;
                change = [=] { gold->EntityPtr()->SendEvent(Brevane::ChangeCountEvent(1)); };
            }
        }
        Say("will " + std::to_string(n) + " " + after.Text());
        change();
        Say("done " + std::to_string(n) + " " + Held().Text());
        for (int frames = draw(0, 40); frames > 0; --frames) game.Step();
    }
}

// A guest's game on the data folder, headless, as the desktop starts it; none when it stops short
// of "Main".
std::unique_ptr<Brevane::HeadlessGame> GuestGame(const std::string& self, const std::string& folder,
                                                 Platform::DataFolderLock& lock) {
    Platform::Paths::SetUserDataFolder(folder);
    std::string error;
    if (lock.Take(folder, error) != Platform::DataFolderLock::Result::Taken) {
        Say("not taken " + error);
        return nullptr;
    }
    Platform::Application::SetBridge(std::make_shared<Platform::DesktopApplicationBridge>(std::vector<std::string>{self}));
    Platform::SettingsStore::UseBackend(Platform::FileSettingsBackend::InUserDataFolder());
    auto game = std::make_unique<Brevane::HeadlessGame>(DesktopsServices());
    game->Start();
    if (!ReachMain(*game)) return nullptr;
    game->Step();
    return game;
}

int FightUntilStored(const std::string& self, const std::string& folder) {
    Platform::DataFolderLock lock;
    const auto game = GuestGame(self, folder, lock);
    if (!game) return 3;
    const OstrumEcs::EntityPtr hero = Brevane::HeroSelectionSystem::SelectedHero();
    Brevane::CampaignSystem::StartRun(hero ? hero->Get<Brevane::CampaignComponent>() : nullptr, 0, 0);
    // The run's retry is spent, as after a loss fought again: the battle stopped here is lost for
    // good, and the next start's continue leads to its lose screen.
    if (const auto campaign = Brevane::CampaignSystem::Campaign())
        campaign->GetEntity().RemoveIfPresent<Brevane::CampaignAdsContinueComponent>();
    if (Brevane::Injection::PROGRESS_SAVER) Brevane::Injection::PROGRESS_SAVER->SaveCampaignContinueAvailability();
    using Slots = Brevane::GameProgressSlots;
    for (int frame = 0; frame < 60 * 180; ++frame) {
        game->Step();
        if (!Brevane::SavingSystem::IsBattleTime() || !Slots::CAMPAIGN_STATE.HasValue() ||
            Slots::CAMPAIGN_STATE.GetFromPrefs() != Brevane::CampaignState::BATTLE)
            continue;
        const auto stored = Slots::BATTLE_STATS.GetFromPrefs();
        if (!stored || stored->BossHealth <= 0 || stored->BossHealthLeft >= stored->BossHealth) continue;
        Platform::SettingsStore::WaitForWrites();
        Say("at " + std::to_string(stored->BossHealthLeft) + " " + std::to_string(stored->BossHealth) + " " +
            Brevane::BattleStatisticsUI::TimeText(stored->EndTime - stored->StartTime));
        for (;;) ::pause();
    }
    Say("no damage stored");
    return 4;
}

int ShowLoseScreen(const std::string& self, const std::string& folder) {
    Platform::DataFolderLock lock;
    const auto game = GuestGame(self, folder, lock);
    if (!game) return 3;
    const auto& lose = game->Main().battleLose;
    const auto& offer = game->Main().continueCampaign;
    bool continued = false;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        // The stopped run waits on the continue-campaign screen first.
        if (!continued && offer.entity && offer.entity->Has<Brevane::ActiveComponent>()) {
            offer.screen->continueButton->Click();
            continued = true;
        }
        if (lose.entity && lose.entity->Has<Brevane::ActiveComponent>() && lose.statistics.view) {
            const Brevane::BattleStatisticsUI& view = *lose.statistics.view;
            Say("lose " + view.timeText->PlainText() + " " + view.damageDealtText->PlainText());
            Platform::SettingsStore::WaitForWrites();
            Brevane::ProcessState::TearDown();
            return 0;
        }
        game->Step();
    }
    Say("no lose screen");
    return 4;
}

int StartAndCloseMessages(const std::string& self, const std::string& folder, const std::string& signIn) {
    Say("start");
    Platform::Paths::SetUserDataFolder(folder);
    // A folder the game cannot write to holds no lock either; the game goes on, as the desktop's.
    Platform::DataFolderLock lock;
    std::string error;
    (void)lock.Take(folder, error);
    Platform::ScopedLogCapture log;
    Platform::Application::SetBridge(
        std::make_shared<Platform::DesktopApplicationBridge>(std::vector<std::string>{self, "start", folder, signIn}));
    Platform::SettingsStore::UseBackend(Platform::FileSettingsBackend::InUserDataFolder());
    Brevane::HeadlessGame::Options options = DesktopsServices();
    options.platformSignIn = signIn == "sign-in";
    Brevane::HeadlessGame game(options);
    game.Start();
    for (int frame = 0; frame < 60 * 60; ++frame) {
        game.Step();
        Ostrum::Quarn::ErrorUI* errorUI = game.Entrance().errorUI;
        if (errorUI && errorUI->IsOpen()) {
            Say("error " + errorUI->MessageKey());
            errorUI->Close(); // may restart the program
            continue;
        }
        if (game.IsMainOpen() && Gold() >= 0) {
            game.Step(); // the frame after "Main" is built wakes its objects
            if (errorUI && errorUI->IsOpen()) continue;
            Say("ready " + std::to_string(Gold()) + " errors " + std::to_string(log.Count(Platform::LogLevel::Error)));
            Platform::SettingsStore::WaitForWrites();
            Brevane::ProcessState::TearDown();
            return 0;
        }
    }
    Say(std::string("not main ") + Brevane::GameInitializer::StageName(game.Stage()));
    return 3;
}

int Take(const std::string& folder, bool hold) {
    Platform::DataFolderLock lock;
    std::string error;
    const auto result = lock.Take(folder, error);
    Say(result == Platform::DataFolderLock::Result::Taken ? "taken"
        : result == Platform::DataFolderLock::Result::InUse ? "in-use"
                                                             : "failed: " + error);
    if (hold) {
        char c;
        while (::read(STDIN_FILENO, &c, 1) > 0) {
        }
    }
    return result == Platform::DataFolderLock::Result::Taken ? 0 : 1;
}

// The new image of a restart: whether the folder stayed held through the exec (a descriptor of
// its own cannot lock it then), then its own take, and that what it kept neither leaks into
// programs it starts nor stays named to them.
int AfterRestart(const std::string& folder) {
    const auto file = Platform::DataFolderLock::LockFile(folder);
    const int probe = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    const bool held = probe >= 0 && ::flock(probe, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (probe >= 0) ::close(probe);
    Say(held ? "held across the restart" : "free during the restart");
    Platform::DataFolderLock lock;
    std::string error;
    const auto result = lock.Take(folder, error);
    Say(result == Platform::DataFolderLock::Result::Taken ? "taken" : "not taken: " + error);
    Say(std::getenv(Platform::DataFolderLock::HANDOVER_VARIABLE) ? "still named" : "no longer named");
    int closing = 0;
    for (int fd = 3; fd < 256; ++fd) {
        struct stat st {}, lockFile {};
        if (::fstat(fd, &st) != 0 || ::stat(file.c_str(), &lockFile) != 0) continue;
        if (st.st_ino == lockFile.st_ino && st.st_dev == lockFile.st_dev)
            closing += (::fcntl(fd, F_GETFD) & FD_CLOEXEC) ? 1 : -1000;
    }
    Say(closing == 1 ? "one descriptor, closed on exec" : "descriptors: " + std::to_string(closing));
    return result == Platform::DataFolderLock::Result::Taken ? 0 : 1;
}

int Restart(const std::string& self, const std::string& folder) {
    Platform::DataFolderLock lock;
    std::string error;
    if (lock.Take(folder, error) != Platform::DataFolderLock::Result::Taken) {
        Say("not taken before the restart");
        return 1;
    }
    // The game's own restart: the program re-executes itself, the lock still held until then.
    Platform::DesktopApplicationBridge bridge({self, "after-restart", folder});
    bridge.HardRestart(error);
    Say("restart failed: " + error);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "save" && argc == 5) return Save(argv[2], std::atoll(argv[3]), argv[4]);
    if (mode == "slot" && argc == 5) return CommitSlot(argv[2], std::atoll(argv[3]), argv[4]);
    if (mode == "game" && argc == 5) return PlayGame(argv[0], argv[2], std::atoll(argv[3]), argv[4]);
    if (mode == "campaign" && argc == 4)
        return PlayCampaign(argv[0], argv[2], static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)));
    if (mode == "start" && argc == 4) return StartAndCloseMessages(argv[0], argv[2], argv[3]);
    if (mode == "battle" && argc == 3) return FightUntilStored(argv[0], argv[2]);
    if (mode == "lose-screen" && argc == 3) return ShowLoseScreen(argv[0], argv[2]);
    if (mode == "hold" && argc == 3) return Take(argv[2], true);
    if (mode == "take" && argc == 3) return Take(argv[2], false);
    if (mode == "restart" && argc == 3) return Restart(argv[0], argv[2]);
    if (mode == "after-restart" && argc == 3) return AfterRestart(argv[2]);
    std::fprintf(stderr, "usage: store_child save FILE SAVE MOMENT | slot FOLDER COMMIT MOMENT | game FOLDER GIVE MOMENT | campaign FOLDER SEED | start FOLDER guest|sign-in | battle FOLDER | lose-screen FOLDER | hold FOLDER | take FOLDER | restart FOLDER | after-restart FOLDER\n");
    return 2;
}
