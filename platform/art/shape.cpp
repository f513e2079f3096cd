/*
 * Turns a ShapeStyle into distances, coverage and pixel colours. ShapeDistance measures a point
 * against the outer shape in pixels, and Coverage makes an opacity of that distance. ShapePixel
 * starts from the fill, paints the glyph, the layers and the outline over it in that order, and
 * cuts the result to the shape last. ShapeAlpha uses the same distance but looks at neither glyph
 * nor layers. Every result depends on the arguments alone, so pixels can be computed in any order.
 */
#include "platform/art/shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/art/glyph_shapes.h"

namespace Platform::Art {
namespace {

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Distance to a box centred at the origin with half sizes (hx, hy) and rounded corners r.
float RoundedBox(Vector2 p, float hx, float hy, float r) {
    // A radius beyond the half sizes would turn the inner box inside out; a 40 by 20 box asked for
    // radius 20 gets 10, which gives fully round ends.
    r = std::min({r, hx, hy});
    const float qx = std::fabs(p.x) - (hx - r);
    const float qy = std::fabs(p.y) - (hy - r);
    const float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
    const float inside = std::min(std::max(qx, qy), 0.0f);
    return outside + inside - r;
}

// An ellipse's distance, scaled so it is exact for a circle and close enough near the edge.
float Ellipse(Vector2 p, float rx, float ry) {
    // A flat ellipse counts as outside everywhere, which also avoids dividing by zero.
    if (rx <= 0.0f || ry <= 0.0f) return 1.0f;
    const float k = Length(p.x / rx, p.y / ry);
    return (k - 1.0f) * std::min(rx, ry);
}

// Distance to a convex polygon whose corners run counter-clockwise.
template <std::size_t N>
float ConvexPolygon(Vector2 p, const std::array<Vector2, N>& v) {
    float best = 1e30f;
    bool inside = true;
    for (std::size_t i = 0; i < N; ++i) {
        const Vector2 a = v[i];
        const Vector2 b = v[(i + 1) % N];
        const Vector2 e = b - a;
        const Vector2 w = p - a;
        const float len2 = e.x * e.x + e.y * e.y;
        const float t = len2 > 0.0f ? std::clamp((w.x * e.x + w.y * e.y) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, Length(w.x - e.x * t, w.y - e.y * t));
        // A negative cross product puts the point to the right of this edge, which is outside for
        // counter-clockwise corners. With clockwise corners no interior point would pass, and the
        // shape would vanish.
        if (e.x * w.y - e.y * w.x < 0.0f) inside = false;
    }
    return inside ? -best : best;
}

// The edge is spread over one pixel: a distance of -0.5 or less gives 1, 0 gives 0.5, and 0.5 or
// more gives 0.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// The glyph's distance in the middle of the shape, sized by the smaller side.
float GlyphDistance(const ShapeStyle& s, Vector2 p) {
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    const Vector2 c{p.x - w * 0.5f, p.y - h * 0.5f};
    const float size = std::min(w, h) * 0.5f;
    // The bar's half thickness never drops under one pixel, so marks stay visible on small
    // sprites: for a 10 pixel side, 5 * 0.14 = 0.7 is raised to 1.
    const float arm = size * 0.6f, bar = std::max(size * 0.14f, 1.0f);
    // Emblems fill most of the middle, leaving the outline its band.
    const float emblem = size * 0.74f;
    // Dividing by emblem brings the point into the emblem's own square, and multiplying turns the
    // answer back into pixels, which Coverage needs for a one-pixel edge. In a 64 by 64 picture
    // one emblem unit is 23.68 pixels.
    if (const auto d = EmblemDistance(s.glyph, {c.x / emblem, c.y / emblem})) return *d * emblem;
    switch (s.glyph) {
    case ShapeStyle::Glyph::None: return 1e30f;
    case ShapeStyle::Glyph::Plus: return std::min(RoundedBox(c, arm, bar, 0), RoundedBox(c, bar, arm, 0));
    case ShapeStyle::Glyph::Cross: {
        const float k = 0.70710678f;
        // Turns the point by 45 degrees, so the same two bars as in the plus come out as
        // diagonals.
        const Vector2 r{(c.x + c.y) * k, (c.y - c.x) * k};
        return std::min(RoundedBox(r, arm, bar, 0), RoundedBox(r, bar, arm, 0));
    }
    case ShapeStyle::Glyph::Minus: return RoundedBox(c, arm, bar, 0);
    case ShapeStyle::Glyph::Dot: return Length(c.x, c.y) - size * 0.3f;
    case ShapeStyle::Glyph::Arrow:
        return ConvexPolygon<3>(c, {{{-arm * 0.6f, -arm}, {arm, 0.0f}, {-arm * 0.6f, arm}}});
    default: return 1e30f;
    }
}

// Paints one straight-alpha colour over another. The sum is divided by the resulting alpha because
// the channels are not premultiplied: half-clear white over half-clear black gives alpha 0.75 and
// channels of 0.5 / 0.75 = 0.67. Two fully clear colours return early, since that division would
// be by zero.
Color Over(Color top, Color bottom) {
    const float a = top.a + bottom.a * (1.0f - top.a);
    if (a <= 0.0f) return Color::Clear();
    auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1.0f - top.a)) / a; };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a};
}

} // namespace

