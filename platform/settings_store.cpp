/*
 * Holds the settings as a typed key-value map in memory and saves it whole through an exchangeable
 * backend. Reads and changes touch the map alone; Save writes it in the calling thread, while
 * SaveSoon during a frame leaves it to EndFrame, which hands a copy to a writer thread when the
 * backend writes to disk. The file backend turns the map into checksummed text and replaces the
 * old file by renaming a finished temporary one. Reloading, switching backends and copying first
 * wait for the writer, so they never overlap a background save.
 */
#include "platform/settings_store.h"

#include <atomic>
#include <condition_variable>
#include <thread>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/engine.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/log.h"

namespace Platform {
namespace {

using namespace FileIo;

// The space at the end belongs to the magic: Inspect reads the version digits directly after it.
constexpr std::string_view kMagic = "BREVANE-SETTINGS ";

// The header of the format this build writes: the magic and the version.
const std::string& Header() {
    static const std::string header = std::string(kMagic) + std::to_string(FileSettingsBackend::FORMAT_VERSION) + '\n';
    return header;
}

// Without a format or precision, to_chars gives the shortest text that reads back as the same
// float (0.1f becomes "0.1"), and it ignores the locale's decimal sign.
std::string FloatText(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

} // namespace

// The words complete the log sentence "Settings file ... is ..." in SetAside.
const char* SetAsideReasonName(SetAsideReason reason) {
    switch (reason) {
    case SetAsideReason::Damaged: return "damaged";
    case SetAsideReason::UnknownVersion: return "of an unknown format version";
    case SetAsideReason::Unreadable: return "unreadable";
    }
    return "?";
}

// Each entry is a line with type, key length and value length, then key and value back to back:
// the integer 42 under "score" becomes "i 5 2", a newline, "score42", a newline. Since the lengths
// say where each part ends, keys and texts may hold newlines or spaces without escaping.
std::string FileSettingsBackend::Encode(const SettingsMap& values) {
    std::string body(Header());
    for (const auto& [key, value] : values) {
        char type = 's';
        std::string text;
        if (auto* i = std::get_if<int32_t>(&value)) {
            type = 'i';
            text = std::to_string(*i);
        } else if (auto* f = std::get_if<float>(&value)) {
            type = 'f';
            text = FloatText(*f);
        } else {
            text = std::get<std::string>(value);
        }
        body += type;
        body += ' ' + std::to_string(key.size()) + ' ' + std::to_string(text.size()) + '\n';
        body += key;
        body += text;
        body += '\n';
    }
    // Sixteen hex digits and the terminating zero. The sum is taken before the END line is added,
    // so it covers the header and the entries but not the closing line.
    char sum[17];
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(Fnv1a(body)));
    body += "END " + std::to_string(values.size()) + ' ' + sum + '\n';
    return body;
}

std::optional<SettingsMap> FileSettingsBackend::Decode(const std::string& text) { return Inspect(text).values; }

// Entries are collected in a local map that reaches the result after the closing line has passed
// its checks. A failure at any point therefore answers a problem and no values, never part of the
// settings.
FileSettingsBackend::Inspection FileSettingsBackend::Inspect(const std::string& text) {
    Inspection result;
    auto fail = [&result](const char* problem) {
        result.problem = problem;
        return result;
    };
    if (text.compare(0, kMagic.size(), kMagic) != 0) return fail("not a settings file");
    // The version is a plain decimal number ending the first line.
    const std::size_t versionEnd = text.find('\n', kMagic.size());
    // A missing newline counts as no digits. At most nine digits always fit the number, and the
    // minus sign is refused here because a number parser may accept it.
    const std::size_t digits = versionEnd == std::string::npos ? 0 : versionEnd - kMagic.size();
    long long version = 0;
    if (digits == 0 || digits > 9 || text[kMagic.size()] == '-' ||
        !ParseNumber(std::string_view(text).substr(kMagic.size(), digits), version))
        return fail("the header is damaged");
    // Stored before it is compared, so that Load can tell a file of another version from a damaged
    // one.
    result.version = version;
    if (version != FORMAT_VERSION) return fail("written in a format version this build does not know");

    SettingsMap out;
    std::size_t pos = versionEnd + 1;
    while (true) {
        const std::size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) return fail("cut short");
        const std::string_view line(text.data() + pos, eol - pos);
        // No entry can be mistaken for the closing line, as an entry has a space right after its
        // one-letter type.
        if (line.substr(0, 4) == "END ") {
            const std::string_view rest = line.substr(4);
            const std::size_t sp = rest.find(' ');
            if (sp == std::string_view::npos) return fail("the closing line is damaged");
            std::size_t count = 0;
            // Compared with the map, not with the entries read: two entries with the same key
            // leave one in the map, so "END 2" fails there.
            if (!ParseNumber(rest.substr(0, sp), count) || count != out.size())
                return fail("the key count does not match");
            char sum[17];
            // At this point pos is still the start of the END line, so the sum runs over the same
            // bytes that Encode summed.
            std::snprintf(sum, sizeof sum, "%016llx",
                          static_cast<unsigned long long>(Fnv1a(std::string_view(text.data(), pos))));
            if (rest.substr(sp + 1) != sum) return fail("the checksum does not match");
            if (eol + 1 != text.size()) return fail("text follows the closing line");
            result.values = std::move(out);
            return result;
        }
        // The shortest entry line has five characters, as in "s 1 0": the type and two one-digit
        // lengths with a space before each.
        if (line.size() < 5 || line[1] != ' ') return fail("an entry is damaged");
        const char type = line[0];
        const std::string_view sizes = line.substr(2);
        const std::size_t sp = sizes.find(' ');
        if (sp == std::string_view::npos) return fail("an entry is damaged");
        std::size_t keyLen = 0, valueLen = 0;
        if (!ParseNumber(sizes.substr(0, sp), keyLen) || !ParseNumber(sizes.substr(sp + 1), valueLen))
            return fail("an entry is damaged");
        pos = eol + 1;
        // Each length is compared with what is left instead of being added to pos, since a huge
        // length could wrap the sum around. Neither subtraction goes below zero: pos is at most
        // the text's size, and the second is reached only when the key fits.
        if (keyLen > text.size() - pos || valueLen > text.size() - pos - keyLen) return fail("cut short");
        std::string key = text.substr(pos, keyLen);
        const std::string_view value(text.data() + pos + keyLen, valueLen);
        pos += keyLen + valueLen;
        // The value may end exactly at the end of the text, so the bound is checked before the
        // newline is read.
        if (pos >= text.size() || text[pos] != '\n') return fail("an entry is damaged");
        ++pos;
        switch (type) {
        case 'i': {
            int32_t v = 0;
            if (!ParseNumber(value, v)) return fail("an integer is damaged");
            out[std::move(key)] = v;
            break;
        }
        case 'f': {
            float v = 0;
            if (!ParseNumber(value, v)) return fail("a number is damaged");
            out[std::move(key)] = v;
            break;
        }
        case 's': out[std::move(key)] = std::string(value); break;
        default: return fail("an entry is of no known type");
        }
    }
}

