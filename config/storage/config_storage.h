#pragma once
// The packed configuration storage: every record of the configuration folder, checked against its
// class and packed at build time into one file that ships with the game.
//
// Pack file format (version 1), all text in UTF-8, lengths in bytes as decimal digits:
//
//     BREVANE-CONFIG-PACK 1\n
//     then per record, in packing order:
//     R <key length> <type name length> <0|1 IsSingleton> <body length>\n
//     <key><type name><body>\n
//     and last:
//     END <record count>\n
//
// The body is the record's YAML document exactly as authored (header entries included; the class
// reader ignores what it does not declare). Keys are unique. Anything else (a short read, a length
// that runs past the end, a count that differs, a repeated key, bytes after END) makes the whole
// pack unreadable.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "config/records/record_class.h"

namespace Kolvent::Configs {

// A configuration service failure raised to its caller: missing key, a record of another class,
// an unknown record class, an unreadable pack.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A record the packer refuses: the file, where in it (1-based, 0 when unknown) and why.
class PackError : public std::runtime_error {
public:
    PackError(std::string file, int line, int column, std::string reason);
    std::string File;
    int Line = 0;
    int Column = 0;
    std::string Reason;
};

// The header of a record.
struct ConfigData {
    std::string TargetTypeFullName;
    bool IsSingleton = false;
};
BOOST_DESCRIBE_STRUCT(ConfigData, (), (TargetTypeFullName, IsSingleton))

// One packed record: its header and its body.
struct ConfigFileByteData {
    Kolvent::Configs::ConfigData ConfigData;
    std::string Object;
};

// One entry of the storage's list: the record key and the packed record.
struct PackedConfig {
    std::string Key;
    ConfigFileByteData Value;
};

namespace Pack {
std::string Encode(const std::vector<PackedConfig>& configs);
// Raises ConfigError naming what is wrong.
std::vector<PackedConfig> Decode(std::string_view bytes);
} // namespace Pack

// The record key of a file: its path relative to the configuration folder without its last four
// characters (the extension), every backslash turned into "/".
std::string ConfigKeyOf(std::string relativePath);

class CompileTimeConfigsStorage {
public:
    static constexpr std::string_view CONFIG_EXTENSION = ".yml";

    // Whether a file name ends exactly (case included) in CONFIG_EXTENSION.
    static bool IsRecordFile(const std::filesystem::path& file);

    // Build time only: rebuilds Configs from the configuration folder, checking every record
    // against its class in the table. Raises PackError at the first broken record.
    void UpdateConfigs(const std::filesystem::path& configFolder, const RecordTable& table);

    // The packed records in list order.
    const std::vector<PackedConfig>& GetConfigs() const { return configs_; }

    std::string Save() const { return Pack::Encode(configs_); }
    // Raises ConfigError when the bytes are no whole pack.
    void Load(std::string_view bytes) { configs_ = Pack::Decode(bytes); }

private:
    std::vector<PackedConfig> configs_;
};

} // namespace Kolvent::Configs

namespace Kolvent {

class IOUtils {
public:
    using Filter = std::function<bool(const std::filesystem::path&)>;
    // Every file under the folder: in each folder first its subfolders (each handled the same way),
    // then its own files, both in name order, so that every build packs in the same order. A file
    // is kept when there is no filter or the filter accepts it.
    static std::vector<std::filesystem::path> GetAllFiles(const std::filesystem::path& folderPath,
                                                          const Filter& filter = nullptr);
    static void GetAllFilesRecursively(std::vector<std::filesystem::path>& result,
                                       const std::filesystem::path& folderPath, const Filter& filter);
};

} // namespace Kolvent
