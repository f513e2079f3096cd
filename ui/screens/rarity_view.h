#pragma once
#include <memory>

#include "ecs/engine/scriptable_map.h"
#include "items/item_types.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace ScriptableObjects {

// Rarity pictures and colours of item and perk cards.
class RaritySpriteMap : public ListScriptableMap<Brevane::Rarity, Platform::SpritePtr> {};
class RarityColorMap : public ListScriptableMap<Brevane::Rarity, Platform::Color> {};
// A second set of rarity pictures that no card shows.
class RarityImageMap : public ListScriptableMap<Brevane::Rarity, Platform::SpritePtr> {};

} // namespace ScriptableObjects

namespace Brevane::UI {

// Shows a rarity on a card.
class RarityView : public Platform::Behaviour {
public:
    virtual void Set(Rarity rarity) = 0;
};

// Shows the rarity as its picture.
class SpriteRarity : public Platform::BehaviourOf<SpriteRarity, RarityView> {
public:
    Platform::Ref<Platform::Image> rarityImage;
    std::shared_ptr<const ScriptableObjects::RaritySpriteMap> raritySprites;
    void Set(Rarity rarity) override;
};

// Shows the rarity as its colour.
class ColorRarity : public Platform::BehaviourOf<ColorRarity, RarityView> {
public:
    Platform::Ref<Platform::Image> rarityImage;
    std::shared_ptr<const ScriptableObjects::RarityColorMap> rarityColors;
    void Set(Rarity rarity) override;
};

} // namespace Brevane::UI
