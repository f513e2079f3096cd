#pragma once
#include <string>

#include "platform/signal.h"

namespace Settings {

// One stored setting whose default is written to the store the first time it is read, so a later
// change of the default does not change what the player has.
template <class T, class Storage>
class SettingsValue {
public:
    SettingsValue(std::string key, T defaultValue) : storage_(std::move(key)), DefaultValue(std::move(defaultValue)) {}
    T Value() const {
        if (!storage_.HasValue()) storage_.Set(DefaultValue);
        return storage_.Get();
    }
    void SetValue(const T& value) const { storage_.Set(value); }
    const std::string& Key() const { return storage_.Key(); }

private:
    Storage storage_;

public:
    const T DefaultValue;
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
