/*
 * Runs the start-up scene headless, from the filling of the service locator to the hand-over to
 * the game or to an error that ends in a quit or restart. StartUpTest installs scripted services
 * and a manual clock, Build makes the scene, and StepUntil runs frames until GameInitializer
 * reaches a wanted stage. The tests then press buttons or answer the sign-in by hand and look at
 * the locator's slots, the entities, the stored values and what the doubles recorded. Stored
 * values that start-up should find have to be set before Build. The last test checks the ECS
 * initializer alone, without the scene.
 */
#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <typeindex>
#include <typeinfo>
#include <string>
#include <vector>

#include "interfaces/api/auth_api.h"
#include "meta/default_hero_config.h"
#include "app/ecs_initializer.h"
#include "app/entrance_scene.h"
#include "app/game_initializer.h"
#include "app/initial_entities_controller.h"
#include "interfaces/overlays/error_ui.h"
#include "app/overlays/fade_ui.h"
#include "interfaces/overlays/quarn_logger.h"
#include "config/service/ecs_config_service.h"
#include "ecs/engine/action_attempter.h"
#include "interfaces/stored/date_time.h"
#include "items/client_reward_api.h"
#include "items/client_upgrade_api.h"
#include "interfaces/ads/rewarded_ads_listener.h"
#include "items/item_types.h"
#include "ui/audio/audio_controller.h"
#include "ui/text/units_chat_controller.h"
#include "services/cloud/client_cloud_saving.h"
#include "services/cloud/cloud_saving.h"
#include "battle/self_component.h"
#include "items/calendar_components.h"
#include "items/calendar_system.h"
#include "registry/nodes/meta.h"
#include "ecs/engine/app_utils.h"
#include "items/client_calendar_api.h"
#include "items/client_equipment_api.h"
#include "items/daily_quest_components.h"
#include "items/economy_components.h"
#include "items/equipment_components.h"
#include "items/ownership_components.h"
#include "items/user_components.h"
#include "meta/client_boss_selection_api.h"
#include "meta/client_perk_selection.h"
#include "meta/level_components.h"
#include "registry/filler.h"
#include "registry/nodes/items.h"
#include "registry/nodes/ui_screens.h"
#include "registry/system_order.h"
#include "ecs/group.h"
#include "ecs/stub.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/settings_store.h"
#include "services/analytics/dev2dev_game_analytics.h"
#include "services/net/net_controller.h"
#include "services/progress/client_game_progress_saver.h"
#include "services/net/net_daily_quest_api.h"
#include "interfaces/net/net_time.h"
#include "services/session_components.h"
#include "services/progress/client_game_progress_loader.h"
#include "services/signin/auth.h"
#include "services/signin/google_service_api.h"
#include "tests/app/app_fixture.h"
#include "tests/services/service_doubles.h"

namespace AppTest {
namespace {

using Brevane::GameInitializer;
using Brevane::Injection;
using Stage = GameInitializer::Stage;

// The start-up scene on the headless platform, stepped frame by frame.
class StartUpTest : public AppFixture {
protected:
    // The doubles have to be in place before Build, because the locator configures the game
    // services and the advert listener initialises its service while the scene is built. English
    // is set so that a shown message can be compared word for word.
    void SetUp() override {
        AppFixture::SetUp();
        clock = UseManualClock();
        services = std::make_shared<ScriptedGameServices>();
        Platform::Services::SetGameServices(services);
        Platform::Services::SetAnalytics(analytics);
        Platform::Services::SetAdverts(adverts);
        Settings::SettingsController::SET_LANGUAGE("en");
    }

    void Build() {
        Brevane::EntranceScene::Layout layout;
        // Only the config pack path is changed; the rest of the layout keeps its defaults, which
        // the advert id check relies on.
        layout.configPackFile = BREVANE_CONFIG_PACK_FILE;
        scene = Brevane::EntranceScene::Build(layout);
    }

    // Steps frames, noting each new loader target, until the predicate holds (at most `limit` frames).
    template <class Pred>
    bool StepUntil(Pred pred, int limit = 2000) {
        // The predicate is tested before each step, so a condition that already holds costs no
        // frame. The default limit of 2000 frames at 15 ms moves the clock by 30 s.
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            Platform::Engine::Step(kDt);
            // The wall clock is separate from the time given to Step. Without this line, limits
            // measured on the local clock, such as the one for sign-in, would stand still while
            // frames run.
            clock->Advance(std::chrono::milliseconds(15));
            NoteTarget();
        }
        // The last frame of the loop has not been tested yet, so it gets its check here.
        return pred();
    }
    void NoteTarget() {
        // The loader may be absent, before Build or once its scene has gone.
        if (!scene.loader) return;
        const int target = scene.loader->CurrentMaxPercent();
        // Only changes are noted, so a target held for many frames appears once. Sampling happens
        // after a frame, which means a target set and replaced within one frame is not seen.
        if (targets.empty() || targets.back() != target) targets.push_back(target);
    }
    Stage StageNow() const { return scene.initializer->CurrentStage(); }
    // The headless application records a quit and carries on, so a test can count quits and go on
    // checking.
    int Quits() const { return Platform::Application::Recording()->quitCount; }

