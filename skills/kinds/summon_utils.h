#pragma once
#include <optional>
#include <string>
#include <vector>

#include "battle/battlefield_components.h"
#include "ecs/entity.h"

namespace Brevane {

// Replaces the unit on a hex by a new unit: summons, totems, skeletons, and the empty-hex unit that
// takes a dead unit's place.
class SummonUtils {
public:
    // The new unit cloned from the record, standing on the target's hex, which the target leaves;
    // none when the target is not on the battlefield's grid (nothing changes) or the record cannot
    // be made into a unit (logged; the target stays). A given source list becomes the new unit's
    // Sources when it has a SourceComponent. A frame later the unit gets a zero health change, so
    // its views refresh.
    static OstrumEcs::EntityPtr SummonUnitOnField(const OstrumEcs::EntityPtr& target,
                                                  std::optional<std::vector<OstrumEcs::EntityPtr>> sources,
                                                  const std::string& unitConfigPath);
    // The battlefield entity's component; none when there is no battlefield.
    static BattleFieldComponent* GetBattleField();
    // Takes a unit off the battle: it loses ActiveComponent and UIGroupComponent now and is
    // removed on a later frame through the deferred removal.
    static void RemoveUnit(const OstrumEcs::EntityPtr& unit);
};

} // namespace Brevane
