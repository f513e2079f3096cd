#pragma once
#include <cstdint>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "platform/object.h"
#include "ui/battle/battle_field_ui.h"
#include "ui/battle/hex_ui.h"
#include "ui/battle/unit_frame_views.h"
#include "registry/component_ids.h"
#include "ui/battle/health_ui.h"
#include "ui/battle/cast_ui.h"
#include "ui/battle/mana_ui.h"
#include "ui/battle/unit_stat_ui.h"

namespace Brevane {

// Views of unit frames, the boss panel and the skill bar: scene objects bound to user-interface
// entities; clones never carry them. The view fields (named below) arrive with the views.

// Holds the hex view of a unit (HexUI).
struct HexUIComponent : Platform::BehaviourOf<HexUIComponent>, OstrumEcs::SceneComponent<HexUIComponent> {
    static constexpr int16_t TYPE_ID = 453;
    Platform::Ref<Brevane::HexUI> HexUI;
};
BOOST_DESCRIBE_STRUCT(HexUIComponent, (), ())

// Holds the class icon view of a frame (UnitClassUI).
struct UnitClassUIComponent : Platform::BehaviourOf<UnitClassUIComponent>, OstrumEcs::SceneComponent<UnitClassUIComponent> {
    static constexpr int16_t TYPE_ID = 458;
    Platform::Ref<Brevane::UnitClassUI> UnitClassUI;
};
BOOST_DESCRIBE_STRUCT(UnitClassUIComponent, (), ())

// Holds the armor view of a frame (ArmorUI).
struct ArmorUIComponent : Platform::BehaviourOf<ArmorUIComponent>, OstrumEcs::SceneComponent<ArmorUIComponent> {
    static constexpr int16_t TYPE_ID = 471;
    Platform::Ref<Brevane::ArmorUI> ArmorUI;
};
BOOST_DESCRIBE_STRUCT(ArmorUIComponent, (), ())

// Holds the boss portrait view (BossImageUI).
struct BossImageUIComponent : Platform::BehaviourOf<BossImageUIComponent>, OstrumEcs::SceneComponent<BossImageUIComponent> {
    static constexpr int16_t TYPE_ID = 472;
    Platform::Ref<Brevane::BossImageUI> BossImageUI;
};
BOOST_DESCRIBE_STRUCT(BossImageUIComponent, (), ())

// Holds one cast bar view (CastUI).
struct CastUIComponent : Platform::BehaviourOf<CastUIComponent>, OstrumEcs::SceneComponent<CastUIComponent> {
    static constexpr int16_t TYPE_ID = 475;
    Platform::Ref<Brevane::CastUI> CastUI;
};
BOOST_DESCRIBE_STRUCT(CastUIComponent, (), ())

// Holds the frame behaviour of a unit on the field (BattleUIUnit).
struct BattleUIUnitComponent : Platform::BehaviourOf<BattleUIUnitComponent>, OstrumEcs::SceneComponent<BattleUIUnitComponent> {
    static constexpr int16_t TYPE_ID = 479;
    Platform::Ref<Brevane::BattleUIUnit> BattleUIUnit;
};
BOOST_DESCRIBE_STRUCT(BattleUIUnitComponent, (), ())

// Holds the boss panel's flying-number launcher (BossFlyingTextController).
struct BossFlyingTextControllerComponent : OstrumEcs::SceneComponent<BossFlyingTextControllerComponent> {
    static constexpr int16_t TYPE_ID = 480;
};
BOOST_DESCRIBE_STRUCT(BossFlyingTextControllerComponent, (), ())

// Holds a frame's flying-number launcher and spawn rectangle (UnitsFlyingTextController, SpawnPlace).
struct FlyingTextControllerComponent : OstrumEcs::SceneComponent<FlyingTextControllerComponent> {
    static constexpr int16_t TYPE_ID = 481;
};
BOOST_DESCRIBE_STRUCT(FlyingTextControllerComponent, (), ())

// Holds the health factor view of a frame (HealthBonusUI).
struct HealthBonusUIComponent : Platform::BehaviourOf<HealthBonusUIComponent>,
                                OstrumEcs::SceneComponent<HealthBonusUIComponent> {
    static constexpr int16_t TYPE_ID = 482;
    Platform::Ref<Brevane::HealthBonusUI> HealthBonusUI;
};
BOOST_DESCRIBE_STRUCT(HealthBonusUIComponent, (), ())

// Holds every health view of one frame; all of them are given the same values.
struct HealthUIComponent : Platform::BehaviourOf<HealthUIComponent>, OstrumEcs::SceneComponent<HealthUIComponent> {
    static constexpr int16_t TYPE_ID = 483;
    std::vector<Platform::Ref<HealthUI>> HealthUIs;
};
BOOST_DESCRIBE_STRUCT(HealthUIComponent, (), ())

// Holds one mana view (ManaUI).
struct ManaUIComponent : Platform::BehaviourOf<ManaUIComponent>, OstrumEcs::SceneComponent<ManaUIComponent> {
    static constexpr int16_t TYPE_ID = 487;
    Platform::Ref<Brevane::ManaUI> ManaUI;
};
BOOST_DESCRIBE_STRUCT(ManaUIComponent, (), ())

// Holds the name view of a frame (NameUI).
struct NameUIComponent : Platform::BehaviourOf<NameUIComponent>, OstrumEcs::SceneComponent<NameUIComponent> {
    static constexpr int16_t TYPE_ID = 488;
    Platform::Ref<Brevane::NameUI> NameUI;
};
BOOST_DESCRIBE_STRUCT(NameUIComponent, (), ())

// Holds a skill button of the skill bar (SkillUI).
struct SkillUIComponent : OstrumEcs::SceneComponent<SkillUIComponent> {
    static constexpr int16_t TYPE_ID = 492;
};
BOOST_DESCRIBE_STRUCT(SkillUIComponent, (), ())

// The skill circle segment that a skill button or the skill notice shows.
struct SkillUIPositionComponent : OstrumEcs::SceneComponent<SkillUIPositionComponent> {
    static constexpr int16_t TYPE_ID = 493;
    int32_t Segment = 0; // circle segment, and so the equipped slot number, set in the scene
};
BOOST_DESCRIBE_STRUCT(SkillUIPositionComponent, (), (Segment))

// Holds the picture view of a frame (SpriteUI).
struct SpriteUIComponent : Platform::BehaviourOf<SpriteUIComponent>, OstrumEcs::SceneComponent<SpriteUIComponent> {
    static constexpr int16_t TYPE_ID = 494;
    Platform::Ref<Brevane::SpriteUI> SpriteUI;
};
BOOST_DESCRIBE_STRUCT(SpriteUIComponent, (), ())

// Holds the damage view of a frame (UnitDamageUI).
struct UnitDamageUIComponent : Platform::BehaviourOf<UnitDamageUIComponent>,
                               OstrumEcs::SceneComponent<UnitDamageUIComponent> {
    static constexpr int16_t TYPE_ID = 495;
    Platform::Ref<Brevane::UnitDamageUI> UnitDamageUI;
};
BOOST_DESCRIBE_STRUCT(UnitDamageUIComponent, (), ())

} // namespace Brevane
