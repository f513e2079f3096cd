#pragma once
#include <cstdint>

namespace Brevane {

// The named layers of the interface's canvases. A layer's sorting order comes from
// CanvasEnumOrderer::Orders; NONE names no layer and has no order.
enum class CanvasOrder : int32_t {
    NONE = -1,
    HEX = 0,
    CIRCLE_HINT_HEX = 1,
    TUTORIAL_FADE = 2,
    CIRCLE_HINT = 3,
    BOSS_TARGET = 4,
    LOADER = 5,
    TOOLTIP = 6,
    DIALOG = 7,
    FINGER_HELP = 8,
    HERO_IMAGE_FOR_DIALOG = 9,
    PLAYER_CAST = 10,
    PLAYER_CAST_HINT = 11,
    SKILL_INFO = 12,
    SKILL_CIRCLE = 13,
    BOSS_HEALTH = 14,
    BOSS_HEALTH_HINT = 15,
    TUTORIAL_ARROW = 16,
    SKILL_RESTRICTION_NOTIFIER = 17,
    BATTLE_RESULT = 18,
    GAME_HINT = 19,
    TAP_TO_CONTINUE = 20,
    SKILL_INFO_FINGER = 21,
    SWIPE_HINT = 22,
    SKILL_INFO_BG = 23,
    SETTINGS_DIALOG = 24,
    UNIT_INFO = 25,
    BATTLE_PAUSE = 26,
    BOSS_INFO = 27,
    DISINTEGRATION_SCREEN = 28,
    BOTTOM_PANEL_BADGE = 29,
    CAMPAIGN_LEVEL_UI_LINE = 30,
    CAMPAIGN_LEVEL_UI_CURRENT = 31,
    CAMPAIGN_LEVEL_UI_OTHER = 32,
    FLYING_BATTLE_NUMBERS = 33,
    UNITS_HEALTH = 34,
    CIRCLE_HINT_HEX_UNITS_HEALTH = 35,
    ERRORS = 36,
};

} // namespace Brevane
