/*
 * Runs the settings dialog: opens and closes it, and passes each change of a control straight to
 * SettingsController. The first Show calls StartDialog, which adds the listeners and then puts the
 * stored settings into the controls; later shows skip both. From then on a changed control reaches
 * one of the Update methods, which store the value and refresh any text that goes with it. The
 * language list has one animator flag, SHOW, which also serves as the record of whether it is
 * open.
 */
#include "ui/text/settings_dialog_controller.h"

#include "interfaces/settings/settings_controller.h"
#include "battle/number_utils.h"
#include "platform/application.h"
#include "platform/log.h"
#include "presentation/screen_events.h"
#include "ui/text/i18n.h"

namespace Brevane::UI {

using Settings::SettingsController;

std::string SettingsDialogController::VolumeText(float value) {
    return std::to_string(TruncateToInt(value)) + "%";
}

void SettingsDialogController::Show() {
    // Done before the content is switched on, so the controls hold the stored settings when first
    // seen. Later shows do not read the settings again.
    if (!started_) StartDialog();
    if (auto* o = objectToToggle.Get()) o->SetActive(true);
}

void SettingsDialogController::Close() {
    // The language list is part of this visit: the next opening starts with it closed, so the
    // first click on its button opens it.
    if (auto* a = languageDropdownAnimator.Get()) a->SetBool(SHOW, false);
    if (auto* o = objectToToggle.Get()) o->SetActive(false);
}

void SettingsDialogController::Switch() {
    // Works on the content directly and sends the screen entity no event. Without a content object
    // IsShown is false, so this goes to Show.
    if (IsShown()) Close();
    else Show();
}

bool SettingsDialogController::IsShown() const {
    const auto* o = objectToToggle.Get();
    return o && o->ActiveSelf();
}

void SettingsDialogController::UpdateMusicVolume(float newValue) {
    if (auto* t = musicVolumeText.Get()) t->SetText(VolumeText(newValue));
    SettingsController::SET_MUSIC_VOLUME(newValue);
}

void SettingsDialogController::UpdateSoundsVolume(float newValue) {
    if (auto* t = soundsVolumeText.Get()) t->SetText(VolumeText(newValue));
    SettingsController::SET_SOUNDS_VOLUME(newValue);
}

void SettingsDialogController::UpdateEnergySafe(bool newValue) { SettingsController::SET_IS_ENERGY_SAFE(newValue); }

void SettingsDialogController::UpdateLanguage(MultiLanguage::LanguageElement* languageElement) {
    auto* selector = languageSelector.Get();
    if (!languageElement || !selector) return;
    // Copied: storing the language renders every text again, the list included.
    const std::string code = selector->GetKey(languageElement);
    SettingsController::SET_LANGUAGE(code);
    if (auto* t = currentLanguage.Get()) t->SetText(languageElement->Name());
    // The choice is made: the list has done its work.
    if (auto* a = languageDropdownAnimator.Get()) a->SetBool(SHOW, false);
}

void SettingsDialogController::SwitchLanguageDropdown() {
    // The flag flips at once, so a press during a fade already counts as the opposite request.
    if (auto* a = languageDropdownAnimator.Get()) a->SetBool(SHOW, !a->GetBool(SHOW));
}

// Meant to run once, from StartDialog: a second call would add the listeners again and open a page
// twice for one press.
void SettingsDialogController::InitSocialButtons() {
    if (auto* b = discordButton.Get()) b->onClick.AddListener([] { Platform::Application::OpenURL(DISCORD_SERVER); });
    auto* vk = vkButton.Get();
    if (!vk) return;
    const Platform::SystemLanguage language = Platform::Application::GetSystemLanguage();
    vk->Owner().SetActive(language == Platform::SystemLanguage::Russian ||
                          language == Platform::SystemLanguage::Ukrainian);
    vk->onClick.AddListener([] { Platform::Application::OpenURL(VK); });
}

void SettingsDialogController::StartDialog() {
    // The listeners added below hold a bare this, so the dialog must live as long as its controls
    // can call them.
    started_ = true;
    if (auto* b = languageButton.Get()) b->onClick.AddListener([this] { SwitchLanguageDropdown(); });
    for (const auto& close : closeButtons)
        if (auto* b = close.Get())
            b->onClick.AddListener([this] {
                // Copied: hiding the screen may drop the last other hold on the entity.
                const OstrumEcs::EntityPtr screen = entity;
                // Close is not called here: it follows from SettingsUISystem when the entity's
                // node leaves the active screens.
                if (screen) screen->SendEvent(HideScreenEvent{});
                else Close();
            });

    auto* music = musicSlider.Get();
    auto* sounds = soundsSlider.Get();
    auto* energy = energySafe.Get();
    if (music) music->onValueChanged.AddListener([this](float v) { UpdateMusicVolume(v); });
    if (sounds) sounds->onValueChanged.AddListener([this](float v) { UpdateSoundsVolume(v); });
    if (energy) energy->onValueChanged.AddListener([this](bool on) { UpdateEnergySafe(on); });
    if (music) music->SetValueWithoutNotify(SettingsController::MUSIC_VOLUME());
    if (sounds) sounds->SetValueWithoutNotify(SettingsController::SOUNDS_VOLUME());
    if (energy) energy->SetIsOnWithoutNotify(SettingsController::IS_ENERGY_SAFE());
    // Once, so the figures show; the stored values are written again.
    if (music) UpdateMusicVolume(music->Value());
    if (sounds) UpdateSoundsVolume(sounds->Value());
    if (energy) UpdateEnergySafe(energy->IsOn());

    if (auto* selector = languageSelector.Get()) {
        // Added before the selection below, so a choice reported through OnSelect already reaches
        // UpdateLanguage.
        selector->OnSelect.AddListener([this](MultiLanguage::LanguageElement* e) { UpdateLanguage(e); });
        selector->InitIfNeed();
        std::string code = SettingsController::LANGUAGE();
        // With no stored code the phone's language is tried first; a stored code the list lacks
        // falls back to it further down.
        if (code.empty()) code = MultiLanguage::I18N::GetSystemLanguage();
        if (!selector->TryToSelectByKey(code)) {
            Platform::Log::Error("The language list offers no \"" + code + "\": the phone's language is chosen");
            selector->TryToSelectByKey(MultiLanguage::I18N::GetSystemLanguage());
        }
    }
    InitSocialButtons();
}

} // namespace Brevane::UI