std::optional<ShapeStyle::Kind> ShapeStyle::KindFromName(std::string_view n) {
    if (n == "rectangle") return Kind::Rectangle;
    if (n == "rounded-rectangle") return Kind::RoundedRectangle;
    if (n == "circle") return Kind::Circle;
    if (n == "ring") return Kind::Ring;
    if (n == "hexagon") return Kind::Hexagon;
    if (n == "triangle") return Kind::Triangle;
    if (n == "spotlight") return Kind::Spotlight;
    return std::nullopt;
}

std::optional<ShapeStyle::Glyph> ShapeStyle::GlyphFromName(std::string_view n) {
    static constexpr std::pair<std::string_view, Glyph> kNames[] = {
        {"none", Glyph::None},         {"plus", Glyph::Plus},           {"cross", Glyph::Cross},
        {"minus", Glyph::Minus},       {"dot", Glyph::Dot},             {"arrow", Glyph::Arrow},
        {"shield", Glyph::Shield},     {"sword", Glyph::Sword},         {"bow", Glyph::Bow},
        {"star", Glyph::Star},         {"sparkle", Glyph::Sparkle},     {"heart", Glyph::Heart},
        {"drop", Glyph::Drop},         {"renew", Glyph::Renew},         {"plus-three", Glyph::PlusThree},
        {"plus-two", Glyph::PlusTwo},  {"plus-rays", Glyph::PlusRays},  {"sun", Glyph::Sun},
        {"dummy", Glyph::Dummy},       {"bust-horns", Glyph::BustHorns}, {"bust-plume", Glyph::BustPlume},
        {"bust-hood", Glyph::BustHood}, {"bust-hat", Glyph::BustHat},   {"bust-halo", Glyph::BustHalo},
        {"hammer", Glyph::Hammer},     {"crack", Glyph::Crack}};
    // The match is exact, including case and hyphens. The name "none" yields Glyph::None while an
    // unknown name yields no value, so a caller can tell the two apart.
    for (const auto& [name, glyph] : kNames)
        if (n == name) return glyph;
    return std::nullopt;
}

