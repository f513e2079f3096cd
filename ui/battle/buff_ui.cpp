/*
 * Fills in the widgets of single buff icons: picture, border, duration and stack number. Each
 * widget reference is checked before use, so a prefab may leave parts out. The stack number can be
 * moved out of its icon to a canvas, and from then on the icon must hide and destroy it itself.
 */
#include "ui/battle/buff_ui.h"

namespace Brevane {

void BuffUI::Init(Platform::SpritePtr buffSprite, bool isPositive, int32_t stacksCount) {
    if (auto* image = buffImage.Get()) image->sprite = std::move(buffSprite);
    if (auto* b = border.Get()) b->sprite = isPositive ? positiveBorderSprite : negativeBorderSprite;
    // Shows a full duration, 1 of 1, until the first real update.
    SetDuration(1.0f, 1.0f);
    SetStacks(stacksCount);
}

void BuffUI::SetStacks(int32_t stacksCount) {
    if (auto* stacks = hideableStacks.Get()) stacks->Set(stacksCount, stacksCount);
}

void BuffUI::SetDuration(float maxDuration, float currentDuration) {
    if (auto* d = duration.Get()) d->Set(maxDuration, currentDuration);
}

void BuffUI::SeparateTextToCanvas(Platform::SceneObject* canvas) {
    auto* stacks = hideableStacks.Get();
    if (stacks && canvas) stacks->Owner().SetParent(canvas, true);
}

void BuffUI::Destroy() {
    // Still inside the icon, the number goes with the icon itself.
    auto* stacks = hideableStacks.Get();
    // The icon's own scene object is needed for this test, so call Destroy while the icon still
    // exists.
    if (stacks && GetSceneObject() && !stacks->Owner().IsChildOf(GetSceneObject()))
        Platform::SceneObject::Destroy(&stacks->Owner());
}

// A number moved to the canvas is no longer switched off along with its icon.
void BuffUI::OnDisable() {
    if (auto* stacks = hideableStacks.Get()) stacks->Owner().SetActive(false);
}

void SkillBuffUI::SetDuration(float maxDuration, float currentDuration) {
    if (auto* d = duration.Get()) d->Set(maxDuration, currentDuration);
}

void BattleUIBuffView::Init(Platform::SpritePtr buffSprite) {
    if (auto* icon = buffIcon.Get()) icon->sprite = std::move(buffSprite);
}

void BattleUIBuffView::UpdateDuration(float partLeft) {
    // The fill shows the time gone: with 0.25 left it covers 0.75. The value is not clamped here.
    if (auto* image = durationImage.Get()) image->SetFillAmount(1.0f - partLeft);
}

void BattleUIBuffView::SetSize(Platform::Vector2 size) {
    if (auto* r = rect.Get()) r->Rect().SetSizeWithCurrentAnchors(size);
}

} // namespace Brevane
