/*
 * Answers how far a point lies from the edge of an emblem, negative inside. Small distance
 * functions each measure one simple part, Union joins parts by taking the smallest distance, and
 * Cut removes one part from another by taking the larger of the shape and the negated hole.
 * EmblemDistance picks the recipe for a glyph and evaluates its parts for one point. Nothing is
 * kept between calls. Joined distances have the right sign everywhere, but deep inside they can be
 * smaller in size than the true distance.
 */
#include "platform/art/glyph_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace Platform::Art {
namespace {

using G = ShapeStyle::Glyph;
constexpr float kPi = std::numbers::pi_v<float>;

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Len(Vector2 a) { return std::sqrt(Dot(a, a)); }

// Turns the point counter-clockwise. Measuring a turned point against an upright part shows that
// part turned the other way, clockwise.
Vector2 Rotate(Vector2 p, float degrees) {
    const float a = degrees * kPi / 180.0f, c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// hx and hy are the full half sizes, rounding included: the core box is shrunk by round and the
// result grown back by it. With hx 0.46, hy 0.11 and round 0.04, a point 0.56 to the right has qx
// 0.14, so the distance is 0.14 - 0.04 = 0.1. Keep round no larger than the smaller half size,
// since nothing clamps it here.
float Box(Vector2 p, Vector2 centre, float hx, float hy, float round = 0.0f) {
    const float qx = std::fabs(p.x - centre.x) - (hx - round), qy = std::fabs(p.y - centre.y) - (hy - round);
    return Len({std::max(qx, 0.0f), std::max(qy, 0.0f)}) + std::min(std::max(qx, qy), 0.0f) - round;
}

float Disc(Vector2 p, Vector2 centre, float r) { return Len(p - centre) - r; }

// An ellipse's distance, close enough near its edge.
float Oval(Vector2 p, Vector2 centre, float rx, float ry) {
    const Vector2 d = p - centre;
    // The stretched length is scaled back by the smaller radius, so along the longer axis the
    // answer falls short: with radii 0.82 and 0.62, a point 1.64 to the right gets 0.62 instead of
    // 0.82. Both radii must be above zero, as they divide.
    return (Len({d.x / rx, d.y / ry}) - 1.0f) * std::min(rx, ry);
}

float Stroke(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 pa = p - a, ba = b - a;
    // t is the nearest place along the segment, and clamping it to the ends gives the round caps.
    // The small floor keeps the division defined when both ends coincide, which leaves a disc.
    const float t = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-9f), 0.0f, 1.0f);
    return Len(pa - ba * t) - r;
}

// A polyline of strokes.
float Strokes(Vector2 p, std::initializer_list<Vector2> points, float r) {
    // Fewer than two points leave this huge distance in place, so nothing is drawn.
    float d = 1e30f;
    const Vector2* prev = nullptr;
    for (const Vector2& q : points) {
        if (prev) d = std::min(d, Stroke(p, *prev, q, r));
        prev = &q;
    }
    return d;
}

// A band of half width `half` along a circle of radius r, from angle a0 to a1 (degrees,
// counter-clockwise from the right), with round ends.
float Arc(Vector2 p, Vector2 centre, float r, float half, float a0, float a1) {
    const Vector2 d = p - centre;
    // atan2 answers from -180 to 180, so the angle is raised by full turns until it reaches a0.
    // This lets a1 pass 360: in a sweep from 150 to 470, a point at 90 degrees becomes 450 and is
    // inside, while one at 130 becomes 490 and falls in the gap.
    float a = std::atan2(d.y, d.x) * 180.0f / kPi;
    while (a < a0) a += 360.0f;
    if (a <= a1) return std::fabs(Len(d) - r) - half;
    auto end = [&](float deg) {
        const float t = deg * kPi / 180.0f;
        return Disc(p, centre + Vector2{std::cos(t) * r, std::sin(t) * r}, half);
    };
    return std::min(end(a0), end(a1));
}

// Any simple polygon, either winding.
float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    // Squared distances are compared along the way and one root is taken at the end. The list must
    // not be empty, since its first corner is read at once.
    float d = Dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vector2 e = v[j] - v[i], w = p - v[i];
        const Vector2 b = w - e * std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-9f), 0.0f, 1.0f);
        d = std::min(d, Dot(b, b));
        // Counts the edges that a ray running right from the point crosses; each one flips the
        // sign, so an odd count means inside. Using >= at one end and < at the other counts a
        // corner exactly at the ray's height once, not twice.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