std::shared_ptr<FileSettingsBackend> FileSettingsBackend::InUserDataFolder() {
    return std::make_shared<FileSettingsBackend>(Paths::UserDataFolder() / "settings.dat");
}

// Matches the file's name, a dot, at least one character and ".tmp". For settings.dat that takes
// in settings.dat.7.tmp but not settings.dat.tmp, where one dot would have to serve both the
// beginning and the ending.
bool FileSettingsBackend::IsTemporaryFile(const std::filesystem::path& path) const {
    const std::string name = path.filename().string();
    const std::string own = file_.filename().string() + ".";
    return name.size() > own.size() + 4 && name.compare(0, own.size(), own) == 0 &&
           name.compare(name.size() - 4, 4, ".tmp") == 0;
}

// Moves the file that Load could not use to a name beside it, so that the next save does not
// replace it. The outcome is kept in setAside_; an empty keptAs there means the move failed, which
// SavesHeldBack looks for.
void FileSettingsBackend::SetAside(SetAsideReason reason, const std::string& detail) {
    std::string base = file_.filename().string();
    switch (reason) {
    case SetAsideReason::Damaged: base += ".corrupt-"; break;
    case SetAsideReason::UnknownVersion: base += ".unknown-version-"; break;
    case SetAsideReason::Unreadable: base += ".unreadable-"; break;
    }
    base += UtcStamp();
    SetAsideFile aside{file_, {}, reason, detail};
    if (auto kept = MoveToFreeName(file_, base)) {
        aside.keptAs = *kept;
        SyncFolder(file_.parent_path());
        Log::Error("Settings file " + file_.string() + " is " + SetAsideReasonName(reason) + " (" + detail +
                   "); kept as " + kept->string() + ", starting from defaults");
    } else {
        // The file is still in its place, and a save's rename would replace it. Save refuses from
        // here on, until another Load clears the flag.
        refuseSaves_ = true;
        Log::Error("Settings file " + file_.string() + " is " + SetAsideReasonName(reason) + " (" + detail +
                   ") and could not be moved aside (" + ErrnoText() +
                   "); starting from defaults, and no save will write over it");
    }
    setAside_ = std::move(aside);
}

