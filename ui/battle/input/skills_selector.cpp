/*
 * Builds a skill picker from buttons: a button forwards its click as a signal carrying itself, and
 * the selector selects the item its own OnClick reports.
 */
#include "ui/battle/input/skills_selector.h"

namespace Brevane {

void SkillButtonUI::Awake() {
    if (auto* b = button.Get()) b->onClick.AddListener([this] { OnClick.Invoke(this); });
}

void SkillButtonUI::Set(const std::string& spriteId) {
    if (auto* i = image.Get()) i->sprite = skillsImages.Get(spriteId);
}

void SkillButtonUI::SetSelection(bool isSelected) {
    if (auto* s = selector.Get()) s->SetActive(isSelected);
}

void SkillsSelector::Init() {
    AbstractSingleTargetSelector::Init();
    OnClick.AddListener([this](SkillButtonUI* clicked) { SelectItem(clicked); });
    if (auto* pool = GetPool())
        for (const auto& item : initialItems)
            if (item.Get()) pool->Register(item);
}

void SkillsSelector::SetItems(const std::map<uint64_t, std::string>& items) {
    // Items may be set before the selector has been initialised. The loop only adds; it removes no
    // item whose id is absent from the map.
    InitIfNeed();
    for (const auto& [id, spriteId] : items)
        if (SkillButtonUI* item = AddItem(id)) item->Set(spriteId);
}

} // namespace Brevane
