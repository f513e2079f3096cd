#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace Platform {

using SettingsValue = std::variant<int32_t, float, std::string>;
using SettingsMap = std::map<std::string, SettingsValue>;

// Where the settings store keeps what was saved.
class ISettingsBackend {
public:
    virtual ~ISettingsBackend() = default;
    // What was last saved; none and an error in the log when it cannot be read.
    virtual SettingsMap Load() = 0;
    // Makes the values durable; false (and an error in the log) when that failed.
    virtual bool Save(const SettingsMap& values) = 0;
};

// Keeps the saved copy in memory: tests "restart" by loading it again.
class MemorySettingsBackend final : public ISettingsBackend {
public:
    SettingsMap Load() override { return saved; }
    bool Save(const SettingsMap& values) override {
        saved = values;
        ++saveCount;
        return true;
    }
    SettingsMap saved;
    int saveCount = 0;
};

// One file in the user data folder, replaced atomically on each save: the new contents go to a
// temporary file that is flushed and synced, then renamed over the old one, so a crash during a
// save leaves the previous save whole. A file that cannot be read is logged and moved aside, never
// deleted.
class FileSettingsBackend final : public ISettingsBackend {
public:
    explicit FileSettingsBackend(std::filesystem::path file) : file_(std::move(file)) {}
    // The game's settings file, "settings.dat" in the user data folder.
    static std::shared_ptr<FileSettingsBackend> InUserDataFolder();
    SettingsMap Load() override;
    bool Save(const SettingsMap& values) override;
    const std::filesystem::path& File() const { return file_; }
    std::filesystem::path TemporaryFile() const;

    static std::string Encode(const SettingsMap& values);
    // None when the text is not a whole settings file.
    static std::optional<SettingsMap> Decode(const std::string& text);

private:
    std::filesystem::path file_;
};

// The key-value settings store of the game. Changes are visible at once and durable after Save.
// A read of a key that holds another type answers the default.
class SettingsStore {
public:
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = std::string());
    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();

    // Switches to a backend and loads what it holds (unsaved changes are dropped).
    static void UseBackend(std::shared_ptr<ISettingsBackend> backend);
    // Drops unsaved changes and reads the backend again, as a restart would.
    static void Reload();
    static const SettingsMap& Values();

    // An empty memory backend.
    static void Reset();
};

} // namespace Platform
