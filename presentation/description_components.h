#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "registry/component_ids.h"

namespace Brevane {

// The texts an entity the player can read about carries as data: its name key, its icon id and its
// descriptions by kind.

// Kind of a description.
enum class DescriptionTypes : int32_t { BUFF_BONUS = 0, BUFF_BONUS_NEGATIVE = 1, NARRATIVE = 2, SKILL_TARGET = 3, LEVEL_UP = 4 };
BOOST_DESCRIBE_ENUM(DescriptionTypes, BUFF_BONUS, BUFF_BONUS_NEGATIVE, NARRATIVE, SKILL_TARGET, LEVEL_UP)

// One description: its translation key and, when set, the name of the builder that computes its
// parameters (or chooses other keys).
struct DescriptionData {
    std::string TranslationKey;
    std::optional<std::string> LogicKey;
};
BOOST_DESCRIBE_STRUCT(DescriptionData, (), (TranslationKey, LogicKey))

// The descriptions of the kinds the entity can describe.
struct DescriptionComponent : OstrumEcs::Component<DescriptionComponent> {
    static constexpr int16_t TYPE_ID = 190;
    std::map<DescriptionTypes, DescriptionData> Descriptions;
};
BOOST_DESCRIBE_STRUCT(DescriptionComponent, (), (Descriptions))

// Translation key of the entity's name.
struct NameComponent : OstrumEcs::Component<NameComponent> {
    static constexpr int16_t TYPE_ID = 191;
    std::string NameKey;

    NameComponent() = default;
    explicit NameComponent(std::string nameKey) : NameKey(std::move(nameKey)) {}
};
BOOST_DESCRIBE_STRUCT(NameComponent, (), (NameKey))

// Id under which the entity's icon is found in an image map.
struct SpriteComponent : OstrumEcs::Component<SpriteComponent> {
    static constexpr int16_t TYPE_ID = 193;
    std::string SpriteId;

    SpriteComponent() = default;
    explicit SpriteComponent(std::string spriteId) : SpriteId(std::move(spriteId)) {}
};
BOOST_DESCRIBE_STRUCT(SpriteComponent, (), (SpriteId))

} // namespace Brevane