    std::shared_ptr<Platform::ManualWallClock> clock;
    std::shared_ptr<ScriptedGameServices> services;
    // Made with the fixture, so that SetUp can hand them to the platform and tests can read the
    // records afterwards.
    std::shared_ptr<ServicesTest::RecordingAnalytics> analytics = std::make_shared<ServicesTest::RecordingAnalytics>();
    std::shared_ptr<ServicesTest::ScriptedAdverts> adverts = std::make_shared<ServicesTest::ScriptedAdverts>();
    Brevane::EntranceScene::Objects scene;
    // Loader targets in the order StepUntil saw them, without repeats in a row.
    std::vector<int> targets;
};

TEST_F(StartUpTest, LocatorFillsEverySlotOnceBeforeTheFirstStep) {
    Build();
    EXPECT_TRUE(Injection::IsFilled());
    // No frame has run yet: the slots are filled while the scene is being built.
    EXPECT_EQ(scene.initializer->StepsDone(), 0);
    EXPECT_EQ(Injection::FilledSlotsCount(), Injection::SLOTS_COUNT);
    EXPECT_EQ(Injection::FADE_UI.Get(), scene.fadeUI);
    EXPECT_EQ(Injection::ERROR_UI.Get(), scene.errorUI);
    ASSERT_NE(Injection::QUARN_LOGGER, nullptr);
    EXPECT_FALSE(Injection::QUARN_LOGGER->IsActive);
    EXPECT_EQ(Injection::QUARN_LOGGER->LogPrefix(), "BVLog: ");
    // The daily-quest service waits for the connection's start; with the connection off it never comes.
    ASSERT_NE(dynamic_cast<const Brevane::NetDailyQuestApi*>(Injection::DAILY_QUEST_API.get()), nullptr);
    EXPECT_EQ(Injection::NET.Get(), scene.netController);
    EXPECT_EQ(scene.netController->OnStart.ListenerCount(), 1u);
    EXPECT_EQ(scene.netController->GetTcpConnectionWrapper(), nullptr);
    EXPECT_NE(dynamic_cast<const Brevane::ClientBossSelectionApi*>(Injection::BOSS_SELECTION_API.get()), nullptr);
    EXPECT_NE(dynamic_cast<const Brevane::ClientPerkSelection*>(Injection::PERK_API.get()), nullptr);
    EXPECT_NE(dynamic_cast<const Brevane::ClientEquipmentApi*>(Injection::EQUIPMENT_API.get()), nullptr);
    EXPECT_NE(dynamic_cast<const Brevane::ClientGameProgressSaver*>(Injection::PROGRESS_SAVER.get()), nullptr);
    EXPECT_NE(dynamic_cast<const Brevane::ClientCalendarApi*>(Injection::CALENDAR_API.get()), nullptr);
    EXPECT_NE(dynamic_cast<const Brevane::Analytics::Dev2DevGameAnalytics*>(Injection::GAME_ANALYTICS.get()), nullptr);
    // The advert listener has woken: it listens to the service and initialised it, test mode off.
    ASSERT_NE(Injection::ADS_API.Get(), nullptr);
    EXPECT_EQ(adverts->listener, Injection::ADS_API.Get());
    // One entry only, so the service was initialised once, and with the default layout's game id.
    EXPECT_EQ(adverts->initialized,
              (std::vector<std::pair<std::string, bool>>{{Brevane::EntranceScene::Layout{}.advertGameId, false}}));
    // It stays for the screens of the next scene, still listening.
    Platform::SceneManager::RegisterScene("Next", [] {});
    Platform::SceneManager::LoadScene("Next");
    // Carries out the requested scene change here, without stepping a frame.
    Platform::SceneManager::ApplyPendingLoad();
    EXPECT_NE(Injection::ADS_API.Get(), nullptr);
    EXPECT_EQ(adverts->listener, Injection::ADS_API.Get());

    // A second locator keeps the first one's services.
    auto loader = Injection::PROGRESS_LOADER;
    Platform::SceneObject::Create("second locator")->AddBehaviour<Injection>();
    EXPECT_EQ(Injection::PROGRESS_LOADER, loader);
    EXPECT_EQ(Injection::FADE_UI.Get(), scene.fadeUI);
}

// The class a slot's filler is (none for an empty slot), read through the object itself, so that a
// subclass or a double in the slot shows as what it is.
template <class T>
std::optional<std::type_index> FillerType(const T* filler) {
    // Applying typeid to a null pointer's target throws for a polymorphic class. An empty slot
    // becomes an empty optional here, which then fails the comparison without ending the test.
    if (!filler) return std::nullopt;
    // For a polymorphic class, typeid of the dereferenced pointer gives the type of the object
    // itself, not the declared type T.
    return std::type_index(typeid(*filler));
}

std::string Demangled(const std::optional<std::type_index>& type) {
    if (!type) return "(empty)";
    int status = 0;
    // The demangler returns memory from malloc, so it has to be released with free and not with
    // delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                std::free);
    // A name that cannot be demangled is given in its raw form. The string is built before the
    // buffer is released on return.
    return status == 0 && name ? name.get() : type->name();
}

// Every slot holds the very class the locator's table names: the services the game runs on, with the
// phone platform's own reached through the platform layer, and the start-up scene's objects. The
// listing of the 22 slots and their fillers is printed.
TEST_F(StartUpTest, LocatorSlotsHoldTheClassesOfTheirTable) {
    Build();
    // One row of the table: the name serves messages only, and filler stays empty when the slot
    // holds nothing.
    struct Slot {
        const char* name;
        std::type_index expected;
        std::optional<std::type_index> filler;
    };
    // The rows read the slots as the array is made, so Build has to come first.
    const Slot slots[] = {
        {"CONFIG_SERVICE", typeid(OstrumEcs::EcsConfigService), FillerType(Injection::CONFIG_SERVICE)},
        {"REWARD_API", typeid(Brevane::ClientRewardApi), FillerType(Injection::REWARD_API.get())},
        {"PROGRESS_LOADER", typeid(Brevane::ClientGameProgressLoader), FillerType(Injection::PROGRESS_LOADER.get())},
        {"PROGRESS_SAVER", typeid(Brevane::ClientGameProgressSaver), FillerType(Injection::PROGRESS_SAVER.get())},
        {"PERK_API", typeid(Brevane::ClientPerkSelection), FillerType(Injection::PERK_API.get())},
        {"BOSS_SELECTION_API", typeid(Brevane::ClientBossSelectionApi),
         FillerType(Injection::BOSS_SELECTION_API.get())},
        {"GAME_ANALYTICS", typeid(Brevane::Analytics::Dev2DevGameAnalytics),
         FillerType(Injection::GAME_ANALYTICS.get())},
        {"UNITS_CHAT", typeid(Brevane::UnitsChatController), FillerType(Injection::UNITS_CHAT.get())},
        {"UPGRADE_API", typeid(Brevane::ClientUpgradeApi), FillerType(Injection::UPGRADE_API.get())},
        {"EQUIPMENT_API", typeid(Brevane::ClientEquipmentApi), FillerType(Injection::EQUIPMENT_API.get())},
        {"CALENDAR_API", typeid(Brevane::ClientCalendarApi), FillerType(Injection::CALENDAR_API.get())},
        {"AUTH_API", typeid(Brevane::Auth), FillerType(Injection::AUTH_API.get())},
        {"ADS_API", typeid(Brevane::RewardedAdsListener), FillerType(Injection::ADS_API.Get())},
        {"DAILY_QUEST_API", typeid(Brevane::NetDailyQuestApi), FillerType(Injection::DAILY_QUEST_API.get())},
        {"NET", typeid(Ostrum::Net::Quarn::NetController), FillerType(Injection::NET.Get())},
        {"FADE_UI", typeid(Ostrum::Quarn::FadeUI), FillerType(Injection::FADE_UI.Get())},
        {"ERROR_UI", typeid(Ostrum::Quarn::ErrorUI), FillerType(Injection::ERROR_UI.Get())},
        {"GOOGLE_SERVICE", typeid(Brevane::GoogleServiceApi), FillerType(Injection::GOOGLE_SERVICE.get())},
        {"CLOUD_SAVING", typeid(Brevane::CloudSaving), FillerType(Injection::CLOUD_SAVING.get())},
        {"QUARN_LOGGER", typeid(Ostrum::Quarn::QuarnLogger), FillerType(Injection::QUARN_LOGGER.get())},
        {"AUDIO", typeid(Brevane::AudioController), FillerType(Injection::AUDIO.Get())},
        {"ACTION_ATTEMPTER", typeid(Ostrum::Utils::ActionAttempter), FillerType(Injection::ACTION_ATTEMPTER.get())},
    };
    // Compared while compiling: a slot added to the locator without a row here stops the build. It
    // compares numbers only, so a row entered twice in place of another would not be caught.
    static_assert(std::size(slots) == Injection::SLOTS_COUNT, "a slot of the locator is missing from the table");

    std::ostringstream listing;
    for (const Slot& slot : slots) {
        listing << "  " << slot.name << ": " << Demangled(slot.filler) << "\n";
        // The expected type is wrapped in an optional so that an empty slot compares as unequal. A
        // mismatch does not stop the loop, so one run reports the wrong slots together.
        EXPECT_EQ(slot.filler, std::optional<std::type_index>(slot.expected))
            << slot.name << " holds " << Demangled(slot.filler) << ", not " << Demangled(slot.expected);
    }
    std::cout << "The locator's slots after start-up:\n" << listing.str();
}

// The locator sets the platform's game services up before anything signs in: configured, then
// activated, with the platform's debug log (users and their codes) only in debug-tools builds.
TEST_F(StartUpTest, LocatorConfiguresAndActivatesTheGameServicesBeforeAnySignIn) {
    Build();
    ASSERT_NE(Injection::GOOGLE_SERVICE, nullptr);
    // The whole list is compared, so a second configure or activate would fail as well as a wrong
    // order.
    EXPECT_EQ(services->setUp, (std::vector<std::string>{"configure", "activate"}));
    EXPECT_EQ(services->calls, 0);
    ASSERT_TRUE(services->configuration);
    // There are two copies to check: the one the service wrapper keeps and the one the platform
    // received. The loop holds both to the same values.
    const Platform::GameServicesConfiguration& kept = Injection::GOOGLE_SERVICE->Configuration();
    const Platform::GameServicesConfiguration& given = *services->configuration;
    for (const Platform::GameServicesConfiguration* c : {&given, &kept}) {
        EXPECT_TRUE(c->savedGames);
        EXPECT_TRUE(c->requestServerAuthCode);
        EXPECT_FALSE(c->forceRefreshAuthCode);
#if defined(BREVANE_DEBUG_TOOLS) && BREVANE_DEBUG_TOOLS
        EXPECT_TRUE(c->debugLog);
#else
        EXPECT_FALSE(c->debugLog);
#endif
    }
    EXPECT_NE(dynamic_cast<const Brevane::Auth*>(Injection::AUTH_API.get()), nullptr);
    EXPECT_FALSE(Injection::AUTH_API->CurrentAuth());
}

TEST_F(StartUpTest, GuestRunsTheFiveStepsAndReachesTheHandOver) {
    Build();
    // Stops at the first frame that ends with one step done, before the later steps add their own
    // entities.
    ASSERT_TRUE(StepUntil([&] { return scene.initializer->StepsDone() == 1; }));
    ASSERT_NE(OstrumEcs::Ecs::STUB(), nullptr);
    EXPECT_EQ(OstrumEcs::Ecs::STUB()->Name, "Stub");
    EXPECT_TRUE(OstrumEcs::Ecs::STUB()->Has<OstrumEcs::EntityStubComponent>());
    EXPECT_EQ(OstrumEcs::Ecs::NodesOf<OstrumEcs::EntityStubNode>().size(), 1u);

    ASSERT_TRUE(StepUntil([&] { return StageNow() == Stage::WaitingForChoice; }));
    EXPECT_TRUE(scene.signInDialog->ActiveSelf());
    // The exact list also shows that the target does not fall back on the way to the dialog.
    EXPECT_EQ(targets, (std::vector<int>{10, 40, 55, 65, 80, 90}));
    EXPECT_TRUE(scene.loader->IsShown());
    EXPECT_EQ(scene.initializer->StepsDone(), 5);

    // Every system that exists is registered once, in registration order, with its initial flag.
    const auto& registered = scene.ecsInitializer->RegisteredSystems();
    EXPECT_EQ(registered.size(), Brevane::EcsCodeGeneratedFiller::ExistingSystemsCount());
    EXPECT_EQ(OstrumEcs::Ecs::SystemsCount(), registered.size());
    // Starts below the first valid index, so that a system registered at 0 passes the check for a
    // rising order.
    int last = -1;
    for (const auto& [name, system] : registered) {
        const int index = Brevane::Registry::RegistrationIndexOf(name);
        // Must stop the test on failure, because the index is used as a subscript a few lines
        // below.
        ASSERT_GE(index, 0) << name;
        // Strictly rising indices prove both the order and that no system occurs twice. Together
        // with the equal count above, none is left out.
        EXPECT_GT(index, last) << name;
        last = index;
        EXPECT_EQ(system->IsActive(), Brevane::Registry::SYSTEM_REGISTRATION_ORDER[index].InitiallyOn) << name;
    }
    // The user entity: the player's own, with the default items made from their records.
    const OstrumEcs::EntityPtr& user = scene.initialEntities->UserEntity();
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->IsRegistered());
    EXPECT_EQ(user->ConfigPath, "user");
    EXPECT_TRUE(user->Has<Brevane::SelfComponent>());
    EXPECT_TRUE(user->Has<Brevane::UserGroupComponent>());
    const auto& items = scene.initialEntities->DefaultItems();
    // Each record of the default hero config yields one item, so the two sizes agree.
    ASSERT_EQ(items.size(), Brevane::DefaultHeroConfig::INSTANCE()->DefaultUserItems.size());
    // The checks that follow read the first item, so an empty list has to end the test here.
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0]->ConfigPath, "heroes/novice/hero");
    EXPECT_TRUE(items[0]->IsRegistered());
    ASSERT_NE(items[0]->Get<Brevane::LevelComponent>(), nullptr);
    EXPECT_EQ(items[0]->Get<Brevane::LevelComponent>()->Level, 1);
    EXPECT_TRUE(scene.initialEntities->NotUserItems().empty());

    const OstrumEcs::EntityPtr& session = scene.initialEntities->SessionEntity();
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(session->IsRegistered());
    EXPECT_EQ(session->Name, "Session");
    EXPECT_TRUE(session->Has<Brevane::SessionComponent>());
    // The session starts with its entity; start-up made server time the local time.
    EXPECT_EQ(analytics->reports, (std::vector<ServicesTest::Report>{{"session-start", 0, "", {}}}));
    // The two reads can be compared exactly because the manual clock does not move between them.
    EXPECT_EQ(Ostrum::Net::NetTime::ServerTime(), Ostrum::Net::NetTime::LocalNow());
    // The delta is negative: server time lies behind client time by the fixed shift, the two hours
    // that the calendar checks below count on.
    EXPECT_EQ(Ostrum::Net::NetTime::ClientServerDelta(), -Ostrum::Net::NetTime::CLIENT_SHIFT_TICKS);

    scene.guestSignInButton->Click();
    // The dialog closes within the click; no frame has run since.
    EXPECT_FALSE(scene.signInDialog->ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return StageNow() == Stage::HandedOver; }));
    EXPECT_EQ(Brevane::ClientGameProgressLoader::LoadCount(), 1);
    // With nothing stored the daily reward flags start from a reset, saved at once.
    const auto daily = OstrumEcs::Ecs::FirstNode<Brevane::Nodes::DailyQuestSystem_DailyQuestStateNode>();
    ASSERT_NE(daily, nullptr);
    EXPECT_TRUE(daily->Get<Brevane::DailyQuestStateComponent>().DailyRewardLastUpdateTime);
    EXPECT_TRUE(Brevane::GameProgressSlots::REACHED_DAILY_REWARD.HasValue());
    EXPECT_TRUE(Brevane::GameProgressSlots::DAILY_REWARD_LAST_UPDATE_TIME.HasValue());
    // Selecting the default hero stored it.
    EXPECT_EQ(Brevane::GameProgressSlots::SELECTED_HERO.GetFromPrefs(), "heroes/novice/hero");
    // A new player's calendar starts at the client time of the hand-over, nothing taken and no
    // streak; server time is two hours behind it, so the first claim opens 26 hours on and pays
    // gold from the shipped calendar.
    const Brevane::CalendarStateComponent* calendar = Brevane::CalendarSystem::GetState();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->TakenCount, 0);
    EXPECT_EQ(calendar->StreakCount, -1);
    // StepUntil moves the clock 15 ms after the frame that hands over, so the stored time may lie
    // slightly before this one. The checks below allow for less than a second.
    const int64_t clientNow = Ostrum::Net::NetTime::ClientTime().Ticks;
    EXPECT_LE(calendar->LastTakingTime, clientNow);
    EXPECT_GT(calendar->LastTakingTime, clientNow - Utils::DateTime::TICKS_PER_SECOND);
    const auto gold = OstrumEcs::Ecs::FirstNode<Brevane::Nodes::TopPanelSystem_SelfGoldNode>();
    ASSERT_NE(gold, nullptr);
    // The node and its component are kept and read again after each attempt, so the checks see the
    // count change in place.
    const int64_t goldBefore = gold->Get<Brevane::CountComponent>().Count;
    Injection::CALENDAR_API->TakeReward();
    EXPECT_EQ(gold->Get<Brevane::CountComponent>().Count, goldBefore) << "not yet";
    // 25 hours on the client clock are 25 - 2 = 23 hours on server time after the stored moment,
    // less than a full day.
    clock->Advance(std::chrono::hours(25));
    Injection::CALENDAR_API->TakeReward();
    EXPECT_EQ(gold->Get<Brevane::CountComponent>().Count, goldBefore) << "a day on, still not";
    // Brings the total to 26 hours and 1 second, which is 24 hours and 1 second on server time,
    // just past the opening.
    clock->Advance(std::chrono::hours(1) + std::chrono::seconds(1));
    Injection::CALENDAR_API->TakeReward();
    // Only an increase is asked for, since the amount comes from the shipped calendar and may be
    // changed there.
    EXPECT_GT(gold->Get<Brevane::CountComponent>().Count, goldBefore);
    EXPECT_EQ(Brevane::CalendarSystem::GetState()->TakenCount, 1);
    ASSERT_TRUE(scene.initializer->AuthData());
    EXPECT_EQ(scene.initializer->AuthData()->Id, "");
    EXPECT_NE(dynamic_cast<Brevane::ClientCloudSaving*>(Injection::CLOUD_SAVING.get()), nullptr);
    EXPECT_FALSE(Brevane::GameProgressSlots::IS_GOOGLE_SIGN_IN.GetFromPrefsOrDefault()); // a guest is asked again next time
    EXPECT_EQ(services->calls, 0);
    EXPECT_EQ(Quits(), 0);
}