float ShapeDistance(const ShapeStyle& s, Vector2 p) {
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    const Vector2 c{p.x - w * 0.5f, p.y - h * 0.5f};
    switch (s.kind) {
    case ShapeStyle::Kind::Rectangle: return RoundedBox(c, w * 0.5f, h * 0.5f, 0.0f);
    case ShapeStyle::Kind::RoundedRectangle: return RoundedBox(c, w * 0.5f, h * 0.5f, s.radius);
    case ShapeStyle::Kind::Circle: return Ellipse(c, w * 0.5f, h * 0.5f);
    case ShapeStyle::Kind::Ring: {
        const float outer = Ellipse(c, w * 0.5f, h * 0.5f);
        // Without a radius the band is a tenth of the smaller side. For 100 by 100 that is 10: a
        // point 45 from the centre gets -5, the middle of the band, and the centre gets 40, which
        // is outside.
        const float band = s.radius > 0.0f ? s.radius : std::min(w, h) * 0.1f;
        return std::max(outer, -(outer + band));
    }
    // The hexagon and the triangle are given in rectangle coordinates, so they measure p and not
    // the centred c.
    case ShapeStyle::Kind::Hexagon:
        // Pointy top: corners at the middles of the top and bottom edges.
        return ConvexPolygon<6>(p, {{{w * 0.5f, 0.0f}, {w, h * 0.25f}, {w, h * 0.75f}, {w * 0.5f, h},
                                     {0.0f, h * 0.75f}, {0.0f, h * 0.25f}}});
    case ShapeStyle::Kind::Triangle: return ConvexPolygon<3>(p, {{{0.0f, 0.0f}, {w, 0.0f}, {w * 0.5f, h}}});
    case ShapeStyle::Kind::Spotlight: {
        // The whole rectangle but an ellipse inset by the radius: a dim layer's clear hole.
        const float inset = std::max(0.0f, s.radius);
        // The floor of one pixel keeps a small hole when the inset is larger than half a side; at
        // zero or below, Ellipse would report outside everywhere and the hole would close.
        const float hole = Ellipse(c, std::max(1.0f, w * 0.5f - inset), std::max(1.0f, h * 0.5f - inset));
        return std::max(RoundedBox(c, w * 0.5f, h * 0.5f, 0.0f), -hole);
    }
    }
    return 1.0f;
}

float ShapeAlpha(const ShapeStyle& s, Vector2 uv) {
    // Written as a negated test so that a NaN coordinate, which fails every comparison, also gives
    // 0.
    if (!(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f)) return 0.0f;
    const Vector2 p{uv.x * static_cast<float>(s.width), uv.y * static_cast<float>(s.height)};
    const float fillA = s.fill.a, outlineA = s.outlineWidth > 0.0f ? s.outline.a : 0.0f;
    // The stronger of fill and outline counts for the whole shape, so a clear fill with an opaque
    // outline still answers 1 in the middle.
    return Coverage(ShapeDistance(s, p)) * std::max(fillA, outlineA);
}

Color ShapePixel(const ShapeStyle& s, int x, int y) {
    const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
    const float d = ShapeDistance(s, p);
    const float shape = Coverage(d);
    if (shape <= 0.0f) return Color::Clear();
    Color c = s.fill;
    if (s.glyph != ShapeStyle::Glyph::None) {
        Color g = s.glyphColor;
        g.a *= Coverage(GlyphDistance(s, p));
        c = Over(g, c);
    }
    for (const ShapeStyle::Layer& layer : s.layers) {
        // Nothing of a layer reaches past its rectangle's edge by more than the half pixel of
        // its smoothing: a scene's many small shapes cost only this test elsewhere.
        const float lx = p.x - layer.x, ly = p.y - layer.y;
        if (lx < -1.0f || ly < -1.0f || lx > static_cast<float>(layer.width) + 1.0f ||
            ly > static_cast<float>(layer.height) + 1.0f)
            continue;
        // Only the kind, size and radius are copied, because ShapeDistance reads nothing else.
        ShapeStyle local;
        local.kind = layer.kind;
        local.width = layer.width;
        local.height = layer.height;
        local.radius = layer.radius;
        const float ld = ShapeDistance(local, {lx, ly});
        const float cover = Coverage(ld);
        if (cover <= 0.0f) continue;
        Color l = layer.fill;
        if (layer.outlineWidth > 0.0f) {
            Color o = layer.outline;
            o.a *= Coverage(-(ld + layer.outlineWidth));
            l = Over(o, l);
        }
        // The layer's outline is already mixed in, so fill and outline fade together at its edge.
        l.a *= cover;
        c = Over(l, c);
    }
    if (s.outlineWidth > 0.0f) {
        Color o = s.outline;
        // The band of the given width just inside the edge.
        o.a *= Coverage(-(d + s.outlineWidth));
        c = Over(o, c);
    }
    // The shape's edge is applied once, to the finished colour. Applied to fill and outline
    // separately, two opaque colours at half coverage would add up to 0.75 instead of 0.5.
    c.a *= shape;
    return c;
}

} // namespace Platform::Art
