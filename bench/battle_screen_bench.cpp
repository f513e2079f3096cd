// One frame of the battle screen in the desktop window (engine step, draw, present) with the
// shipped training battle's units on its field: the hero, the tutor and the empty hexes from their
// records, the training dummy on the boss panel, at the default window size with SDL's software
// renderer. Needs a display (xvfb-run serves).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/process_state.h"
#include "items/item_events.h"
#include "battle/battle_config.h"
#include "ui/battle/battle_essentials.h"
#include "battle/battlefield_components.h"
#include "battle/self_component.h"
#include "battle/unit_state_markers.h"
#include "bench/bench_window.h"
#include "bench/game_registry.h"
#include "config/records/game_record_table.h"
#include "config/service/ecs_config_service.h"
#include "config/storage/config_storage.h"
#include "ecs/ecs.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "items/user_components.h"
#include "meta/hero_components.h"
#include "platform/art/art_library.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/sdl_renderer.h"
#include "registry/filler.h"
#include "registry/system_binding.h"
#include "registry/systems.h"
#include "ui/text/i18n_controller.h"
#include "ui/battle/battle_screen.h"
#include "presentation/ui_group_components.h"
#include "presentation/screen_events.h"

namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

// The hero as start-up and the progress loader leave it: given to the player's user, which makes it
// the player's own, and selected.
EntityPtr SelectHero(OstrumEcs::EcsConfigService& configs, const std::string& path) {
    EntityPtr user = configs.CreateEntity("user");
    user->Add<Brevane::SelfComponent>();
    auto group = user->GetShared<Brevane::UserGroupComponent>();
    EntityPtr hero = configs.CreateEntity(path);
    hero->SendEvent(Brevane::GiveEvent(group, user));
    hero->SendEvent(Brevane::EquipEvent(group, std::nullopt));
    hero->Add<Brevane::SelectedComponent>();
    return hero;
}

// The shipped field with its units, as the battle loader lays them out, and the boss.
void PlaceShippedBattle(OstrumEcs::EcsConfigService& configs) {
    auto battle = configs.GetConfig<Brevane::BattleConfig>("battles/training/battle");
    auto setting = configs.GetConfig<Brevane::BattleFieldSetting>(battle->FieldConfigPath);
    auto field = Ecs::CreateEntity(std::string("battlefield"));
    auto component = std::make_shared<Brevane::BattleFieldComponent>();
    component->BattleFieldSetting = setting;
    component->Units = Brevane::HexGrid<EntityPtr>::Empty(setting->Width, setting->Height, true, setting->IsOffsetEven);
    field->AddComponent(component);
    auto stand = [&](const std::string& path, const std::optional<Brevane::Coord>& c, EntityPtr unit = nullptr) {
        if (!unit) unit = configs.CreateEntity(path);
        unit->AddComponentIfAbsent(std::make_shared<Brevane::UIGroupComponent>());
        if (c) component->Units->Set(c->X, c->Y, unit); // the boss stands off the grid
        unit->AddComponentIfAbsent(std::make_shared<Brevane::ActiveComponent>());
    };
    stand("", setting->Coords[0], SelectHero(configs, "heroes/novice/hero"));
    stand(battle->UnitsConfigPaths.size() > 1 ? battle->UnitsConfigPaths[1] : "units/tutor-fighter/unit",
          setting->Coords[1]);
    for (const auto& u : setting->Units) stand(u.UnitConfigPath, u.Coord);
    stand(battle->BossConfigPath, std::nullopt);
}

void BattleScreenFrames(benchmark::State& state, bool whole) {
    Brevane::ProcessState::TearDown();
    // The registry first: starting it resets the engine, which would drop the window's renderer.
    BenchSupport::StartGameRegistry(0);
    Platform::Sdl::DesktopWindow window;
    if (!Bench::OpenBenchWindow(window, state)) return;
    MultiLanguage::I18NController::LoadLanguage();
    auto* configs = BenchSupport::StartShippedConfigs();
    {
        Platform::ScopedSceneBuild build;
        const Brevane::BattleEssentials essentials = Brevane::BuildBattleEssentials();
        Brevane::BattleScreen::Build(Brevane::BattleScreen::Layout{}, essentials.pauseDialog);
    }
    window.Frame(1.0f / 60.0f);
    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(Brevane::ScreenTypes::BATTLE));
    PlaceShippedBattle(*configs);
    for (int i = 0; i < 30; ++i) window.Frame(1.0f / 60.0f); // textures, fonts and first looks
    for (auto _ : state) {
        if (whole) window.SceneRenderer()->Invalidate();
        window.Frame(1.0f / 60.0f);
    }
    state.counters["width"] = static_cast<double>(Platform::Screen::Width());
    state.counters["height"] = static_cast<double>(Platform::Screen::Height());
    window.Close();
    Brevane::ProcessState::TearDown();
}
void BM_BattleScreenFrame(benchmark::State& state) { BattleScreenFrames(state, false); }
BENCHMARK(BM_BattleScreenFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The battle screen drawn whole every frame, as after the window lost its picture.
void BM_BattleScreenFrameDrawnWhole(benchmark::State& state) { BattleScreenFrames(state, true); }
BENCHMARK(BM_BattleScreenFrameDrawnWhole)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