// The shipped records: a new player owns gold, hard currency and one slot item of each upgradable
// slot type, at level 1, each worn in the user's group at number 0 of its type.
TEST_F(StartUpTest, ANewPlayerOwnsItsCurrenciesAndAWornSlotItemOfEachType) {
    // Capturing starts before Build, so that errors logged while the scene is made count in the
    // last check.
    Platform::ScopedLogCapture log;
    Build();
    ASSERT_TRUE(StepUntil([&] { return StageNow() == Stage::WaitingForChoice; }));
    const OstrumEcs::EntityPtr& user = scene.initialEntities->UserEntity();
    const auto group = user->GetShared<Brevane::UserGroupComponent>();
    // A currency that is not found stays at -1 and fails the check for more than zero.
    int64_t gold = -1, hard = -1;
    std::vector<Brevane::Slot> slots;
    for (const OstrumEcs::EntityPtr& m : OstrumEcs::EcsGroupController::MembersOf(*group)) {
        // The user entity is a member of its own group and is not an item, so it is passed over.
        if (m == user) continue;
        EXPECT_TRUE(m->Has<Brevane::SelfComponent>()) << m->ToString();
        if (m->Has<Brevane::GoldComponent>()) gold = m->Get<Brevane::CountComponent>()->Count;
        if (m->Has<Brevane::HardCurrencyComponent>()) hard = m->Get<Brevane::CountComponent>()->Count;
        // Currencies and other members that are not slot items stop here; the level and equipment
        // checks below apply to slot items alone.
        if (!m->Has<Brevane::SocketItemComponent>()) continue;
        EXPECT_EQ(m->Get<Brevane::LevelComponent>()->Level, 1) << m->ToString();
        const auto* equipped = m->Get<Brevane::EquippedComponent>();
        ASSERT_NE(equipped, nullptr) << m->ToString();
        // Group ids are compared to show that the item is worn by this user's group and not merely
        // owned.
        EXPECT_EQ(equipped->GroupParent->GroupId, group->GroupId);
        EXPECT_EQ(equipped->Slot.SlotType, m->Get<Brevane::EquipableComponent>()->SlotType);
        slots.push_back(equipped->Slot);
    }
    EXPECT_GT(gold, 0);
    EXPECT_GT(hard, 0);
    using T = Brevane::EquipmentSlotType;
    // The vector fixes the order in which the group lists its members as well as the slots. An
    // item missing, doubled or numbered above 0 would fail.
    EXPECT_EQ(slots, (std::vector<Brevane::Slot>{{T::ARMOR, 0}, {T::WEAPON, 0}, {T::ACCESSORY, 0}, {T::PET, 0},
                                                  {T::MACHINE, 0}}));
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
}

