/*
 * Sets up a fresh game world for each hero screen test and gives the tests short helpers to
 * arrange it, drive it and read it back. SetUp replaces the injected services, starts the registry
 * with the recorder system and creates the player, the heroes and the menu. A test then adds its
 * items, calls BuildScreen, and steers the screen with events sent through the ECS stub. What the
 * game does in answer is read from the screen's views or from the lists and counters the recorders
 * fill. The recorder and several services are process-wide state, so TearDown has to undo what
 * SetUp installed.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/api/game_apis.h"
#include "interfaces/api/progress_api.h"
#include "interfaces/injection.h"
#include "battle/self_component.h"
#include "battle/unit_state_markers.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "items/client_equipment_api.h"
#include "items/equipment_components.h"
#include "items/equipment_screen_events.h"
#include "items/group_components.h"
#include "items/item_events.h"
#include "items/item_types.h"
#include "items/ownership_components.h"
#include "items/reward_markers.h"
#include "items/user_components.h"
#include "meta/hero_components.h"
#include "meta/hero_events.h"
#include "meta/level_components.h"
#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "tests/support/recording_progress_saver.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/scene_object.h"
#include "presentation/screen_events.h"
#include "registry/nodes/items.h"
#include "tests/support/fixture_configs.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "ui/equipment/equipment_screen_builder.h"
#include "ui/equipment/equipment_screen_controller.h"
#include "ui/equipment/equipment_slot.h"
#include "ui/screens/screen_components.h"

namespace EquipmentScreenTest {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

// Counts what the hero screen reports to analytics.
class RecordingAnalytics final : public Brevane::Analytics::IGameAnalytics {
public:
    // The empty overrides only satisfy the interface: calls to them pass without leaving a trace,
    // so a test can't assert on them.
    void StartSession() override {}
    void EndSession() override {}
    void SetTutorialProgress(int32_t) override {}
    void SetTutorialFinished() override {}
    void SetTutorialSkipped() override {}
    void SetTutorialStarted() override {}
    void LoseInTutorial(int32_t) override {}
    void SelectPerk(const std::string&, const std::vector<std::string>&) override {}
    void LoseCampaignBattle(const std::string&, int32_t, int32_t) override {}
    void SaveLoadingTrouble(const std::string&) override {}
    void BossSelectedEvent(const std::string&) override {}
    void BuyLocation(int32_t) override {}
    // Calls are appended in order and duplicates are kept, so comparing the whole list also proves
    // that a purchase was reported just once.
    void BuyHero(const std::string& heroPath) override { boughtHeroes.push_back(heroPath); }
    void CloudLoadError() override {}
    std::vector<std::string> boughtHeroes;
};

// A saver whose stored builds the test sets.
class BuildsSaver final : public TestSupport::RecordingProgressSaver {
public:
    // Each call hands out a new copy, so a caller that changes its map leaves the test's stored
    // builds alone. Without builds set the result is null, which is a different answer from an
    // empty map.
    std::shared_ptr<Brevane::HeroesBuildsMap> HeroesBuilds() const override {
        return builds ? std::make_shared<Brevane::HeroesBuildsMap>(*builds) : nullptr;
    }
    std::optional<Brevane::HeroesBuildsMap> builds;
};

// Records the unlocks, the slot panel requests and the unit item moves that pass.
class ScreenRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "EquipmentScreenRecorder";
    using ThingNode = Brevane::Nodes::EquipmentSystem_GiveableNode;
    // The registry is given this system as a type and the fixture gets no instance back, so the
    // targets are static pointers. They point into the running fixture, and while they are null
    // the handlers record nothing.
    static inline std::vector<std::string>* unlocked = nullptr;
    static inline std::vector<Brevane::ShowUpgradeSlotScreenEvent>* slotRequests = nullptr;
    static inline int* takes = nullptr;

    void Unlocked(Brevane::HeroUnlockedEvent& e, OstrumEcs::EntityStubNode&) {
        if (unlocked) unlocked->push_back(e.HeroPath);
    }
    void SlotRequested(Brevane::ShowUpgradeSlotScreenEvent& e, OstrumEcs::EntityStubNode&) {
        if (slotRequests) slotRequests->push_back(e);
    }
    // The node parameter limits the count to entities that match ThingNode. The event's content is
    // ignored, since tests only ask whether items moved at all.
    void Taken(Brevane::TakeEvent&, ThingNode&) {
        if (takes) ++*takes;
    }
    static void Bind(OstrumEcs::Binder<ScreenRecorder>& b) {
        b.On<&ScreenRecorder::Unlocked>(1000);
        b.On<&ScreenRecorder::SlotRequested>(1000);
        b.On<&ScreenRecorder::Taken>(1000);
    }
};

// The game's registry over tests/config-fixtures/items/equip-screen/: the player with gold and
// crystals, three heroes in market order (the first selected, the second and third locked), and a
// main menu screen. Each test arranges its things and then builds the hero screen as "Main" does,
// with slots ACCESSORY 0 and 1, HEAD 0 and ARMOR 0. Error lines are collected.
class EquipmentScreenFixture : public ::testing::Test {
protected:
    // A power of two fraction is exact in a float, so stepping frames adds no rounding error.
    static constexpr float FRAME = 1.0f / 64.0f;

    void SetUp() override {
        // The reset comes first so that entities and services left by an earlier test can't leak
        // into the ones installed below.
        TestSupport::ResetGameState();
        Platform::Art::ArtLibrary::Reset();
        Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
        // This mode is a global switch of the animator, which is why TearDown turns it off again
        // for other tests in the same process.
        Platform::Animator::SetInstantMode(true);
        analytics = std::make_shared<RecordingAnalytics>();
        saver = std::make_shared<BuildsSaver>();
        Brevane::Injection::EQUIPMENT_API = std::make_shared<Brevane::ClientEquipmentApi>();
        // The fixture keeps its own shared pointers to the analytics and the saver, so a test can
        // read or set them while the game uses the same objects through Injection.
        Brevane::Injection::GAME_ANALYTICS = analytics;
        Brevane::Injection::PROGRESS_SAVER = saver;
        TestSupport::StartGameRegistry<ScreenRecorder>();
        // GoogleTest makes a new fixture object for each test, so the static pointers must be
        // bound again to this object's members every time.
        ScreenRecorder::unlocked = &unlocked;
        ScreenRecorder::slotRequests = &slotRequests;
        ScreenRecorder::takes = &takes;
        configs = TestSupport::StartFixtureConfigs(std::filesystem::path(BREVANE_TEST_DATA_DIR) /
                                                   "config-fixtures" / "items" / "equip-screen");
        Brevane::Injection::CONFIG_SERVICE = configs;
        // The sink captures this fixture, so it must not outlive it; TearDown resets the log for
        // that reason. Lines logged before this point, such as those from loading the configs,
        // don't reach the errors list, while those from creating the entities below do.
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view message) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(message);
        });
        // The user has to exist before the first Give, which reads the user's group to address its
        // event.
        user = configs->CreateEntity("user");
        user->Add<Brevane::SelfComponent>();
        gold = Give("gold");
        crystals = Give("crystals");
        first = Hero("heroes/first");
        second = Hero("heroes/second");
        third = Hero("heroes/third");
        // Exactly one hero starts out selected. Opening the screen without a path relies on it to
        // decide which hero to show.
        first->Add<Brevane::SelectedComponent>();
        {
            Platform::ScopedSceneBuild build;
            menu = Ecs::CreateEntity(std::string("MainMenu"));
            // This local variable hides the fixture's member of the same name, which stays
            // unfilled until BuildScreen runs. The screen type is set before the component is
            // attached, so the menu never carries a half-filled one.
            auto screen = OstrumEcs::NewComponent<Brevane::ScreenComponent>();
            screen->ScreenType = Brevane::ScreenTypes::MAIN_MENU;
            menu->Add<Brevane::MainMenuComponent>();
            menu->AddComponent(screen);
        }
    }
    void TearDown() override {
        // The pointers are static and outlive the fixture. Left set, they would dangle into its
        // destroyed lists as soon as another event passed.
        ScreenRecorder::unlocked = nullptr;
        ScreenRecorder::slotRequests = nullptr;
        ScreenRecorder::takes = nullptr;
        Platform::Log::Reset();
        Platform::Animator::SetInstantMode(false);
        Platform::Art::ArtLibrary::Reset();
        TestSupport::ResetGameState();
    }

    static Brevane::EquipmentScreenLayout TestLayout() {
        using T = Brevane::EquipmentSlotType;
        Brevane::EquipmentScreenLayout layout;
        // The number counts within a type, not across the row, so the two ACCESSORY views are 0
        // and 1 while HEAD and ARMOR both start at 0. Tests can only look up these four pairs.
        layout.slots = {{{T::ACCESSORY, 0}, {-300, -60}},
                        {{T::ACCESSORY, 1}, {-100, -60}},
                        {{T::HEAD, 0}, {100, -60}},
                        {{T::ARMOR, 0}, {300, -60}}};
        return layout;
    }
    void BuildScreen() {
        {
            // The build scope closes before the frame below is stepped, so the whole screen is
            // assembled before its views start. Items the first fill should see have to be created
            // before this method is called.
            Platform::ScopedSceneBuild build;
            Platform::SceneObject* root = Platform::SceneObject::Create("Screens");
            screen = Brevane::BuildEquipmentScreen(root, TestLayout());
        }
        Platform::Engine::StepFrames(1, FRAME); // the views start
    }

    EntityPtr Give(const std::string& path) {
        EntityPtr thing = configs->CreateEntity(path);
        // Ownership is passed by event, not by adding a group directly, so the game's own item
        // systems do the work. The entity is returned after the event has been sent.
        thing->SendEvent(Brevane::GiveEvent(user->GetShared<Brevane::UserGroupComponent>(), user));
        return thing;
    }
    EntityPtr Hero(const std::string& path) {
        EntityPtr hero = configs->CreateEntity(path);
        // The hero is only marked as the player's own here. Whether it is locked comes from its
        // config record, so a test that wants it free removes the lock itself.
        hero->Add<Brevane::SelfComponent>();
        return hero;
    }
    // The player's slot item of the record, equipped in the user's group at a level and experience.
    EntityPtr Slot(const std::string& path, int32_t level, int64_t experience) {
        EntityPtr slot = configs->CreateEntity(path);
        // Level and experience are written before the give and equip events, so handlers of those
        // events already see the final values. Both components must come with the record, because
        // the pointers aren't checked.
        slot->Get<Brevane::LevelComponent>()->Level = level;
        slot->Get<Brevane::ExperienceComponent>()->Experience = experience;
        slot->SendEvent(Brevane::GiveEvent(user->GetShared<Brevane::UserGroupComponent>(), user));
        slot->SendEvent(Brevane::EquipEvent(user->GetShared<Brevane::UserGroupComponent>()));
        return slot;
    }
    // A unit item given to the hero, and worn when asked.
    EntityPtr Wear(const EntityPtr& hero, const std::string& path, bool equip = true) {
        EntityPtr thing = configs->CreateEntity(path);
        // Unit items are addressed to the hero's unit group, while Slot uses the user's group.
        // That is what lets unit items change hands between heroes as slot items stay with the
        // player.
        thing->SendEvent(Brevane::GiveEvent(hero->GetShared<Brevane::UnitGroupComponent>(), hero));
        if (equip) thing->SendEvent(Brevane::EquipEvent(hero->GetShared<Brevane::UnitGroupComponent>()));
        return thing;
    }
    void SetCount(const EntityPtr& thing, int64_t count) {
        // The count is written directly and no change event is sent, so a screen that is already
        // showing has to be refilled before it reflects the new amount.
        thing->Get<Brevane::CountComponent>()->Count = count;
    }

    static void Open(std::any data = {}) {
        // The payload names the hero to show, and an empty one leaves the choice to the screen.
        // Callers wrap a path in std::string because std::any keeps the exact type: a bare literal
        // would be stored as a const char pointer.
        Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::EQUIP, std::move(data)));
    }
    static void Leave() {
        Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::MAIN_MENU));
    }
    static void Page(bool forward) {
        Ecs::STUB()->SendEvent(Brevane::EquipmentScreenChangeHeroEvent(forward));
    }

    // The controller is dereferenced unchecked, so this and the helpers built on it need
    // BuildScreen to have run.
    Brevane::UI::EquipmentScreenController& View() const { return *screen.controller; }
    bool Shown() const { return View().objectToToggle.Get()->ActiveSelf(); }
    std::string ShownPath() const {
        const auto shown = View().ShownHero();
        return shown ? shown->HeroPath : std::string();
    }
    // This reads the translation key, so the assertions don't depend on translated wording. Text
    // that was set without a key, such as numbers and prices, gives an empty string here and has
    // to be read with Literal.
    static std::string Key(const MultiLanguage::TextState* text) {
        const auto& data = text->TextData();
        return data && data->TranslationKey ? *data->TranslationKey : std::string();
    }
    static std::string Literal(const MultiLanguage::TextState* text) {
        return text->textMesh.Get()->GetText();
    }
    Brevane::UI::EquipmentSlot* SlotView(Brevane::EquipmentSlotType type, int32_t number) const {
        // A pair outside the test layout gives null. The badge and card helpers below don't check
        // for it, so they may only be asked about slots in the layout.
        for (auto* view : screen.slots)
            if (view->Slot == Brevane::Slot{type, number}) return view;
        return nullptr;
    }
    int32_t Badge(Brevane::EquipmentSlotType type, int32_t number = 0) const {
        return SlotView(type, number)->badge.Get()->Count();
    }
    bool CardShown(Brevane::EquipmentSlotType type, int32_t number) const {
        return SlotView(type, number)->rewardUI.Get()->GetSceneObject()->ActiveSelf();
    }
    std::string CardPicture(Brevane::EquipmentSlotType type, int32_t number) const {
        return SlotView(type, number)->rewardUI.Get()->itemImage.Get()->SpriteId();
    }
    bool InGroupOf(const EntityPtr& thing, const EntityPtr& hero) const {
        // Group ids are compared, not component pointers, since each entity holds its own
        // component. A thing without a unit group simply counts as not belonging; the hero must
        // have one.
        const auto* group = thing->Get<Brevane::UnitGroupComponent>();
        return group && group->GroupId == hero->Get<Brevane::UnitGroupComponent>()->GroupId;
    }

    std::shared_ptr<RecordingAnalytics> analytics;
    std::shared_ptr<BuildsSaver> saver;
    OstrumEcs::EcsConfigService* configs = nullptr;
    EntityPtr user, gold, crystals, first, second, third, menu;
    Brevane::EquipmentScreenObjects screen;
    std::vector<std::string> unlocked;
    std::vector<Brevane::ShowUpgradeSlotScreenEvent> slotRequests;
    int takes = 0;
    std::vector<std::string> errors;
};

} // namespace EquipmentScreenTest
