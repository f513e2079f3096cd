#pragma once
#include <string>
#include <vector>

#include "ecs/entity.h"
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/text/language_selector.h"

namespace Brevane::UI {

// The settings dialog, a modal screen: music and sound volumes, energy saving, the language list
// and the studio's two social pages. Every change is stored at once, and the stored setting tells
// the audio, the frame rate or the texts itself.
class SettingsDialogController : public Platform::BehaviourOf<SettingsDialogController> {
public:
    // The flag of the language list's animator that shows the list.
    static constexpr const char* SHOW = "Show";
    // The studio's pages; placeholders until the studio's own pages exist.
    static constexpr const char* DISCORD_SERVER = "https://example.org/brevane/discord";
    static constexpr const char* VK = "https://example.org/brevane/vk";

    // The dialog's screen entity, which the close buttons ask to hide.
    OstrumEcs::EntityPtr entity;
    Platform::Ref<Platform::SceneObject> objectToToggle;
    Platform::Ref<Platform::Text> musicVolumeText;
    Platform::Ref<Platform::Text> soundsVolumeText;
    Platform::Ref<Platform::Text> currentLanguage;
    Platform::Ref<Platform::Slider> musicSlider;
    Platform::Ref<Platform::Slider> soundsSlider;
    Platform::Ref<Platform::Toggle> energySafe;
    Platform::Ref<MultiLanguage::LanguageSelector> languageSelector;
    Platform::Ref<Platform::Button> languageButton;
    Platform::Ref<Platform::Button> discordButton;
    Platform::Ref<Platform::Button> vkButton;
    std::vector<Platform::Ref<Platform::Button>> closeButtons;
    Platform::Ref<Platform::Animator> languageDropdownAnimator;

    // The controls are wired and take the stored settings the first time the dialog shows.
    void Show();
    void Close();
    void Switch();
    bool IsShown() const;

    // The figure shows the whole-number part and "%"; the stored volume takes the value itself.
    void UpdateMusicVolume(float newValue);
    void UpdateSoundsVolume(float newValue);
    void UpdateEnergySafe(bool newValue);
    // Stores the element's language code, which reloads the language and renders every text again.
    void UpdateLanguage(MultiLanguage::LanguageElement* languageElement);
    void SwitchLanguageDropdown();
    // The Discord page always; the VK page only for a Russian or Ukrainian phone.
    void InitSocialButtons();

    // "37%" for 37.9: truncated toward zero.
    static std::string VolumeText(float value);
    bool IsStarted() const { return started_; }

private:
    void StartDialog();
    bool started_ = false;
};

} // namespace Brevane::UI
