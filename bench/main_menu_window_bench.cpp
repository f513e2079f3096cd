// The main menu in the desktop window: one frame (engine step, draw, present) of the shipped "Main"
// scene with the menu active, at the default window size with SDL's software renderer. Needs a
// display (xvfb-run serves).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "app/injection.h"
#include "app/main_scene.h"
#include "app/process_state.h"
#include "battle/self_component.h"
#include "bench/bench_window.h"
#include "bench/game_registry.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "items/client_equipment_api.h"
#include "items/group_components.h"
#include "items/item_events.h"
#include "items/user_components.h"
#include "meta/hero_components.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/sdl/desktop_window.h"
#include "platform/widgets.h"
#include "registry/nodes/ui_screens.h"
#include "services/stand_ins/persistence_stand_ins.h"
#include "ui/text/i18n_controller.h"

namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

constexpr float FRAME = 1.0f / 60.0f;

// The player with gold and hard currency and the selected novice, as start-up leaves them.
void PlacePlayer(OstrumEcs::EcsConfigService& configs) {
    EntityPtr user = configs.CreateEntity("user");
    user->Add<Brevane::SelfComponent>();
    const auto userGroup = user->GetShared<Brevane::UserGroupComponent>();
    for (const char* path : {"items/gold", "items/hard-currency"})
        configs.CreateEntity(path)->SendEvent(Brevane::GiveEvent(userGroup, user));
    EntityPtr hero = configs.CreateEntity("heroes/novice/hero");
    hero->SendEvent(Brevane::GiveEvent(userGroup, user));
    hero->SendEvent(Brevane::EquipEvent(userGroup, std::nullopt));
    hero->Add<Brevane::SelectedComponent>();
}

void BM_MainMenuFrame(benchmark::State& state) {
    Brevane::ProcessState::TearDown();
    Platform::Sdl::DesktopWindow window;
    if (!Bench::OpenBenchWindow(window, state)) return;
    Brevane::Injection::EQUIPMENT_API = std::make_shared<Brevane::ClientEquipmentApi>();
    Brevane::Injection::PROGRESS_SAVER = std::make_shared<Brevane::GameProgressSaverStandIn>();
    BenchSupport::StartGameRegistry(0);
    MultiLanguage::I18NController::LoadLanguage();
    PlacePlayer(*BenchSupport::StartShippedConfigs());
    {
        Platform::ScopedSceneBuild build;
        // Its root a canvas over the whole window, as the window shows "Main".
        Platform::SceneObject* root = Brevane::MainScene::Build().root;
        root->AddBehaviour<Platform::Canvas>();
        root->AddBehaviour<Platform::CanvasScaler>();
    }
    for (int i = 0; i < 30; ++i) window.Frame(FRAME); // textures, fonts and first looks
    if (!Ecs::FirstNode<Brevane::Nodes::MainMenuUISystem_ActiveMainMenuNode>()) {
        state.SkipWithError("the main menu is not the active screen");
    } else {
        for (auto _ : state) window.Frame(FRAME);
    }
    state.counters["width"] = static_cast<double>(Platform::Screen::Width());
    state.counters["height"] = static_cast<double>(Platform::Screen::Height());
    window.Close();
    Brevane::ProcessState::TearDown();
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