TEST_F(StartUpTest, FirstPlatformSignInWritesTheLocalSummaryOnlyOnSuccess) {
    // The test keeps its own handle to the backend, so it can see what has reached storage apart
    // from what the store would answer.
    auto backend = std::make_shared<Platform::MemorySettingsBackend>();
    Platform::SettingsStore::UseBackend(backend);
    // Written after the backend is in place and before Build, so start-up finds it as an earlier
    // guest's progress. The extra Retired entry must not keep the other three from being read.
    Platform::SettingsStore::SetString("CloudData", "TutStep: 3\nHard: 120\nLocs: \",0,1\"\nRetired: 5\n");
    Build();
    ASSERT_TRUE(StepUntil([&] { return StageNow() == Stage::WaitingForChoice; }));
    scene.googleSignInButton->Click();
    ASSERT_TRUE(StepUntil([&] { return StageNow() == Stage::WaitingForSignIn; }));
    EXPECT_EQ(services->calls, 1);
    auto* saver = dynamic_cast<Brevane::CloudSaving*>(Injection::CLOUD_SAVING.get());
    ASSERT_NE(saver, nullptr);
    // The platform has not answered yet, so the local summary must not have been taken over.
    EXPECT_FALSE(saver->HoldsSummary());

    // The answer arrives inside this call, so the storage checks that follow run before another
    // frame.
    services->Answer(true, "auth-code");
    // The flag is on storage at once, so a start after a crash asks nothing.
    ASSERT_TRUE(backend->saved.count("IsGoogleSignIn"));
    // The flag is stored as the 32-bit integer 1, and the comparison covers the type as well as
    // the number.
    EXPECT_EQ(backend->saved.at("IsGoogleSignIn"), Platform::SettingsValue(int32_t{1}));
    ASSERT_TRUE(StepUntil([&] { return StageNow() == Stage::HandedOver; }));
    EXPECT_TRUE(Brevane::GameProgressSlots::IS_GOOGLE_SIGN_IN.GetFromPrefsOrDefault());
    // The local summary is already held, but its save is still outstanding at the hand-over.
    EXPECT_TRUE(saver->IsSavePending());
    EXPECT_EQ(saver->CloudSaveData().TutStep, 3);
    EXPECT_EQ(saver->CloudSaveData().Hard, 120);
    EXPECT_EQ(saver->CloudSaveData().Locs, ",0,1");
    // The token is the code given to Answer, while the id comes from the scripted services.
    EXPECT_EQ(scene.initializer->AuthData()->Token, "auth-code");
    EXPECT_EQ(scene.initializer->AuthData()->Id, "scripted-user");
    ASSERT_TRUE(Injection::AUTH_API->CurrentAuth());
    EXPECT_EQ(Injection::AUTH_API->CurrentAuth()->Token, "auth-code");
}

