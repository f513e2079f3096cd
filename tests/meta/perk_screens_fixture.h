#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/api/game_apis.h"
#include "interfaces/api/progress_api.h"
#include "interfaces/injection.h"
#include "app/main_scene.h"
#include "battle/self_component.h"
#include "battle/unit_state_markers.h"
#include "config/records/game_record_table.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "meta/campaign_components.h"
#include "meta/game_progress_data.h"
#include "meta/hero_components.h"
#include "meta/level_components.h"
#include "meta/perk_selected_event.h"
#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "presentation/screen_events.h"
#include "registry/nodes/ui_screens.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "ui/screens/level_up_screen.h"
#include "ui/screens/perk_screens_builder.h"
#include "ui/screens/perk_selection_dialog_controller.h"
#include "ui/screens/screen_components.h"
#include "tests/support/fixture_configs.h"

namespace PerkScreensTest {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

// A perk service that answers every request with the offer it is given, and counts the requests.
class ScriptedPerkSelection final : public Brevane::IPerkSelection {
public:
    ScriptedPerkSelection() { OnPerksToSelectAnswer.AddListener([](const std::vector<std::string>&) {}); }
    void GetRandomPerk() override {}
    void SelectPerk(const std::string&) override {}
    void RequestPerks() override {
        ++requests;
        OnPerksToSelectAnswer.Invoke(offer);
    }
    std::vector<std::string> offer;
    int requests = 0;
};

// A loader whose record the test fills.
class RecordLoader final : public Brevane::IGameProgressLoader {
public:
    void LoadGame() override {}
    std::shared_ptr<Brevane::GameProgressData> GameProgressData() const override { return record; }
    std::shared_ptr<Brevane::GameProgressData> record = std::make_shared<Brevane::GameProgressData>();
};

// Records the choices and screen changes that reach the stub, after the game's handlers.
class FlowRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "PerkScreensFlowRecorder";
    static inline std::vector<std::string>* choices = nullptr;
    static inline std::vector<Brevane::ScreenTypes>* screens = nullptr;

    void Chosen(Brevane::PerkSelectedEvent& e, OstrumEcs::EntityStubNode&) {
        if (choices) choices->push_back(e.PerkConfigPath);
    }
    void Changed(Brevane::ChangeScreenEvent& e, OstrumEcs::EntityStubNode&) {
        if (screens) screens->push_back(e.ScreenType);
    }
    static void Bind(OstrumEcs::Binder<FlowRecorder>& b) {
        b.On<Brevane::PerkSelectedEvent, OstrumEcs::EntityStubNode, &FlowRecorder::Chosen>(1000);
        b.On<Brevane::ChangeScreenEvent, OstrumEcs::EntityStubNode, &FlowRecorder::Changed>(-1000);
    }
};

