#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"

namespace Brevane {

class BattleSkillInfoUI;
class BattleSkillsInfoController;
class BattleSkillsSelector;
class BattleUIUnit;
class BossFlyingTextController;
class CircleInputController;
class CircleInputUIController;
class SkillUI;
class SkillUsingUINotifier;
class UnitInfoUIController;
class UnitsFlyingTextController;

namespace UI {
class DialogController;
}

// How the battle screen takes the finger and answers it: the gesture settings, the skill circle,
// the unit panel, the skill bar (also the skill dialog's slot row), the dialog, the refusal notice
// and the flying numbers. Places and sizes in reference pixels from the screen's middle (y up).
struct BattleInputLayout {
    // The gesture recogniser, in screen pixels and game seconds: the dead zone and the tap zone are
    // wide enough for a finger and still short of a hex's edge for a mouse.
    int32_t swipeDeadZone = 40;
    int32_t tapZone = 30;
    int32_t segmentsCount = 6;
    float tapDuration = 0.3f;
    float holdDuration = 0.4f;
    float angleOffset = 0.0f; // segment 0 straight up, the others clockwise

    // Skill pictures by the skills' sprite ids (the catalogue names them the same); unknown ids
    // show the fallback, empty slots the empty picture.
    std::vector<std::string> skillSprites{"skills-novice-simple-heal", "skills-novice-strong-heal",
                                          "skills-novice-heal-and-heal-weakest", "skills-novice-mass-heal",
                                          "skills-novice-hot", "skills-novice-dispel", "skills-novice-mass-shield",
                                          "skills-novice-recover", "skills-necro-simple-heal",
                                          "skills-necro-dispel", "skills-necro-bone",
                                          "skills-shaman-rite", "skills-shaman-tide", "skills-shaman-heat",
                                          "skills-shaman-chain-heal", "skills-shaman-shield-totem",
                                          "skills-shaman-fire-totem", "skills-shaman-wave-totem",
                                          "skills-shaman-storm-totem",
                                          "skills-necro-skulls",
                                          "skills-necro-aoe-heal", "skills-necro-curse"};
    std::string unknownSkillSprite = "skill-unknown";
    std::string emptySlotSprite = "skill-empty-slot";

    // The skill circle: it rests over the skill bar and slides onto a held hex, the icons of the
    // six segments on its ring.
    Platform::Vector2 circleRestPosition{0, -560};
    Platform::Vector2 circleSize{420, 420};
    Platform::Vector2 circleHubSize{120, 120};
    float circleIconRadius = 205.0f;
    Platform::Vector2 circleIconSize{96, 96};
    float circleMoveDuration = 0.12f;
    float circleShowDuration = 0.1f;
    std::string circleSprite = "skill-circle";
    std::string circleHubSprite = "skill-circle-hub";

    // The unit panel, just above the held hex.
    Platform::Vector2 unitInfoSize{420, 180};
    float unitInfoOffset = 220.0f;
    std::string unitInfoSprite = "unit-info-panel";

    // The skill bar: a button for each segment, left to right.
    Platform::Vector2 skillBarPosition{0, -560};
    Platform::Vector2 skillButtonSize{150, 150};
    float skillButtonStep = 170.0f;
    Platform::Vector2 skillIconSize{120, 120};
    float cooldownFontSize = 44.0f;
    std::string skillButtonSprite = "skill-button";
    std::string cooldownSprite = "skill-button-cooldown";
    std::string noManaSprite = "skill-button-no-mana";
    std::string castSprite = "skill-button-cast";
    std::string selectedSprite = "skill-button-selected";

    // The skill dialog over the field; its background closes it.
    Platform::Vector2 dialogPosition{0, 140};
    Platform::Vector2 dialogSize{900, 620};
    std::string dialogSprite = "skill-dialog-panel";
    std::string dialogBackgroundSprite = "white";
    Platform::Color dialogBackgroundColor{0, 0, 0, 0.55f};
    std::string closeSprite = "close-button";
    Platform::Vector2 dialogIconSize{140, 140};
    float dialogTitleFontSize = 48.0f;
    float dialogTextFontSize = 32.0f;
    float dialogShowDuration = 0.15f;
    std::string fingerSprite = "finger-hint";
    float fingerTravel = 150.0f;
    float fingerSwipeDuration = 0.9f;

    // The refusal notice: a marker on the side of the refused segment, its icon text upright.
    float noticeDistance = 120.0f;
    Platform::Vector2 noticeMarkerSize{60, 44};
    float noticeFontSize = 40.0f;
    float noticeDuration = 1.2f;
    std::string noticeMarkerSprite = "notice-marker";

    // Flying numbers: they rise and fade over the frames and over the boss's bar.
    float numberFontSize = 60.0f;
    float numberRise = 90.0f;
    float numberDuration = 0.9f;
    Platform::Color healColor{0.36f, 0.92f, 0.42f, 1.0f};
    Platform::Color damageColor{0.95f, 0.3f, 0.28f, 1.0f};
    float numberSpawnHeight = 0.15f; // of the hex's height, above its middle
    // The boss's numbers start under its cast bar and sink a little as they fade, so they never
    // cross the boss's name over the bar, nor the skill queue under the panel.
    float bossNumberHeight = -115.0f; // from the boss bar's middle
    float bossNumberRise = -30.0f;
    float bossNumberFontSize = 48.0f;
    float bossNumberBorder = 200.0f; // clear of the pause button

    // On every hex frame: the glow of a touched or held hex and the tap skill's reload.
    std::string hexGlowSprite = "hex-glow";
    float touchGlowAlpha = 0.45f;
    float hintGlowDuration = 0.12f;
    std::string tapReloadSprite = "tap-reload";
};

struct BattleInputViews {
    CircleInputController* input = nullptr;
    CircleInputUIController* circle = nullptr;
    UnitInfoUIController* unitInfo = nullptr;
    std::vector<SkillUI*> skillButtons;  // the bar, segments 0 to 5
    std::vector<SkillUI*> circleButtons; // the ring's icons, segments 0 to 5
    BattleSkillsSelector* skillBar = nullptr;
    BattleSkillsInfoController* dialog = nullptr;
    BattleSkillInfoUI* dialogDetails = nullptr;
    SkillUsingUINotifier* notice = nullptr;
    UnitsFlyingTextController* unitNumbers = nullptr;
    BossFlyingTextController* bossNumbers = nullptr;
};

// Builds the screen-wide input views under the screen's views: fieldCenter is the object the hex
// frames stand under, templates an inactive holder of copied templates, the bubble the boss's.
BattleInputViews BuildBattleInputViews(const BattleInputLayout& layout, Platform::Vector2 referenceResolution,
                                       int sortingOrder, Platform::SceneObject* views,
                                       Platform::SceneObject* fieldCenter, Platform::SceneObject* templates,
                                       UI::DialogController* bossBubble);

// The boss panel's numbers over its bar's fill; the panel's entity gains their component.
BossFlyingTextController* BuildBossNumbers(const BattleInputLayout& layout, Platform::Vector2 referenceResolution,
                                           Platform::SceneObject* bossPanel, Platform::SceneObject* bossBar,
                                           Platform::Image* bossFill, Platform::SceneObject* templates);

// Makes a hex frame template take gestures and show their looks: the targeter, the touched and
// held looks, the tap skill's reload over the class badge and the spawn place of its numbers.
void AddFrameInput(const BattleInputLayout& layout, const BattleInputViews& views, BattleUIUnit* frame);

} // namespace Brevane