SettingsMap FileSettingsBackend::Load() {
    setAside_.reset();
    refuseSaves_ = false;
    std::error_code ec;
    // The link itself is looked at, not its target: a link that points nowhere counts as present
    // and goes on to the read, while a missing file is a plain first start with no settings.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) return {};
    std::string error;
    const auto text = ReadWholeFile(file_, error);
    if (!text) {
        SetAside(SetAsideReason::Unreadable, error);
        return {};
    }
    Inspection inspection = Inspect(*text);
    if (inspection.values) return std::move(*inspection.values);
    // Kept for inspection, or for the build that knows its format; the game starts from defaults.
    if (inspection.version && *inspection.version != FORMAT_VERSION)
        SetAside(SetAsideReason::UnknownVersion, "format version " + std::to_string(*inspection.version) +
                                                     ", this build reads version " + std::to_string(FORMAT_VERSION));
    else
        SetAside(SetAsideReason::Damaged, inspection.problem);
    return {};
}

// Locked because a save on the writer thread may be copying the observer at the same moment.
void FileSettingsBackend::SetSaveObserver(SaveObserver observer) {
    std::lock_guard<std::mutex> lock(observerMutex_);
    observer_ = std::move(observer);
}

// Writes the data to a temporary file, syncs it and then renames it to the target, so the target's
// name never stands for a half-written file. The observer is copied under the lock and called
// without it, so a slow observer does not hold up SetSaveObserver. On failure the temporary file
// is removed and the reason logged.
bool FileSettingsBackend::WriteReplacing(const std::filesystem::path& target, const std::string& data, bool observe) {
    SaveObserver observer;
    if (observe) {
        std::lock_guard<std::mutex> lock(observerMutex_);
        observer = observer_;
    }
    auto stage = [&](SaveStage s) {
        if (observer) observer(s);
    };
    std::error_code ec;
    const auto dir = target.parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::Error("Cannot create the settings folder " + dir.string() + ": " + ec.message());
        return false;
    }
    std::filesystem::path tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // Named after the settings file even when the target is a copy. KeepCopy puts its target
        // in the same folder, so the rename stays within one file system.
        tmp = file_;
        tmp += UniqueSuffix();
        // O_EXCL refuses a name that already exists instead of opening someone else's file; that
        // case alone is tried again with a new suffix. Mode 0600 keeps the settings readable by
        // their owner only.
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Log::Error("Cannot write settings to " + tmp.string() + ": " + ErrnoText());
        return false;
    }
    stage(SaveStage::TemporaryOpened);
    bool written = true;
    if (observer) {
        // Two halves, so a test can stop the save with half a file on disk.
        const std::size_t half = data.size() / 2;
        written = WriteAll(fd, std::string_view(data).substr(0, half)) && ::fsync(fd) == 0;
        if (written) stage(SaveStage::TemporaryHalfWritten);
        written = written && WriteAll(fd, std::string_view(data).substr(half));
    } else {
        written = WriteAll(fd, data);
    }
    if (written) stage(SaveStage::TemporaryWritten);
    // The data must be on disk before the rename. Otherwise a power loss could leave the new name
    // in place with an empty or partial file behind it.
    written = written && ::fsync(fd) == 0;
    // Taken before close, which may change errno.
    const std::string writeError = written ? std::string() : ErrnoText();
    ::close(fd);
    if (!written) {
        Log::Error("Writing settings to " + tmp.string() + " failed: " + writeError);
        std::filesystem::remove(tmp, ec);
        return false;
    }
    stage(SaveStage::TemporarySynced);
    // The settings file is replaced; a kept copy never replaces anything.
    const bool moved = target == file_ ? ::rename(tmp.c_str(), target.c_str()) == 0 : RenameNoReplace(tmp, target);
    if (!moved) {
        Log::Error("Cannot write the settings file " + target.string() + ": " + ErrnoText());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    stage(SaveStage::Replaced);
    // The rename itself is durable once the folder is synced.
    SyncFolder(dir);
    return true;
}

