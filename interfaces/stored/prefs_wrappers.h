#pragma once
// Stored-value wrappers: the only way to the settings store. One wrapper per key, made once and
// kept by its owner; it holds the key only, so every get reads the store and every set writes it
// (the store is saved to disk only by its explicit Save).
//
//     static const Utils::PlayerPrefsWrappers::IntPrefsWrapper MUSIC_VOLUME{"Settings_MusicVolume"};
//     int volume = MUSIC_VOLUME.HasValue() ? MUSIC_VOLUME.GetFromPrefs() : 25;
//     static const Utils::PlayerPrefsWrappers::YamlPrefsWrapper<Brevane::BattleStatisticsComponent>
//         BATTLE_STATS{"BattleStats"};
//     BATTLE_STATS.SetToPrefs(stats);                    // YAML text of the record
//     std::shared_ptr<...> back = BATTLE_STATS.GetFromPrefs(); // none for empty text
//
// How each kind is stored: integers, floats and texts as themselves; flags as 1 or 0 (read: above
// 0); enumerations as their integer; 64-bit integers and date-times (ticks) as decimal text, no
// date-time as empty text; BoolArray as two integers under key + "_data" and key + "_length";
// records and lists as YAML text (entries the type lacks are ignored when read).
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "interfaces/stored/bool_array.h"
#include "interfaces/stored/date_time.h"
#include "config/reflection/yaml_reader.h"
#include "config/reflection/yaml_writer.h"
#include "platform/settings_store.h"

namespace Utils::PlayerPrefsWrappers {

// Stored text that is not what its wrapper writes (a 64-bit integer or a tick count that does not
// parse). Raised to the caller, as a YAML text that does not read raises Converting::ReadError.
class StoredValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
class AbstractPrefsWrapper {
public:
    explicit AbstractPrefsWrapper(std::string key) : Key(std::move(key)) {}
    virtual ~AbstractPrefsWrapper() = default;

    const std::string Key;

    // Reads and converts the stored value; expects the key to exist (an absent key reads as the
    // store's fallback, converted).
    virtual T GetFromPrefs() const = 0;
    virtual void SetToPrefs(const T& value) const = 0;
    virtual bool HasValue() const { return Platform::SettingsStore::HasKey(Key); }
    virtual void Clear() const { Platform::SettingsStore::DeleteKey(Key); }

