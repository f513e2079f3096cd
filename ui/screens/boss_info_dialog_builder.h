#pragma once
#include <string>
#include <vector>

#include "ecs/entity.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/screens/boss_info_dialog.h"

namespace Brevane {

// Where the boss information dialog's parts stand, in canvas units from the panel's centre (y up),
// and what they look like (sprite catalogue ids).
struct BossInfoDialogLayout {
    // Over the battle, the boss selection screen and the menus' panels, under the loader.
    int sortingOrder = 148;
    Platform::Vector2 referenceResolution{1080, 1920};
    // A dimmed background over the whole screen that takes every press, so nothing under the
    // dialog is touched while it is open.
    std::string veilSprite = "white";
    Platform::Color veilColor{0, 0, 0, 0.65f};
    Platform::Vector2 panelSize{960, 1560};
    std::string panelSprite = "boss-info-panel";
    Platform::Vector2 closePosition{420, 720};
    Platform::Vector2 closeSize{96, 96};
    std::string closeSprite = "close-button";

    Platform::Vector2 namePosition{0, 680};
    Platform::Vector2 nameSize{740, 80};
    float nameFontSize = 56.0f;
    Platform::Vector2 descriptionPosition{0, 550};
    Platform::Vector2 descriptionSize{860, 150};
    float descriptionFontSize = 32.0f;

    // Maximum health, then the regeneration on a party member's death (its picture and caption
    // show only when the boss regenerates on the first and on later deaths).
    Platform::Vector2 healthIconPosition{-400, 420};
    // The number starts a little right of its heart.
    Platform::Vector2 healthTextPosition{-200, 420};
    Platform::Vector2 regenIconPosition{20, 420};
    Platform::Vector2 regenTextPosition{220, 420};
    Platform::Vector2 iconSize{64, 64};
    Platform::Vector2 figureSize{280, 64};
    float figureFontSize = 40.0f;
    std::string healthSprite = "boss-info-health";
    std::string regenSprite = "boss-info-regen";
    Platform::Vector2 regenCaptionPosition{220, 370};
    Platform::Vector2 regenCaptionSize{360, 40};
    float captionFontSize = 26.0f;
    std::string regenCaptionKey = "battle.boss-info.regen";

    Platform::Vector2 skillsTitlePosition{0, 300};
    Platform::Vector2 skillsTitleSize{860, 60};
    float skillsTitleFontSize = 40.0f;
    std::string skillsTitleKey = "battle.boss-info.skills";
    // The list hangs from its top edge; lines one under the other.
    Platform::Vector2 listTopPosition{0, 250};
    float lineSpacing = 14.0f;
    Platform::Vector2 lineSize{880, 170};
    std::string lineSprite = "boss-info-line";
    std::string queueBorderSprite = "boss-info-queue-border";
    Platform::Vector2 skillIconPosition{-350, 0};
    Platform::Vector2 skillIconSize{112, 128};
    Platform::Vector2 lineDescriptionPosition{70, 22};
    Platform::Vector2 lineDescriptionSize{660, 96};
    float lineDescriptionFontSize = 28.0f;
    Platform::Vector2 lineTargetPosition{70, -52};
    Platform::Vector2 lineTargetSize{660, 40};
    float lineTargetFontSize = 26.0f;
    Platform::Color targetColor{0.98f, 0.82f, 0.45f, 1.0f};
    // The bosses' skill pictures; other ids show the unknown skill.
    std::vector<std::string> skillSprites{"boss-skill-crush", "boss-skill-quake", "boss-skill-venom",
                                          "boss-skill-bolt", "boss-skill-harden"};
    std::string unknownSkillSprite = "skill-unknown";
};

struct BossInfoDialogObjects {
    Platform::SceneObject* root = nullptr;
    UI::BossInfoDialog* dialog = nullptr;
    UI::BossInfoSkillContainer* skills = nullptr;
    Platform::Button* closeButton = nullptr;
    Platform::SceneObject* veil = nullptr;
    // The entity that holds the dialog's component.
    OstrumEcs::EntityPtr entity;
};

// Builds the dialog, closed, on a canvas of its own under the parent (a root of the scene without
// one). The ECS registry must be filled.
BossInfoDialogObjects BuildBossInfoDialog(Platform::SceneObject* parent, const BossInfoDialogLayout& layout);

} // namespace Brevane
