/*
 * Adds the preview rows one by one under the current one-byte key, which moves on even when no row
 * came back.
 */
#include "ui/rewards/drop_chance_container.h"

namespace Brevane::UI {

void DropChanceContainer::AddItems(const std::vector<DropChanceTextData>& items) {
    for (const DropChanceTextData& item : items) AddItem(item);
}

MultiLanguage::DoubleText* DropChanceContainer::AddItem(const DropChanceTextData& data) {
    InitIfNeed();
    MultiLanguage::DoubleText* row = AbstractContainer::AddItem(*lastId_);
    if (row) {
        row->Set(data.LevelData, data.ChanceData);
        // Keeps the rows in the order they were added.
        row->GetSceneObject()->SetAsLastSibling();
    }
    ++*lastId_; // one byte: 255 is followed by 0
    return row;
}

} // namespace Brevane::UI
