// A configuration record as the packer checks it and the configuration service reads it: the YAML
// text, its header, then the body as the class the header names, numbers finite. Whatever the
// text, the only failure is the read error, placed inside the text; a read record is an object.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "config/records/game_record_table.h"
#include "config/reflection/finite_numbers.h"
#include "config/reflection/yaml_reader.h"
#include "config/storage/config_storage.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

namespace Converting = Kolvent::Converting;

void ExpectPlaced(const Converting::ReadError& e, std::string_view text) {
    const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
    FUZZ_EXPECT(e.Line >= 0 && e.Line <= lines + 1);
    FUZZ_EXPECT(e.Column >= 0);
    FUZZ_EXPECT(!e.Reason.empty());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzCheck::QuietLog();
    Kolvent::Configs::GameRecordTable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const YAML::Node document = Converting::ParseYaml(text);
        if (!document.IsMap()) return 0;
        Kolvent::Configs::ConfigData header;
        Converting::FieldPath path;
        Converting::ReadStruct(document, header, path);
        const Kolvent::Configs::RecordClass* cls = Kolvent::Configs::GameRecordTable().Find(header.TargetTypeFullName);
        if (!cls) return 0;
        const Converting::FiniteNumbersOnly finiteNumbersOnly;
        FUZZ_EXPECT(cls->Read(document) != nullptr);
    } catch (const Converting::ReadError& e) {
        ExpectPlaced(e, text);
    } catch (const std::exception& e) {
        // The packer and the service turn read errors into their own; anything else escapes them.
        FUZZ_EXPECT(!"an error other than ReadError");
    }
    return 0;
}