bool FileSettingsBackend::Save(const SettingsMap& values) {
    if (refuseSaves_) {
        Log::Error("Settings not saved: " + file_.string() +
                   " could not be read nor moved aside, and no save writes over it");
        return false;
    }
    return WriteReplacing(file_, Encode(values), true);
}

// Tries the plain name first, then the same name with "-2", "-3" and so on up to "-999". The look
// beforehand just avoids writing a file for nothing; what keeps an existing copy intact is the
// rename that does not replace.
std::optional<std::filesystem::path> FileSettingsBackend::KeepCopy(const SettingsMap& values) {
    const std::string base = file_.filename().string() + ".copy-" + UtcStamp();
    const std::string data = Encode(values);
    for (int n = 1; n < 1000; ++n) {
        const std::filesystem::path to = file_.parent_path() / (n == 1 ? base : base + "-" + std::to_string(n));
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) continue;
        if (WriteReplacing(to, data, false)) return to;
        // Taken in between by another copy: try the next name; any other failure is logged.
        if (!std::filesystem::exists(std::filesystem::symlink_status(to, ec))) return std::nullopt;
    }
    Log::Error("No free name for a copy of the settings beside " + file_.string());
    return std::nullopt;
}

// ---------------------------------------------------------------- SettingsStore

namespace {

// Writes the saves of a backend that takes the disk's time, one after the other, off the main
// thread. Only the newest waiting save is kept: it holds every change of the ones it replaces.
class SettingsWriter {
public:
    // A save still waiting is written before the thread ends, because Run returns only when stop_
    // is set and no job is left. Joining therefore may take as long as that write.
    ~SettingsWriter() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    // A replaced job gets no result of its own: with A under way, submitting B and then C yields
    // two results, for A and C. The thread is started by the first job, so a program that never
    // saves to disk has none.
    void Submit(std::shared_ptr<ISettingsBackend> backend, SettingsMap values) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            next_ = Job{std::move(backend), std::move(values)};
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_all();
    }
    // Waits for the waiting save and the one under way; the results finished so far.
    std::vector<bool> Drain() {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return !next_ && !busy_; });
        return TakeLocked();
    }
    // Asked at the end of every frame: while no result waits, it answers without taking the lock.
    // A result that lands just after the look is taken at the next frame's end.
    std::vector<bool> TakeFinished() {
        if (!resultsWaiting_.load(std::memory_order_acquire)) return {};
        std::lock_guard<std::mutex> lock(mutex_);
        return TakeLocked();
    }

