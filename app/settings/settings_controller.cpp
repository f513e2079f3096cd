/*
 * Reads and writes the player's settings in the platform's store and tells listeners about
 * changes. Each setting pairs a typed key with a default in a SettingsValue, built on first use
 * and kept for the whole run. A setter writes to the store first and then raises its signal, so a
 * listener that reads the setting back gets the new value. The signals live in one shared Events
 * object, apart from the stored values.
 */
#include "app/settings/settings_controller.h"

#include "platform/settings_store.h"

namespace Settings {
namespace {

using Platform::SettingsStore;

// Minimal typed access to one settings key, in the stored forms the game uses: floats as floats,
// flags as the integer 1 or 0 (true when above 0), texts as texts.
class StoredKey {
public:
    explicit StoredKey(std::string key) : key_(std::move(key)) {}
    const std::string& Key() const { return key_; }
    // Tells a setting that was never stored from one stored as 0 or false, so that Value writes
    // the default only for the former.
    bool HasValue() const { return SettingsStore::HasKey(key_); }

protected:
    std::string key_;
};
class StoredFloat : public StoredKey {
public:
    using StoredKey::StoredKey;
    float Get() const { return SettingsStore::GetFloat(key_); }
    void Set(float v) const { SettingsStore::SetFloat(key_, v); }
};
class StoredBool : public StoredKey {
public:
    using StoredKey::StoredKey;
    // Any positive integer reads as true; zero and negative ones read as false.
    bool Get() const { return SettingsStore::GetInt(key_) > 0; }
    void Set(bool v) const { SettingsStore::SetInt(key_, v ? 1 : 0); }
};
class StoredString : public StoredKey {
public:
    using StoredKey::StoredKey;
    std::string Get() const { return SettingsStore::GetString(key_); }
    void Set(const std::string& v) const { SettingsStore::SetString(key_, v); }
};

// Joins the common prefix and the name, so "MusicVolume" becomes "Settings_MusicVolume". Changing
// either part makes the values already stored unreachable.
std::string KeyOf(const char* name) { return std::string(SettingsController::SETTINGS) + "_" + name; }

const SettingsValue<float, StoredFloat>& MusicVolumeValue() {
    // With nothing stored, the first read writes 25 and returns it. If the player then sets 0, the
    // key exists and later reads give 0.
    static const SettingsValue<float, StoredFloat> v(KeyOf("MusicVolume"), 25.0f);
    return v;
}
const SettingsValue<float, StoredFloat>& SoundsVolumeValue() {
    static const SettingsValue<float, StoredFloat> v(KeyOf("SoundsVolume"), 50.0f);
    return v;
}
const SettingsValue<bool, StoredBool>& EnergySafeValue() {
    static const SettingsValue<bool, StoredBool> v(KeyOf("EnergySafe"), false);
    return v;
}
const SettingsValue<std::string, StoredString>& LanguageValue() {
    static const SettingsValue<std::string, StoredString> v(KeyOf("Language"), std::string());
    return v;
}

struct Events {
    Platform::Signal<> music;
    Platform::Signal<> sounds;
    Platform::Signal<bool> energy;
    Platform::Signal<const std::string&> language;
};
// Built on the first call, so listeners can subscribe before any setting has been read or written.
Events& E() {
    static Events e;
    return e;
}

} // namespace

float SettingsController::MUSIC_VOLUME() { return MusicVolumeValue().Value(); }
void SettingsController::SET_MUSIC_VOLUME(float value) {
    MusicVolumeValue().SetValue(value);
    // The volume signals carry no value; listeners fetch it through the getter.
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
    // Sends what the store now holds rather than the argument.
    E().energy.Invoke(EnergySafeValue().Value());
}
std::string SettingsController::LANGUAGE() { return LanguageValue().Value(); }
void SettingsController::SET_LANGUAGE(const std::string& value) {
    LanguageValue().SetValue(value);
    // Read back once, so all listeners get the same stored text.
    const std::string stored = LanguageValue().Value();
    E().language.Invoke(stored);
}

Platform::Signal<>& SettingsController::OnMusicVolumeChanged() { return E().music; }
Platform::Signal<>& SettingsController::OnSoundsVolumeChanged() { return E().sounds; }
Platform::Signal<bool>& SettingsController::OnEnergySafeChanged() { return E().energy; }
Platform::Signal<const std::string&>& SettingsController::OnLanguageChanged() { return E().language; }

// Only the listeners go; stored settings stay. A listener that should hear changes after this has
// to subscribe again.
void SettingsController::Reset() {
    E().music.RemoveAllListeners();
    E().sounds.RemoveAllListeners();
    E().energy.RemoveAllListeners();
    E().language.RemoveAllListeners();
}

} // namespace Settings
