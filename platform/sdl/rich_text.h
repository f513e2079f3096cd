#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace Platform::Sdl {

// A stretch of text drawn one way: its colour and weight, or an inline sprite.
struct TextRun {
    std::string text; // UTF-8; empty for a sprite
    std::string sprite;
    Color color;
    bool bold = false;
    bool lineBreak = false; // a "\n" on its own
};

// Splits rich text into runs: <color=#rrggbb[aa]> or a colour name, </color>, <b>, </b>,
// <sprite name=ID> (also name="ID"). Only the first `visibleCharacters` characters are kept
// (negative: all; a sprite counts as one). Unknown tags stay as text.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, int visibleCharacters);

// A colour from "#rrggbb", "#rrggbbaa" or a common name; false when it is neither.
bool ParseColor(std::string_view value, Color& out);

} // namespace Platform::Sdl
