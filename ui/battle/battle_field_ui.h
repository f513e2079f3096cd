#pragma once
#include <cstdint>
#include <vector>

#include "battle/hex_grid.h"
#include "ecs/engine/entity_behaviour.h"
#include "ecs/entity.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "presentation/ui_group_components.h"

namespace Brevane {

// The root of a unit frame template: the frame's entity, its hex coordinate and its bar images.
// The template's entity behaviour does not register by itself; Init registers the copy's.
class BattleUIUnit : public Platform::BehaviourOf<BattleUIUnit> {
public:
    Platform::Ref<OstrumEcs::EntityBehaviour> entity;
    Platform::Ref<UnitUIPositionComponent> position;
    // Drawn on the health canvas above every frame, so it is moved there and goes with the frame.
    Platform::Ref<Platform::SceneObject> healthText;
    Platform::Vector2 size{100, 100};
    Platform::Ref<Platform::Image> healthBar;
    Platform::Ref<Platform::Image> damageBar;
    Platform::Ref<Platform::Image> shieldBar;
    Platform::SpritePtr allyHealth, allyDamage, allyShield;
    Platform::SpritePtr enemyHealth;
    Platform::SpritePtr summonHealth, summonShield, summonDamage;

    Platform::Vector2 Size() const { return size; }

    // Places the frame on its hex, registers its entity (which joins the unit standing there) and
    // colours its bars for the unit's side.
    void Init(int32_t xPos, int32_t yPos, Platform::SceneObject* healthTextCanvas, bool isAlly, bool isSummon);
    // A summon of the party, another party member, or anything else (a summon outside the party
    // counts as an enemy).
    void SetHealthBarColor(bool isAlly, bool isSummon);

    void OnDestroy() override;
};

// The battlefield view: makes a frame from a template for every hex whose unit becomes active,
// under the centre point, laid out by the hex coordinate.
class BattleFieldUI : public Platform::BehaviourOf<BattleFieldUI> {
public:
    Platform::Ref<BattleUIUnit> normalTemplate;
    Platform::Ref<BattleUIUnit> smallTemplate;
    Platform::Ref<Platform::SceneObject> centerPoint;
    Platform::Ref<Platform::SceneObject> unitHealthCanvas;
    int32_t columnsCountForBigField = 3;

    // A field with more columns than the threshold is big and takes the small frames.
    bool IsBigField(int32_t columnsCount) const { return columnsCount > columnsCountForBigField; }
    void SetScale(int32_t columnsCount);
    BattleUIUnit* CreateUnitUI(int32_t xPos, int32_t yPos, int32_t halfOffsetsCount,
                               const HexGrid<OstrumEcs::EntityPtr>& field, bool isAlly, bool isSummon);
    // Destroys every frame this view made (frames placed by hand stay).
    void Clear();

    const std::vector<Platform::Ref<BattleUIUnit>>& Units() const { return *units_; }
    BattleUIUnit* CurrentTemplate() const { return current_->Get(); }
    // The local position of the frame for a hex, as CreateUnitUI places it.
    static Platform::Vector2 FramePosition(Platform::Vector2 hexSize, float centerX, int32_t xPos, int32_t yPos,
                                           int32_t halfOffsetsCount, int32_t columns, int32_t rows, bool isOffsetEven);

private:
    Platform::RuntimeState<std::vector<Platform::Ref<BattleUIUnit>>> units_;
    Platform::RuntimeState<Platform::Ref<BattleUIUnit>> current_;
};

} // namespace Brevane