private:
    struct Job {
        std::shared_ptr<ISettingsBackend> backend;
        SettingsMap values;
    };
    std::vector<bool> TakeLocked() {
        std::vector<bool> out;
        out.swap(finished_);
        resultsWaiting_.store(false, std::memory_order_relaxed);
        return out;
    }
    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stop_ || next_; });
            // Reached with no job only when stopping; a job present together with stop_ is still
            // carried out.
            if (!next_) return;
            Job job = std::move(*next_);
            next_.reset();
            // Set under the same lock that empties next_, so Drain cannot see the moment between
            // them and take the writer for idle.
            busy_ = true;
            lock.unlock();
            // Runs without the lock, so the main thread can submit the next save or look for
            // results during a slow write.
            const bool saved = job.backend->Save(job.values);
            // Lets go of the backend and the values before busy_ is cleared. After Drain the
            // writer holds no reference to the backend any more, and the release is done outside
            // the lock.
            job = Job{};
            lock.lock();
            busy_ = false;
            finished_.push_back(saved);
            resultsWaiting_.store(true, std::memory_order_release);
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::optional<Job> next_;
    bool busy_ = false;
    bool stop_ = false;
    std::vector<bool> finished_;
    std::atomic<bool> resultsWaiting_{false}; // finished_ holds results; written under the lock
    std::thread thread_;
};

struct StoreState {
    std::shared_ptr<ISettingsBackend> backend = std::make_shared<MemorySettingsBackend>();
    // The current settings. The writer gets a copy, so changing them needs no lock while a save is
    // under way.
    SettingsMap values;
    // What the last load read, for the copy kept before progress is cleared.
    SettingsMap loaded;
    // A save was asked for during the frame under way.
    bool savePending = false;
    SettingsStore::SaveListener listener = nullptr;
    // Set by KeepInMemoryOnly until the next load: why nothing is written.
    std::optional<std::string> inMemoryOnly;
    // Last member: its thread stops before the rest goes.
    SettingsWriter writer;
};
StoreState& S() {
    static StoreState s;
    return s;
}
// Answers null for a missing key and for a value of another type. After SetInt("volume", 1),
// GetFloat("volume", 0.5f) gives 0.5, although HasKey says true.
template <class T>
const T* Find(const std::string& key) {
    auto& v = S().values;
    auto it = v.find(key);
    return it == v.end() ? nullptr : std::get_if<T>(&it->second);
}
} // namespace

int32_t SettingsStore::GetInt(const std::string& key, int32_t def) {
    const auto* v = Find<int32_t>(key);
    return v ? *v : def;
}
float SettingsStore::GetFloat(const std::string& key, float def) {
    const auto* v = Find<float>(key);
    return v ? *v : def;
}
std::string SettingsStore::GetString(const std::string& key, const std::string& def) {
    const auto* v = Find<std::string>(key);
    return v ? *v : def;
}
void SettingsStore::SetInt(const std::string& key, int32_t value) { S().values[key] = value; }
void SettingsStore::SetFloat(const std::string& key, float value) { S().values[key] = value; }
void SettingsStore::SetString(const std::string& key, const std::string& value) { S().values[key] = value; }
bool SettingsStore::HasKey(const std::string& key) { return S().values.count(key) != 0; }
void SettingsStore::DeleteKey(const std::string& key) { S().values.erase(key); }
void SettingsStore::DeleteAll() { S().values.clear(); }

namespace {
// Called from the store's own functions and not from the writer thread, so the listener hears
// results on the thread that uses the store.
void Tell(const std::vector<bool>& results) {
    if (const SettingsStore::SaveListener listener = S().listener)
        for (const bool saved : results) listener(saved);
}

// The writes asked for so far have reached the backend; a load or a whole save may go on.
void Settle() {
    auto& s = S();
    // A save that SaveSoon marked but EndFrame has not handed over is cancelled, not written;
    // Drain waits just for what the writer already has. Save makes up for it by writing the whole
    // map right afterwards.
    s.savePending = false;
    Tell(s.writer.Drain());
}

bool WriteNow() {
    auto& s = S();
    if (s.inMemoryOnly) return false;
    return s.backend && s.backend->Save(s.values);
}
} // namespace

// Settling comes first: an older save finishing in the background later would put old values over
// the new ones. It also lets the listener hear the results in the order of the saves.
bool SettingsStore::Save() {
    Settle();
    const bool saved = WriteNow();
    Tell({saved});
    return saved;
}

