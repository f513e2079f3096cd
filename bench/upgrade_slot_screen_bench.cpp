// The slot upgrade panel with 100 weapon cards in the desktop window: one frame (engine step,
// draw, present) with the panel open, and the panel's opening (the listing, the upgrade block and
// the worn weapon), at the default window size with SDL's software renderer. The panel stands
// under the menu screens' canvas as "Main" builds it. Needs a display (xvfb-run serves).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/injection.h"
#include "app/process_state.h"
#include "battle/self_component.h"
#include "bench/bench_window.h"
#include "bench/game_registry.h"
#include "config/records/game_record_table.h"
#include "config/service/ecs_config_service.h"
#include "config/storage/config_storage.h"
#include "ecs/ecs.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "items/client_equipment_api.h"
#include "items/group_components.h"
#include "items/item_events.h"
#include "items/item_types.h"
#include "items/upgrade_slot_screen_events.h"
#include "items/user_components.h"
#include "meta/hero_components.h"
#include "platform/engine.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/sdl/desktop_window.h"
#include "platform/widgets.h"
#include "registry/filler.h"
#include "registry/system_binding.h"
#include "registry/systems.h"
#include "tests/support/recording_progress_saver.h"
#include "ui/screens/upgrade_slot_screen_builder.h"
#include "ui/text/i18n_controller.h"

namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

constexpr int CARDS = 100;
constexpr float FRAME = 1.0f / 60.0f;

// The player with its gold and weapon slot item, the selected novice, and 100 weapons of the six
// shipped records in the novice's group, the first of them worn. Answers the hero's path.
std::string PlacePlayer(OstrumEcs::EcsConfigService& configs) {
    EntityPtr user = configs.CreateEntity("user");
    user->Add<Brevane::SelfComponent>();
    const auto userGroup = user->GetShared<Brevane::UserGroupComponent>();
    for (const char* path : {"items/gold", "items/slots/weapon"}) {
        EntityPtr thing = configs.CreateEntity(path);
        thing->SendEvent(Brevane::GiveEvent(userGroup, user));
        if (std::string(path) != "items/gold") thing->SendEvent(Brevane::EquipEvent(userGroup, std::nullopt));
    }
    EntityPtr hero = configs.CreateEntity("heroes/novice/hero");
    hero->SendEvent(Brevane::GiveEvent(userGroup, user));
    hero->SendEvent(Brevane::EquipEvent(userGroup, std::nullopt));
    hero->Add<Brevane::SelectedComponent>();
    const auto heroGroup = hero->GetShared<Brevane::UnitGroupComponent>();
    const std::vector<std::string> records = {"a-common", "a-rare", "a-epic", "b-common", "b-rare", "b-epic"};
    for (int i = 0; i < CARDS; ++i) {
        EntityPtr weapon = configs.CreateEntity("items/equipment/weapon/weapon-" + records[i % records.size()]);
        weapon->SendEvent(Brevane::GiveEvent(heroGroup, hero));
        if (i == 0) weapon->SendEvent(Brevane::EquipEvent(heroGroup, std::nullopt));
    }
    return hero->ConfigPath.value_or("");
}

// The registry, the configuration, the services, the panel under a menu canvas and the player;
// answers the hero's path.
std::string StartPanel() {
    Brevane::Injection::EQUIPMENT_API = std::make_shared<Brevane::ClientEquipmentApi>();
    Brevane::Injection::PROGRESS_SAVER = std::make_shared<TestSupport::RecordingProgressSaver>();
    BenchSupport::StartGameRegistry(0);
    MultiLanguage::I18NController::LoadLanguage();
    auto* configs = BenchSupport::StartShippedConfigs();
    {
        Platform::ScopedSceneBuild build;
        Platform::SceneObject* screens = Platform::SceneObject::Create("Screens");
        screens->AddBehaviour<Platform::Canvas>()->sortingOrder = 10;
        screens->AddBehaviour<Platform::CanvasScaler>()->referenceResolution = {1080, 1920};
        screens->AddBehaviour<Platform::GraphicRaycaster>();
        Brevane::BuildUpgradeSlotScreen(screens, {});
    }
    return PlacePlayer(*configs);
}

void Open(const std::string& hero) {
    Ecs::STUB()->SendEvent(
        Brevane::ShowUpgradeSlotScreenEvent(Brevane::Slot{Brevane::EquipmentSlotType::WEAPON, 0}, hero));
}

void BM_UpgradeSlotPanelFrame(benchmark::State& state) {
    Brevane::ProcessState::TearDown();
    Platform::Sdl::DesktopWindow window;
    if (!Bench::OpenBenchWindow(window, state)) return;
    const std::string hero = StartPanel();
    window.Frame(FRAME);
    Open(hero);
    for (int i = 0; i < 30; ++i) window.Frame(FRAME); // textures, fonts and first looks
    for (auto _ : state) window.Frame(FRAME);
    state.counters["width"] = static_cast<double>(Platform::Screen::Width());
    state.counters["height"] = static_cast<double>(Platform::Screen::Height());
    window.Close();
    Brevane::ProcessState::TearDown();
}
BENCHMARK(BM_UpgradeSlotPanelFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_UpgradeSlotPanelOpening(benchmark::State& state) {
    Brevane::ProcessState::TearDown();
    Platform::Sdl::DesktopWindow window;
    if (!Bench::OpenBenchWindow(window, state)) return;
    const std::string hero = StartPanel();
    window.Frame(FRAME);
    Open(hero);
    window.Frame(FRAME);
    for (auto _ : state) {
        Open(hero);
        // A frame between openings takes away what the level-up text made, as the game's would.
        state.PauseTiming();
        Platform::Engine::Step(FRAME);
        state.ResumeTiming();
    }
    window.Close();
    Brevane::ProcessState::TearDown();
}
BENCHMARK(BM_UpgradeSlotPanelOpening)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