TEST_F(StartUpTest, ReturningPlatformUserSignsInAtOnceWithoutTheDialog) {
    // Set before Build, since this stored flag is what lets start-up sign in without asking.
    Brevane::GameProgressSlots::IS_GOOGLE_SIGN_IN.SetToPrefs(true);
    Build();
    Platform::Engine::Step(kDt); // Start: the sign-in begins before step 1
    EXPECT_EQ(services->calls, 1);
    EXPECT_EQ(scene.initializer->StepsDone(), 0);
    // Answered before the first step is done: an early answer must be kept until the steps have
    // finished.
    services->Answer(true, "code");
    ASSERT_TRUE(StepUntil([&] { return StageNow() == Stage::HandedOver; }));
    EXPECT_FALSE(scene.signInDialog->ActiveSelf());
    // The loader ends on the same target as in a guest's start.
    EXPECT_EQ(targets.back(), 90);
}

TEST_F(StartUpTest, NoSignInWithin30SecondsOfLocalClockShowsTheAwaitErrorAndQuitsOnClose) {
    Brevane::GameProgressSlots::IS_GOOGLE_SIGN_IN.SetToPrefs(true);
    Build();
    // The sign-in was asked for but never answered, so start-up comes to rest in this stage.
    ASSERT_TRUE(StepUntil([&] { return StageNow() == Stage::WaitingForSignIn; }));
    // A pause of game time does not stop the local-clock limit.
    Platform::Time::SetTimeScale(0.0f);
    clock->Advance(std::chrono::seconds(29));
    // A few frames give the limit a chance to be checked; at 29 s it must not have run out.
    Platform::Engine::StepFrames(3, kDt);
    EXPECT_EQ(StageNow(), Stage::WaitingForSignIn);
    EXPECT_FALSE(scene.errorUI->IsOpen());
    // 29 + 2 = 31 s, past the limit of 30, and the next single frame must notice it.
    clock->Advance(std::chrono::seconds(2));
    Platform::Engine::Step(kDt);
    EXPECT_EQ(StageNow(), Stage::SignInTimedOut);
    ASSERT_TRUE(scene.errorUI->IsOpen());
    EXPECT_EQ(scene.errorUI->MessageKey(), "errors.sign-in-await");
    // The error alone does not quit; the quit comes with the close button below.
    EXPECT_EQ(Quits(), 0);
    scene.errorUI->closeButton->Click();
    EXPECT_EQ(Quits(), 1);
    // Progress is not loaded when the sign-in has timed out.
    EXPECT_EQ(Brevane::ClientGameProgressLoader::LoadCount(), 0);
}

