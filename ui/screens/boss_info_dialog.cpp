/*
 * Fills, opens and closes the boss information dialog. Set writes the texts and skill lines
 * whether or not the dialog is open, while ShowIfPossible and Hide switch the content object and
 * one time-scale channel together. Each skill record goes through the container, which obtains a
 * line view under a running key and hands it the record's picture and texts. Widget references are
 * tested at each use, so an unwired part is passed over and the rest is still filled.
 */
#include "ui/screens/boss_info_dialog.h"

#include <charconv>
#include <memory>

#include "ecs/engine/time_controller.h"

namespace Brevane::UI {

namespace {

std::string FloatText(float value) {
    char buffer[32];
    // std::to_chars ignores the locale, so the decimal mark is a point in any language. It writes
    // no terminating zero, hence the string ends at r.ptr.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return r.ec == std::errc{} ? std::string(buffer, r.ptr) : std::string();
}

} // namespace

void BossInfoSkillUI::Set(const std::string& spriteId, const MultiLanguage::TextStateData& descriptionData,
                          const MultiLanguage::TextStateData& targetTextData, bool isVisibleInQueue) {
    // Without a sprite map the icon is cleared, so a line filled before does not keep its old
    // picture.
    if (auto* icon = skillIcon.Get()) icon->sprite = skillsSprites ? skillsSprites->Get(spriteId) : nullptr;
    if (auto* d = descriptionText.Get()) d->SetTextKey(descriptionData);
    // The target renders inside the format, in the current language, as a nested text state.
    if (auto* t = targetText.Get()) {
        MultiLanguage::TextStateData format;
        format.TranslationKey = targetFormat;
        format.Parameters = std::vector<MultiLanguage::TextParameter>{
            std::make_shared<MultiLanguage::TextStateData>(targetTextData)};
        t->SetTextKey(std::move(format));
    }
    if (auto* border = queueBorder.Get()) border->SetActive(isVisibleInQueue);
}

void BossInfoSkillContainer::AddItems(const std::vector<BossInfoSkillData>& items) {
    InitIfNeed();
    for (const auto& item : items) AddItem(item);
}

BossInfoSkillUI* BossInfoSkillContainer::AddItem(const BossInfoSkillData& item) {
    BossInfoSkillUI* line = AbstractContainer::AddItem(lastId_);
    if (line) {
        line->Set(item.SpriteId, item.DescriptionData, item.TargetTextData, item.IsVisibleInQueue);
        // A line handed out again may still stand among its old siblings; moving it last keeps the
        // screen order equal to the order of the calls.
        line->GetSceneObject()->SetAsLastSibling();
    }
    // The key runs on across calls: after three skills from key 0, the next list starts at 3.
    ++lastId_;
    return line;
}

void BossInfoDialog::Start() {
    if (auto* b = closeButton.Get()) b->onClick.AddListener([this] { Hide(); });
}

void BossInfoDialog::ShowIfPossible() {
    // Leaving before the time scale is touched matters: a blocked request would otherwise stop the
    // game with no dialog to close.
    if (IsShowingBlocked) return;
    if (auto* o = objectToToggle.Get()) o->SetActive(true);
    Utils::TimeController::SetTimeScale(TIME_FACTOR_ID, 0.0f);
}

void BossInfoDialog::Hide() {
    if (auto* o = objectToToggle.Get()) o->SetActive(false);
    Utils::TimeController::SetTimeScale(TIME_FACTOR_ID, 1.0f);
}

bool BossInfoDialog::IsShown() const {
    const auto* o = objectToToggle.Get();
    return o && o->ActiveSelf();
}

std::string BossInfoDialog::RegenText(float firstRegen, float otherRegen) {
    // Rates 5 and 2.5 give "5 / 2.5%"; 5 and 0 give "5%", a text Set fills in but keeps hidden.
    if (firstRegen > 0.0f && otherRegen > 0.0f)
        return MultiLanguage::FormatComposite("{0} / {1}%", {FloatText(firstRegen), FloatText(otherRegen)});
    return MultiLanguage::FormatComposite("{0}%", {FloatText(firstRegen)});
}

void BossInfoDialog::Set(int32_t health, float firstRegen, float otherRegen,
                         const MultiLanguage::TextStateData& bossNameData,
                         const MultiLanguage::TextStateData& bossDescriptionData,
                         const std::vector<BossInfoSkillData>& skillsData) {
    if (auto* n = bossName.Get()) n->SetTextKey(bossNameData);
    if (auto* d = bossDescription.Get()) d->SetTextKey(bossDescriptionData);
    if (auto* container = skillContainer.Get()) {
        container->InitIfNeed();
        container->MarkForReuse(static_cast<int>(skillsData.size()));
        container->AddItems(skillsData);
    }
    if (auto* h = healthText.Get()) h->SetText(std::to_string(health));
    const bool showRegen = firstRegen > 0.0f && otherRegen > 0.0f;
    for (const auto& object : regenObjects)
        if (auto* o = object.Get()) o->SetActive(showRegen);
    // The percent goes with its picture and caption: a bare "0%" tells the player nothing.
    if (auto* r = healthRegenText.Get()) {
        r->SetText(RegenText(firstRegen, otherRegen));
        r->GetSceneObject()->SetActive(showRegen);
    }
}

} // namespace Brevane::UI
