#pragma once
#include <cstdint>
#include <optional>

#include "battle/battlefield_components.h"
#include "battle/coord.h"
#include "ecs/entity.h"

namespace Brevane {

// Finds the battlefield, a unit's hex and the unit on a hex. The boss does not stand on the grid.
class BattleFieldUtil {
public:
    // The battlefield entity's component; none when there is no battlefield.
    static BattleFieldComponent* GetBattleField();
    static OstrumEcs::EntityPtr GetBattleFieldEntity();
    // (column, row, 0) of the unit on the given battlefield, or on the battlefield entity's; none
    // without a battlefield or grid, or when the unit is not on the grid.
    static std::optional<Coord> GetUnitCoord(const OstrumEcs::EntityPtr& unit, const BattleFieldComponent* field = nullptr);
    // The unit on the hex; none for an empty hex, a hex off the grid, or no battlefield grid.
    static OstrumEcs::EntityPtr GetUnitOnField(int32_t column, int32_t row);
    template <ICoord C>
    static OstrumEcs::EntityPtr GetUnitOnField(const C& coord) {
        const Coord c = ToCoord(coord);
        return GetUnitOnField(c.X, c.Y);
    }
    // Empties every hex of the battlefield's grid whose unit is no longer registered.
    static void ForgetRemovedUnits();
};

} // namespace Brevane
