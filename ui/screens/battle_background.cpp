/*
 * Swaps the picture for the sprite mapped to a background kind, and leaves it alone while the
 * picture or the map is unset.
 */
#include "ui/screens/battle_background.h"

namespace Brevane {

void BattleBackground::Set(Backgrounds background) {
    auto* picture = image.Get();
    if (!picture || !sprites) return;
    picture->sprite = sprites->Get(background);
}

} // namespace Brevane
