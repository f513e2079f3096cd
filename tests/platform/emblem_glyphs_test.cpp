// The emblem glyphs: each draws a picture of its own inside its shape, so a badge, portrait or skill
// icon made from one reads apart from the others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/art/shape.h"

namespace PlatformTest {
namespace {

using Platform::Art::ShapeStyle;

const char* const EMBLEMS[] = {"shield", "sword", "bow", "star", "sparkle", "heart", "drop", "renew",
                               "plus-three", "plus-two", "plus-rays", "sun", "dummy", "bust-horns",
                               "bust-plume", "bust-hood", "bust-hat", "bust-halo", "hammer", "crack"};

// Which pixels of a 96-pixel disc the glyph covers, at the size of a class badge.
std::vector<bool> GlyphMask(const char* name) {
    ShapeStyle style;
    style.kind = ShapeStyle::Kind::Circle;
    style.width = style.height = 96;
    style.fill = {0, 0, 0, 1};
    style.glyphColor = {1, 1, 1, 1};
    style.glyph = *ShapeStyle::GlyphFromName(name);
    std::vector<bool> mask;
    for (int y = 0; y < style.height; ++y)
        for (int x = 0; x < style.width; ++x) mask.push_back(Platform::Art::ShapePixel(style, x, y).r > 0.5f);
    return mask;
}

TEST(EmblemGlyphsTest, EveryEmblemFillsPartOfItsShapeAndLooksUnlikeTheOthers) {
    std::vector<std::vector<bool>> masks;
    for (const char* name : EMBLEMS) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ShapeStyle::GlyphFromName(name).has_value());
        masks.push_back(GlyphMask(name));
        int covered = 0;
        for (bool b : masks.back()) covered += b;
        const int area = 96 * 96;
        EXPECT_GT(covered, area / 25) << "big enough to read on a small badge";
        EXPECT_LT(covered, area * 3 / 5) << "the badge's own colour still shows around it";
    }
    for (std::size_t a = 0; a < masks.size(); ++a)
        for (std::size_t b = a + 1; b < masks.size(); ++b) {
            int differ = 0, either = 0;
            for (std::size_t i = 0; i < masks[a].size(); ++i) {
                differ += masks[a][i] != masks[b][i];
                either += masks[a][i] || masks[b][i];
            }
            // Portraits share their head and shoulders: what they wear must still tell them apart.
            EXPECT_GT(differ, either / 6) << EMBLEMS[a] << " and " << EMBLEMS[b] << " look alike";
        }
    EXPECT_FALSE(ShapeStyle::GlyphFromName("skull").has_value());
}

} // namespace
} // namespace PlatformTest
