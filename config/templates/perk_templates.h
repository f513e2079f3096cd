/*
 * Gathers records that stand on four different bases, which is why it includes the buff, item and
 * skill headers: the bases have to be declared before they can be named here. The item record is
 * an ItemTemplate, seven buffs extend BuffTemplate, six carriers extend Template alone, and one
 * record is a SkillTemplate. The base decides which further properties a record can fill, so
 * moving a struct to another base changes what its existing records may contain.
 */
#pragma once
#include <string_view>

#include "config/templates/buff_templates.h"
#include "config/templates/item_templates.h"
#include "config/templates/skill_templates.h"
#include "registry/component_ids.h"
#include "ecs/template.h"

// Perk records: the perk item, the perk buffs, the carriers of a single component that an add-components
// buff copies onto its owner while it is active, and the pray-mana skill.

namespace Brevane::Templates {

// LevelComponent again: a perk record's level fills this property and ItemTemplate's stays empty.
struct PerkTemplate : OstrumEcs::TemplateOf<PerkTemplate, ItemTemplate,
        PerkComponent,
        EquipableComponent,
        LevelComponent,
        ItemGroupComponent> {
    // Four properties here and fifteen in ItemTemplate make 19, for 18 different components, since
    // LevelComponent counts twice. Code that wants a perk's level has to read it through this
    // kind.
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PerkTemplate";
};

// Properties of this kind come ahead of BuffTemplate's, and the same holds for the other perk
// buffs built on that base. The component listed here is what sets one of these kinds apart from
// the next.
struct AddHotPerkBuffTemplate : OstrumEcs::TemplateOf<AddHotPerkBuffTemplate, BuffTemplate,
        AddHotPerkBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.AddHotPerkBuffTemplate";
};

struct AddShieldPerkBuffTemplate : OstrumEcs::TemplateOf<AddShieldPerkBuffTemplate, BuffTemplate,
        AddShieldPerkBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.AddShieldPerkBuffTemplate";
};

struct FreeResourceAndCooldownPerkBuffTemplate
    : OstrumEcs::TemplateOf<FreeResourceAndCooldownPerkBuffTemplate, BuffTemplate,
        FreeResourceAndCooldownPerkBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.FreeResourceAndCooldownPerkBuffTemplate";
};

struct HealLowHPUnitPerkBuffTemplate : OstrumEcs::TemplateOf<HealLowHPUnitPerkBuffTemplate, BuffTemplate,
        HealLowHPUnitPerkBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.HealLowHPUnitPerkBuffTemplate";
};

// The name does not show the base: this one extends BuffTemplate, while the similarly named
// HotAttackPerkBuffTemplate is a carrier on Template. Check the second TemplateOf argument before
// adding buff properties to a record.
struct HotArmorPerkBuffTemplate : OstrumEcs::TemplateOf<HotArmorPerkBuffTemplate, BuffTemplate,
        HotArmorPerkBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.HotArmorPerkBuffTemplate";
};

struct ManaMaxPerkBuffTemplate : OstrumEcs::TemplateOf<ManaMaxPerkBuffTemplate, BuffTemplate,
        ManaMaxPerkBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ManaMaxPerkBuffTemplate";
};

struct ManaRegenPerkBuffTemplate : OstrumEcs::TemplateOf<ManaRegenPerkBuffTemplate, BuffTemplate,
        ManaRegenPerkBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ManaRegenPerkBuffTemplate";
};

// Component carriers: not buffs themselves, so they stand directly on Template and a
// record of one holds nothing but its component.
struct AoeHealsWeakestPerkBuffTemplate
    : OstrumEcs::TemplateOf<AoeHealsWeakestPerkBuffTemplate, OstrumEcs::Template,
        AoeHealsWeakestPerkBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.AoeHealsWeakestPerkBuffTemplate";
};

struct AoeSkillAutoAttackBuffTemplate
    : OstrumEcs::TemplateOf<AoeSkillAutoAttackBuffTemplate, OstrumEcs::Template,
        AoeSkillAutoAttackBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.AoeSkillAutoAttackBuffTemplate";
};

// Having no BuffTemplate beneath it, a record of this kind cannot take properties that buffs
// inherit from there; those belong in the record of the buff that adds the component.
struct HotAttackPerkBuffTemplate : OstrumEcs::TemplateOf<HotAttackPerkBuffTemplate, OstrumEcs::Template,
        HotAttackPerkBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.HotAttackPerkBuffTemplate";
};

struct HotJumpBuffTemplate : OstrumEcs::TemplateOf<HotJumpBuffTemplate, OstrumEcs::Template,
        HotJumpBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.HotJumpBuffTemplate";
};

struct PriestSimpleHealRepeatBonusSkillBuffTemplate
    : OstrumEcs::TemplateOf<PriestSimpleHealRepeatBonusSkillBuffTemplate, OstrumEcs::Template,
        PriestSimpleHealRepeatBonusSkillBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PriestSimpleHealRepeatBonusSkillBuffTemplate";
};

struct RecoveryCritPerkBuffTemplate : OstrumEcs::TemplateOf<RecoveryCritPerkBuffTemplate, OstrumEcs::Template,
        RecoveryCritPerkBuffComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.RecoveryCritPerkBuffTemplate";
};

// Called a perk but built as a skill: its records can fill SkillTemplate's properties, such as
// mana cost, cooldown and charges, and have none for PerkComponent or for item data such as rarity
// and price.
struct PrayManaPerkTemplate : OstrumEcs::TemplateOf<PrayManaPerkTemplate, SkillTemplate, PrayManaComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.PrayManaPerkTemplate";
};

} // namespace Brevane::Templates
