#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace Platform::Art {

// A picture drawn from one simple shape filling its pixel rectangle, with an outline along its
// edge and an optional glyph in its middle; a scene (hills, trees, arches) adds layers of further
// shapes painted over the fill, in order, and cut to the shape, under its outline. The generator
// paints sprites from it and the game hit-tests them with the same numbers (the layers stay
// inside the shape), so a click lands where the picture is.
struct ShapeStyle {
    enum class Kind { Rectangle, RoundedRectangle, Circle, Ring, Hexagon, Triangle, Spotlight };
    // The plain marks, then the emblems of classes, units, skills and bosses.
    enum class Glyph {
        None, Plus, Cross, Minus, Dot, Arrow,
        Shield, Sword, Bow, Star, Sparkle, Heart, Drop, Renew, PlusThree, PlusTwo, PlusRays, Sun, Dummy,
        BustHorns, BustPlume, BustHood, BustHat, BustHalo, Hammer, Crack
    };

    Kind kind = Kind::Rectangle;
    int width = 1;
    int height = 1;
    Color fill = Color::White();
    Color outline = Color::Clear();
    float outlineWidth = 0.0f;
    // Corner radius of a rounded rectangle; width of a ring's band (pixels).
    float radius = 0.0f;
    Glyph glyph = Glyph::None;
    Color glyphColor = Color::White();

    // One shape of a scene: its own rectangle at (x, y) from the picture's bottom-left corner.
    struct Layer {
        Kind kind = Kind::Rectangle;
        float x = 0.0f;
        float y = 0.0f;
        int width = 1;
        int height = 1;
        Color fill = Color::White();
        Color outline = Color::Clear();
        float outlineWidth = 0.0f;
        float radius = 0.0f;
    };
    std::vector<Layer> layers;

    static std::optional<Kind> KindFromName(std::string_view name);
    static std::optional<Glyph> GlyphFromName(std::string_view name);
};

// Signed distance in pixels from a point of the rectangle (origin bottom-left, y up) to the
// shape's edge: negative inside.
float ShapeDistance(const ShapeStyle& style, Vector2 pixel);
// The shape's coverage at a point given in 0..1 of its rectangle (bottom-left origin): 1 well
// inside, 0 outside, smooth across one pixel at the edge.
float ShapeAlpha(const ShapeStyle& style, Vector2 uv);
// The colour of the pixel whose centre is at (x + 0.5, y + 0.5), y counted up from the bottom,
// straight (not premultiplied) alpha.
Color ShapePixel(const ShapeStyle& style, int x, int y);

} // namespace Platform::Art
