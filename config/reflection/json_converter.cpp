/*
 * Counts open brackets in one pass over the text, skipping strings, and stops at the first one
 * beyond the limit: with maxDepth 2, "[[1]]" passes and "[[[" fails at its third character.
 */
#include "config/reflection/json_converter.h"

namespace Kolvent::Converting {

bool JsonDepthAtMost(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') --depth;
    }
    return true;
}

} // namespace Kolvent::Converting
