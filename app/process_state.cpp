/*
 * Resets the process-wide holders one after another, users before the things they use.
 */
#include "app/process_state.h"

#include "interfaces/api/translations.h"
#include "app/ecs_initializer.h"
#include "interfaces/injection.h"
#include "app/settings/frame_rate.h"
#include "interfaces/settings/settings_controller.h"
#include "config/records/single_config.h"
#include "config/service/config_service.h"
#include "ecs/ecs.h"
#include "ecs/engine/engine_reset.h"
#include "interfaces/net/net_time.h"
#include "services/progress/client_game_progress_loader.h"
#include "ui/screens/loading_screen.h"
#include "ui/text/i18n.h"

namespace Brevane {

void ProcessState::TearDown() {
    // Goes first because behaviours may still need the later holders while they are destroyed:
    // EnergySafeController::OnDestroy, for one, takes its listener off a settings signal.
    OstrumEcs::EngineHolders::Reset();
    Injection::Reset();
    Translations::Reset();
    MultiLanguage::I18N::Reset();
    ::Settings::SettingsController::Reset();
    ::Settings::EnergySafeController::Reset();
    UI::LoaderView::Reset();
    ClientGameProgressLoader::Reset();
    Logic::EcsInitializer::ClearWatchers();
    Ostrum::Net::NetTime::Reset();
    OstrumEcs::Ecs::Reset();
    // The configuration goes last, so it is still there while the services and the registry are
    // reset.
    Kolvent::Configs::SingleConfigs::Reset();
    Kolvent::Configs::ConfigServices::Reset();
}

} // namespace Brevane
