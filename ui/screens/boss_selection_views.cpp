/*
 * Fills the cards and drop cells of the offer and passes their clicks up to the screen. A pressed
 * drop is selected in its list, the card turns that selection into OnDropDetailClick, and the
 * screen opens the chances from there. BossSelector files the cards by battle path, joins each
 * card's entity to the group of its boss, and gathers the cards' information clicks into one
 * signal. Its Clear undoes the ties to an offer, so that cards can serve the next one.
 */
#include "ui/screens/boss_selection_views.h"

#include <algorithm>

#include "ecs/ecs.h"
#include "presentation/number_formatter.h"
#include "presentation/text_state.h"
#include "presentation/ui_group_components.h"

namespace Brevane::UI {

namespace {

void ShowRaritySprite(Platform::Image* image, const ScriptableObjects::RaritySpriteMap* map, Rarity rarity) {
    // Without an image or a map the picture keeps the sprite it had.
    if (image && map) image->sprite = map->Get(rarity);
}

} // namespace

std::string BossDropUI::RangeText(int64_t start, int64_t end) {
    if (start == end) return std::to_string(start);
    return MultiLanguage::Render(
        MultiLanguage::TextStateData{RANGE_FORMAT, std::vector<MultiLanguage::TextParameter>{start, end}});
}

void BossDropUI::Set(const BossDropUIData& data) {
    // Kept on the view because the screen's ShowDrop reads it later, when the drop is clicked.
    LevelChances = data.LevelChances;
    if (auto* image = itemImage.Get()) {
        if (itemsIcons) image->sprite = itemsIcons->Get(data.SpriteId);
        // The native size depends on the sprite, so it is taken after the sprite has changed.
        image->SetNativeSize();
    }
    if (auto* t = tooltip.Get()) t->Set(MultiLanguage::TextStateData{data.NameKey, std::nullopt}, data.Description);

    ShowRaritySprite(rarityBorder.Get(), rarityBorderSprites.get(), data.Rarity);
    for (const auto& picture : rarityLevelAndCount)
        ShowRaritySprite(picture.Get(), rarityLevelAndCountSprites.get(), data.Rarity);
    ShowRaritySprite(rarityBg.Get(), rarityBgSprites.get(), data.Rarity);

    // A fixed count with several level ranges gets the button that opens the chances, and a fixed
    // count with one range names that range directly. A varying count, or a drop without ranges,
    // gets neither.
    const bool fixedCount = data.Count.IsZeroRange();
    if (auto* b = button.Get()) b->GetSceneObject()->SetActive(fixedCount && LevelChances.size() > 1);

    if (auto* level = levelText.Get()) {
        // A drop without any level range has no level to name.
        if (fixedCount && LevelChances.size() == 1) {
            const Range<int32_t>& range = LevelChances.front().first;
            level->SetTextKey(LEVEL_FORMAT, std::vector<std::string>{RangeText(range.Start, range.End)});
        } else {
            level->SetTextKey(std::string(), std::nullopt);
        }
    }
    if (auto* count = countText.Get()) {
        // Only a count of 0 to 0 is left without text; 0 to 2 is still shown as a range.
        if (data.Count.Start == 0 && data.Count.End == 0) count->SetText({});
        else count->SetTextKey(COUNT_FORMAT, std::vector<std::string>{RangeText(data.Count.Start, data.Count.End)});
    }
    if (auto* chance = chanceText.Get())
        chance->SetTextKey(PERCENT_FORMAT, std::vector<std::string>{NumberFormatter::GetPercentFormat(data.TotalChance)});
}

Platform::Vector2 BossDropUI::DetailDropPosition() const {
    const Platform::SceneObject* anchor = detailPosition.Get();
    // Without an anchor of its own the chance panel is placed at the drop cell itself.
    if (!anchor) anchor = GetSceneObject();
    return anchor->Rect().Position();
}

void BossDropUI::Start() {
    if (auto* b = button.Get()) b->onClick.AddListener([this] { OnClick.Invoke(this); });
}

void BossDropContainer::Init() {
    AbstractSingleTargetSelector::Init();
    OnClick.AddListener([this](BossDropUI* drop) { SelectItem(drop); });
}

void BossDropContainer::AddItems(const std::vector<BossDropUIData>& items) {
    for (const BossDropUIData& data : items) AddItem(data);
}

BossDropUI* BossDropContainer::AddItem(const BossDropUIData& data) {
    // The counter is not reset between fills, so after three drops with keys 0 to 2 the next fill
    // goes on with 3.
    BossDropUI* view = AbstractSingleTargetSelector::AddItem(*lastId_);
    if (view) {
        view->Set(data);
        // A reused view may stand anywhere among its siblings; moving each one to the end leaves
        // the cells in the order of the data.
        view->GetSceneObject()->SetAsLastSibling();
    }
    // The key advances even when no view was obtained.
    ++*lastId_; // one byte: 255 is followed by 0
    return view;
}

OstrumEcs::EntityPtr BossSelectionElement::UIEntity() const {
    const auto* binding = entityBehaviour.Get();
    return binding ? binding->Entity() : nullptr;
}

void BossSelectionElement::Set(const std::vector<BossDropUIData>& dropData, Backgrounds backgroundKind) {
    if (auto* drops = bossDropContainer.Get()) {
        drops->InitIfNeed();
        drops->MarkForReuse(static_cast<int>(dropData.size()));
        drops->AddItems(dropData);
    }
    if (auto* picture = background.Get(); picture && backgroundsMap) picture->sprite = backgroundsMap->Get(backgroundKind);
}

void BossSelectionElement::SetOffset(float offset) {
    // Only x is written, so the card keeps its height while it is dragged.
    if (auto* o = rectToOffset.Get()) o->Rect().anchoredPosition.x = offset;
}

void BossSelectionElement::MarkAsReadyToSelect(bool isReady) {
    if (auto* o = selector.Get()) o->SetActive(isReady);
}

// This removes the listeners the screen added in Fill. The hook made in Start sits on the drop
// list's OnSelect instead, so it survives and serves the next offer.
void BossSelectionElement::ClearEvent() { OnDropDetailClick.RemoveAllListeners(); }

void BossSelectionElement::DeselectDrop() {
    if (auto* drops = bossDropContainer.Get()) drops->FullDeselect();
}

void BossSelectionElement::Start() {
    if (auto* b = info.Get()) b->onClick.AddListener([this] { OnInfoClick.Invoke(this); });
    if (auto* b = selectButton.Get()) b->onClick.AddListener([this] { OnClick.Invoke(this); });
    // The flag keeps a repeated Start from hooking the list twice, which would report one selected
    // drop two times.
    if (auto* drops = bossDropContainer.Get(); drops && !dropHooked_) {
        dropHooked_ = true;
        drops->InitIfNeed();
        dropToken_ = drops->OnSelect.AddListener([this](BossDropUI* drop) { OnDropDetailClick.Invoke(drop); });
    }
}

void BossSelector::Init() {
    AbstractSingleTargetSelector::Init();
    OnClick.AddListener([this](BossSelectionElement* card) { SelectItem(card); });
}

void BossSelector::RegisterItem(const std::string& key, BossSelectionElement* card) {
    AbstractSingleTargetSelector::RegisterItem(key, card);
    if (!card) return;
    // Once per card, however often it is filed again.
    auto& tokens = *infoTokens_;
    // The address serves only as an identity to compare; the card is not reached through it.
    const Platform::Object* id = card;
    for (auto it = tokens.begin(); it != tokens.end(); ++it)
        if (it->first == id) {
            card->OnInfoClick.RemoveListener(it->second);
            tokens.erase(it);
            // The erase invalidates the iterator, so the loop has to end here. One match is
            // enough, since a card's old entry is removed before a new one is added.
            break;
        }
    tokens.emplace_back(id, card->OnInfoClick.AddListener([this](BossSelectionElement* c) { OnInfoClick.Invoke(c); }));
}

// The cards are released from their boss before the base clears the list, because afterwards they
// could no longer be found through GetItems, and a card out of use has no entity.
void BossSelector::Clear() {
    for (const auto& [key, card] : GetItems()) {
        if (!card) continue;
        if (const OstrumEcs::EntityPtr entity = card->UIEntity()) entity->RemoveIfPresent<UIGroupComponent>();
        card->ClearEvent();
    }
    AbstractSingleTargetSelector::Clear();
}

void BossSelector::SetItems(const BossSelectionItems& items) {
    InitIfNeed();
    for (const auto& [path, data] : items) {
        BossSelectionElement* card = AddItem(path);
        if (!card) continue;
        card->Set(data.DropData, data.Background);
        const OstrumEcs::EntityPtr entity = card->UIEntity();
        // An offered battle may come without a boss, or with a boss that has no group. Its card
        // still shows drops and background, but its entity's group is left untouched.
        const auto* group = data.Boss ? data.Boss->Get<UIGroupComponent>() : nullptr;
        if (entity && group) {
            // The old group goes first, so a card that is filled again does not end up with two.
            entity->RemoveIfPresent<UIGroupComponent>();
            entity->AddComponent(group->CloneAsChildOf());
        }
    }
}

void BossSelector::DeselectDrop() {
    for (const auto& [key, card] : GetItems())
        if (card) card->DeselectDrop();
}

// Searches by card address, the reverse of the selector's own lookup by path.
std::string BossSelector::KeyOf(BossSelectionElement* card) const {
    for (const auto& [key, view] : GetItems())
        if (view == card) return key;
    // The screen's choice and information handlers both stop on this empty result.
    return {};
}

} // namespace Brevane::UI