void SettingsStore::SaveSoon() {
    auto& s = S();
    // Outside a frame the save is not left waiting for an EndFrame. Within one, any number of
    // calls set the same flag and end in a single write.
    if (Engine::CurrentStage() == FrameStage::Idle) {
        Save();
        return;
    }
    s.savePending = true;
}

void SettingsStore::EndFrame() {
    auto& s = S();
    if (s.savePending) {
        // Cleared before anyone is told, so a SaveSoon from within the listener stays marked for
        // the next frame.
        s.savePending = false;
        // Held back, the save is reported as failed at once. A backend that writes to disk gets a
        // copy through the writer and its result is told at the end of this or a later frame;
        // another backend saves here and now.
        if (s.inMemoryOnly)
            Tell({false});
        else if (s.backend && s.backend->WritesToDisk())
            s.writer.Submit(s.backend, s.values);
        else
            Tell({WriteNow()});
    }
    if (const std::vector<bool> finished = s.writer.TakeFinished(); !finished.empty()) Tell(finished);
}

void SettingsStore::WaitForWrites() {
    auto& s = S();
    // A save still marked has to reach the writer first, or Drain would return without it.
    if (s.savePending) EndFrame();
    Tell(s.writer.Drain());
}

void SettingsStore::SetSaveListener(SaveListener listener) { S().listener = listener; }

// Writes already with the writer are finished first. From then on every save reports failure while
// the values can still be read and changed; UseBackend, Reload and Reset lift it. Repeated calls
// replace the reason but log only the first.
void SettingsStore::KeepInMemoryOnly(const std::string& why) {
    auto& s = S();
    Settle();
    if (!s.inMemoryOnly)
        Log::Error("Settings are kept in memory only from now on, nothing is written over what is stored: " + why);
    s.inMemoryOnly = why;
}

// True in memory-only mode, or when the file could be neither used nor moved away. A file that was
// moved away leaves its place free, so saves go on and the answer is false.
bool SettingsStore::SavesHeldBack() {
    auto& s = S();
    if (s.inMemoryOnly) return true;
    const auto aside = s.backend->LastSetAside();
    return aside && aside->keptAs.empty();
}

// The old backend's writes are finished and reported before it is exchanged. The values in memory
// are replaced by what the new backend loads, not carried over; passing none gives an empty memory
// backend.
void SettingsStore::UseBackend(std::shared_ptr<ISettingsBackend> backend) {
    auto& s = S();
    Settle();
    s.inMemoryOnly.reset();
    s.backend = backend ? std::move(backend) : std::make_shared<MemorySettingsBackend>();
    s.loaded = s.backend->Load();
    s.values = s.loaded;
}

// Changes made since the last save are lost, including those a pending SaveSoon was meant to
// write.
void SettingsStore::Reload() {
    auto& s = S();
    Settle();
    s.inMemoryOnly.reset();
    s.loaded = s.backend->Load();
    s.values = s.loaded;
}

std::optional<SetAsideFile> SettingsStore::SetAsideAtLoad() { return S().backend->LastSetAside(); }

// Copies what the last load read, not the current values: later changes and saves do not alter it,
// so it still holds progress that DeleteAll has since cleared from memory.
std::optional<std::filesystem::path> SettingsStore::CopyLoadedAside() {
    auto& s = S();
    Settle();
    auto copy = s.backend->KeepCopy(s.loaded);
    if (copy)
        Log::Info("Settings as loaded (" + std::to_string(s.loaded.size()) + " keys) copied to " + copy->string());
    else
        Log::Error("The settings as loaded could not be copied aside");
    return copy;
}

const SettingsMap& SettingsStore::Values() { return S().values; }

// Waits for the writer so that no earlier save is still running afterwards, but drops the results
// without telling the listener. The stored settings are neither loaded nor erased.
void SettingsStore::Reset() {
    auto& s = S();
    s.savePending = false;
    (void)s.writer.Drain();
    s.listener = nullptr;
    s.inMemoryOnly.reset();
    s.backend = std::make_shared<MemorySettingsBackend>();
    s.values.clear();
    s.loaded.clear();
}

} // namespace Platform
