#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Platform {

using SettingsValue = std::variant<int32_t, float, std::string>;
using SettingsMap = std::map<std::string, SettingsValue>;

// Why a settings file was not read but put beside its place.
enum class SetAsideReason {
    Damaged,        // torn, altered or not a settings file at all
    UnknownVersion, // written by a build whose file format this build does not know
    Unreadable,     // the system refused to read it
};
const char* SetAsideReasonName(SetAsideReason reason);

// A settings file that a load found and did not read.
struct SetAsideFile {
    std::filesystem::path file;   // where it was
    std::filesystem::path keptAs; // where it is kept now; empty when it could not be moved
    SetAsideReason reason = SetAsideReason::Damaged;
    std::string detail;           // what was wrong, for the log
};

// Where the settings store keeps what was saved.
class ISettingsBackend {
public:
    virtual ~ISettingsBackend() = default;
    // What was last saved; none and an error in the log when it cannot be read.
    virtual SettingsMap Load() = 0;
    // Makes the values durable; false (and an error in the log) when that failed.
    virtual bool Save(const SettingsMap& values) = 0;
    // The file the last Load set aside instead of reading, if any.
    virtual std::optional<SetAsideFile> LastSetAside() const { return std::nullopt; }
    // Keeps the values in a dated copy beside the saves, never replacing one; where it went, or
    // none (logged) when it could not be written.
    virtual std::optional<std::filesystem::path> KeepCopy(const SettingsMap& values) = 0;
    // Whether a save takes the disk's time, so the store writes it on its writer thread rather
    // than in the frame that asked for it.
    virtual bool WritesToDisk() const { return false; }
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
    // The copies are kept here under made-up paths "memory/copy-N".
    std::optional<std::filesystem::path> KeepCopy(const SettingsMap& values) override {
        copies.push_back(values);
        return std::filesystem::path("memory") / ("copy-" + std::to_string(copies.size()));
    }
    SettingsMap saved;
    int saveCount = 0;
    std::vector<SettingsMap> copies;
};

// One file in the user data folder, replaced atomically on each save: the new contents go to a
// temporary file of the save's own name that is flushed and synced, then renamed over the old one,
// so a crash during a save leaves the previous save whole (a temporary left behind is never read).
// A file that cannot be read (damaged, of a format version this build does not know, or refused
// by the system) is logged and moved aside under a dated name saying why, never deleted nor
// written over: while it could not be moved, saves are refused.
class FileSettingsBackend final : public ISettingsBackend {
public:
    // The file format this build writes and reads.
    static constexpr int FORMAT_VERSION = 1;

    // The moments of a save, in order, for tests that stop a save part-way.
    enum class SaveStage { TemporaryOpened, TemporaryHalfWritten, TemporaryWritten, TemporarySynced, Replaced };
    using SaveObserver = std::function<void(SaveStage)>;

    explicit FileSettingsBackend(std::filesystem::path file) : file_(std::move(file)) {}
    // The game's settings file, "settings.dat" in the user data folder.
    static std::shared_ptr<FileSettingsBackend> InUserDataFolder();
    SettingsMap Load() override;
    bool Save(const SettingsMap& values) override;
    std::optional<SetAsideFile> LastSetAside() const override { return setAside_; }
    // "settings.dat.copy-<UTC date and time>" beside the file ("-2", "-3"... when taken).
    std::optional<std::filesystem::path> KeepCopy(const SettingsMap& values) override;
    bool WritesToDisk() const override { return true; }
    const std::filesystem::path& File() const { return file_; }
    // Whether a name in the file's folder is one of its save temporaries.
    bool IsTemporaryFile(const std::filesystem::path& path) const;
    // Saves may run on the store's writer thread, so the observer is swapped under a lock.
    void SetSaveObserver(SaveObserver observer);

    static std::string Encode(const SettingsMap& values);
    // None when the text is not a whole settings file of this build's format.
    static std::optional<SettingsMap> Decode(const std::string& text);

    struct Inspection {
        std::optional<SettingsMap> values; // the whole file, when it reads
        std::optional<long long> version;  // the header's version, when the header is well formed
        std::string problem;               // why it does not read
    };
    static Inspection Inspect(const std::string& text);

private:
    bool WriteReplacing(const std::filesystem::path& target, const std::string& data, bool observe);
    void SetAside(SetAsideReason reason, const std::string& detail);

    std::filesystem::path file_;
    std::optional<SetAsideFile> setAside_;
    // A file that could not be read nor moved aside is not written over.
    bool refuseSaves_ = false;
    std::mutex observerMutex_;
    SaveObserver observer_;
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
    // Writes everything now, after any write still under way; false (logged) when it failed.
    static bool Save();
    // Asks for a save of everything as it stands when the frame ends: the saves asked for during
    // one frame become one write, and a file is written on the store's writer thread, so no frame
    // waits for the disk (a kill at any moment still finds the last whole save, the file being
    // replaced atomically). Outside a frame the save is made at once.
    static void SaveSoon();
    // The frame's end for the store (the engine calls it): the save asked for during the frame goes
    // to the writer, and the writes finished since the last frame are told to the save listener.
    static void EndFrame();
    // Waits until every asked-for write has reached the backend, and tells their results.
    static void WaitForWrites();
    // Told on the main thread of each save's result, whether it was written at once or later.
    using SaveListener = void (*)(bool saved);
    static void SetSaveListener(SaveListener listener);
    // From now until the next load nothing is written: the stored file stays as it is (logged
    // once, with why) and the game goes on from what the store holds in memory.
    static void KeepInMemoryOnly(const std::string& why);
    // Whether saves are held back: kept in memory only, or a file the load could neither read nor
    // set aside is in the way.
    static bool SavesHeldBack();

    // Switches to a backend and loads what it holds (unsaved changes are dropped).
    static void UseBackend(std::shared_ptr<ISettingsBackend> backend);
    // Drops unsaved changes and reads the backend again, as a restart would.
    static void Reload();
    static const SettingsMap& Values();

    // The file the last load (UseBackend or Reload) set aside instead of reading: which one, where
    // it is kept and why. None when the store loaded whole or there was nothing saved yet.
    static std::optional<SetAsideFile> SetAsideAtLoad();
    // Keeps the values as the last load read them (whatever changed since) in a dated copy beside
    // the saves; the copy's path, logged, or none when it could not be written. The progress loader
    // calls it before it clears progress it cannot read, so nothing the player had is lost.
    static std::optional<std::filesystem::path> CopyLoadedAside();

    // An empty memory backend.
    static void Reset();
};

} // namespace Platform
