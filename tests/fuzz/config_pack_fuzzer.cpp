// The configuration pack as the game loads it at start-up: a pack that reads gives records with
// unique keys that, packed again, read as the same records; a pack that does not read raises the
// configuration error and leaves the storage with the records it held before.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "config/storage/config_storage.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using Kolvent::Configs::CompileTimeConfigsStorage;
using Kolvent::Configs::ConfigError;
using Kolvent::Configs::PackedConfig;

bool Same(const std::vector<PackedConfig>& a, const std::vector<PackedConfig>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].Key != b[i].Key || a[i].Value.Object != b[i].Value.Object ||
            a[i].Value.ConfigData.TargetTypeFullName != b[i].Value.ConfigData.TargetTypeFullName ||
            a[i].Value.ConfigData.IsSingleton != b[i].Value.ConfigData.IsSingleton)
            return false;
    }
    return true;
}

// A storage holding one record, as after an earlier load.
CompileTimeConfigsStorage Loaded() {
    CompileTimeConfigsStorage storage;
    storage.Load(Kolvent::Configs::Pack::Encode({PackedConfig{"heroes/priest", {{"Brevane.UnitTemplate", false}, "A: 1\n"}}}));
    return storage;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzCheck::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CompileTimeConfigsStorage storage = Loaded();
    const std::vector<PackedConfig> before = storage.GetConfigs();
    try {
        storage.Load(bytes);
    } catch (const ConfigError&) {
        FUZZ_EXPECT(Same(storage.GetConfigs(), before));
        return 0;
    } catch (const std::exception&) {
        // The game's loader catches the configuration error only.
        FUZZ_EXPECT(!"an error other than ConfigError");
    }
    const std::vector<PackedConfig>& read = storage.GetConfigs();
    std::set<std::string> keys;
    std::size_t carried = 0;
    for (const auto& c : read) {
        FUZZ_EXPECT(keys.insert(c.Key).second);
        carried += c.Key.size() + c.Value.ConfigData.TargetTypeFullName.size() + c.Value.Object.size();
    }
    FUZZ_EXPECT(carried <= size);

    const std::string packed = storage.Save();
    CompileTimeConfigsStorage back;
    back.Load(packed);
    FUZZ_EXPECT(Same(back.GetConfigs(), read));
    FUZZ_EXPECT(back.Save() == packed);
    return 0;
}
