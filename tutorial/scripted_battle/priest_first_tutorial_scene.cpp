/*
 * Ties the lesson's pointers to the live battle screen by hanging empty rectangles on its parts
 * and storing them in the controller. Every screen part is optional: where one is absent, its
 * controller field is left as it was and the rest is still wired. Only a missing field or unit
 * frame is logged.
 */
#include "tutorial/scripted_battle/priest_first_tutorial_scene.h"

#include "platform/log.h"
#include "ui/battle/battle_field_ui.h"
#include "ui/battle/boss_queue_ui_builder.h"
#include "ui/battle/unit_frame_views.h"
#include "ui/screens/canvas_order_switcher.h"

namespace Brevane::Tutorial {

using Platform::SceneObject;

namespace {

// A bare rectangle: size and place only, nothing drawn.
SceneObject* Rectangle(const char* name, SceneObject* parent, Platform::Vector2 position, Platform::Vector2 size) {
    SceneObject* object = SceneObject::Create(name, parent);
    // The position is local to the parent, so the rectangle moves along with the part it marks.
    object->Rect().SetLocalPosition(position);
    object->Rect().sizeDelta = size;
    return object;
}

} // namespace

// Each call creates new rectangles and adds another switcher, so it is meant to run once per
// battle screen.
void WirePriestFirstTutorialScene(PriestFirstTutorialController& controller, const BattleScreen::Objects& screen,
                                  int sortingOrder, const PriestFirstTutorialSceneLayout& layout) {
    controller.PlayerGreetingsText = layout.playerGreetingsKey;
    controller.PrepareForBattleText = layout.prepareForBattleKey;
    controller.BossQueue = screen.bossQueue.root;

    // The player's hex, placed as the field view places that hex's frame.
    BattleFieldUI* field = screen.field;
    SceneObject* center = field ? field->centerPoint.Get() : nullptr;
    BattleUIUnit* frame = screen.normalFrame;
    if (center && frame) {
        // Coordinates count from zero, so the default 1, 1 is the middle of three by three. The
        // layout has to match the battle's real field, or the rectangle lands on another hex.
        const Platform::Vector2 at = BattleFieldUI::FramePosition(frame->Size(), center->Rect().LocalPosition().x,
                                                                  layout.playerX, layout.playerY,
                                                                  layout.halfOffsetsCount, layout.fieldColumns,
                                                                  layout.fieldRows, layout.isOffsetEven);
        controller.PlayerHexFadePosition = Rectangle("PlayerHexFadePosition", center, at, frame->Size());
    } else {
        Platform::Log::Error("PriestFirstTutorial: the battle screen has no field: no place for the player's hex");
    }
    if (screen.heroPanel)
        if (SceneObject* mana = screen.heroPanel->FindChild("Mana"))
            controller.PlayerManaFadePosition = Rectangle("PlayerManaFadePosition", mana, {0, 0}, mana->Rect().sizeDelta);
    if (screen.bossBar) {
        SceneObject& bar = screen.bossBar->Owner();
        controller.BossHealthTutorialArrowPosition =
            Rectangle("BossHealthTutorialArrowPosition", &bar, {0, 0}, bar.Rect().sizeDelta);
    }
    if (screen.bossPanel) {
        auto* switcher = screen.bossPanel->AddBehaviour<CanvasOrderSwitcher>();
        switcher->defaultOrder = sortingOrder;
        // The raised order is an offset on the screen's own order, so both values shift together
        // when the screen is sorted differently.
        switcher->switchedOrder = sortingOrder + static_cast<int32_t>(CanvasOrder::BOSS_HEALTH_HINT);
        controller.BossHealthOrderSwitcher = switcher;
    }
}

} // namespace Brevane::Tutorial