float Star(Vector2 p, int points, float outer, float inner, float startDegrees = 90.0f) {
    std::vector<Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, 180 / points degrees apart: five points give a tip at 90, a
        // notch at 126 and the next tip at 162.
        const float a = (startDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kPi / 180.0f;
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return Polygon(p, v);
}

float Plus(Vector2 p, Vector2 centre, float arm, float bar) {
    return std::min(Box(p, centre, arm, bar), Box(p, centre, bar, arm));
}

float Union(std::initializer_list<float> d) { return std::min(d); }
// Inside only where the point is in the shape and out of the hole: -0.7 in the shape and -0.2 in
// the hole give 0.2, which is outside.
float Cut(float shape, float hole) { return std::max(shape, -hole); }

// Head and shoulders, the base of every portrait.
float Bust(Vector2 p) {
    // The oval is centred on the line y = -0.98 and cut off below it, so only its upper half
    // remains, reaching up to -0.36.
    const float shoulders = std::max(Oval(p, {0.0f, -0.98f}, 0.82f, 0.62f), -(p.y + 0.98f));
    return Union({Disc(p, {0.0f, 0.12f}, 0.3f), shoulders});
}

float Shield(Vector2 p) {
    return Polygon(p, {{-0.78f, 0.78f}, {0.0f, 0.92f}, {0.78f, 0.78f}, {0.74f, 0.05f}, {0.46f, -0.56f},
                       {0.0f, -0.95f}, {-0.46f, -0.56f}, {-0.74f, 0.05f}});
}

} // namespace

