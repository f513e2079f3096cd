#include "ui/text/tooltip.h"

#include <utility>

namespace Brevane::UI {

void Tooltip::Set(MultiLanguage::TextStateData titleData, MultiLanguage::TextStateData descriptionData) {
    title = std::move(titleData);
    description = std::move(descriptionData);
}

void Tooltip::Start() {
    if (!titleKey.empty()) title = MultiLanguage::TextStateData{titleKey, std::nullopt};
    if (!descriptionKey.empty()) description = MultiLanguage::TextStateData{descriptionKey, std::nullopt};
}

} // namespace Brevane::UI
