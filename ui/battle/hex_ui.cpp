/*
 * Drives a hex's animator: the state flags are set before the "Appear" trigger, so the appearance
 * starts from the new state. The health number is switched first and does not depend on the
 * animator.
 */
#include "ui/battle/hex_ui.h"

namespace Brevane {

void HexUI::SetEmpty() {
    if (auto* number = healthNumber.Get()) number->SetActive(false);
    auto* a = animator.Get();
    if (!a) return;
    a->SetBool(EMPTY, true);
    a->SetTrigger(APPEAR);
}

void HexUI::SetUnit(bool isDead) {
    if (auto* number = healthNumber.Get()) number->SetActive(true);
    auto* a = animator.Get();
    if (!a) return;
    a->SetBool(EMPTY, false);
    a->SetBool(DEAD, isDead);
    a->SetTrigger(APPEAR);
    if (isDead) a->SetBool(TAP_SKILL_READY, false);
}

void HexUI::SetTapSkillState(bool isReady) {
    if (auto* a = animator.Get()) a->SetBool(TAP_SKILL_READY, isReady);
}

bool HexUI::IsEmpty() const {
    const auto* a = animator.Get();
    // Without an animator this is false, even after SetEmpty.
    return a && a->GetBool(EMPTY);
}

} // namespace Brevane
