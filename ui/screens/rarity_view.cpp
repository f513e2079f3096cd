/*
 * Puts the sprite or colour mapped to a rarity on the image; without image or map nothing changes.
 */
#include "ui/screens/rarity_view.h"

namespace Brevane::UI {

void SpriteRarity::Set(Rarity rarity) {
    if (auto* image = rarityImage.Get(); image && raritySprites) image->sprite = raritySprites->Get(rarity);
}

void ColorRarity::Set(Rarity rarity) {
    if (auto* image = rarityImage.Get(); image && rarityColors) image->color = rarityColors->Get(rarity);
}

} // namespace Brevane::UI