std::optional<float> EmblemDistance(ShapeStyle::Glyph glyph, Vector2 p) {
    switch (glyph) {
    case G::Shield:
        // A heater shield with a boss in its middle.
        return Cut(Shield(p), Disc(p, {0.0f, 0.1f}, 0.2f));
    case G::Sword: {
        // The sword is laid out upright and its tip at (0, 0.97) appears near (0.69, 0.69), at the
        // upper right.
        const Vector2 q = Rotate(p, 45.0f);
        return Union({Polygon(q, {{-0.16f, -0.3f}, {0.16f, -0.3f}, {0.16f, 0.7f}, {0.0f, 0.97f}, {-0.16f, 0.7f}}),
                      Box(q, {0.0f, -0.36f}, 0.46f, 0.11f, 0.04f), Box(q, {0.0f, -0.6f}, 0.1f, 0.2f),
                      Disc(q, {0.0f, -0.84f}, 0.15f)});
    }
    // The limb's round ends fall at about (0.02, 0.85) and (0.02, -0.85), where the string is
    // tied; a change to the arc's centre, radius or angles has to move the string too.
    case G::Bow:
        // The limb bulges left, the string runs on the right, the arrow points left.
        return Union({Arc(p, {0.55f, 0.0f}, 1.0f, 0.13f, 122.0f, 238.0f), Stroke(p, {0.02f, 0.85f}, {0.02f, -0.85f}, 0.05f),
                      Stroke(p, {-0.62f, 0.0f}, {0.72f, 0.0f}, 0.075f),
                      Polygon(p, {{-0.97f, 0.0f}, {-0.55f, 0.26f}, {-0.55f, -0.26f}}),
                      Polygon(p, {{0.62f, 0.0f}, {0.9f, 0.2f}, {0.96f, 0.1f}, {0.75f, 0.0f}, {0.96f, -0.1f}, {0.9f, -0.2f}})});
    case G::Star: return Star(p, 5, 0.95f, 0.4f);
    case G::Sparkle:
        return Union({Star(p, 4, 0.95f, 0.2f), Star(p - Vector2{0.62f, 0.62f}, 4, 0.3f, 0.08f),
                      Star(p - Vector2{-0.6f, -0.62f}, 4, 0.24f, 0.07f)});
    case G::Heart:
        // The polygon's side corners lie just within the two discs, 0.427 from their centres
        // against a radius of 0.44, so they do not poke out of the lobes.
        return Union({Disc(p, {-0.42f, 0.3f}, 0.44f), Disc(p, {0.42f, 0.3f}, 0.44f),
                      Polygon(p, {{-0.83f, 0.18f}, {0.0f, -0.9f}, {0.83f, 0.18f}, {0.0f, 0.45f}})});
    case G::Drop:
        return Union({Disc(p, {0.0f, -0.3f}, 0.56f), Polygon(p, {{-0.5f, -0.05f}, {0.0f, 0.95f}, {0.5f, -0.05f}})});
    case G::Renew:
        // A circling arrow around a small plus: healing that comes back.
        return Union({Arc(p, {0.0f, 0.0f}, 0.72f, 0.11f, 150.0f, 470.0f),
                      Polygon(p, {{-0.98f, 0.52f}, {-0.36f, 0.5f}, {-0.66f, 0.0f}}), Plus(p, {0.0f, 0.0f}, 0.34f, 0.1f)});
    case G::PlusThree:
        return Union({Plus(p, {0.0f, 0.48f}, 0.4f, 0.13f), Plus(p, {-0.5f, -0.42f}, 0.4f, 0.13f),
                      Plus(p, {0.5f, -0.42f}, 0.4f, 0.13f)});
    case G::PlusTwo: return Union({Plus(p, {-0.22f, 0.2f}, 0.62f, 0.18f), Plus(p, {0.6f, -0.6f}, 0.32f, 0.1f)});
    case G::PlusRays: {
        float d = Plus(p, {0.0f, 0.0f}, 0.6f, 0.18f);
        for (float a : {45.0f, 135.0f, 225.0f, 315.0f}) {
            const float t = a * kPi / 180.0f;
            const Vector2 dir{std::cos(t), std::sin(t)};
            d = std::min(d, Stroke(p, dir * 0.55f, dir * 0.92f, 0.07f));
        }
        return d;
    }
    case G::Sun: {
        float d = Disc(p, {0.0f, 0.0f}, 0.4f);
        for (int i = 0; i < 8; ++i) {
            const float t = static_cast<float>(i) * kPi / 4.0f;
            const Vector2 dir{std::cos(t), std::sin(t)};
            // A ray's round cap adds its radius at each end: it starts at 0.505, clear of the
            // disc's 0.4, and ends at 0.995, still within the square.
            d = std::min(d, Stroke(p, dir * 0.58f, dir * 0.92f, 0.075f));
        }
        return d;
    }
    case G::Dummy:
        // A straw training dummy: a sack on a post with a crossbar for arms, a round head.
        return Union({Disc(p, {0.0f, 0.62f}, 0.24f), Box(p, {0.0f, 0.22f}, 0.86f, 0.09f, 0.04f),
                      Box(p, {0.0f, 0.0f}, 0.3f, 0.36f, 0.12f), Box(p, {0.0f, -0.55f}, 0.08f, 0.35f),
                      Box(p, {0.0f, -0.88f}, 0.45f, 0.07f, 0.03f)});
    case G::BustHorns:
        // Helmet with horns: the fighter.
        return Union({Cut(Bust(p), Box(p, {0.0f, 0.1f}, 0.2f, 0.04f)), Cut(Disc(p, {0.0f, 0.18f}, 0.34f), -(p.y - 0.14f)),
                      Polygon(p, {{-0.3f, 0.3f}, {-0.62f, 0.48f}, {-0.72f, 0.9f}, {-0.52f, 0.56f}, {-0.24f, 0.44f}}),
                      Polygon(p, {{0.3f, 0.3f}, {0.62f, 0.48f}, {0.72f, 0.9f}, {0.52f, 0.56f}, {0.24f, 0.44f}})});
    case G::BustPlume:
        // A closed helm with a visor slit and a plume: the squire.
        return Union({Cut(Bust(p), Box(p, {0.0f, 0.14f}, 0.22f, 0.045f)), Box(p, {0.0f, 0.16f}, 0.31f, 0.3f, 0.14f),
                      Polygon(p, {{-0.06f, 0.42f}, {0.1f, 0.85f}, {0.55f, 0.98f}, {0.42f, 0.75f}, {0.16f, 0.4f}})});
    case G::BustHood:
        // A pointed hood with the face left open: the archer.
        return Union({Bust(p), Cut(Polygon(p, {{-0.46f, -0.3f}, {-0.44f, 0.3f}, {0.0f, 0.86f}, {0.44f, 0.3f}, {0.46f, -0.3f}}),
                                   Disc(p, {0.0f, 0.1f}, 0.2f))});
    case G::BustHat:
        // A wide brim and a tall bent hat: the mage.
        return Union({Bust(p), Box(p, {0.0f, 0.42f}, 0.58f, 0.06f, 0.03f),
                      Polygon(p, {{-0.3f, 0.42f}, {-0.05f, 0.8f}, {0.3f, 0.98f}, {0.12f, 0.78f}, {0.3f, 0.42f}})});
    // The absolute value turns the filled oval into a band along its edge. Because Oval scales by
    // the smaller radius, the band reaches 0.05 to either side at the top and bottom but 0.15 at
    // the left and right.
    case G::BustHalo:
        // A halo over a bare head: the priest.
        return Union({Bust(p), std::fabs(Oval(p, {0.0f, 0.62f}, 0.36f, 0.12f)) - 0.05f});
    case G::Hammer: {
        const Vector2 q = Rotate(p, 40.0f);
        return Union({Box(q, {0.0f, -0.2f}, 0.08f, 0.72f, 0.04f), Box(q, {0.0f, 0.55f}, 0.48f, 0.22f, 0.05f)});
    }
    case G::Crack:
        return Union({Strokes(p, {{-0.9f, 0.2f}, {-0.45f, -0.2f}, {-0.1f, 0.35f}, {0.28f, -0.3f}, {0.58f, 0.15f}, {0.92f, -0.12f}},
                              0.09f),
                      Box(p, {0.0f, -0.75f}, 0.9f, 0.07f)});
    // Plain marks end here, and the empty answer sends GlyphDistance on to its own cases.
    default: return std::nullopt;
    }
}

} // namespace Platform::Art
