/*
 * Creates, places and removes the unit frames of the battlefield. SetScale picks the template for
 * the field's width, CreateUnitUI copies it under the centre point, positions the copy and hands
 * it to Init, and Clear destroys the frames made so far. Call SetScale before creating frames, as
 * it does not change those already made.
 */
#include "ui/battle/battle_field_ui.h"

#include <string>

#include "ui/battle/hex_buffs_ui.h"
#include "platform/log.h"

namespace Brevane {

void BattleUIUnit::Init(int32_t xPos, int32_t yPos, Platform::SceneObject* healthTextCanvas, bool isAlly,
                        bool isSummon) {
    // The coordinates must be set before Initialize below, because registering the entity joins
    // the frame to the unit on that hex.
    if (auto* p = position.Get()) {
        p->x = xPos;
        p->y = yPos;
    }
    if (auto* text = healthText.Get(); text && healthTextCanvas) text->SetParent(healthTextCanvas, true);
    // The buff stack numbers draw on the same canvas as the health number.
    if (auto* buffs = Owner().GetBehaviourInChildren<HexBuffsUI>(true); buffs && healthTextCanvas)
        buffs->SeparateDebuffTextToCanvas(healthTextCanvas);
    if (auto* e = entity.Get()) e->Initialize();
    SetHealthBarColor(isAlly, isSummon);
}

// The summon flag counts only together with the ally flag. Enemies have a health sprite of their
// own but share the allies' damage and shield sprites.
void BattleUIUnit::SetHealthBarColor(bool isAlly, bool isSummon) {
    auto paint = [](const Platform::Ref<Platform::Image>& image, const Platform::SpritePtr& sprite) {
        if (auto* i = image.Get()) i->sprite = sprite;
    };
    if (isAlly && isSummon) {
        paint(healthBar, summonHealth);
        paint(damageBar, summonDamage);
        paint(shieldBar, summonShield);
    } else if (isAlly) {
        paint(healthBar, allyHealth);
        paint(damageBar, allyDamage);
        paint(shieldBar, allyShield);
    } else {
        paint(healthBar, enemyHealth);
        paint(damageBar, allyDamage);
        paint(shieldBar, allyShield);
    }
}

void BattleUIUnit::OnDestroy() {
    // The text lives on the other canvas, outside the frame's own tree.
    if (auto* text = healthText.Get(); text && !text->IsChildOf(GetSceneObject()))
        Platform::SceneObject::Destroy(text);
}

// With the default threshold of 3, a field of 3 columns takes the normal frames and one of 4 the
// small ones.
void BattleFieldUI::SetScale(int32_t columnsCount) {
    *current_ = IsBigField(columnsCount) ? smallTemplate : normalTemplate;
}

// Column columns / 2 (rounded down) lands on centerX, and a larger yPos lies lower. For 100 by 100
// hexes, centerX 0, 3 columns, 3 rows, no half offsets and isOffsetEven true, hex 0:0 gives x =
// -100 and y = 150 - 50 = 100, while hex 1:0 gives 0 and 150.
Platform::Vector2 BattleFieldUI::FramePosition(Platform::Vector2 hexSize, float centerX, int32_t xPos, int32_t yPos,
                                               int32_t halfOffsetsCount, int32_t columns, int32_t rows,
                                               bool isOffsetEven) {
    const float w = hexSize.x;
    const float h = hexSize.y;
    const bool even = xPos % 2 == 0;
    // Every other column sits half a hex lower.
    const float b = (even && isOffsetEven) || (!even && !isOffsetEven) ? h / 2.0f : 0.0f;
    const float x = w * static_cast<float>(xPos) + (centerX - w * static_cast<float>(columns / 2));
    const float y = h / 2.0f * static_cast<float>(halfOffsetsCount) + h * (static_cast<float>(rows) * 0.5f) -
                    (h * static_cast<float>(yPos) + b);
    return {x, y};
}

BattleUIUnit* BattleFieldUI::CreateUnitUI(int32_t xPos, int32_t yPos, int32_t halfOffsetsCount,
                                          const HexGrid<OstrumEcs::EntityPtr>& field, bool isAlly, bool isSummon) {
    // Falls back to the normal template when SetScale has not run or the template it chose is not
    // set.
    BattleUIUnit* unitTemplate = current_->Get() ? current_->Get() : normalTemplate.Get();
    Platform::SceneObject* center = centerPoint.Get();
    if (!unitTemplate || !center) {
        Platform::Log::Error("The battlefield view has no frame template or centre point; no frame for " +
                             std::to_string(xPos) + ":" + std::to_string(yPos));
        return nullptr;
    }
    BattleUIUnit* frame = Platform::SceneObject::Instantiate(*unitTemplate, center);
    if (!frame) return nullptr;
    Platform::SceneObject& object = frame->Owner();
    object.SetName(object.Name() + " pos " + std::to_string(xPos) + ":" + std::to_string(yPos));
    object.SetActive(true);
    // Positioned before Init, which moves the health text to another canvas; a later move of the
    // frame would not carry the text along.
    object.Rect().SetLocalPosition(FramePosition(unitTemplate->Size(), center->Rect().LocalPosition().x, xPos, yPos,
                                                 halfOffsetsCount, field.ColumnsCount(), field.RowsCount(),
                                                 field.IsOffsetEven()));
    frame->Init(xPos, yPos, unitHealthCanvas.Get(), isAlly, isSummon);
    units_->emplace_back(frame);
    return frame;
}

void BattleFieldUI::Clear() {
    // The list is emptied before anything is destroyed, so Units() never shows frames that are on
    // their way out. Frames already gone come back null and are skipped.
    const auto frames = std::move(*units_);
    units_->clear();
    for (const auto& frame : frames)
        if (auto* f = frame.Get()) Platform::SceneObject::Destroy(f->GetSceneObject());
}

} // namespace Brevane
