#pragma once
#include <optional>
#include <string_view>

#include "platform/art/shape.h"
#include "platform/math.h"

namespace Platform::Art {

// The pictures a glyph can be beyond the plain marks: emblems built from a few simple parts
// (boxes, discs, rings, arcs, strokes, polygons), each part added or cut out. The point is in the
// glyph's own square, -1 to 1 each way with y up; the answer is a signed distance in the same
// units (negative inside), or none for a glyph that is not an emblem.
std::optional<float> EmblemDistance(ShapeStyle::Glyph glyph, Vector2 point);

} // namespace Platform::Art
