/*
 * Builds configuration records from a folder of YAML files and converts them to and from the pack
 * format. UpdateConfigs collects the files in a fixed order, checks each against its record class
 * and keeps the original text; Encode writes records as a header line of sizes followed by raw
 * bytes, and Decode reverses that through PackReader. Problems in a source file are raised as
 * PackError with file and line, problems in pack bytes as ConfigError.
 */
#include "config/storage/config_storage.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include "config/reflection/finite_numbers.h"
#include "config/reflection/yaml_reader.h"

namespace Kolvent::Configs {

namespace {

std::string DescribePackError(const std::string& file, int line, int column, const std::string& reason) {
    std::string out = file;
    if (line > 0) {
        out += ":" + std::to_string(line);
        if (column > 0) out += ":" + std::to_string(column);
    }
    return out + ": error: " + reason;
}

// The newline belongs to the marker, so a version such as 10 does not pass as version 1.
constexpr std::string_view kMagic = "BREVANE-CONFIG-PACK 1\n";

// Reads the pack front to back; every step checks that the bytes it needs are there.
class PackReader {
public:
    explicit PackReader(std::string_view bytes) : bytes_(bytes) {}

    // Consumes nothing on a mismatch, so the caller can try something else at the same place. pos_
    // never passes the end, which keeps substr from throwing.
    bool Take(std::string_view expected) {
        if (bytes_.substr(pos_, expected.size()) != expected) return false;
        pos_ += expected.size();
        return true;
    }
    // Returns the line without its newline, as a view into the caller's bytes; those must outlive
    // it.
    std::string_view Line() {
        const auto end = bytes_.find('\n', pos_);
        if (end == std::string_view::npos) Fail("a line is not finished");
        std::string_view line = bytes_.substr(pos_, end - pos_);
        pos_ = end + 1;
        return line;
    }
    std::string_view Bytes(std::size_t count) {
        // Compared with what is left, because pos_ + count could overflow for a huge count. With
        // 10 bytes and pos_ at 7, a count of 4 fails against the 3 remaining.
        if (count > bytes_.size() - pos_) Fail("a record runs past the end of the pack");
        std::string_view out = bytes_.substr(pos_, count);
        pos_ += count;
        return out;
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    bool StartsWith(std::string_view text) const { return bytes_.substr(pos_, text.size()) == text; }

    [[noreturn]] static void Fail(const std::string& why) {
        throw ConfigError("the configuration pack is unreadable: " + why);
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// Accepts exactly count decimal numbers with one space between them and nothing after. For a count
// of 4, "3 12 0 40" gives those four values; a double space, a trailing space, a sign or a number
// too large for size_t fails.
std::vector<std::size_t> Numbers(std::string_view text, std::size_t count) {
    std::vector<std::size_t> out;
    std::size_t pos = 0;
    while (out.size() < count) {
        std::size_t value = 0;
        const char* begin = text.data() + pos;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(begin, end, value);
        if (ec != std::errc() || ptr == begin) PackReader::Fail("a record header is malformed");
        out.push_back(value);
        pos = static_cast<std::size_t>(ptr - text.data());
        if (out.size() < count) {
            if (pos >= text.size() || text[pos] != ' ') PackReader::Fail("a record header is malformed");
            ++pos;
        }
    }
    if (pos != text.size()) PackReader::Fail("a record header is malformed");
    return out;
}

PackError FromReadError(const std::string& file, const Converting::ReadError& e) {
    std::string reason = e.Field.empty() ? e.Reason : e.Field + ": " + e.Reason;
    return PackError(file, e.Line, e.Column, reason);
}

// The mark is copied into the caller's storage, since the entry's own mark does not outlive the
// loop step. A null result means the map has no such key.
const YAML::Mark* MarkOfEntry(const YAML::Node& document, std::string_view name, YAML::Mark& storage) {
    for (const auto& entry : document) {
        if (entry.first.IsScalar() && entry.first.Scalar() == name) {
            storage = entry.first.Mark();
            return &storage;
        }
    }
    return nullptr;
}

} // namespace

// The base class is initialised first, so the message is built before file and reason are moved
// into the members.
PackError::PackError(std::string file, int line, int column, std::string reason)
    : std::runtime_error(DescribePackError(file, line, column, reason)),
      File(std::move(file)),
      Line(line),
      Column(column),
      Reason(std::move(reason)) {}

namespace Pack {

// Sizes count bytes, so key, type and body need no escaping. Key "a/b", type "T.X", no singleton
// and the 5-byte body "x: 1\n" give the header "R 3 3 0 5", then the three run together and a
// closing newline.
std::string Encode(const std::vector<PackedConfig>& configs) {
    std::string out(kMagic);
    for (const auto& c : configs) {
        const auto& type = c.Value.ConfigData.TargetTypeFullName;
        out += "R " + std::to_string(c.Key.size()) + " " + std::to_string(type.size()) + " " +
               (c.Value.ConfigData.IsSingleton ? "1" : "0") + " " + std::to_string(c.Value.Object.size()) + "\n";
        out += c.Key;
        out += type;
        out += c.Value.Object;
        out += "\n";
    }
    out += "END " + std::to_string(configs.size()) + "\n";
    return out;
}

std::vector<PackedConfig> Decode(std::string_view bytes) {
    PackReader in(bytes);
    if (!in.Take(kMagic)) PackReader::Fail("it does not start as a version 1 pack");
    std::vector<PackedConfig> out;
    std::set<std::string, std::less<>> keys;
    // Tested only between records, so a body containing "END " is not taken for the end. A pack
    // that stops early fails on the missing "R " instead of looping.
    while (!in.StartsWith("END ")) {
        if (!in.Take("R ")) PackReader::Fail("record " + std::to_string(out.size()) + " does not start as a record");
        const auto n = Numbers(in.Line(), 4);
        // The third number is the singleton flag and may only be 0 or 1.
        if (n[2] > 1) PackReader::Fail("a record header is malformed");
        PackedConfig c;
        c.Key = std::string(in.Bytes(n[0]));
        c.Value.ConfigData.TargetTypeFullName = std::string(in.Bytes(n[1]));
        c.Value.ConfigData.IsSingleton = n[2] == 1;
        c.Value.Object = std::string(in.Bytes(n[3]));
        // The closing newline catches sizes that do not match the bytes: a wrong length usually
        // lands somewhere else.
        if (!in.Take("\n")) PackReader::Fail("record \"" + c.Key + "\" is not closed");
        if (!keys.insert(c.Key).second) PackReader::Fail("the key \"" + c.Key + "\" is packed twice");
        out.push_back(std::move(c));
    }
    in.Take("END ");
    const auto count = Numbers(in.Line(), 1);
    // Catches records lost or added as whole units, which the checks on single records would not
    // notice.
    if (count[0] != out.size()) PackReader::Fail("it ends after " + std::to_string(out.size()) + " of " +
                                                 std::to_string(count[0]) + " records");
    if (!in.AtEnd()) PackReader::Fail("bytes follow its end");
    return out;
}

} // namespace Pack

// Cuts as many characters as the extension has without comparing them, so the path must be one
// that IsRecordFile accepted. Backslashes become slashes, which gives a file the same key on each
// platform.
std::string ConfigKeyOf(std::string relativePath) {
    std::replace(relativePath.begin(), relativePath.end(), '\\', '/');
    if (relativePath.size() >= CompileTimeConfigsStorage::CONFIG_EXTENSION.size())
        relativePath.resize(relativePath.size() - CompileTimeConfigsStorage::CONFIG_EXTENSION.size());
    return relativePath;
}

bool CompileTimeConfigsStorage::IsRecordFile(const std::filesystem::path& file) {
    return file.filename().string().ends_with(CONFIG_EXTENSION);
}

// Stops at the first bad file. Records gather in a local list and configs_ is emptied up front, so
// an error leaves the storage empty and never half filled.
void CompileTimeConfigsStorage::UpdateConfigs(const std::filesystem::path& configFolder, const RecordTable& table) {
    configs_.clear();
    std::vector<PackedConfig> packed;
    std::set<std::string, std::less<>> keys;
    const Converting::FiniteNumbersOnly finiteNumbersOnly;

    for (const auto& file : Kolvent::IOUtils::GetAllFiles(configFolder, &IsRecordFile)) {
        const std::string shown = file.string();
        const std::string key = ConfigKeyOf(file.lexically_relative(configFolder).generic_string());

        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A file that could not be opened has its fail state set and ends here.
        if (!in.good() && !in.eof()) throw PackError(shown, 0, 0, "cannot be read");
        const std::string body = text.str();

        YAML::Node document;
        ConfigData header;
        try {
            document = Converting::ParseYaml(body);
            // A list or a plain scalar is refused here. PackError is not a ReadError, so it passes
            // the handler below unchanged.
            if (!document.IsMap()) throw PackError(shown, 1, 0, "a record is one YAML map");
            Converting::FieldPath path;
            Converting::ReadStruct(document, header, path);
        } catch (const Converting::ReadError& e) {
            throw FromReadError(shown, e);
        }
        if (header.TargetTypeFullName.empty()) throw PackError(shown, 1, 0, "the record names no TargetTypeFullName");

        YAML::Mark mark;
        const YAML::Mark* typeMark = MarkOfEntry(document, "TargetTypeFullName", mark);
        const int typeLine = typeMark ? typeMark->line + 1 : 0;
        const RecordClass* cls = table.Find(header.TargetTypeFullName);
        if (!cls) throw PackError(shown, typeLine, 0, "no record class is named \"" + header.TargetTypeFullName + "\"");

        try {
            // The object is thrown away: the read only proves that the text fits its class, so
            // errors show up with a file and line while packing.
            cls->Read(document);
        } catch (const Converting::ReadError& e) {
            throw FromReadError(shown, e);
        }

        if (header.IsSingleton) {
            const YAML::Mark* m = MarkOfEntry(document, "IsSingleton", mark);
            const int line = m ? m->line + 1 : 0;
            if (!cls->IsSingleConfig)
                throw PackError(shown, line, 0, std::string(cls->FullName) + " is no singleton configuration class");
            // A singleton record has to lie at the key its class names.
            if (key != cls->SingletonKey)
                throw PackError(shown, line, 0, "the singleton record of " + std::string(cls->FullName) + " belongs at \"" +
                                                    std::string(cls->SingletonKey) + "\", not \"" + key + "\"");
            // Keys are unique, so the fixed key also keeps a class to one singleton record.
        }
        // Different paths can still meet in one key, for instance where a file name may contain a
        // backslash that ConfigKeyOf turns into a slash.
        if (!keys.insert(key).second) throw PackError(shown, 0, 0, "another file has the key \"" + key + "\"");

        // The text is stored byte for byte, with the header beside it, so the class can be looked
        // up later without parsing the body.
        packed.push_back(PackedConfig{key, ConfigFileByteData{header, body}});
    }
    configs_ = std::move(packed);
}

} // namespace Kolvent::Configs

namespace Kolvent {

std::vector<std::filesystem::path> IOUtils::GetAllFiles(const std::filesystem::path& folderPath, const Filter& filter) {
    std::vector<std::filesystem::path> result;
    GetAllFilesRecursively(result, folderPath, filter);
    return result;
}

// Adds the files of subfolders first, then the folder's own, each group sorted by name. A file in
// folder "z" therefore comes before a file "a" next to that folder.
void IOUtils::GetAllFilesRecursively(std::vector<std::filesystem::path>& result,
                                     const std::filesystem::path& folderPath, const Filter& filter) {
    std::vector<std::filesystem::path> folders;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folderPath)) {
        // A linked folder is not followed: it could lead back up the tree.
        if (entry.is_directory() && !entry.is_symlink()) folders.push_back(entry.path());
        else if (entry.is_regular_file()) files.push_back(entry.path());
    }
    auto byName = [](const std::filesystem::path& a, const std::filesystem::path& b) {
        return a.filename().string() < b.filename().string();
    };
    // directory_iterator promises no order; sorting makes the same folder give the same record
    // order each time.
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    for (const auto& folder : folders) GetAllFilesRecursively(result, folder, filter);
    for (const auto& file : files)
        if (!filter || filter(file)) result.push_back(file);
}

} // namespace Kolvent
