/*
 * Plays out one block of items as a chain of clips. The controller keeps the elements in a map
 * keyed from 0, the view shows a card per key, and the end of a clip asks for the next element.
 * The start clip's event makes the first request; after that, the cards' end events come back
 * through the container's signal to HandleItem. A rarity travels beside this chain: its look is
 * stored when its source is handled, queued for its receiver, and applied when the orb's clip
 * reports its arrival. SetInitial has to run before StartQueue, since it empties a container whose
 * keys start at 0 again.
 */
#include "ui/items/disintegration_block_ui.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/number_utils.h"
#include "platform/log.h"

namespace Brevane::UI {

namespace {

std::string BonusText(int64_t bonus) {
    // "+0;-#": zero and gains carry a plus sign, losses their minus.
    return bonus >= 0 ? "+" + std::to_string(bonus) : std::to_string(bonus);
}

} // namespace

const std::map<EquipmentSlotType, std::string>& DisintegrationBlockUI::Headers() {
    static const std::map<EquipmentSlotType, std::string> headers{
        {EquipmentSlotType::ARMOR, "equipment.upgrade.armor"},
        {EquipmentSlotType::WEAPON, "equipment.upgrade.weapon"},
        {EquipmentSlotType::ACCESSORY, "equipment.upgrade.ring"},
        {EquipmentSlotType::PET, "equipment.upgrade.pet"},
        {EquipmentSlotType::MACHINE, "equipment.upgrade.banner"}};
    return headers;
}

void DisintegrationBlockUI::Awake() {
    if (auto* extract = extractAnimator.Get())
        extract->AddHandler(READY_TO_UPGRADE_ITEM_RARITY, [this] { OnItemReadyToIncreaseRarity.Invoke(); });
}

void DisintegrationBlockUI::OnAnimationEvent(std::string_view name) {
    if (name == QUEUE_START_ENDED) OnItemReadyToDisintegrate.Invoke();
}

void DisintegrationBlockUI::SetInitial(const DisintegrationBlockData& data) {
    // Start, shown and target values are made equal and the timer is paused, so a run left from an
    // earlier showing does not carry its bonus into this one.
    startExp_ = currentExp_ = targetExp_ = data.Exp;
    expToLevel_ = data.ExpToLevel;
    if (auto* timer = bonusExpTimer.Get()) timer->Pause();
    if (auto* cards = disintegrationContainer.Get()) {
        cards->InitIfNeed();
        cards->Clear();
    }
    if (auto* header = headerText.Get()) {
        const auto& headers = Headers();
        const auto found = headers.find(data.SlotType);
        if (found != headers.end()) header->SetTextKey(found->second);
        else {
            Platform::Log::Error("A disintegration block has no header for slot type " +
                                 std::to_string(static_cast<int>(data.SlotType)));
            header->SetText("");
        }
    }
    if (auto* image = slotTypeImage.Get(); image && slotTypeImages) image->sprite = slotTypeImages->Get(data.SlotType);
    ShowExp();
    if (auto* level = levelText.Get()) level->SetText(std::to_string(data.Level));
}

// Without a container the start clip still plays, and HandleItem then finds no cards and goes
// through the queue at once.
void DisintegrationBlockUI::StartQueue(const std::map<uint32_t, DisintegrationElementData>& queue) {
    if (auto* a = animator.Get()) a->SetTrigger(START_QUEUE);
    DisintegrationElementContainer* cards = disintegrationContainer.Get();
    if (!cards) return;
    cards->InitIfNeed();
    // StartQueue adds a listener at its end. If the old one stayed, the ready signal would be
    // raised twice per clip and HandleItem would take two elements.
    cards->OnAnimEnd.RemoveAllListeners();
    for (const auto& [key, element] : queue) {
        DisintegrationElement* card = cards->AddItem(key);
        if (!card) continue;
        // A reused card keeps no listener of its last showing.
        card->OnDisintegrationAnimEnd.RemoveAllListeners();
        card->OnTopLabelAnimEnd.RemoveAllListeners();
        const RewardUIData& d = element.RewardUIData;
        card->Set(d.SpriteId, d.Rarity, d.NameKey, d.Description, d.IsNew, d.Level, d.Count);
        card->SetTopLabel("");
        // No transition in the card's controller leads back to Idle, so a card that crumbled or
        // kept its label has to be put there by name.
        if (auto* a = card->animator.Get()) a->Play("Idle");
        if (element.IsEquipped) {
            card->SetTopLabel(DisintegrationElement::EQUIPPED);
            card->Play(DisintegrationElement::EQUIP_INSTANTLY);
        } else if (element.IsInBag) {
            card->SetTopLabel(DisintegrationElement::IN_BAG);
            card->Play(DisintegrationElement::EQUIP_INSTANTLY);
        }
        // Arrange goes by sibling order, and a reused card may stand anywhere in it; moving the
        // cards to the end in key order makes the row match the queue.
        card->GetSceneObject()->SetAsLastSibling();
        card->OnDisintegrationAnimEnd.AddListener([cards, key] {
            // The next element is handled inside this call, before the crumbled card is taken out;
            // the key is then checked before removal.
            cards->OnAnimEnd.Invoke();
            if (cards->HasKey(key)) cards->RemoveItemByKey(key);
        });
        card->OnTopLabelAnimEnd.AddListener([cards] { cards->OnAnimEnd.Invoke(); });
    }
    cards->Arrange();
    cards->OnAnimEnd.AddListener([this] { OnItemReadyToDisintegrate.Invoke(); });
}

void DisintegrationBlockUI::LaunchText(const std::string& text) {
    auto& pool = *flyingTexts_;
    if (!pool) {
        pool = std::make_unique<Utils::EnlargablePool<Platform::Ref<FlyingAnimatedText>>>();
        pool->InitPool(
            [this]() -> Platform::Ref<FlyingAnimatedText> {
                FlyingAnimatedText* original = flyingText.Get();
                Platform::SceneObject* parent = flyingTextSpawnPoint.Get() ? flyingTextSpawnPoint.Get() : GetSceneObject();
                FlyingAnimatedText* copy = original ? Platform::SceneObject::Instantiate(*original, parent) : nullptr;
                if (!copy) return {};
                Platform::Ref<FlyingAnimatedText> item(copy);
                copy->GetSceneObject()->Rect().anchoredPosition = {0, 0};
                copy->OnEnd.AddListener([this, item] {
                    if (*flyingTexts_) (*flyingTexts_)->Return(item);
                });
                return item;
            },
            [](const Platform::Ref<FlyingAnimatedText>& item, bool) {
                if (auto* view = item.Get()) view->SetScale(0.0f);
            },
            3);
    }
    const Platform::Ref<FlyingAnimatedText> item = pool->GetItem();
    FlyingAnimatedText* view = item.Get();
    if (!view) return;
    view->Launch(view->GetSceneObject()->Rect().Position(), text, std::nullopt, BONUS_FONT_SIZE, 1.0f);
}

// The bonus is added to the target, not to the shown value, so one that comes during a run loses
// nothing: on the way from 40 to 140 and now at 90, a further 50 gives a run from 90 to 190.
void DisintegrationBlockUI::PlayExpBonus(int64_t bonus) {
    LaunchText(BonusText(bonus));
    startExp_ = currentExp_;
    targetExp_ = AddSaturated(targetExp_, bonus);
    Pellwick::CurveTimer* timer = bonusExpTimer.Get();
    if (!timer) {
        currentExp_ = targetExp_;
        ShowExp();
        return;
    }
    timer->Set(bonusExpAnimationDuration, [this](float value, bool finished) {
        if (finished) {
            currentExp_ = targetExp_;
        } else {
            const double f = std::clamp(static_cast<double>(value), 0.0, 1.0);
            const double at = static_cast<double>(startExp_) + static_cast<double>(targetExp_ - startExp_) * f;
            // Floored to whole points: from 10 to 15 at 0.5 gives 12.5, shown as 12.
            currentExp_ = TruncateToInt(std::floor(at));
        }
        ShowExp();
    });
    timer->StartTimer();
}

void DisintegrationBlockUI::ShowExp() {
    if (auto* bar = expBar.Get()) {
        // A slot with nothing left to reach shows a full bar.
        if (expToLevel_ > 0) bar->Set(static_cast<float>(expToLevel_), static_cast<float>(currentExp_));
        else bar->Set(1.0f, 1.0f);
    }
    // The numbers are shown as they are, so they can pass the level step: "140/100", or "140/0"
    // where the bar is simply full.
    if (auto* text = expText.Get()) text->SetText(std::to_string(currentExp_) + "/" + std::to_string(expToLevel_));
}

// Null when there is no container, when it is not set up yet, or when the key's card has crumbled
// and been removed; callers have to check.
DisintegrationElement* DisintegrationBlockUI::Card(uint32_t key) const {
    DisintegrationElementContainer* cards = disintegrationContainer.Get();
    return cards && cards->IsInited() && cards->HasKey(key) ? cards->GetItem(key) : nullptr;
}

// With no card to start from, the orb stays where it is, but the flag still goes up, so the flight
// and its arrival event still come about.
void DisintegrationBlockUI::StartExtraction(uint32_t fromKey) {
    if (auto* orb = extractAnimatorPosition.Get())
        if (DisintegrationElement* card = Card(fromKey)) orb->Rect().SetPosition(card->GetSceneObject()->Rect().Position());
    if (auto* extract = extractAnimator.Get())
        if (auto* a = extract->Animator()) a->SetBool(EXTRACT, true);
}

void DisintegrationBlockUI::FinishExtraction() {
    if (auto* extract = extractAnimator.Get())
        if (auto* a = extract->Animator()) a->SetBool(EXTRACT, false);
}

void DisintegrationBlockUIController::Awake() {
    if (auto* view = ui.Get()) {
        view->OnItemReadyToDisintegrate.AddListener([this] { HandleItem(); });
        view->OnItemReadyToIncreaseRarity.AddListener([this] { IncreaseItemRarity(); });
    }
}

void DisintegrationBlockUIController::Set(const DisintegrationBlockData& data) {
    *data_ = data;
    auto& queue = *elementsData_;
    queue.clear();
    uint32_t key = 0;
    for (const DisintegrationElementData& element : data.DisintegrationElementsData) queue.emplace(key++, element);
    // A stored look or pending flight of the last block is dropped. IncreaseItemRarity returns on
    // an empty list, so an arrival left over from that block repaints nothing while no new flight
    // is pending.
    extractedItemData_->reset();
    flights_->clear();
    DisintegrationBlockUI* view = ui.Get();
    if (!view) return;
    view->SetInitial(data);
    view->StartQueue(queue);
}

void DisintegrationBlockUIController::HandleItem() {
    auto& queue = *elementsData_;
    // Without its card no clip ends for an element, so the queue goes on at once.
    while (!queue.empty()) {
        DisintegrationBlockUI* view = ui.Get();
        const uint32_t key = queue.begin()->first;
        // A copy: the card's listeners may run the next element before this one is done.
        const DisintegrationElementData element = queue.begin()->second;
        // Taken off before anything plays, so a nested call starts with the next key and not with
        // this one again.
        queue.erase(queue.begin());
        DisintegrationElement* card = view ? view->Card(key) : nullptr;
        if (element.IsOwned() || !element.IsRetained()) {
            if (card) card->Play(DisintegrationElement::DISINTEGRATE);
            if (view) view->PlayExpBonus(element.DisintegrationExp.value_or(0));
        }
        if (element.IsNew) {
            if (card) {
                card->SetTopLabel(DisintegrationElement::NEW);
                card->Play(DisintegrationElement::EQUIP);
            }
            ApplyExtraction(key, element);
        }
        if (element.IsRarityExtraction) {
            *extractedItemData_ = element.RewardUIData;
            if (view) view->StartExtraction(key);
        }
        if (element.WillBeEquipped || element.IsUpgraded) {
            if (card) {
                card->SetTopLabel(element.WillBeEquipped ? DisintegrationElement::EQUIPPED
                                                         : DisintegrationElement::IN_BAG);
                card->Play(DisintegrationElement::EQUIP);
            }
            ApplyExtraction(key, element);
        }
        if (card) return;
    }
}

// Does nothing while no look is stored, so HandleItem may call it for any receiver. The look keeps
// the source's picture, name and rarity but takes the receiver's level: a source at 1 and a
// receiver at 7 show 7.
void DisintegrationBlockUIController::ApplyExtraction(uint32_t key, const DisintegrationElementData& element) {
    auto& extracted = *extractedItemData_;
    if (!extracted) return;
    extracted->Level = element.RewardUIData.Level;
    // The extracted look belongs to its own item group's kept card alone: another group's kept
    // card in the same block keeps its own picture and name.
    flights_->emplace_back(key, std::move(*extracted));
    // Moving out of an optional leaves it holding a value, so without the reset the next receiver
    // would be given an emptied look.
    extracted.reset();
    if (DisintegrationBlockUI* view = ui.Get()) view->FinishExtraction();
}

// Arrivals are matched to entries by order alone, so an entry is taken off even when its card is
// gone; left in, it would shift the later ones by one.
void DisintegrationBlockUIController::IncreaseItemRarity() {
    auto& flights = *flights_;
    if (flights.empty()) return;
    const auto [key, data] = std::move(flights.front());
    flights.pop_front();
    DisintegrationBlockUI* view = ui.Get();
    if (DisintegrationElement* card = view ? view->Card(key) : nullptr)
        card->Set(data.SpriteId, data.Rarity, data.NameKey, data.Description, data.IsNew, data.Level, data.Count);
}

// Hidden children and ones without a controller take no room: three shown blocks at spacing 300
// stand at 0, -300 and -600.
void DisintegrationBlockContainer::Arrange() {
    Platform::SceneObject* column = container.Get();
    if (!column) return;
    float y = 0.0f;
    for (Platform::SceneObject* child : column->Children()) {
        if (!child->ActiveSelf() || !child->GetBehaviour<DisintegrationBlockUIController>()) continue;
        child->Rect().anchoredPosition = {0, y};
        y -= spacing;
    }
}

} // namespace Brevane::UI