    // The stored value, or the type's empty value (0, false, none) when there is none.
    T GetFromPrefsOrDefault() const { return HasValue() ? GetFromPrefs() : T{}; }
};

// For value types.
template <class T>
class StructPrefsWrapper : public AbstractPrefsWrapper<T> {
public:
    using AbstractPrefsWrapper<T>::AbstractPrefsWrapper;
    std::optional<T> GetFromPrefsOrNull() const {
        if (!this->HasValue()) return std::nullopt;
        return this->GetFromPrefs();
    }
};

// For reference types.
template <class T>
class ClassPrefsWrapper : public AbstractPrefsWrapper<T> {
public:
    using AbstractPrefsWrapper<T>::AbstractPrefsWrapper;
};

class IntPrefsWrapper : public StructPrefsWrapper<int32_t> {
public:
    using StructPrefsWrapper::StructPrefsWrapper;
    IntPrefsWrapper(std::string key, int32_t value) : StructPrefsWrapper(std::move(key)) { SetToPrefs(value); }
    int32_t GetFromPrefs() const override { return Platform::SettingsStore::GetInt(Key); }
    void SetToPrefs(const int32_t& value) const override { Platform::SettingsStore::SetInt(Key, value); }
};

class FloatPrefsWrapper : public StructPrefsWrapper<float> {
public:
    using StructPrefsWrapper::StructPrefsWrapper;
    FloatPrefsWrapper(std::string key, float value) : StructPrefsWrapper(std::move(key)) { SetToPrefs(value); }
    float GetFromPrefs() const override { return Platform::SettingsStore::GetFloat(Key); }
    void SetToPrefs(const float& value) const override { Platform::SettingsStore::SetFloat(Key, value); }
};

class BoolPrefsWrapper : public StructPrefsWrapper<bool> {
public:
    using StructPrefsWrapper::StructPrefsWrapper;
    BoolPrefsWrapper(std::string key, bool value) : StructPrefsWrapper(std::move(key)) { SetToPrefs(value); }
    bool GetFromPrefs() const override { return Platform::SettingsStore::GetInt(Key) > 0; }
    void SetToPrefs(const bool& value) const override { Platform::SettingsStore::SetInt(Key, value ? 1 : 0); }
};

template <class E>
class EnumPrefsWrapper : public StructPrefsWrapper<E> {
    static_assert(std::is_enum_v<E>);
    static_assert(sizeof(E) <= sizeof(int32_t), "an enumeration is stored as a 32-bit integer");

public:
    using StructPrefsWrapper<E>::StructPrefsWrapper;
    EnumPrefsWrapper(std::string key, E value) : StructPrefsWrapper<E>(std::move(key)) { SetToPrefs(value); }
    E GetFromPrefs() const override {
        return static_cast<E>(static_cast<std::underlying_type_t<E>>(Platform::SettingsStore::GetInt(this->Key)));
    }
    void SetToPrefs(const E& value) const override {
        Platform::SettingsStore::SetInt(this->Key, static_cast<int32_t>(value));
    }
};

class LongPrefsWrapper : public StructPrefsWrapper<int64_t> {
public:
    using StructPrefsWrapper::StructPrefsWrapper;
    LongPrefsWrapper(std::string key, int64_t value) : StructPrefsWrapper(std::move(key)) { SetToPrefs(value); }
    // Raises StoredValueError when the text is no decimal 64-bit integer (an absent key included).
    int64_t GetFromPrefs() const override;
    void SetToPrefs(const int64_t& value) const override;
};

class StringPrefsWrapper : public ClassPrefsWrapper<std::string> {
public:
    using ClassPrefsWrapper::ClassPrefsWrapper;
    StringPrefsWrapper(std::string key, const std::string& value) : ClassPrefsWrapper(std::move(key)) {
        SetToPrefs(value);
    }
    std::string GetFromPrefs() const override { return Platform::SettingsStore::GetString(Key); }
    void SetToPrefs(const std::string& value) const override { Platform::SettingsStore::SetString(Key, value); }
};

// An optional date and time, stored as its tick count in decimal; none as empty text.
class DateTimeWrapper : public AbstractPrefsWrapper<std::optional<DateTime>> {
public:
    using AbstractPrefsWrapper::AbstractPrefsWrapper;
    DateTimeWrapper(std::string key, std::optional<DateTime> value) : AbstractPrefsWrapper(std::move(key)) {
        SetToPrefs(value);
    }
    // Empty or blank text gives none; raises StoredValueError for text that is no tick count.
    std::optional<DateTime> GetFromPrefs() const override;
    void SetToPrefs(const std::optional<DateTime>& value) const override;
};

class BoolArrayPrefsWrapper : public AbstractPrefsWrapper<Ostrum::Utils::BoolArray> {
public:
    using AbstractPrefsWrapper::AbstractPrefsWrapper;
    BoolArrayPrefsWrapper(std::string key, const Ostrum::Utils::BoolArray& value)
        : AbstractPrefsWrapper(std::move(key)) {
        SetToPrefs(value);
    }
    Ostrum::Utils::BoolArray GetFromPrefs() const override;
    void SetToPrefs(const Ostrum::Utils::BoolArray& value) const override;
    bool HasValue() const override;
    void Clear() const override;

    std::string DataKey() const { return Key + "_data"; }
    std::string LengthKey() const { return Key + "_length"; }
};

// A record or list as YAML text, fields under their exact names. The writer leaves out only what
// equals a freshly made T, so every value written reads back; the reader ignores entries that T
// lacks and leaves absent ones at T's defaults. No value is written as empty text.
template <class T>
class YamlPrefsWrapper : public AbstractPrefsWrapper<std::shared_ptr<T>> {
    static_assert(Kolvent::Converting::IsSupported<T>(), "the YAML readers do not carry this type");

public:
    using AbstractPrefsWrapper<std::shared_ptr<T>>::AbstractPrefsWrapper;
    YamlPrefsWrapper(std::string key, const T& value) : AbstractPrefsWrapper<std::shared_ptr<T>>(std::move(key)) {
        SetToPrefs(value);
    }

    // None for empty or blank text; raises Converting::ReadError for text that does not read as T.
    std::shared_ptr<T> GetFromPrefs() const override {
        return Kolvent::Converting::FromYamlText<T>(Platform::SettingsStore::GetString(this->Key));
    }
    void SetToPrefs(const std::shared_ptr<T>& value) const override {
        Platform::SettingsStore::SetString(this->Key, value ? Kolvent::Converting::ToYamlText(*value) : std::string());
    }
    void SetToPrefs(const T& value) const {
        Platform::SettingsStore::SetString(this->Key, Kolvent::Converting::ToYamlText(value));
    }
};

} // namespace Utils::PlayerPrefsWrappers