// Stored progress that does not read reaches no new game in silence: the player is told, nothing
// of a new player's state is set up, and closing the message restarts on the store kept aside and
// cleared.
TEST_F(StartUpTest, StoredProgressThatDoesNotReadIsToldAndClosingRestarts) {
    auto backend = std::make_shared<Platform::MemorySettingsBackend>();
    // The experience is a text where a number is expected, while the level is sound. One bad value
    // is enough to make the whole load fail.
    backend->saved = {{"UserExperience", std::string("12 thousand")}, {"UserLevel", 4}, {"IsGoogleSignIn", 0}};
    Platform::SettingsStore::UseBackend(backend);
    // The main menu is registered as an empty scene, so going there would be possible and the
    // check below can show that it did not happen.
    Platform::SceneManager::RegisterScene(ScenesManager::MainMenu, [] {});
    Build();
    ASSERT_TRUE(StepUntil([&] { return StageNow() == Stage::WaitingForChoice; }));
    scene.guestSignInButton->Click();
    ASSERT_TRUE(StepUntil([&] { return StageNow() == Stage::HandedOver; }));
    // Frames after the hand-over give the game time to move on to the menu if it wrongly would.
    Platform::Engine::StepFrames(30, kDt);
    ASSERT_TRUE(scene.errorUI->IsOpen());
    EXPECT_EQ(scene.errorUI->MessageKey(), "errors.fail-load");
    // One copy of the store has been put aside before the player closes the message.
    EXPECT_EQ(backend->copies.size(), 1u);
    // No hero is selected and no calendar made, so nothing of a new game could be saved over the
    // old progress.
    EXPECT_EQ(OstrumEcs::Ecs::FirstNode<Brevane::Nodes::HeroSelectionSystem_SelectedHeroNode>(), nullptr);
    EXPECT_EQ(Brevane::CalendarSystem::GetState(), nullptr);
    EXPECT_NE(Platform::SceneManager::ActiveSceneName(), ScenesManager::MainMenu);
    EXPECT_TRUE(scene.loader->IsShown());
    EXPECT_EQ(analytics->reports.back().name, "save-loading-trouble");

    scene.errorUI->closeButton->Click();
    EXPECT_EQ(Platform::Application::Recording()->restartCount, 1);
    // Neither key may remain, so the level that could be read is cleared along with the damaged
    // value.
    EXPECT_FALSE(backend->saved.count("UserExperience") || backend->saved.count("UserLevel"));
    // The sign-in choice is not progress and survives the clearing.
    EXPECT_TRUE(backend->saved.count("IsGoogleSignIn"));
}

