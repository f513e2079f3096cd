/*
 * Turns marked-up text into a flat list of runs in one pass from left to right. ParseRichText
 * keeps a stack of colours and a bold depth while it reads, and starts a new run when the style
 * changes or a sprite or line break intervenes. Colour tags go through ParseColor, which tries its
 * names before hex notation.
 */
#include "platform/sdl/rich_text.h"

#include <map>

#include "platform/art/catalogue.h"

namespace Platform::Sdl {
namespace {

// A text shorter than the prefix is simply unequal, because substr stops at its end.
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Strips one matching pair; a lone or mismatched quote stays.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Reads the UTF-8 length from the lead byte: 0xC3 gives 2. Stray continuation bytes count as 1, so
// the parser always moves on.
std::size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

} // namespace

bool ParseColor(std::string_view v, Color& out) {
    // Names match in lower case only; anything else is tried as hex.
    v = Unquote(v);
    static const std::map<std::string_view, Color> names{
        {"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},  {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},     {"blue", {0, 0, 1, 1}},   {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.647f, 0, 1}},  {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"lime", {0, 1, 0, 1}}};
    if (auto it = names.find(v); it != names.end()) {
        out = it->second;
        return true;
    }
    return Art::ParseHexColor(v, out);
}

std::vector<TextRun> ParseRichText(std::string_view text, Color base, int visible) {
    std::vector<TextRun> runs;
    // The base colour at the bottom is never popped, so surplus closing tags do no harm.
    std::vector<Color> colors{base};
    int bold = 0;
    int shown = 0;
    auto room = [&] { return visible < 0 || shown < visible; };
    auto append = [&](std::string_view piece) {
        if (runs.empty() || runs.back().lineBreak || !runs.back().sprite.empty() ||
            runs.back().color != colors.back() || runs.back().bold != (bold > 0)) {
            TextRun r;
            r.color = colors.back();
            r.bold = bold > 0;
            runs.push_back(std::move(r));
        }
        runs.back().text += piece;
    };
    // Stops at the limit, so tags beyond it are not read; a limit of 0 gives no runs.
    for (std::size_t i = 0; i < text.size() && room();) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view inner = text.substr(i + 1, close - i - 1);
                Color c;
                bool tag = true;
                if (inner == "b") ++bold;
                else if (inner == "/b") bold = bold > 0 ? bold - 1 : 0;
                else if (inner == "/color") {
                    if (colors.size() > 1) colors.pop_back();
                } else if (StartsWith(inner, "color=") && ParseColor(inner.substr(6), c)) {
                    // Fading the base fades coloured parts too: alpha 0.5 in the tag and 0.5 in
                    // the base give 0.25.
                    c.a *= base.a;
                    colors.push_back(c);
                } else if (StartsWith(inner, "sprite ") || StartsWith(inner, "sprite=")) {
                    // Both prefixes are 7 characters long; without "name=" the whole rest is the
                    // sprite's name.
                    std::string_view rest = inner.substr(7);
                    const std::size_t name = rest.find("name=");
                    TextRun r;
                    r.sprite = std::string(Unquote(name == std::string_view::npos ? rest : rest.substr(name + 5)));
                    r.color = Color{1, 1, 1, base.a};
                    runs.push_back(std::move(r));
                    ++shown;
                } else tag = false;
                if (tag) {
                    i = close + 1;
                    continue;
                }
            }
        }
        if (text[i] == '\n') {
            TextRun r;
            r.lineBreak = true;
            runs.push_back(std::move(r));
            ++shown;
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text is shortened to the bytes left.
        const std::size_t n = std::min(CodePointLength(static_cast<unsigned char>(text[i])), text.size() - i);
        append(text.substr(i, n));
        ++shown;
        i += n;
    }
    return runs;
}

} // namespace Platform::Sdl
