// The settings file as the store reads it at start-up: a file that reads gives values that, written
// back, read as the very same values; a file that does not read gives no values at all and a reason.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/settings_store.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using Platform::FileSettingsBackend;

void Check(const std::string& text) {
    const FileSettingsBackend::Inspection inspection = FileSettingsBackend::Inspect(text);
    // Whole or nothing, and a refusal always says why.
    FUZZ_EXPECT(inspection.values.has_value() == inspection.problem.empty());
    FUZZ_EXPECT(FileSettingsBackend::Decode(text).has_value() == inspection.values.has_value());
    if (inspection.version && *inspection.version != FileSettingsBackend::FORMAT_VERSION)
        FUZZ_EXPECT(!inspection.values);
    if (!inspection.values) return;
    FUZZ_EXPECT(inspection.version == FileSettingsBackend::FORMAT_VERSION);

    const std::string written = FileSettingsBackend::Encode(*inspection.values);
    const auto back = FileSettingsBackend::Decode(written);
    FUZZ_EXPECT(back.has_value());
    FUZZ_EXPECT(FuzzCheck::SameSettings(*back, *inspection.values));
    // What the game writes is its own fixed point.
    FUZZ_EXPECT(FileSettingsBackend::Encode(*back) == written);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzCheck::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzCheck::CheckAsItCameAndResealed(data, size, 1, Check);
    return 0;
}