// The game's registry over tests/config-fixtures/meta/perks-screens/, the scripted perk service and
// loader, the player and the selected hero of heroes/priest, a run at a level of location 0, and
// the perk offer and level-up screens as "Main" builds them, over a main menu entity.
class PerkScreensFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 64.0f;

    void SetUp() override {
        TestSupport::ResetGameState();
        Platform::Art::ArtLibrary::Reset();
        Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
        Platform::Animator::SetInstantMode(true);
        perks = std::make_shared<ScriptedPerkSelection>();
        loader = std::make_shared<RecordLoader>();
        // The perk screen listens to the service from its construction on.
        Brevane::Injection::PERK_API = perks;
        Brevane::Injection::PROGRESS_LOADER = loader;
        StartRegistry();
        FlowRecorder::choices = &choices;
        FlowRecorder::screens = &screens;
        configs = TestSupport::StartFixtureConfigs(
            std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" / "meta" / "perks-screens");
        user = configs->CreateEntity("user");
        user->Add<Brevane::SelfComponent>();
        hero = configs->CreateEntity("heroes/priest");
        hero->Add<Brevane::SelfComponent>();
        hero->Add<Brevane::SelectedComponent>();
        {
            Platform::ScopedSceneBuild build;
            Platform::SceneObject* root = Platform::SceneObject::Create("Screens");
            perkScreen = Brevane::BuildPerkSelectionScreen(root, {});
            levelUp = Brevane::BuildLevelUpScreen(root, {});
            boss = Screen("BossSelection", Brevane::ScreenTypes::BOSS_SELECTION);
            menu = Screen("MainMenu", Brevane::ScreenTypes::MAIN_MENU);
            menu->Add<Brevane::MainMenuComponent>();
        }
        Platform::Engine::StepFrames(1, FRAME); // the views start
    }
    // The game's registry with the flow recorder; a derived fixture may add its own recorders.
    virtual void StartRegistry() { TestSupport::StartGameRegistry<FlowRecorder>(); }

    void TearDown() override {
        FlowRecorder::choices = nullptr;
        FlowRecorder::screens = nullptr;
        Platform::Animator::SetInstantMode(false);
        Platform::Art::ArtLibrary::Reset();
        TestSupport::ResetGameState();
    }

    static EntityPtr Screen(const std::string& name, Brevane::ScreenTypes type) {
        EntityPtr e = Ecs::CreateEntity(name);
        auto screen = OstrumEcs::NewComponent<Brevane::ScreenComponent>();
        screen->ScreenType = type;
        e->AddComponent(screen);
        return e;
    }

    // A run at the level in the location, with these units.
    static EntityPtr StartRun(int32_t level, std::vector<std::string> unitPaths, int32_t location = 0) {
        EntityPtr run = Ecs::CreateEntity(std::string("Campaign"));
        run->Add<Brevane::LevelComponent>()->Level = level;
        run->Add<Brevane::CampaignSelectedLevelComponent>();
        run->Add<Brevane::CurrentLocationComponent>()->LocationNumber = location;
        run->Add<Brevane::CampaignBossLevelsComponent>();
        run->Add<Brevane::CampaignDifficultyComponent>();
        run->Add<Brevane::CampaignModsComponent>();
        auto data = run->Add<Brevane::ActualCampaignDataComponent>();
        for (auto& path : unitPaths) data->Units.push_back({std::move(path), "", 1, false});
        run->Add<Brevane::CampaignLevelsPoolComponent>();
        return run;
    }

    static void Open(Brevane::ScreenTypes type) { Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(type)); }
    static bool IsActive(const EntityPtr& screen) { return screen->Has<Brevane::ActiveComponent>(); }

    // The shown cards of a row in the order they stand.
    static std::vector<Brevane::UI::PerkSelectionElement*> Cards(Brevane::UI::PerkSelectionContainer* row) {
        std::vector<Brevane::UI::PerkSelectionElement*> out;
        for (Platform::SceneObject* child : row->container.Get()->Children())
            if (child->ActiveSelf()) out.push_back(child->GetBehaviour<Brevane::UI::PerkSelectionElement>());
        return out;
    }
    static std::string NameKey(const Brevane::UI::PerkSelectionElement* card) {
        const auto& data = card->perkNameText.Get()->TextData();
        return data && data->TranslationKey ? *data->TranslationKey : std::string();
    }
    static std::string PictureId(const Brevane::UI::PerkSelectionElement* card) {
        return card->perkImage.Get()->image.Get()->SpriteId();
    }
    // A tap comes on a later frame than the fill, once the new cards have started.
    static void Tap(Brevane::UI::PerkSelectionElement* card) {
        Platform::Engine::StepFrames(1, FRAME);
        card->button.Get()->onClick.Invoke();
    }

    Brevane::UI::PerkSelectionDialogController& Dialog() const { return *perkScreen.dialog; }

    std::shared_ptr<ScriptedPerkSelection> perks;
    std::shared_ptr<RecordLoader> loader;
    OstrumEcs::EcsConfigService* configs = nullptr;
    EntityPtr user;
    EntityPtr hero;
    Brevane::PerkSelectionScreen perkScreen;
    Brevane::LevelUpScreenObjects levelUp;
    EntityPtr boss;
    EntityPtr menu;
    std::vector<std::string> choices;
    std::vector<Brevane::ScreenTypes> screens;
};

} // namespace PerkScreensTest
