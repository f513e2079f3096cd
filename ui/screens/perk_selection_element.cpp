/*
 * Fills perk cards with their data and lays them out in a centred row. The container takes a keyed
 * set of items, gets a card for each key, lets the card fill its own parts and then spaces out the
 * cards that are visible. In the other direction a button press is raised as the card's OnClick,
 * and a click reported by the container's own OnClick selects that card.
 */
#include "ui/screens/perk_selection_element.h"

namespace Brevane::UI {

void PerkSelectionElement::Set(const PerkSelectionElementData& data) {
    Set(data.SpriteId, data.Rarity, data.PerkName.TranslationKey, data.PerkName.Parameters,
        data.PerkDescription.TranslationKey, data.PerkDescription.Parameters);
}

// Parts that are not set are skipped, so the small cards without texts use the same path. The
// texts are set even when a key is absent, so a reused card does not keep its earlier words.
void PerkSelectionElement::Set(const std::string& spriteId, Rarity rarity, const std::optional<std::string>& nameKey,
                               const std::optional<std::vector<MultiLanguage::TextParameter>>& nameParameters,
                               const std::optional<std::string>& descriptionKey,
                               const std::optional<std::vector<MultiLanguage::TextParameter>>& descriptionParameters) {
    if (StringIdImage* image = perkImage.Get()) image->Set(spriteId);
    if (RarityView* view = perkRarity.Get()) view->Set(rarity);
    if (auto* name = perkNameText.Get()) name->SetTextKey(MultiLanguage::TextStateData{nameKey, nameParameters});
    if (auto* description = perkDescriptionText.Get())
        description->SetTextKey(MultiLanguage::TextStateData{descriptionKey, descriptionParameters});
}

void PerkSelectionElement::MarkAsReadyToSelect(bool isReady) {
    if (auto* o = selector.Get()) o->SetActive(isReady);
}

// Moves the inner body, because the card's own x belongs to the row layout in SetItems.
void PerkSelectionElement::SetOffset(float x) {
    if (auto* o = rectToOffset.Get()) o->Rect().anchoredPosition.x = x;
}

void PerkSelectionElement::Start() {
    if (auto* b = button.Get()) b->onClick.AddListener([this] { OnClick.Invoke(this); });
}

void PerkSelectionContainer::Init() {
    AbstractSingleTargetSelector::Init();
    OnClick.AddListener([this](PerkSelectionElement* card) { SelectItem(card); });
}

void PerkSelectionContainer::SetItems(const PerkCardsData& items) {
    // The list has to be initialised and told the new number of items before the first card is
    // added.
    InitIfNeed();
    MarkForReuse(static_cast<int>(items.size()));
    for (const auto& [key, data] : items)
        if (PerkSelectionElement* card = AddItem(key)) card->Set(data);
    Platform::SceneObject* row = container.Get();
    if (!row || spacing == 0.0f) return;
    std::vector<Platform::SceneObject*> shown;
    // Children that are switched off take up no place, so spare cards do not push the row off its
    // centre.
    for (Platform::SceneObject* child : row->Children())
        if (child->ActiveSelf()) shown.push_back(child);
    // The first card stands half the row's length left of the centre: three cards at 215 get -215,
    // 0 and 215, two get -107.5 and 107.5. The check for an empty row keeps the unsigned size from
    // wrapping below zero.
    const float first = -spacing * static_cast<float>(shown.size() - (shown.empty() ? 0 : 1)) / 2.0f;
    for (std::size_t i = 0; i < shown.size(); ++i) shown[i]->Rect().anchoredPosition.x = first + spacing * static_cast<float>(i);
}

} // namespace Brevane::UI
