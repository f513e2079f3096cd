/*
 * Shows a unit's current class beside the classes it can become and turns a tap into a promotion
 * request. The screen's Set fills the current card and rebuilds the selector's cards, each of
 * which fills its own texts and up to two bonus widgets. A press travels from the card's button
 * through OnClick and the selector to SelectClass, which sends SelectUnitToUpgradeEvent. Wiring is
 * guarded by flags, so Start, Set and Show may come in any order.
 */
#include "ui/screens/units_upgrade_screen.h"

#include <charconv>

#include "battle/number_utils.h"
#include "ecs/ecs.h"
#include "meta/campaign_events.h"
#include "presentation/text_state.h"

namespace Brevane::UI {

void ClassBonusUI::Set(const ClassBonusUIData& data) {
    if (auto* image = skillImage.Get(); image && skillsImages) image->sprite = skillsImages->Get(data.SpriteId);
    if (auto* text = description.Get()) text->SetTextKey(data.DescriptionData);
    if (auto* cd = cdText.Get()) {
        // A bonus without a cooldown hides the label, and one with a cooldown brings it back,
        // since the same widget is filled again for other bonuses.
        cd->GetSceneObject()->SetActive(data.Cooldown.has_value());
        if (data.Cooldown)
            cd->SetTextKey(CD_FORMAT, std::vector<MultiLanguage::TextParameter>{
                                          static_cast<int64_t>(TruncateToInt(*data.Cooldown))});
    }
    if (auto* mark = activatable.Get()) mark->SetActive(data.IsActive);
}

std::string UnitClassUI::FormatMultiplier(float value) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // whatever the locale. It adds no terminating zero, so the string is cut at result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("?");
}

void UnitClassUI::Start() {
    // A second listener would raise OnClick twice for one press.
    if (*wired_) return;
    *wired_ = true;
    if (auto* b = button.Get()) b->onClick.AddListener([this] { OnClick.Invoke(this); });
}

void UnitClassUI::Set(const UnitClassUIData& data) {
    if (auto* image = classImage.Get(); image && classImages) {
        image->sprite = classImages->Get(data.UnitClass);
        image->SetNativeSize();
    }
    // A multiplier of 1.5 becomes "x1.5"; an armor of 15 becomes "15%" below.
    if (auto* t = healthStat.Get())
        t->SetText(MultiLanguage::FormatComposite(HP_FORMAT, {FormatMultiplier(data.HealthMultiplier)}));
    if (auto* t = armorStat.Get()) t->SetText(MultiLanguage::FormatComposite(ARMOR_FORMAT, {std::to_string(data.Armor)}));
    if (auto* t = damageStat.Get()) t->SetText(std::to_string(TruncateToInt(data.Damage)));
    if (auto* t = title.Get()) t->SetTextKey(data.TitleKey);
    if (auto* t = description.Get()) t->SetTextKey(data.DescriptionData);
    if (auto* o = noBonus.Get()) o->SetActive(!data.FirstBonusData && !data.SecondBonusData);
    SetBonus(firstBonus.Get(), data.FirstBonusData);
    SetBonus(secondBonus.Get(), data.SecondBonusData);
}

void UnitClassUI::SetBonus(ClassBonusUI* widget, const std::optional<ClassBonusUIData>& data) {
    if (!widget) return;
    widget->GetSceneObject()->SetActive(data.has_value());
    // Without data the widget is just hidden and keeps its old contents, which the next Set
    // overwrites before they matter.
    if (data) widget->Set(*data);
}

void UnitClassSelector::AddItems(const std::vector<UnitClassUIData>& items) {
    for (const UnitClassUIData& data : items) AddItem(data);
    Platform::SceneObject* row = container.Get();
    if (!row || spacing == 0.0f) return;
    // Inactive children take no place in the row, so they neither leave gaps nor shift its centre.
    std::vector<Platform::SceneObject*> shown;
    for (Platform::SceneObject* child : row->Children())
        if (child->ActiveSelf()) shown.push_back(child);
    // Centres the row on 0: three cards 200 apart stand at -200, 0 and 200, two at -100 and 100.
    // The empty check keeps the unsigned size from wrapping below zero.
    const float first = -spacing * static_cast<float>(shown.size() - (shown.empty() ? 0 : 1)) / 2.0f;
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i]->Rect().anchoredPosition.x = first + spacing * static_cast<float>(i);
}

void UnitClassSelector::AddItem(const UnitClassUIData& data) {
    if (UnitClassUI* card = AbstractSingleTargetSelector::AddItem(data.UnitClass)) {
        // Pooled cards come first among their siblings; the list's order is kept by moving each last.
        card->GetSceneObject()->SetAsLastSibling();
        card->Set(data);
    }
}

void UnitsUpgradeScreen::Start() { Wire(); }

void UnitsUpgradeScreen::Wire() {
    if (*wired_) return;
    *wired_ = true;
    if (auto* selector = classSelector.Get()) {
        selector->InitIfNeed();
        selector->OnClick.AddListener([this](UnitClassUI* card) { SelectClass(card); });
    }
}

void UnitsUpgradeScreen::SelectClass(UnitClassUI* card) {
    auto* selector = classSelector.Get();
    if (!card || !selector) return;
    // The press delivers just the card, so its class is found by looking the pointer up among the
    // selector's items. A card that isn't among them sends nothing.
    for (const auto& [unitClass, shown] : selector->GetItems())
        if (shown == card) {
            OstrumEcs::Ecs::STUB()->SendEvent(SelectUnitToUpgradeEvent(unitClass));
            return;
        }
}

void UnitsUpgradeScreen::Set(const UnitClassUIData& current, const std::vector<UnitClassUIData>& upgrades) {
    // Set may run before Start; wiring here makes the new cards answer presses, and the later
    // Start then does nothing.
    Wire();
    if (auto* card = currentUnitClassUI.Get()) card->Set(current);
    if (auto* selector = classSelector.Get()) {
        selector->InitIfNeed();
        // The previous unit's cards go first, or its classes would stay among the new choices.
        selector->Clear();
        selector->AddItems(upgrades);
    }
}

void UnitsUpgradeScreen::Show() {
    Wire();
    if (auto* o = objectToToggle.Get()) o->SetActive(true);
}

void UnitsUpgradeScreen::Hide() {
    if (auto* o = objectToToggle.Get()) o->SetActive(false);
}

} // namespace Brevane::UI
