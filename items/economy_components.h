#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ecs/ordered_map.h"
#include "registry/component_ids.h"
#include "items/item_types.h"

namespace Brevane {

// Currencies, prices, rarity and what items are worth when taken apart.

// Marker of the gold entity.
struct GoldComponent : OstrumEcs::Component<GoldComponent> {
    static constexpr int16_t TYPE_ID = 210;
};
BOOST_DESCRIBE_STRUCT(GoldComponent, (), ())

// Marker of the hard-currency entity.
struct HardCurrencyComponent : OstrumEcs::Component<HardCurrencyComponent> {
    static constexpr int16_t TYPE_ID = 211;
};
BOOST_DESCRIBE_STRUCT(HardCurrencyComponent, (), ())

// Marker of an experience item.
struct ExperienceItemComponent : OstrumEcs::Component<ExperienceItemComponent> {
    static constexpr int16_t TYPE_ID = 208;
};
BOOST_DESCRIBE_STRUCT(ExperienceItemComponent, (), ())

// Price per resource record path, kept in the order the record lists them.
struct PriceComponent : OstrumEcs::Component<PriceComponent> {
    static constexpr int16_t TYPE_ID = 185;
    OstrumEcs::OrderedMap<std::string, int64_t> Prices;
};
BOOST_DESCRIBE_STRUCT(PriceComponent, (), (Prices))

// Price of the next level, one entry per level (the last serves every higher level).
struct LevelUpPriceComponent : OstrumEcs::Component<LevelUpPriceComponent> {
    static constexpr int16_t TYPE_ID = 218;
    std::vector<int64_t> Prices;
};
BOOST_DESCRIBE_STRUCT(LevelUpPriceComponent, (), (Prices))

// Rarity of an item record or of a daily quest.
struct RarityComponent : OstrumEcs::Component<RarityComponent> {
    static constexpr int16_t TYPE_ID = 213;
    Brevane::Rarity Rarity = Brevane::Rarity::None;
};
BOOST_DESCRIBE_STRUCT(RarityComponent, (), (Rarity))

// Experience a disintegrated item gives, one amount per item level.
struct DisintegrationExperienceComponent : OstrumEcs::Component<DisintegrationExperienceComponent> {
    static constexpr int16_t TYPE_ID = 175;
    std::vector<int64_t> ExperiencePerLevel;
};
BOOST_DESCRIBE_STRUCT(DisintegrationExperienceComponent, (), (ExperiencePerLevel))

} // namespace Brevane
