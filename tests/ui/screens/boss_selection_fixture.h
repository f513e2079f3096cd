/*
 * Runs the boss selection screen for tests without a battle scene, real analytics or a save file.
 * SetUp injects recording services, starts the game registry with an extra system that copies the
 * choice's events into the fixture's vectors, and builds the screen and a main menu entity. A test
 * then calls StartRun to create a campaign, OpenScreen to show the offer and Cards to read it, and
 * the vectors tell what a click or drag set off. The recorder reaches them through static pointers
 * that SetUp sets and TearDown clears.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/api/game_apis.h"
#include "interfaces/api/progress_api.h"
#include "interfaces/injection.h"
#include "battle/self_component.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "meta/campaign_components.h"
#include "meta/campaign_events.h"
#include "meta/campaign_system.h"
#include "meta/client_boss_selection_api.h"
#include "meta/game_progress_data.h"
#include "meta/hero_components.h"
#include "meta/level_components.h"
#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/scene_manager.h"
#include "presentation/screen_events.h"
#include "registry/nodes/ui_screens.h"
#include "tests/support/fixture_configs.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "ui/screens/boss_selection_builder.h"
#include "ui/screens/boss_selection_events.h"
#include "ui/screens/boss_selection_system.h"
#include "ui/screens/boss_selection_ui_controller.h"
#include "ui/screens/screen_components.h"
#include "ui/text/i18n.h"

namespace BossSelectionTest {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

// Counts the choices the screen reports to analytics.
class RecordingAnalytics final : public Brevane::Analytics::IGameAnalytics {
public:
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
    void BossSelectedEvent(const std::string& bossPath) override { selected.push_back(bossPath); }
    void BuyLocation(int32_t) override {}
    void BuyHero(const std::string&) override {}
    void CloudLoadError() override {}
    std::vector<std::string> selected;
};

class RecordLoader final : public Brevane::IGameProgressLoader {
public:
    void LoadGame() override {}
    std::shared_ptr<Brevane::GameProgressData> GameProgressData() const override { return record; }
    // GameProgressData hands out this same object on each call, so a test can plant an offer here
    // before the screen opens and afterwards see what the game changed in it.
    std::shared_ptr<Brevane::GameProgressData> record = std::make_shared<Brevane::GameProgressData>();
};

// Records the choice's events; the battle loads are kept from the battle loader (no battle scene).
class ChoiceRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "BossSelectionChoiceRecorder";
    // The registry is given only the system's type, so the fixture can't pass its vectors to a
    // constructor; these statics point to them instead. With a null pointer the handler records
    // nothing.
    static inline std::vector<std::string>* choices = nullptr;
    static inline std::vector<std::string>* selections = nullptr;
    static inline std::vector<int32_t>* loads = nullptr;
    static inline std::vector<EntityPtr>* infos = nullptr;

    void Chosen(Brevane::BossSelectedEvent& e, OstrumEcs::EntityStubNode&) {
        if (choices) choices->push_back(e.SelectedBossPath);
    }
    void Selected(Brevane::SelectCampaignLevelEvent& e, OstrumEcs::EntityStubNode&) {
        if (selections) selections->push_back(e.SelectedLevelBattlePath);
    }
    void Load(Brevane::LoadCampaignBattleEvent& e, OstrumEcs::EntityStubNode&) {
        if (loads) loads->push_back(e.Level);
        // The level is noted before the cancel, so a test sees which battle was asked for though
        // none starts. The rest of the choice still takes effect: the campaign's level rises.
        e.IsCanceled = true;
    }
    void Info(Brevane::ShowBossInfoDialogEvent& e, OstrumEcs::EntityStubNode&) {
        if (infos) infos->push_back(e.BossEntity);
    }
    static void Bind(OstrumEcs::Binder<ChoiceRecorder>& b) {
        // The order value matters most for Load, whose cancel must be on the event before the
        // battle loader gets it.
        b.On<Brevane::BossSelectedEvent, OstrumEcs::EntityStubNode, &ChoiceRecorder::Chosen>(-1000);
        b.On<Brevane::SelectCampaignLevelEvent, OstrumEcs::EntityStubNode, &ChoiceRecorder::Selected>(-1000);
        b.On<Brevane::LoadCampaignBattleEvent, OstrumEcs::EntityStubNode, &ChoiceRecorder::Load>(-1000);
        b.On<Brevane::ShowBossInfoDialogEvent, OstrumEcs::EntityStubNode, &ChoiceRecorder::Info>(-1000);
    }
};

// The game's registry over the shipped records, the local boss-selection service, the Priest
// novice selected, a forest run created at difficulty 0 with its first battle selected, and the
// boss selection screen as "Main" builds it over a main menu entity.
class BossSelectionFixture : public ::testing::Test {
protected:
    // A power of two is exact in a float, so stepped time adds up without rounding: 64 frames make
    // exactly one second.
    static constexpr float FRAME = 1.0f / 64.0f;

    // Leaves the screen built but no campaign made: a test that needs a run calls StartRun itself.
    void SetUp() override {
        TestSupport::ResetGameState();
        Platform::Art::ArtLibrary::Reset();
        Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
        Platform::Animator::SetInstantMode(true);
        // The tests compare rendered text, so they depend on these templates. They nest: levels 4
        // to 6 become "4-6" and then "Lv 4-6".
        MultiLanguage::I18N::AddTranslations({{"format.range", "{0}-{1}"},
                                              {"format.level", "Level {0}"}, {"format.level-short", "Lv {0}"},
                                              {"format.count", "x{0}"},
                                              {"format.percent", "{0}%"},
                                              {"format.level-colon", "Level {0}:"}});
        loader = std::make_shared<RecordLoader>();
        analytics = std::make_shared<RecordingAnalytics>();
        Brevane::Injection::PROGRESS_LOADER = loader;
        Brevane::Injection::GAME_ANALYTICS = analytics;
        // BossSelectionSystem adds a listener to this service in its constructor, so the service
        // has to be in place before the registry starts its systems.
        Brevane::Injection::BOSS_SELECTION_API = std::make_shared<Brevane::ClientBossSelectionApi>();
        ChoiceRecorder::choices = &choices;
        ChoiceRecorder::selections = &selections;
        ChoiceRecorder::loads = &loads;
        ChoiceRecorder::infos = &infos;
        TestSupport::StartGameRegistry<ChoiceRecorder>();
        // The battle paths, sprite names and pool sizes that the tests expect come from these
        // shipped records and change with the content.
        configs = TestSupport::StartFixtureConfigs(std::filesystem::path(BREVANE_SOURCE_DIR) / "content" / "config");
        user = configs->CreateEntity("user");
        user->Add<Brevane::SelfComponent>();
        hero = configs->CreateEntity("heroes/novice/hero");
        hero->Add<Brevane::SelfComponent>();
        hero->Add<Brevane::SelectedComponent>();
        {
            Platform::ScopedSceneBuild build;
            Platform::SceneObject* root = Platform::SceneObject::Create("Screens");
            root->AddBehaviour<Platform::Canvas>();
            root->AddBehaviour<Platform::GraphicRaycaster>();
            screen = Brevane::BuildBossSelectionScreen(root, {});
            menu = Ecs::CreateEntity(std::string("MainMenu"));
            auto kind = OstrumEcs::NewComponent<Brevane::ScreenComponent>();
            // Set before the component joins the entity, so nothing that reacts to the joining can
            // see the default type. Tests leave the screen by changing to this menu.
            kind->ScreenType = Brevane::ScreenTypes::MAIN_MENU;
            menu->AddComponent(kind);
        }
        Platform::Engine::StepFrames(1, FRAME);
    }

    void TearDown() override {
        // The statics outlive the fixture but its vectors don't, so the pointers are cleared while
        // the vectors still exist.
        ChoiceRecorder::choices = nullptr;
        ChoiceRecorder::selections = nullptr;
        ChoiceRecorder::loads = nullptr;
        ChoiceRecorder::infos = nullptr;
        Platform::Animator::SetInstantMode(false);
        Platform::Art::ArtLibrary::Reset();
        TestSupport::ResetGameState();
    }

    // A run of the novice's first location at difficulty 0, its first battle selected.
    static void StartRun() {
        // The event is a named object because its handler writes the new campaign into it, to be
        // read as soon as SendEvent returns. A failed ASSERT here leaves only this function; the
        // calling test runs on.
        Brevane::CreateCampaignEvent create(0, 0);
        Ecs::STUB()->SendEvent(create);
        ASSERT_TRUE(create.Campaign);
        const std::string first =
            create.Campaign->GetEntity().Get<Brevane::CampaignSelectedLevelComponent>()->SelectedLevelBattlePath;
        // ChoiceRecorder sees this selection too, so the recorded selections are not empty when a
        // test makes its choice.
        Ecs::STUB()->SendEvent(Brevane::SelectCampaignLevelEvent(first));
    }
    static OstrumEcs::IEntity& Campaign() { return Brevane::CampaignSystem::Campaign()->GetEntity(); }

    // Only sends the event; no frame passes, so a check right after it sees just what the handlers
    // did.
    static void Open(Brevane::ScreenTypes type) { Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(type)); }
    void OpenScreen() {
        Open(Brevane::ScreenTypes::BOSS_SELECTION);
        Platform::Engine::StepFrames(1, FRAME); // the new cards start
    }

    Brevane::UI::BossSelectionUIController& Controller() const { return *screen.controller; }
    // The shown cards in the order they stand, with their keys.
    std::vector<std::pair<std::string, Brevane::UI::BossSelectionElement*>> Cards() const {
        std::vector<std::pair<std::string, Brevane::UI::BossSelectionElement*>> out;
        auto* selector = Controller().bossSelector.Get();
        for (Platform::SceneObject* child : selector->container.Get()->Children()) {
            if (!child->ActiveSelf()) continue;
            auto* card = child->GetBehaviour<Brevane::UI::BossSelectionElement>();
            out.emplace_back(selector->KeyOf(card), card);
        }
        return out;
    }

    std::shared_ptr<RecordLoader> loader;
    std::shared_ptr<RecordingAnalytics> analytics;
    OstrumEcs::EcsConfigService* configs = nullptr;
    EntityPtr user;
    EntityPtr hero;
    Brevane::BossSelectionObjects screen;
    EntityPtr menu;
    std::vector<std::string> choices;
    std::vector<std::string> selections;
    std::vector<int32_t> loads;
    std::vector<EntityPtr> infos;
};

} // namespace BossSelectionTest
