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

namespace MultiLanguage {

// Fills "{0}", "{1}" ... with the arguments; "{{" and "}}" stand for single braces, a width after a
// comma pads, a format after a colon is ignored. A placeholder without an argument or an unclosed
// brace is kept as written: translated patterns never make the game fail.
// When given, malformed is set for such a pattern.
std::string FormatComposite(const std::string& pattern, const std::vector<std::string>& arguments,
                            bool* malformed = nullptr);

// The text of a text state in the current language: empty without a key or a translation. A
// malformed pattern is logged once per key.
std::string Render(const TextStateData& data);

} // namespace MultiLanguage