TEST_F(StartUpTest, FailedSignInShowsItsKeyNotThePlatformTextAndTheLimitStillComes) {
    Brevane::GameProgressSlots::IS_GOOGLE_SIGN_IN.SetToPrefs(true);
    Build();
    // One frame begins the sign-in; without it there would be no request to answer.
    Platform::Engine::Step(kDt);
    // Capturing starts just before the answer, so the warning found below was logged by it.
    Platform::ScopedLogCapture log;
    services->Answer(false, "", "network unreachable (7)");
    // The error opens within the answer, while the start-up steps are still to come.
    ASSERT_TRUE(scene.errorUI->IsOpen());
    EXPECT_EQ(scene.errorUI->MessageKey(), "errors.sign-in-failed");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "network unreachable (7)"));
    EXPECT_FALSE(Injection::AUTH_API->CurrentAuth());
    EXPECT_EQ(scene.errorUI->errorText->GetText(),
              "Could not sign in with your game account. Please start the game again.");

    // A failed answer does not stop the steps: they run on behind the open error and end up
    // waiting for a sign-in.
    ASSERT_TRUE(StepUntil([&] { return StageNow() == Stage::WaitingForSignIn; }));
    clock->Advance(std::chrono::seconds(31));
    Platform::Engine::Step(kDt);
    EXPECT_EQ(StageNow(), Stage::SignInTimedOut);
    // The timeout's error queues behind the one still open and does not replace it.
    EXPECT_EQ(scene.errorUI->WaitingErrors(), 1u);
    // Two errors share one fade request, so the fade is not requested again for the one in the
    // queue.
    EXPECT_EQ(Injection::FADE_UI->OpenRequests(), 1u);
    // Closing the first message quits and brings up the waiting one, whose key is checked next.
    scene.errorUI->closeButton->Click();
    EXPECT_EQ(Quits(), 1);
    EXPECT_EQ(scene.errorUI->MessageKey(), "errors.sign-in-await");
    scene.errorUI->closeButton->Click();
    // The fade is released only when the last message has been closed.
    EXPECT_EQ(Injection::FADE_UI->OpenRequests(), 0u);
}

} // namespace
} // namespace AppTest

