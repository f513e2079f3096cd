#include "ui/text/i18n_controller.h"

#include "interfaces/settings/settings_controller.h"
#include "platform/log.h"
#include "ui/text/i18n.h"
#include "ui/text/translatable.h"

namespace MultiLanguage {
namespace {

using Settings::SettingsController;

// A stored code names a file: only the shipped ones may (a damaged or edited settings file could
// otherwise point outside the language folder, or at nothing, and blank every text).
bool Refuse(const std::string& code) {
    if (I18N::IsShippedLanguage(code)) return false;
    Platform::Log::Error("The stored language \"" + code + "\" is not one the game ships; the phone's language \"" +
                         I18N::GetSystemLanguage() + "\" is stored instead");
    return true;
}

} // namespace

void I18NController::Awake() {
    if (I18NController* existing = instance_.Get(); existing && existing != this) {
        Platform::SceneObject::Destroy(GetSceneObject());
        return;
    }
    instance_ = this;
    Platform::SceneObject::DontDestroyOnLoad(GetSceneObject());
    LoadLanguage();
}

void I18NController::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

void I18NController::LoadLanguage() {
    std::string code = SettingsController::LANGUAGE();
    if (code.empty() || Refuse(code)) {
        code = I18N::GetSystemLanguage();
        SettingsController::SET_LANGUAGE(code);
    }
    I18N::SwitchLanguage(code);
}

void I18NController::SwitchClientLanguage(const std::string& code) {
    if (Refuse(code)) {
        // Storing it comes back here with the shipped code.
        SettingsController::SET_LANGUAGE(I18N::GetSystemLanguage());
        return;
    }
    I18N::SwitchLanguage(code);
    SwitchUILanguage();
}

void I18NController::SwitchUILanguage() { ITranslatable::UpdateAll(); }

void I18NConnector::Awake() {
    if (I18NConnector* existing = instance_.Get(); existing && existing != this) {
        Platform::SceneObject::Destroy(GetSceneObject());
        return;
    }
    instance_ = this;
    Platform::SceneObject::DontDestroyOnLoad(GetSceneObject());
    // From its first moment, so no stored change is missed before the first frame.
    *subscription_ = SettingsController::OnLanguageChanged().AddListener(
        [](const std::string& code) { I18NController::SwitchClientLanguage(code); });
}

void I18NConnector::OnDestroy() {
    if (*subscription_) SettingsController::OnLanguageChanged().RemoveListener(**subscription_);
    *subscription_ = std::nullopt;
    if (instance_.Get() == this) instance_ = nullptr;
}

} // namespace MultiLanguage
