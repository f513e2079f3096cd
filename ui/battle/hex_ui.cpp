#include "ui/battle/hex_ui.h"

namespace Brevane {

void HexUI::SetEmpty() {
    auto* a = animator.Get();
    if (!a) return;
    a->SetBool("Empty", true);
    a->SetTrigger("Appear");
}

bool HexUI::IsEmpty() const {
    const auto* a = animator.Get();
    return a && a->GetBool("Empty");
}

} // namespace Brevane
