/*
 * Answers questions about the hex grid held by the first battlefield entity, which is looked up
 * again on each call, so no state is kept here. Until a load has put a grid in place, the unit and
 * hex lookups answer none and the sweep does nothing.
 */
#include "battle/battle_field_util.h"

#include "ecs/ecs.h"
#include "registry/nodes/battle.h"

namespace Brevane {

OstrumEcs::EntityPtr BattleFieldUtil::GetBattleFieldEntity() {
    const auto node = OstrumEcs::Ecs::FirstNode<Nodes::BattleLoadingSystem_BattleFieldNode>();
    return node ? node->EntityPtr() : nullptr;
}

BattleFieldComponent* BattleFieldUtil::GetBattleField() {
    // Asked many times a frame: the node is read where the list holds it, its pointer not copied.
    using FieldNode = Nodes::BattleLoadingSystem_BattleFieldNode;
    // The answer is a bare pointer into the component and keeps nothing alive, so use it at once
    // and do not store it.
    const OstrumEcs::NodePtr* node = OstrumEcs::Ecs::EntitiesWithNode(FieldNode::TYPE_ID).First();
    return node ? &static_cast<FieldNode&>(**node).Get<BattleFieldComponent>() : nullptr;
}

std::optional<Coord> BattleFieldUtil::GetUnitCoord(const OstrumEcs::EntityPtr& unit, const BattleFieldComponent* field) {
    if (!field) field = GetBattleField();
    if (!field || !field->Units || !unit) return std::nullopt;
    const auto offset = field->Units->GetCoord(unit);
    if (!offset) return std::nullopt;
    return Coord{offset->x, offset->y, 0};
}

OstrumEcs::EntityPtr BattleFieldUtil::GetUnitOnField(int32_t column, int32_t row) {
    const BattleFieldComponent* field = GetBattleField();
    if (!field || !field->Units) return nullptr;
    return field->Units->GetItem({column, row});
}

void BattleFieldUtil::ForgetRemovedUnits() {
    BattleFieldComponent* field = GetBattleField();
    if (!field || !field->Units) return;
    HexGrid<OstrumEcs::EntityPtr>& grid = *field->Units;
    for (int32_t column = 0; column < grid.ColumnsCount(); ++column)
        for (int32_t row = 0; row < static_cast<int32_t>(grid.Grid()[column].size()); ++row) {
            const OstrumEcs::EntityPtr unit = grid(column, row);
            // A unit that is still registered keeps its hex, as the selected hero does after a
            // failed load.
            if (unit && !unit->IsRegistered()) grid.Set(column, row, nullptr);
        }
}

} // namespace Brevane
