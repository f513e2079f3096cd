// A language file as the game loads it: every line holding "=" is a translation, its key before the
// first "=", its text after it with "\n" as a line break, the first text of a repeated key kept;
// no other line adds anything.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "ui/text/i18n.h"
#include "tests/fuzz/fuzz_check.h"

using MultiLanguage::I18N;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzCheck::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    I18N::LoadFromText(text, "fuzz.translation.txt");

    // The table the file describes, worked out line by line here.
    std::map<std::string, std::string> expected;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (const std::size_t at = line.find('='); at != std::string::npos) {
            std::string value;
            for (std::size_t i = at + 1; i < line.size(); ++i) {
                if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
                    value += '\n';
                    ++i;
                } else {
                    value += line[i];
                }
            }
            expected.emplace(line.substr(0, at), std::move(value));
        }
        start = end + 2;
    }
    FUZZ_EXPECT(I18N::Count() == expected.size());
    for (const auto& [key, value] : expected) FUZZ_EXPECT(I18N::Find(key) == value);
    return 0;
}
