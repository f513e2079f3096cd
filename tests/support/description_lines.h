/*
 * Flattens text states into strings that a test can compare with literals. ShowLines passes its
 * entries through ShowLine in order, so the output has one string per input line, and ShowLine
 * picks the form of a parameter by the type its variant holds.
 */
#pragma once
// Description lines written out for comparison: "key(parameters)", each parameter with its kind:
// i:23 (integer), f:7.5 (float), "+5" (text), <key> (nested text).
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "presentation/text_state.h"

namespace TestSupport {

inline std::string ShowLine(const MultiLanguage::TextStateData& text) {
    // A missing key shows as "?", so a state with neither key nor parameters gives "?()".
    std::string out = text.TranslationKey.value_or("?") + "(";
    bool first = true;
    for (const MultiLanguage::TextParameter& p :
         text.Parameters.value_or(std::vector<MultiLanguage::TextParameter>{})) {
        if (!first) out += ", ";
        first = false;
        if (const auto* s = std::get_if<std::string>(&p)) {
            out += "\"" + *s + "\"";
        } else if (const auto* i = std::get_if<int64_t>(&p)) {
            out += "i:" + std::to_string(*i);
        } else if (const auto* d = std::get_if<double>(&p)) {
            // to_string writes six decimals: 7.5 becomes "7.500000" and is cut to "7.5", while 2.0
            // is cut to "2." and then loses its point.
            std::string number = std::to_string(*d);
            number.erase(number.find_last_not_of('0') + 1);
            if (number.back() == '.') number.pop_back();
            out += "f:" + number;
        } else {
            // Only the nested key is shown, not its parameters; the pointer must not be null.
            out += "<" +
                   std::get<std::shared_ptr<MultiLanguage::TextStateData>>(p)->TranslationKey.value_or("?") +
                   ">";
        }
    }
    return out + ")";
}

inline std::vector<std::string> ShowLines(const std::vector<MultiLanguage::TextStateData>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines)
        out.push_back(ShowLine(line));
    return out;
}

} // namespace TestSupport
