#pragma once
#include <memory>
#include <string>

#include "interfaces/stored/prefs_wrappers.h"
#include "platform/signal.h"

namespace Settings {

// One stored setting whose default is written to the store the first time it is read, so a later
// change of the default does not change what the player has.
template <class T>
class SettingsValue {
public:
    SettingsValue(std::unique_ptr<const Utils::PlayerPrefsWrappers::AbstractPrefsWrapper<T>> storage, T defaultValue)
        : DefaultValue(std::move(defaultValue)), storage_(std::move(storage)) {}
    T Value() const {
        if (!storage_->HasValue()) storage_->SetToPrefs(DefaultValue);
        return storage_->GetFromPrefs();
    }
    void SetValue(const T& value) const { storage_->SetToPrefs(value); }
    const std::string& Key() const { return storage_->Key; }

    const T DefaultValue;

private:
    std::unique_ptr<const Utils::PlayerPrefsWrappers::AbstractPrefsWrapper<T>> storage_;
};

// The player's four settings: music and sound volumes (0 to 100), energy saving and language.
// Setting one raises its change event, also when the value did not change.
class SettingsController {
public:
    static constexpr float MAX_VOLUME = 100.0f;
    static constexpr const char* SETTINGS = "Settings";

    static float MUSIC_VOLUME();
    static void SET_MUSIC_VOLUME(float value);
    static float SOUNDS_VOLUME();
    static void SET_SOUNDS_VOLUME(float value);
    static bool IS_ENERGY_SAFE();
    static void SET_IS_ENERGY_SAFE(bool value);
    static std::string LANGUAGE();
    static void SET_LANGUAGE(const std::string& value);

    static Platform::Signal<>& OnMusicVolumeChanged();
    static Platform::Signal<>& OnSoundsVolumeChanged();
    static Platform::Signal<bool>& OnEnergySafeChanged();
    static Platform::Signal<const std::string&>& OnLanguageChanged();

    // Drops every subscriber (tests).
    static void Reset();
};

} // namespace Settings
