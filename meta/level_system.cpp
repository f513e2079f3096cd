#include "meta/level_system.h"

#include "battle/number_utils.h"
#include "meta/level_components.h"

namespace Brevane {

void LevelSystem::ChangeLevel(ChangeLevelEvent& e, LevelNode& node) {
    // Levels have no bounds, but a sum past the 32-bit range stays at its end rather than wrap.
    int32_t& level = node.Get<LevelComponent>().Level;
    level = AddSaturated(level, e.Delta);
}

} // namespace Brevane
