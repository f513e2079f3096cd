#pragma once
// The views' lookup maps keyed by the game's enumerations: a location's background by its
// Backgrounds value, a unit class's icon by its UnitClass, a damage type's colour by its
// DamageType, a gem's colour and picture by its GemTypes. Each answers the value of the first pair with the key, else its fallback.
#include "battle/battle_config.h"
#include "battle/damage_data.h"
#include "battle/unit_class.h"
#include "ecs/engine/scriptable_map.h"
#include "items/gem_components.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/screen_types.h"

namespace ScriptableObjects {

// Location view templates of the main menu.
class BackgroundSceneObjectMap
    : public ListScriptableMap<Brevane::Backgrounds, Platform::Ref<Platform::SceneObject>> {};
// The battle background, the new-location screen, daily quests, boss selection.
class BackgroundSpriteMap : public ListScriptableMap<Brevane::Backgrounds, Platform::SpritePtr> {};
// Unit class icons (alive, dead, tap skill) and party chat avatars.
class ClassImageMap : public ListScriptableMap<Brevane::UnitClass, Platform::SpritePtr> {};
// The colour of flying numbers by damage type.
class DamageTypeColorMap : public ListScriptableMap<Brevane::DamageType, Platform::Color> {};
// Gem colours and pictures; no view reads them yet.
class GemColorMap : public ListScriptableMap<Brevane::GemTypes, Platform::Color> {};
class GemImageMap : public ListScriptableMap<Brevane::GemTypes, Platform::SpritePtr> {};

} // namespace ScriptableObjects

// Menu panels: the bottom panel's tab icons by the kind of screen each tab asks for.
namespace ScriptableObjects {
class ScreenTypeSpriteMap : public ListScriptableMap<Brevane::ScreenTypes, Platform::SpritePtr> {};
} // namespace ScriptableObjects
