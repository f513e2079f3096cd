/*
 * Converts the values that need more than one plain store call: 64-bit integers and dates travel
 * as decimal text, flag arrays as two integers under keys derived from the wrapper's own. Text
 * that does not parse raises StoredValueError, with the key and the text in its message, instead
 * of turning into a default.
 */
#include "interfaces/stored/prefs_wrappers.h"

#include "config/reflection/scalar_text.h"

namespace Utils::PlayerPrefsWrappers {

namespace {
int64_t ParseStoredLong(const std::string& key, const std::string& text) {
    auto value = Kolvent::Converting::ParseInt64(text);
    if (!value) throw StoredValueError("the stored value \"" + key + "\" is no 64-bit integer: \"" + text + "\"");
    return *value;
}
} // namespace

int64_t LongPrefsWrapper::GetFromPrefs() const {
    return ParseStoredLong(Key, Platform::SettingsStore::GetString(Key));
}

void LongPrefsWrapper::SetToPrefs(const int64_t& value) const {
    Platform::SettingsStore::SetString(Key, Kolvent::Converting::FormatInt64(value));
}

std::optional<DateTime> DateTimeWrapper::GetFromPrefs() const {
    const std::string text = Platform::SettingsStore::GetString(Key);
    // Must come before the parse: empty text is how SetToPrefs stores no date, and it would fail
    // as an integer.
    if (Kolvent::Converting::IsBlank(text)) return std::nullopt;
    const int64_t ticks = ParseStoredLong(Key, text);
    // A number can parse and still be no date: -1 is refused here, while 0 is the first tick of
    // year 1.
    if (ticks < 0 || ticks > DateTime::MAX_TICKS)
        throw StoredValueError("the stored value \"" + Key + "\" is no date and time: " + text + " ticks");
    return DateTime{ticks};
}

void DateTimeWrapper::SetToPrefs(const std::optional<DateTime>& value) const {
    Platform::SettingsStore::SetString(Key, value ? Kolvent::Converting::FormatInt64(value->Ticks) : std::string());
}

Ostrum::Utils::BoolArray BoolArrayPrefsWrapper::GetFromPrefs() const {
    return Ostrum::Utils::BoolArray(Platform::SettingsStore::GetInt(DataKey()),
                                    Platform::SettingsStore::GetInt(LengthKey()));
}

void BoolArrayPrefsWrapper::SetToPrefs(const Ostrum::Utils::BoolArray& value) const {
    Platform::SettingsStore::SetInt(DataKey(), value.Data);
    Platform::SettingsStore::SetInt(LengthKey(), value.Length);
}

// The base class would ask for the bare key, which SetToPrefs does not write; the data key alone
// decides.
bool BoolArrayPrefsWrapper::HasValue() const { return Platform::SettingsStore::HasKey(DataKey()); }

void BoolArrayPrefsWrapper::Clear() const {
    Platform::SettingsStore::DeleteKey(DataKey());
    Platform::SettingsStore::DeleteKey(LengthKey());
}

} // namespace Utils::PlayerPrefsWrappers
