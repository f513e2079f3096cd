#pragma once
// Local stand-ins for the meta-game services that the service locator creates before their
// subsystems exist. Start-up calls none of them; a call reaches the engine log as an error.
#include "app/api/game_apis.h"
#include "platform/scene_object.h"

namespace Brevane {

class UnitsChatStandIn final : public IUnitsChat {};

} // namespace Brevane
