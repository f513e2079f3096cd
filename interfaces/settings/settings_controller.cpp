/*
 * Joins each stored setting to a change event: getters read the store, and setters write first and
 * raise the event afterwards, so a listener that reads the setting back gets the new value.
 * Setting objects and events are function-local statics, built on first use, so they do not depend
 * on the order in which other files' statics are initialised.
 */
#include "interfaces/settings/settings_controller.h"

namespace Settings {
namespace {

using namespace Utils::PlayerPrefsWrappers;

// MusicVolume becomes the key Settings_MusicVolume; changing either part would leave values stored
// under the old key unread.
std::string KeyOf(const char* name) { return std::string(SettingsController::SETTINGS) + "_" + name; }

const SettingsValue<float>& MusicVolumeValue() {
    static const SettingsValue<float> v(std::make_unique<FloatPrefsWrapper>(KeyOf("MusicVolume")), 25.0f);
    return v;
}
const SettingsValue<float>& SoundsVolumeValue() {
    static const SettingsValue<float> v(std::make_unique<FloatPrefsWrapper>(KeyOf("SoundsVolume")), 50.0f);
    return v;
}
const SettingsValue<bool>& EnergySafeValue() {
    static const SettingsValue<bool> v(std::make_unique<BoolPrefsWrapper>(KeyOf("EnergySafe")), false);
    return v;
}
const SettingsValue<std::string>& LanguageValue() {
    static const SettingsValue<std::string> v(std::make_unique<StringPrefsWrapper>(KeyOf("Language")), std::string());
    return v;
}

struct Events {
    Platform::Signal<> music;
    Platform::Signal<> sounds;
    Platform::Signal<bool> energy;
    Platform::Signal<const std::string&> language;
};
Events& E() {
    static Events e;
    return e;
}

} // namespace

// Not a pure read: with no value stored, it first writes the default of 25, and raises no event
// for that.
float SettingsController::MUSIC_VOLUME() { return MusicVolumeValue().Value(); }
void SettingsController::SET_MUSIC_VOLUME(float value) {
    MusicVolumeValue().SetValue(value);
    E().music.Invoke();
}
float SettingsController::SOUNDS_VOLUME() { return SoundsVolumeValue().Value(); }
void SettingsController::SET_SOUNDS_VOLUME(float value) {
    SoundsVolumeValue().SetValue(value);
    E().sounds.Invoke();
}
bool SettingsController::IS_ENERGY_SAFE() { return EnergySafeValue().Value(); }
void SettingsController::SET_IS_ENERGY_SAFE(bool value) {
    EnergySafeValue().SetValue(value);
    // Listeners get the value as the store returns it, not the argument.
    E().energy.Invoke(EnergySafeValue().Value());
}
std::string SettingsController::LANGUAGE() { return LanguageValue().Value(); }
void SettingsController::SET_LANGUAGE(const std::string& value) {
    LanguageValue().SetValue(value);
    // A separate copy, so the listeners of this call get the same text even if one of them sets
    // the language again.
    const std::string stored = LanguageValue().Value();
    E().language.Invoke(stored);
}

Platform::Signal<>& SettingsController::OnMusicVolumeChanged() { return E().music; }
Platform::Signal<>& SettingsController::OnSoundsVolumeChanged() { return E().sounds; }
Platform::Signal<bool>& SettingsController::OnEnergySafeChanged() { return E().energy; }
Platform::Signal<const std::string&>& SettingsController::OnLanguageChanged() { return E().language; }

// Only the subscriptions go; the stored values stay.
void SettingsController::Reset() {
    E().music.RemoveAllListeners();
    E().sounds.RemoveAllListeners();
    E().energy.RemoveAllListeners();
    E().language.RemoveAllListeners();
}

} // namespace Settings
