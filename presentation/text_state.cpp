/*
 * Turns a translation key with parameters into display text. Render fetches the key's pattern,
 * makes a string of each parameter in order and has FormatComposite fill the pattern. A parameter
 * may be a text state itself and goes back through Render, so a state must not contain itself,
 * even indirectly, or the recursion would not end.
 */
#include "presentation/text_state.h"

#include <charconv>
#include <cstdlib>

#include <unordered_set>

#include "interfaces/api/translations.h"
#include "platform/log.h"

namespace MultiLanguage {
namespace {

std::string ParameterText(const TextParameter& p) {
    if (const auto* s = std::get_if<std::string>(&p)) return *s;
    if (const auto* i = std::get_if<int64_t>(&p)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&p)) {
        char buffer[64];
        // Seven significant digits, trailing zeros dropped: 0.5 gives "0.5", 1234567.8 gives
        // "1234568".
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, *d, std::chars_format::general, 7);
        return r.ec == std::errc{} ? std::string(buffer, r.ptr) : std::string();
    }
    const auto& nested = std::get<std::shared_ptr<TextStateData>>(p);
    return nested ? Render(*nested) : std::string();
}

} // namespace

std::string FormatComposite(const std::string& pattern, const std::vector<std::string>& arguments,
                            bool* malformed) {
    const auto asWritten = [malformed] {
        if (malformed) *malformed = true;
    };
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and takes
        // no argument.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            if (c == '}') asWritten(); // a closing brace without its opening one
            out += c;
            continue;
        }
        const std::size_t close = pattern.find('}', i);
        if (close == std::string::npos) {
            asWritten();
            out.append(pattern, i, std::string::npos);
            break;
        }
        const std::string inside = pattern.substr(i + 1, close - i - 1);
        const std::size_t indexEnd = inside.find_first_of(",:");
        const std::string indexText = inside.substr(0, indexEnd);
        std::size_t index = 0;
        const auto parsed = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The whole index text must be digits: "{ 0}" and "{-1}" stay as written, as does "{2}"
        // with two arguments.
        if (indexText.empty() || parsed.ec != std::errc{} || parsed.ptr != indexText.data() + indexText.size() ||
            index >= arguments.size()) {
            asWritten();
            out.append(pattern, i, close - i + 1);
            i = close;
            continue;
        }
        std::string value = arguments[index];
        if (indexEnd != std::string::npos && inside[indexEnd] == ',') {
            // For "{1,-5:F}" this cuts out "-5"; without a colon the count is huge and substr
            // stops at the end.
            const std::string widthText = inside.substr(indexEnd + 1, inside.find(':', indexEnd) - indexEnd - 1);
            const long width = std::strtol(widthText.c_str(), nullptr, 10);
            const std::size_t w = static_cast<std::size_t>(width < 0 ? -width : width);
            // Pads only, never cuts: "42" under "{0,5}" gets three spaces in front, under "{0,-5}"
            // three behind. Widths of 1024 or more are ignored.
            if (w > value.size() && w < 1024) {
                const std::string pad(w - value.size(), ' ');
                value = width < 0 ? value + pad : pad + value;
            }
        }
        // The argument is not scanned again, so braces inside it stay literal.
        out += value;
        i = close;
    }
    return out;
}

std::string Render(const TextStateData& data) {
    if (!data.TranslationKey) return {};
    const std::string pattern = Brevane::Translations::GetString(*data.TranslationKey).value_or(std::string());
    if (pattern.empty()) return {};
    std::vector<std::string> arguments;
    if (data.Parameters)
        for (const auto& p : *data.Parameters) arguments.push_back(ParameterText(p));
    bool malformed = false;
    std::string text = FormatComposite(pattern, arguments, &malformed);
    if (malformed) {
        static std::unordered_set<std::string> logged;
        // The insert succeeds only the first time, so a pattern drawn repeatedly cannot flood the
        // log.
        if (logged.insert(*data.TranslationKey).second)
            Platform::Log::Warning("The text of \"" + *data.TranslationKey +
                                   "\" names a missing parameter or has an unbalanced brace: \"" + pattern + "\"");
    }
    return text;
}

} // namespace MultiLanguage
