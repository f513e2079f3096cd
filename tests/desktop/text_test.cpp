/*
 * Checks how text reaches the screen: the markup parser on its own first, then texts drawn in a
 * real window and judged by counting pixels near a colour. The drawing tests place texts under a
 * shared canvas root, advance a frame, and count inside each text's own rectangle. The renderer is
 * also asked directly, for its fonts' glyphs and for its running count of text renders. The
 * thresholds are loose on purpose, since the exact number of inked pixels depends on the font.
 */
#include <SDL_ttf.h>

#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/sdl/rich_text.h"
#include "tests/desktop/desktop_fixture.h"

namespace DesktopTest {
namespace {

using Platform::SceneObject;

// The value of a key in a shipped language file.
std::optional<std::string> Translation(const std::string& file, const std::string& key) {
    const auto text = Platform::ShippedFiles::ReadAllText("LanguageResources/" + file);
    if (!text) return std::nullopt;
    // Takes the first place where the key is followed by "=", so the key must not also be the tail
    // of a longer key earlier in the file.
    const std::size_t at = text->find(key + "=");
    if (at == std::string::npos) return std::nullopt;
    const std::size_t start = at + key.size() + 1;
    // The value runs up to the carriage return of its line. On a last line without one, find gives
    // npos, and substr clamps the huge length to the end of the file.
    return text->substr(start, text->find('\r', start) - start);
}

class TextTest : public WindowFixture {
protected:
    // Needs the root that SetUp makes. The default height of 60 keeps texts placed 100 apart from
    // counting each other's pixels.
    Platform::Text* AddText(const std::string& text, Platform::Vector2 at, Platform::Vector2 size = {340, 60}) {
        SceneObject* o = SceneObject::Create("Text", root);
        o->Rect().anchoredPosition = at;
        o->Rect().sizeDelta = size;
        auto* t = o->AddBehaviour<Platform::Text>();
        t->fontSize = 32;
        t->SetText(text);
        return t;
    }
    // Pixels within the text's rectangle that are near a colour.
    int Count(const Platform::Text& text, Platform::Color color, float tolerance = 0.1f) {
        const Platform::Corners c = text.Rect().WorldCorners();
        int n = 0;
        // Corner 0 is the lower left, 1 the upper left and 3 the lower right, and y grows upwards.
        // The upper bounds are left out.
        for (int x = static_cast<int>(c.points[0].x); x < static_cast<int>(c.points[3].x); ++x)
            for (int y = static_cast<int>(c.points[0].y); y < static_cast<int>(c.points[1].y); ++y)
                n += Near(window.PixelAt(x, y), color, tolerance);
        return n;
    }
    void SetUp() override {
        // The base fixture is set up before a canvas is asked of it.
        WindowFixture::SetUp();
        root = Canvas();
    }
    SceneObject* root = nullptr;
};

TEST_F(TextTest, RichTextSplitsIntoColourBoldAndSpriteRuns) {
    // A limit of -1 cuts nothing. The five runs are "a", a red "b", a bold "c", the sprite "cd"
    // and the plain "d<i>".
    const auto runs = Platform::Sdl::ParseRichText("a<color=#ff0000>b<b>c</b></color><sprite name=\"cd\">d<i>",
                                                   Platform::Color::White(), -1);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_EQ(runs[1].color, (Platform::Color{1, 0, 0, 1}));
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(runs[3].sprite, "cd");
    EXPECT_EQ(runs[4].text, "d<i>"); // an unknown tag is text
    // The visible count cuts after characters; the sprite counts as one.
    const auto cut = Platform::Sdl::ParseRichText("ab<sprite name=x>cd", Platform::Color::White(), 3);
    // Three visible places are used up by "a", "b" and the sprite, so the run "cd" is dropped and
    // two runs stay.
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[1].sprite, "x");
}

TEST_F(TextTest, ColourRunsBoldAndAnInlineSpriteAreDrawn) {
    Platform::Text* coloured = AddText("<color=#ff2020>RED</color> <color=#20ff20>GREEN</color>", {0, 200});
    Platform::Text* regular = AddText("WWWWW", {0, 100});
    Platform::Text* bold = AddText("<b>WWWWW</b>", {0, 0});
    Platform::Text* sprite = AddText("x <sprite name=close-button> y", {0, -100});
    window.Advance(kDt);
    EXPECT_GT(Count(*coloured, Hex(0xff2020)), 30);
    EXPECT_GT(Count(*coloured, Hex(0x20ff20)), 30);
    const int thin = Count(*regular, Platform::Color::White()), thick = Count(*bold, Platform::Color::White());
    EXPECT_GT(thin, 30);
    // With 100 thin pixels the bold line needs more than 120, so a bold tag that is parsed but
    // drawn in the regular weight fails.
    EXPECT_GT(thick, thin + thin / 5); // bold strokes cover more
    EXPECT_GT(Count(*sprite, Hex(0xb8434b)), 30); // the close button's red
    Keep("rich-text");
    window.Present();
}

TEST_F(TextTest, ARussianLineHasEveryGlyphInTheFontAndIsDrawn) {
    const auto line = Translation("ru-ru.translation.txt", "sign-in.guest");
    ASSERT_TRUE(line.has_value());
    Platform::Sdl::SdlRenderer& renderer = *window.SceneRenderer();
    // Both weights are checked, since a glyph present in one font says nothing of the other.
    for (bool weight : {false, true}) {
        TTF_Font* font = renderer.Font(32, weight);
        ASSERT_NE(font, nullptr);
        const std::string& s = *line;
        for (std::size_t i = 0; i < s.size();) {
            // Decodes one UTF-8 code point.
            const unsigned char lead = static_cast<unsigned char>(s[i]);
            // The high bits of the lead byte give the length: 0xD0 >> 5 is 6, so two bytes. The
            // input must be valid UTF-8, as nothing here checks the bytes that follow.
            const int n = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
            // The mask drops the length bits. For the bytes D0 9F, 0xD0 & 0x1F is 0x10, and
            // shifting by 6 and adding the low six bits of 0x9F gives U+041F.
            uint32_t cp = n == 1 ? lead : lead & (0xFF >> (n + 1));
            for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << "U+" << std::hex << cp;
            i += n;
        }
    }
    Platform::Text* text = AddText(*line, {0, 0});
    text->alignment = Platform::Text::Alignment::Center;
    window.Advance(kDt);
    EXPECT_GT(Count(*text, Platform::Color::White()), 60);
    Keep("russian");
    window.Present();
}

TEST_F(TextTest, AnUnchangedTextIsNotRenderedAgainAndTheVisibleCountCutsIt) {
    Platform::Text* text = AddText("Healing", {0, 0});
    window.Frame(kDt);
    // The counter is compared with this first value, so renders made before it do not matter.
    const int renders = window.SceneRenderer()->TextRenders();
    window.Frame(kDt);
    window.Frame(kDt);
    EXPECT_EQ(window.SceneRenderer()->TextRenders(), renders);
    window.Advance(kDt);
    const int whole = Count(*text, Platform::Color::White());
    window.Present();
    text->maxVisibleCharacters = 2;
    window.Advance(kDt);
    // Changing the visible count costs exactly one new render, though the string itself stays the
    // same.
    EXPECT_EQ(window.SceneRenderer()->TextRenders(), renders + 1);
    const int cut = Count(*text, Platform::Color::White());
    EXPECT_GT(cut, 0);
    // Two letters of seven must leave less than half of the ink.
    EXPECT_LT(cut * 2, whole);
    window.Present();
}

TEST_F(TextTest, LongTextsWrapInsideTheirWidthAndAlign) {
    Platform::Text* text = AddText("one two three four five six seven", {0, 0}, {120, 200});
    text->alignment = Platform::Text::Alignment::Right;
    window.Advance(kDt);
    const Platform::Corners c = text->Rect().WorldCorners();
    int outside = 0, leftHalf = 0, rightHalf = 0;
    // Whole window rows are scanned, from 60 pixels below the rectangle to 60 above, so ink that
    // spills sideways is found even on lines that overflow the height.
    for (int y = static_cast<int>(c.points[0].y) - 60; y < static_cast<int>(c.points[1].y) + 60; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!Near(window.PixelAt(x, y), Platform::Color::White(), 0.2f)) continue;
            if (x < c.points[0].x || x > c.points[3].x) ++outside;
            else if (x < (c.points[0].x + c.points[3].x) / 2) ++leftHalf;
            else ++rightHalf;
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(rightHalf, leftHalf); // ragged on the left
    window.Present();
}

} // namespace
} // namespace DesktopTest
