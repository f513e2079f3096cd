// One screen change and back on the menu screens as "Main" builds them: the main menu to the
// equipment screen and back to the main menu, each request handled to its end (the panels, the
// equipment screen's hero, the navigation, the screens' own systems) and one engine step after it,
// headless. The player holds the shipped novice with its gold, hard currency and weapon slot.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "interfaces/injection.h"
#include "app/main_scene.h"
#include "app/process_state.h"
#include "battle/self_component.h"
#include "battle/unit_state_markers.h"
#include "bench/game_registry.h"
#include "ecs/ecs.h"
#include "items/client_equipment_api.h"
#include "items/group_components.h"
#include "items/item_events.h"
#include "items/user_components.h"
#include "meta/hero_components.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/scene_manager.h"
#include "presentation/screen_events.h"
#include "tests/support/recording_progress_saver.h"
#include "ui/text/i18n_controller.h"

namespace {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

constexpr float FRAME = 1.0f / 60.0f;

void PlacePlayer(OstrumEcs::EcsConfigService& configs) {
    EntityPtr user = configs.CreateEntity("user");
    user->Add<Brevane::SelfComponent>();
    const auto userGroup = user->GetShared<Brevane::UserGroupComponent>();
    for (const char* path : {"items/gold", "items/hard-currency", "items/slots/weapon"}) {
        EntityPtr thing = configs.CreateEntity(path);
        thing->SendEvent(Brevane::GiveEvent(userGroup, user));
        if (std::string(path) == "items/slots/weapon") thing->SendEvent(Brevane::EquipEvent(userGroup, std::nullopt));
    }
    EntityPtr hero = configs.CreateEntity("heroes/novice/hero");
    hero->SendEvent(Brevane::GiveEvent(userGroup, user));
    hero->SendEvent(Brevane::EquipEvent(userGroup, std::nullopt));
    hero->Add<Brevane::SelectedComponent>();
}

void Open(Brevane::ScreenTypes type) {
    Ecs::STUB()->SendEvent(Brevane::ChangeScreenEvent(type));
    Platform::Engine::Step(FRAME);
}

void BM_ScreenChangeMenuEquipMenu(benchmark::State& state) {
    Brevane::ProcessState::TearDown();
    Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
    Brevane::Injection::EQUIPMENT_API = std::make_shared<Brevane::ClientEquipmentApi>();
    Brevane::Injection::PROGRESS_SAVER = std::make_shared<TestSupport::RecordingProgressSaver>();
    BenchSupport::StartGameRegistry(300);
    MultiLanguage::I18NController::LoadLanguage();
    auto* configs = BenchSupport::StartShippedConfigs();
    PlacePlayer(*configs);
    Brevane::MainScene::Objects scene;
    {
        Platform::ScopedSceneBuild build;
        scene = Brevane::MainScene::Build(Brevane::MainScene::Layout{});
    }
    for (int i = 0; i < 10; ++i) Platform::Engine::Step(FRAME);
    if (!scene.mainMenuScreen || !scene.mainMenuScreen->Has<Brevane::ActiveComponent>() || !scene.equipment.entity) {
        state.SkipWithError("the main menu is not the active screen, or there is no equipment screen");
        return;
    }
    Open(Brevane::ScreenTypes::EQUIP); // first looks
    if (!scene.equipment.entity->Has<Brevane::ActiveComponent>() ||
        scene.mainMenuScreen->Has<Brevane::ActiveComponent>()) {
        state.SkipWithError("the equipment screen did not replace the menu");
        return;
    }
    Open(Brevane::ScreenTypes::MAIN_MENU);
    for (auto _ : state) {
        Open(Brevane::ScreenTypes::EQUIP);
        Open(Brevane::ScreenTypes::MAIN_MENU);
    }
    if (!scene.mainMenuScreen->Has<Brevane::ActiveComponent>()) state.SkipWithError("the menu did not come back");
    Brevane::ProcessState::TearDown();
}
BENCHMARK(BM_ScreenChangeMenuEquipMenu)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
