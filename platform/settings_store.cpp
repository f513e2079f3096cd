#include "platform/settings_store.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/log.h"

namespace Platform {
namespace {

constexpr std::string_view kHeader = "BREVANE-SETTINGS 1\n";

uint64_t Fnv1a(std::string_view data) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : data) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string FloatText(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <class T>
bool ParseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool WriteAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string ErrnoText() { return std::strerror(errno); }

} // namespace

std::string FileSettingsBackend::Encode(const SettingsMap& values) {
    std::string body(kHeader);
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
    char sum[17];
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(Fnv1a(body)));
    body += "END " + std::to_string(values.size()) + ' ' + sum + '\n';
    return body;
}

std::optional<SettingsMap> FileSettingsBackend::Decode(const std::string& text) {
    if (text.compare(0, kHeader.size(), kHeader) != 0) return std::nullopt;
    SettingsMap out;
    std::size_t pos = kHeader.size();
    while (true) {
        const std::size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) return std::nullopt;
        const std::string_view line(text.data() + pos, eol - pos);
        if (line.substr(0, 4) == "END ") {
            const std::string_view rest = line.substr(4);
            const std::size_t sp = rest.find(' ');
            if (sp == std::string_view::npos) return std::nullopt;
            std::size_t count = 0;
            if (!ParseNumber(rest.substr(0, sp), count) || count != out.size()) return std::nullopt;
            char sum[17];
            std::snprintf(sum, sizeof sum, "%016llx",
                          static_cast<unsigned long long>(Fnv1a(std::string_view(text.data(), pos))));
            if (rest.substr(sp + 1) != sum) return std::nullopt;
            if (eol + 1 != text.size()) return std::nullopt;
            return out;
        }
        if (line.size() < 5 || line[1] != ' ') return std::nullopt;
        const char type = line[0];
        const std::string_view sizes = line.substr(2);
        const std::size_t sp = sizes.find(' ');
        if (sp == std::string_view::npos) return std::nullopt;
        std::size_t keyLen = 0, valueLen = 0;
        if (!ParseNumber(sizes.substr(0, sp), keyLen) || !ParseNumber(sizes.substr(sp + 1), valueLen))
            return std::nullopt;
        pos = eol + 1;
        if (keyLen > text.size() - pos || valueLen > text.size() - pos - keyLen) return std::nullopt;
        std::string key = text.substr(pos, keyLen);
        const std::string_view value(text.data() + pos + keyLen, valueLen);
        pos += keyLen + valueLen;
        if (pos >= text.size() || text[pos] != '\n') return std::nullopt;
        ++pos;
        switch (type) {
        case 'i': {
            int32_t v = 0;
            if (!ParseNumber(value, v)) return std::nullopt;
            out[std::move(key)] = v;
            break;
        }
        case 'f': {
            float v = 0;
            if (!ParseNumber(value, v)) return std::nullopt;
            out[std::move(key)] = v;
            break;
        }
        case 's': out[std::move(key)] = std::string(value); break;
        default: return std::nullopt;
        }
    }
}

std::shared_ptr<FileSettingsBackend> FileSettingsBackend::InUserDataFolder() {
    return std::make_shared<FileSettingsBackend>(Paths::UserDataFolder() / "settings.dat");
}

std::filesystem::path FileSettingsBackend::TemporaryFile() const {
    std::filesystem::path tmp = file_;
    tmp += ".tmp";
    return tmp;
}

SettingsMap FileSettingsBackend::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return {};
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        Log::Error("Settings file " + file_.string() + " cannot be opened");
        return {};
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    if (auto values = Decode(text)) return *values;
    // Keep the damaged file for inspection; the game starts from defaults.
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    std::filesystem::path aside = file_;
    aside += ".corrupt-" + std::to_string(stamp);
    std::filesystem::rename(file_, aside, ec);
    if (ec)
        Log::Error("Settings file " + file_.string() + " is damaged and could not be moved aside: " + ec.message());
    else
        Log::Error("Settings file " + file_.string() + " is damaged; kept as " + aside.string() +
                   ", starting from defaults");
    return {};
}

bool FileSettingsBackend::Save(const SettingsMap& values) {
    std::error_code ec;
    const auto dir = file_.parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::Error("Cannot create the settings folder " + dir.string() + ": " + ec.message());
        return false;
    }
    const std::string data = Encode(values);
    const std::filesystem::path tmp = TemporaryFile();
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("Cannot write settings to " + tmp.string() + ": " + ErrnoText());
        return false;
    }
    const bool written = WriteAll(fd, data) && ::fsync(fd) == 0;
    const std::string writeError = written ? std::string() : ErrnoText();
    ::close(fd);
    if (!written) {
        Log::Error("Writing settings to " + tmp.string() + " failed: " + writeError);
        std::filesystem::remove(tmp, ec);
        return false;
    }
    if (::rename(tmp.c_str(), file_.c_str()) != 0) {
        Log::Error("Cannot replace the settings file " + file_.string() + ": " + ErrnoText());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    // The rename itself is durable once the folder is synced.
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

// ---------------------------------------------------------------- SettingsStore

namespace {
struct StoreState {
    std::shared_ptr<ISettingsBackend> backend = std::make_shared<MemorySettingsBackend>();
    SettingsMap values;
};
StoreState& S() {
    static StoreState s;
    return s;
}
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

bool SettingsStore::Save() {
    auto& s = S();
    return s.backend && s.backend->Save(s.values);
}

void SettingsStore::UseBackend(std::shared_ptr<ISettingsBackend> backend) {
    auto& s = S();
    s.backend = backend ? std::move(backend) : std::make_shared<MemorySettingsBackend>();
    s.values = s.backend->Load();
}

void SettingsStore::Reload() {
    auto& s = S();
    s.values = s.backend->Load();
}

const SettingsMap& SettingsStore::Values() { return S().values; }

void SettingsStore::Reset() {
    auto& s = S();
    s.backend = std::make_shared<MemorySettingsBackend>();
    s.values.clear();
}

} // namespace Platform
