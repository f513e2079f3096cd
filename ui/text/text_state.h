#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace MultiLanguage {

struct TextStateData;

// A format parameter: a text used unchanged, a number, or a nested text state rendered in the
// current language.
using TextParameter = std::variant<std::string, int64_t, double, std::shared_ptr<TextStateData>>;

// A translation key and optional format parameters, rendered when shown.
struct TextStateData {
    std::optional<std::string> TranslationKey;
    std::optional<std::vector<TextParameter>> Parameters;
};

} // namespace MultiLanguage