namespace AppTest {
namespace {

using EcsInitializerTest = AppFixture;

TEST_F(EcsInitializerTest, ASecondInitIsRefusedAndLeavesTheRegistryAsItIs) {
    auto* initializer = Platform::SceneObject::Create("Ecs")->AddBehaviour<Brevane::Logic::EcsInitializer>();
    initializer->Init();
    // Taken after the first Init, as the numbers that the refused second call must leave alone.
    const auto systems = OstrumEcs::Ecs::SystemsCount();
    const auto bindings = OstrumEcs::Ecs::BindingsCount();
    const int components = OstrumEcs::Ecs::ComponentTypesCount();
    // An entity made between the two calls would be lost if the second one cleared the registry
    // before refusing.
    auto entity = OstrumEcs::Ecs::CreateEntity("Kept");
    entity->Add<OstrumEcs::EntityStubComponent>();

    EXPECT_THROW(initializer->Init(), OstrumEcs::EcsError);
    EXPECT_EQ(OstrumEcs::Ecs::SystemsCount(), systems);
    EXPECT_EQ(OstrumEcs::Ecs::BindingsCount(), bindings);
    EXPECT_EQ(OstrumEcs::Ecs::ComponentTypesCount(), components);
    // The id must lead to the same entity object, not to a new one under the old id.
    EXPECT_EQ(OstrumEcs::Ecs::GetEntity(entity->Id()), entity);
    // The entity made here and the stub that was there before it; neither is dropped and no
    // further stub is added.
    EXPECT_EQ(OstrumEcs::Ecs::NodesOf<OstrumEcs::EntityStubNode>().size(), 2u);
}

} // namespace
} // namespace AppTest
