/*
 * Places each active child by its running index, then sets the container's own height from the
 * number of rows.
 */
#include "ui/screens/card_grid.h"

#include <algorithm>

namespace Brevane::UI {

void CardGrid::Rebuild() {
    Platform::SceneObject* self = GetSceneObject();
    if (!self) return;
    // perRow is a divisor below, so it must not drop under 1.
    const int perRow = std::max(1, columns);
    const float rowWidth = static_cast<float>(perRow) * cellSize.x + static_cast<float>(perRow - 1) * spacing.x;
    int index = 0;
    for (Platform::SceneObject* child : self->Children()) {
        if (!child->ActiveSelf()) continue;
        const int row = index / perRow, column = index % perRow;
        Platform::RectTransform& r = child->Rect();
        r.anchorMin = r.anchorMax = {0.5f, 1.0f};
        r.pivot = {0.5f, 0.5f};
        r.sizeDelta = cellSize;
        // With the default sizes a row is 510 wide, so column 0 is centred at -195 and column 3 at
        // 195.
        r.anchoredPosition = {-rowWidth / 2 + cellSize.x / 2 + static_cast<float>(column) * (cellSize.x + spacing.x),
                              -(cellSize.y / 2 + static_cast<float>(row) * (cellSize.y + spacing.y))};
        ++index;
    }
    // Rounds up: five cards at four to a row give (5 + 3) / 4 = 2 rows, 250 high by default.
    const int rows = (index + perRow - 1) / perRow;
    self->Rect().sizeDelta.y = rows == 0 ? 0.0f : static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
}

} // namespace Brevane::UI
