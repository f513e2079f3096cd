/*
 * Declares the item kinds as a small tree of component lists. ItemTemplate is the root; equipment,
 * gems, currencies, keys and containers stand directly on it, and socket and machine items go one
 * step further, through EquipmentItemTemplate. An item entity receives its own kind's components
 * before those of its bases, and when a kind repeats a component of its base, the nearer property
 * takes the record's value.
 */
#pragma once
#include <string_view>

#include "registry/component_ids.h"
#include "ecs/template.h"

// Item records. ItemTemplate holds what every item may carry; each kind adds what makes it that item.

namespace Brevane::Templates {

struct ItemTemplate : OstrumEcs::TemplateOf<ItemTemplate, OstrumEcs::Template,
        NameComponent,
        DescriptionComponent,
        RarityComponent,
        GiveableComponent,
        SpriteComponent,
        LevelComponent,
        CountComponent,
        UnitItemComponent,
        UserItemComponent,
        PriceComponent,
        EquipmentBuffComponent,
        PersistentComponent,
        CampaignPersistentComponent,
        ExperienceStagesComponent,
        DisintegrationExperienceComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ItemTemplate";
};

// ExperienceComponent is added here while ExperienceStagesComponent comes from ItemTemplate, so
// code that needs both reads them through different levels of the tree.
struct EquipmentItemTemplate : OstrumEcs::TemplateOf<EquipmentItemTemplate, ItemTemplate,
        EquipmentComponent,
        EquipableComponent,
        PaperDollComponent,
        ItemGroupComponent,
        ExperienceComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.EquipmentItemTemplate";
};

struct SocketItemTemplate : OstrumEcs::TemplateOf<SocketItemTemplate, EquipmentItemTemplate,
        SocketItemComponent, LevelUpPriceComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.SocketItemTemplate";
};

// With one property here, five in EquipmentItemTemplate and fifteen in ItemTemplate, a machine
// item record has 21 properties to fill.
struct MachineItemTemplate : OstrumEcs::TemplateOf<MachineItemTemplate, EquipmentItemTemplate,
        MachineUnitComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.MachineItemTemplate";
};

// CountComponent again: the record's count fills this property, ahead of ItemTemplate's
// components, and ItemTemplate's stays empty.
struct ExperienceItemTemplate : OstrumEcs::TemplateOf<ExperienceItemTemplate, ItemTemplate,
        ExperienceItemComponent, CountComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.ExperienceItemTemplate";
};

// A gem has EquipableComponent without being an EquipmentItemTemplate: it has no property for
// EquipmentComponent, PaperDollComponent, ItemGroupComponent or ExperienceComponent.
struct GemTemplate : OstrumEcs::TemplateOf<GemTemplate, ItemTemplate, EquipableComponent, GemTypeComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.GemTemplate";
};

// CountComponent is not repeated here, so a gold record's count lands in ItemTemplate's property,
// unlike the count of experience items and hard currency.
struct GoldTemplate : OstrumEcs::TemplateOf<GoldTemplate, ItemTemplate, GoldComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.GoldTemplate";
};

// CountComponent again, as for experience items.
struct HardCurrencyTemplate : OstrumEcs::TemplateOf<HardCurrencyTemplate, ItemTemplate,
        HardCurrencyComponent, CountComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.HardCurrencyTemplate";
};

struct LocationKeyTemplate : OstrumEcs::TemplateOf<LocationKeyTemplate, ItemTemplate, LocationKeyComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.LocationKeyTemplate";
};

struct LootContainerTemplate : OstrumEcs::TemplateOf<LootContainerTemplate, ItemTemplate,
        LootContainerComponent> {
    static constexpr std::string_view FULL_NAME = "Brevane.Templates.LootContainerTemplate";
};

} // namespace Brevane::Templates
