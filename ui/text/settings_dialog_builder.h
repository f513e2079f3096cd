#pragma once
#include <string>

#include "ecs/entity.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/screens/canvas_order.h"
#include "ui/text/settings_dialog_controller.h"

namespace Brevane {

// Where the settings dialog's parts stand, in canvas units from the panel's centre, and what they
// look like.
struct SettingsDialogLayout {
    // The settings dialog's layer: over the menus and their panels, under the loader. Its sorting
    // order comes from the layer table.
    CanvasOrder layer = CanvasOrder::SETTINGS_DIALOG;
    Platform::Vector2 referenceResolution{1080, 1920};
    // A dimmed veil over the screen under the dialog; a press on it closes the dialog.
    std::string veilSprite = "white";
    Platform::Color veilColor{0, 0, 0, 0.6f};
    Platform::Vector2 panelSize{880, 1240};
    std::string panelSprite = "settings-panel";
    std::string titleKey = "settings.title";
    Platform::Vector2 titlePosition{0, 540};
    float titleFontSize = 64.0f;
    float textFontSize = 40.0f;
    Platform::Vector2 closePosition{380, 560};
    Platform::Vector2 closeSize{96, 96};
    std::string closeSprite = "close-button";
    // A volume row: its label on the left, the figure on the right, the slider beneath.
    std::string musicKey = "settings.music";
    std::string soundsKey = "settings.sounds";
    Platform::Vector2 musicRowPosition{0, 380};
    Platform::Vector2 soundsRowPosition{0, 200};
    Platform::Vector2 volumeLabelSize{500, 60};
    Platform::Vector2 volumeFigureSize{160, 60};
    float sliderOffset = -70.0f;
    Platform::Vector2 sliderSize{680, 44};
    Platform::Vector2 sliderHandleSize{64, 64};
    std::string sliderBackSprite = "settings-slider-back";
    std::string sliderFillSprite = "settings-slider-fill";
    std::string sliderHandleSprite = "settings-slider-handle";
    // The energy-saving row: label and toggle.
    std::string energySafeKey = "settings.energy-safe";
    Platform::Vector2 energySafePosition{0, 40};
    Platform::Vector2 toggleSize{96, 96};
    std::string toggleBackSprite = "settings-toggle";
    std::string toggleMarkSprite = "settings-toggle-mark";
    // The language row: label, the button that shows the chosen language's name and opens the list
    // under it.
    std::string languageKey = "settings.language";
    Platform::Vector2 languagePosition{0, -120};
    Platform::Vector2 languageButtonSize{360, 100};
    std::string languageButtonSprite = "button-secondary";
    Platform::Vector2 languageElementSize{360, 90};
    float languageElementSpacing = 8.0f;
    std::string languageElementSprite = "settings-language-element";
    std::string languageSelectedSprite = "settings-language-selected";
    float dropdownDuration = 0.15f;
    // The studio's pages.
    Platform::Vector2 discordPosition{-140, -470};
    Platform::Vector2 vkPosition{140, -470};
    Platform::Vector2 socialSize{140, 140};
    std::string discordSprite = "social-discord";
    std::string vkSprite = "social-vk";
};

struct SettingsDialogObjects {
    Platform::SceneObject* root = nullptr;
    UI::SettingsDialogController* dialog = nullptr;
    Platform::Button* veilButton = nullptr;
    Platform::Button* closeButton = nullptr;
    // The modal SETTINGS screen.
    OstrumEcs::EntityPtr entity;
};

// Builds the dialog, closed, on a canvas of its own under the parent. The ECS registry must be
// filled.
SettingsDialogObjects BuildSettingsDialog(Platform::SceneObject* parent, const SettingsDialogLayout& layout);

} // namespace Brevane
