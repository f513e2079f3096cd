// Opening the boss selection screen on a restored offer of three forest battles: the bosses made
// and scaled, the drop previews built and the three cards with the progress line filled. The
// screen stands under a menu canvas as "Main" builds it; the clock is the headless one.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "interfaces/api/progress_api.h"
#include "interfaces/injection.h"
#include "battle/end_battle_system.h"
#include "battle/self_component.h"
#include "bench/game_registry.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "meta/campaign_components.h"
#include "meta/campaign_events.h"
#include "meta/campaign_system.h"
#include "meta/client_boss_selection_api.h"
#include "meta/game_progress_data.h"
#include "meta/hero_components.h"
#include "platform/art/art_library.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/widgets.h"
#include "presentation/screen_events.h"
#include "ui/screens/boss_selection_builder.h"
#include "ui/screens/boss_selection_system.h"
#include "ui/screens/screen_components.h"
#include "ui/text/i18n_controller.h"

namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

// Keeps the whole progress in one in-memory record. LoadGame does nothing, so no stored game can
// replace the offer that the benchmark writes into that record.
class OfferLoader final : public Brevane::IGameProgressLoader {
public:
    void LoadGame() override {}
    std::shared_ptr<Brevane::GameProgressData> GameProgressData() const override { return record; }
    std::shared_ptr<Brevane::GameProgressData> record = std::make_shared<Brevane::GameProgressData>();
};

// The benchmark takes its expected boss count from this list's size, so each path here has to
// yield exactly one boss.
const std::vector<std::string> OFFER = {"battles/forest/thorn-boar", "battles/forest/moss-troll",
                                        "battles/forest/bog-witch"};

// Times only the opening of the screen. The setup runs once per call, and each pass returns to the
// main menu with the clock stopped, so that the next pass opens the screen again.
void OpenBossSelection(benchmark::State& state) {
    Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
    Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
    auto loader = std::make_shared<OfferLoader>();
    // The injected pointer and the local one share the same loader, so a write to loader->record
    // is what game code gets from GameProgressData().
    Brevane::Injection::PROGRESS_LOADER = loader;
    Brevane::Injection::BOSS_SELECTION_API = std::make_shared<Brevane::ClientBossSelectionApi>();
    BenchSupport::StartGameRegistry(0);
    MultiLanguage::I18NController::LoadLanguage();
    auto* configs = BenchSupport::StartShippedConfigs();
    EntityPtr user = configs->CreateEntity("user");
    user->Add<Brevane::SelfComponent>();
    EntityPtr hero = configs->CreateEntity("heroes/novice/hero");
    hero->Add<Brevane::SelfComponent>();
    hero->Add<Brevane::SelectedComponent>();
    // The event is a named variable because its Campaign is read back after sending, to find the
    // battle path of the selected level.
    Brevane::CreateCampaignEvent create(0, 0);
    Ecs::STUB()->SendEvent(create);
    Ecs::STUB()->SendEvent(Brevane::SelectCampaignLevelEvent(
        create.Campaign->GetEntity().Get<Brevane::CampaignSelectedLevelComponent>()->SelectedLevelBattlePath));
    {
        // The build scope closes with this block, before the first frame is stepped.
        Platform::ScopedSceneBuild build;
        Platform::SceneObject* root = Platform::SceneObject::Create("Screens");
        root->AddBehaviour<Platform::Canvas>();
        Brevane::BuildBossSelectionScreen(root, {});
        EntityPtr menu = Ecs::CreateEntity(std::string("MainMenu"));
        auto kind = OstrumEcs::NewComponent<Brevane::ScreenComponent>();
        kind->ScreenType = Brevane::ScreenTypes::MAIN_MENU;
        menu->AddComponent(kind);
    }
    Platform::Engine::StepFrames(1, 1.0f / 60.0f);

    for (auto _ : state) {
        // Written anew on every pass, so whatever an earlier opening did to the list does not
        // carry over.
        loader->record->CurrentRandomedBattles = OFFER;
        Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::BOSS_SELECTION));
        // Work that the opening leaves to a later frame is not counted, since frames are stepped
        // only while the clock is stopped.
        state.PauseTiming();
        std::vector<EntityPtr> bosses;
        // The bosses are copied out first, because deleting units while walking the nodes could
        // change the set being walked.
        for (const auto& n : Ecs::NodesOf<Brevane::BossSelectionSystem::PossibleBossNode>()) bosses.push_back(n->EntityPtr());
        if (bosses.size() != OFFER.size()) state.SkipWithError("the offer did not make three bosses");
        for (const EntityPtr& boss : bosses) Brevane::EndBattleSystem::DeleteUnit(boss);
        Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::MAIN_MENU));
        // Two frames, about 33 ms of game time, let the return to the menu play out before timing
        // resumes.
        Platform::Engine::StepFrames(2, 1.0f / 60.0f);
        state.ResumeTiming();
    }
    BenchSupport::StopGameRegistry();
}
// With no fixed iteration count the library may call the function several times while settling on
// one, so the registry is started and stopped inside it.
BENCHMARK(OpenBossSelection)->Unit(benchmark::kMillisecond);

} // namespace
