/*
 * Gives a canvas its sorting order from one shared table, so that how the layers overlap is
 * decided in a single place. At start the component looks up its layer and writes the number to
 * its canvas; a missing canvas or an unlisted layer is logged and changes nothing.
 */
#include "ui/screens/canvas_enum_orderer.h"

#include <string>

#include "platform/log.h"

namespace Brevane {

const std::map<CanvasOrder, int>& CanvasEnumOrderer::Orders() {
    using O = CanvasOrder;
    // Built on the first call and shared afterwards. A higher number draws in front: TOOLTIP at
    // 200 covers DIALOG at 100, and ERRORS at 250 tops the table. Layers with equal numbers, such
    // as LOADER and SKILL_INFO_FINGER at 150, are not ranked here. List each layer once, as a map
    // silently keeps a single entry per key.
    static const std::map<CanvasOrder, int> orders{
        {O::HEX, 2},
        {O::CIRCLE_HINT_HEX, 25},
        {O::TUTORIAL_FADE, 10},
        {O::CIRCLE_HINT, 12},
        {O::BOSS_TARGET, 9},
        {O::LOADER, 150},
        {O::TOOLTIP, 200},
        {O::DIALOG, 100},
        {O::FINGER_HELP, 90},
        {O::HERO_IMAGE_FOR_DIALOG, 11},
        {O::PLAYER_CAST, 6},
        {O::PLAYER_CAST_HINT, 11},
        {O::SKILL_INFO, 140},
        {O::SKILL_CIRCLE, 5},
        {O::BOSS_HEALTH, 0},
        {O::BOSS_HEALTH_HINT, 11},
        {O::TUTORIAL_ARROW, 20},
        {O::SKILL_RESTRICTION_NOTIFIER, 30},
        {O::BATTLE_RESULT, 145},
        {O::GAME_HINT, 146},
        {O::TAP_TO_CONTINUE, 141},
        {O::SKILL_INFO_FINGER, 150},
        {O::SWIPE_HINT, 146},
        {O::SKILL_INFO_BG, 130},
        {O::SETTINGS_DIALOG, 146},
        {O::UNIT_INFO, 13},
        {O::BATTLE_PAUSE, 160},
        {O::BOSS_INFO, 148},
        {O::DISINTEGRATION_SCREEN, 33},
        {O::BOTTOM_PANEL_BADGE, 2},
        {O::CAMPAIGN_LEVEL_UI_LINE, 147},
        {O::CAMPAIGN_LEVEL_UI_CURRENT, 146},
        {O::CAMPAIGN_LEVEL_UI_OTHER, 145},
        {O::FLYING_BATTLE_NUMBERS, 27},
        {O::UNITS_HEALTH, 3},
        {O::CIRCLE_HINT_HEX_UNITS_HEALTH, 26},
        {O::ERRORS, 250},
    };
    return orders;
}

std::optional<int> CanvasEnumOrderer::OrderOf(CanvasOrder layer) {
    const auto& orders = Orders();
    if (auto it = orders.find(layer); it != orders.end()) return it->second;
    Platform::Log::Error("Canvas layer " + std::to_string(static_cast<int>(layer)) +
                         " has no sorting order; the canvas keeps its own");
    // No number could stand for "not found", since 0 is a real order, that of BOSS_HEALTH.
    return std::nullopt;
}

void CanvasEnumOrderer::Start() {
    Platform::Canvas* c = canvas.Get();
    if (!c) {
        Platform::Log::Error("CanvasEnumOrderer on \"" + Owner().Name() + "\" has no canvas to order");
        return;
    }
    // Tests whether a value exists, not whether it is nonzero, so an order of 0 is written too.
    if (auto value = OrderOf(order)) c->sortingOrder = *value;
}

} // namespace Brevane
