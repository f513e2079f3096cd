/*
 * Draws the game's scene through an SDL renderer by way of a command list rather than straight to
 * the screen. Render walks the collected draw items and sets owner and clip for the item at hand;
 * the DrawImage, DrawText, DrawLine and DrawParticles methods then find their textures and record
 * at most one command per item through Copy, Fill or Geometry. With a software renderer,
 * FindChanges compares the list with the last frame's, and SettleRects turns the differences into
 * rectangles that ExecuteIn paints again. Otherwise, or when too much changed, ExecuteWhole paints
 * everything. Lists and vertices are swapped at the end, and textures out of use are destroyed
 * after that.
 */
#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/art/art_library.h"
#include "platform/layout.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/sdl/rich_text.h"

namespace Platform::Sdl {
namespace {

constexpr Color MISSING_SPRITE{1, 0, 1, 1};
constexpr SDL_Color BACKGROUND{14, 16, 22, 255};
// A rendered text no graphic shows any more is kept this many frames, for the next that shows it.
constexpr uint64_t TEXT_KEEP_FRAMES = 30;
// Changes over more than this share of the window draw the whole frame: cheaper than many pieces.
constexpr double WHOLE_FRAME_SHARE = 0.6;
// Rectangles closer than this (in pixels of wasted area) are drawn again as one.
constexpr long long MERGE_SLACK = 64 * 64;
// Limit on the pieces saved up for showing; beyond it Render marks the whole picture to be shown
// instead.
constexpr std::size_t MAX_RECTS_TO_SHOW = 256;
// SettleRects compares rectangles pairwise, so this bound also keeps its cost in check.
constexpr std::size_t MAX_DIRTY_RECTS = 512;

long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * static_cast<long long>(r.h); }

// The smallest rectangle holding both, gap included: {0,0,10,10} and {20,0,10,10} give
// {0,0,30,10}.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// A box holds edges (left, top, right, bottom), not a size, and right and bottom lie just outside
// it. So rectangles that merely touch do not overlap, and the empty box 0,0,0,0 overlaps no
// rectangle that starts at or right of x = 0.
bool Overlap(const SDL_Rect& a, const int box[4]) {
    return a.x < box[2] && box[0] < a.x + a.w && a.y < box[3] && box[1] < a.y + a.h;
}

// Shared edges count as contained, so a rectangle widened to exactly a command's box is not
// widened for it again.
bool Contains(const SDL_Rect& a, const int box[4]) {
    return a.x <= box[0] && box[2] <= a.x + a.w && a.y <= box[1] && box[3] <= a.y + a.h;
}

SDL_Rect BoxRect(const int box[4]) { return {box[0], box[1], box[2] - box[0], box[3] - box[1]}; }

// A rectangle's world frame: a point at (u, v) of it, u along its bottom edge, v up its left edge.
struct QuadFrame {
    Vector2 origin, ux, uy;
    // Takes corner 0 as the origin, the way to corner 3 as the bottom edge and the way to corner 1
    // as the left edge. Rotation, scale and mirroring all end up in these two vectors.
    static QuadFrame Of(const RectTransform& r) {
        const Corners c = r.WorldCorners();
        return {c.points[0], c.points[3] - c.points[0], c.points[1] - c.points[0]};
    }
    Vector2 At(float u, float v) const { return origin + ux * u + uy * v; }
};

// Maps 0..1 to 0..255 with halves rounded up: 0.5 gives 127.5 and so 128.
uint8_t Channel(float v) {
    // Clamped first, so the rounded value always fits a byte.
    return static_cast<uint8_t>(std::lround(static_cast<double>(Clamp01(v)) * 255.0));
}
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Takes v counted upwards, as QuadFrame does, and turns it over because a texture's first row is
// its top: v = 1 becomes texture coordinate 0.
SDL_Vertex Vertex(Vector2 world, SDL_Color color, float u, float v) {
    // The screen's y runs up from the bottom, SDL's down from the top.
    return {{world.x, static_cast<float>(Screen::Height()) - world.y}, color, {u, 1.0f - v}};
}

// Rounds to the nearest whole number within low..high. The limits are checked before the
// conversion, so a huge value cannot overflow the int, and the negated first test also sends NaN
// to low.
int PixelCount(float value, int low, int high) {
    if (!(value >= static_cast<float>(low))) return low;
    if (value >= static_cast<float>(high)) return high;
    return static_cast<int>(std::lround(value));
}

// Adds the quad from (u0, v0) to (u1, v1) of the frame as two triangles.
void AddQuad(std::vector<SDL_Vertex>& out, const QuadFrame& f, SDL_Color c, float u0, float v0, float u1, float v1) {
    // The same u and v give both the place and the texture coordinate, so part of a frame shows
    // the matching part of the picture, not the whole picture squeezed.
    const SDL_Vertex bl = Vertex(f.At(u0, v0), c, u0, v0), tl = Vertex(f.At(u0, v1), c, u0, v1),
                     tr = Vertex(f.At(u1, v1), c, u1, v1), br = Vertex(f.At(u1, v0), c, u1, v0);
    out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

// A fan from the middle sweeping `amount` of a turn from the middle of the origin edge.
void AddRadial(std::vector<SDL_Vertex>& out, const QuadFrame& f, SDL_Color c, float amount, int origin, bool clockwise) {
    // Origin 1 starts at the right edge, 2 at the top, 3 at the left and any other value at the
    // bottom. The frame's v runs up, so growing angles turn counter-clockwise and a clockwise
    // sweep is negative. An amount of 0.25 clockwise from origin 2 runs from 90 degrees to 0.
    const double start = (origin == 1 ? 0.0 : origin == 2 ? 90.0 : origin == 3 ? 180.0 : -90.0) * M_PI / 180.0;
    const double sweep = static_cast<double>(amount) * 2.0 * M_PI * (clockwise ? -1.0 : 1.0);
    // A full turn gets 64 triangles and a part its share, but at least 2: an amount of 0.25 gets
    // 16, an amount of 0.01 gets 2.
    const int steps = std::max(2, static_cast<int>(std::ceil(static_cast<double>(amount) * 64.0)));
    auto edge = [&](int k) {
        const double a = start + sweep * k / steps;
        const double cx = std::cos(a), sy = std::sin(a);
        // Stretches the direction until its larger component is 0.5, which puts the point on the
        // border of the unit square and not on a circle. At 45 degrees both components are 0.707,
        // t is 0.707, and the point is the corner (1, 1).
        const double t = 0.5 / std::max(std::fabs(cx), std::fabs(sy));
        return std::pair<float, float>{static_cast<float>(0.5 + cx * t), static_cast<float>(0.5 + sy * t)};
    };
    const SDL_Vertex middle = Vertex(f.At(0.5f, 0.5f), c, 0.5f, 0.5f);
    auto prev = edge(0);
    for (int k = 1; k <= steps; ++k) {
        const auto next = edge(k);
        out.insert(out.end(), {middle, Vertex(f.At(prev.first, prev.second), c, prev.first, prev.second),
                               Vertex(f.At(next.first, next.second), c, next.first, next.second)});
        prev = next;
    }
}

// The pixel rectangle of a frame that stands upright on the screen (no rotation, no mirroring), in
// SDL's coordinates; false for any other frame.
bool UprightRect(const QuadFrame& f, SDL_Rect& out) {
    // The strict comparisons also turn away frames of no width or height, as well as NaN sizes.
    if (f.ux.y != 0.0f || f.uy.x != 0.0f || !(f.ux.x > 0.0f) || !(f.uy.y > 0.0f)) return false;
    const float height = static_cast<float>(Screen::Height());
    // The edges are rounded, not the size, so neighbours sharing an edge meet without gap or
    // overlap: 10.4 to 20.6 becomes 10 to 21, and a frame starting at 20.6 starts at 21. A very
    // narrow frame may thus come out with width 0, which callers must expect.
    const int x0 = PixelCount(f.origin.x, -(1 << 20), 1 << 20), x1 = PixelCount(f.origin.x + f.ux.x, -(1 << 20), 1 << 20);
    // The upper edge in the world becomes the smaller y in SDL. With a screen 100 high, a frame
    // from 10 up to 30 covers rows 70 to 90.
    const int y0 = PixelCount(height - (f.origin.y + f.uy.y), -(1 << 20), 1 << 20);
    const int y1 = PixelCount(height - f.origin.y, -(1 << 20), 1 << 20);
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// A piece of a laid-out line: text of one run, or an inline sprite.
struct Piece {
    // Index into the parsed runs, which supply the piece's colour, weight or sprite; text stays
    // empty for a sprite.
    std::size_t run = 0;
    std::string text;
    int width = 0;
};

} // namespace

// If SDL cannot describe the renderer it is treated as hardware, so every frame is drawn whole.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Must run while the SDL renderer and SDL_ttf are still up, since textures and fonts belong to
// them. Null entries are remembered failures. A texture that ScaledSpriteTexture borrows from
// sprites_ is not stored in scaled_, so none is destroyed twice.
SdlRenderer::~SdlRenderer() {
    for (auto& [id, t] : sprites_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [id, s] : spriteSurfaces_)
        if (s) SDL_FreeSurface(s);
    for (auto& [key, e] : texts_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [key, e] : scaled_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

std::string SdlRenderer::RegularFontFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }
std::string SdlRenderer::BoldFontFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

// The set's insert succeeds the first time for a given text, so a message that comes back every
// frame is logged once.
void SdlRenderer::ReportOnce(const std::string& message) {
    if (reported_.insert(message).second) Log::Error(message);
}

// One font is opened per pixel size and weight and belongs to fonts_. A failure is stored as null
// and not tried again, so SDL_ttf must be started before a size is first asked for.
TTF_Font* SdlRenderer::Font(int pixelSize, bool bold) {
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    if (TTF_WasInit()) {
        const std::string file = bold ? BoldFontFile() : RegularFontFile();
        font = TTF_OpenFont(file.c_str(), pixelSize);
        if (!font) ReportOnce("The font " + file + " cannot be opened (" + TTF_GetError() + "); texts are not drawn");
    } else {
        ReportOnce("The font library is not started; texts are not drawn");
    }
    fonts_.emplace(key, font);
    return font;
}

// Pictures are brought to ARGB8888 on loading, the format of the surfaces they are later stretched
// or blitted into. The cache owns the surface, and a failed load or conversion is kept as null, so
// the file is not read again each frame.
SDL_Surface* SdlRenderer::SpriteSurface(const std::string& id) {
    if (auto it = spriteSurfaces_.find(id); it != spriteSurfaces_.end()) return it->second;
    const std::string file = Art::ArtLibrary::SpriteFile(id).string();
    SDL_Surface* s = IMG_Load(file.c_str());
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = converted;
    }
    if (!s) ReportOnce("The picture of sprite \"" + id + "\" (" + file + ") cannot be read; drawn magenta");
    spriteSurfaces_.emplace(id, s);
    return s;
}

// The picture at its own size, uploaded at first use. Null is cached as well and tells DrawImage
// to fall back to the magenta colour.
SDL_Texture* SdlRenderer::SpriteTexture(const std::string& id) {
    if (auto it = sprites_.find(id); it != sprites_.end()) return it->second;
    SDL_Texture* t = nullptr;
    if (SDL_Surface* s = SpriteSurface(id)) {
        t = Adopt(SDL_CreateTextureFromSurface(renderer_, s));
    }
    sprites_.emplace(id, t);
    return t;
}

// Stretches the picture in memory once and caches it per size, so that DrawImage can copy it pixel
// for pixel. A picture already of the right size uses the shared sprite texture and takes no entry
// here.
SDL_Texture* SdlRenderer::ScaledSpriteTexture(const std::string& id, int w, int h) {
    SDL_Surface* source = SpriteSurface(id);
    if (!source) return nullptr;
    if (source->w == w && source->h == h) return SpriteTexture(id);
    if (w > 4096 || h > 4096) return SpriteTexture(id);
    ScaledEntry& e = scaled_[{id, w, h}];
    // Marks the entry as needed this frame; Render destroys entries left unmarked.
    e.used = true;
    if (e.texture) return e.texture;
    if (SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
        if (SDL_SoftStretchLinear(source, nullptr, sized, nullptr) == 0) {
            e.texture = Adopt(SDL_CreateTextureFromSurface(renderer_, sized));
        }
        SDL_FreeSurface(sized);
    }
    return e.texture;
}

// Textures kept in the caches pass through here for blending and a serial number. SDL may give a
// new texture the address of a destroyed one, so the pointer alone cannot tell Same whether the
// picture is still the one drawn last frame.
SDL_Texture* SdlRenderer::Adopt(SDL_Texture* texture) {
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    serials_[texture] = ++nextSerial_;
    return texture;
}

// The serial goes with the texture, so a later texture at the same address cannot inherit it.
void SdlRenderer::Destroy(SDL_Texture* texture) {
    if (!texture) return;
    serials_.erase(texture);
    SDL_DestroyTexture(texture);
}

// Stores the command with its owner, its clip and the box of pixels it can touch, cut to the mask
// and the window. A graphic spanning x 150 to 260 in a mask spanning 100 to 200 gets a box from
// 150 to 200. FindChanges and SettleRects rely on boxes staying inside the window.
void SdlRenderer::Record(Command& c, int x0, int y0, int x1, int y1) {
    c.owner = owner_;
    c.clipped = clipping_;
    if (clipping_) {
        // Copied by value because clip_ is set anew for the next masked graphic, while the command
        // is drawn after the whole list is built.
        c.clip[0] = clip_.x, c.clip[1] = clip_.y, c.clip[2] = clip_.w, c.clip[3] = clip_.h;
        x0 = std::max(x0, clip_.x), y0 = std::max(y0, clip_.y);
        x1 = std::min(x1, clip_.x + clip_.w), y1 = std::min(y1, clip_.y + clip_.h);
    }
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, screenW_), y1 = std::min(y1, screenH_);
    // A command out of sight is still recorded with an empty box, so its graphic keeps its place
    // in the order and can be matched next frame.
    if (x1 <= x0 || y1 <= y0) x0 = y0 = x1 = y1 = 0; // touches nothing
    c.box[0] = x0, c.box[1] = y0, c.box[2] = x1, c.box[3] = y1;
    commands_.push_back(c);
}

void SdlRenderer::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, SDL_Color mod) {
    Command c;
    c.kind = Command::Kind::Copy;
    c.texture = texture;
    if (auto it = serials_.find(texture); it != serials_.end()) c.serial = it->second;
    c.wholeSource = src == nullptr;
    int w = 0, h = 0;
    if (src) c.src[0] = src->x, c.src[1] = src->y, c.src[2] = w = src->w, c.src[3] = h = src->h;
    else SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    // Without scaling, a copy gives the same pixels under any clip, so SettleRects may cut through
    // it. A scaled copy has to be repainted in one piece.
    c.exact = w == dst.w && h == dst.h;
    c.dst[0] = dst.x, c.dst[1] = dst.y, c.dst[2] = dst.w, c.dst[3] = dst.h;
    c.color[0] = mod.r, c.color[1] = mod.g, c.color[2] = mod.b, c.color[3] = mod.a;
    Record(c, dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
}

void SdlRenderer::Fill(const SDL_Rect& dst, SDL_Color color) {
    Command c;
    c.kind = Command::Kind::Fill;
    c.dst[0] = dst.x, c.dst[1] = dst.y, c.dst[2] = dst.w, c.dst[3] = dst.h;
    c.color[0] = color.r, c.color[1] = color.g, c.color[2] = color.b, c.color[3] = color.a;
    Record(c, dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
}

// Copies the corners into the frame's shared vertex list, so the caller's array may go away at
// once.
void SdlRenderer::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count) {
    if (count <= 0) return;
    Command c;
    c.kind = Command::Kind::Geometry;
    c.texture = texture;
    if (auto it = serials_.find(texture); it != serials_.end()) c.serial = it->second;
    c.exact = false;
    // An offset and not a pointer, because vertices_ may move in memory as later commands append
    // to it.
    c.first = static_cast<uint32_t>(vertices_.size());
    c.count = static_cast<uint32_t>(count);
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    // A pixel around the corners: what the rasteriser rounds to stays inside.
    float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, vertices[i].position.x), maxX = std::max(maxX, vertices[i].position.x);
        minY = std::min(minY, vertices[i].position.y), maxY = std::max(maxY, vertices[i].position.y);
    }
    constexpr int FAR = 1 << 20;
    // Corners from 10.2 to 20.7 give a box from 9 to 22. The limit of FAR leaves room for the
    // extra pixel without overflow.
    Record(c, PixelCount(std::floor(minX), -FAR, FAR) - 1, PixelCount(std::floor(minY), -FAR, FAR) - 1,
           PixelCount(std::ceil(maxX), -FAR, FAR) + 1, PixelCount(std::ceil(maxY), -FAR, FAR) + 1);
}

// Whether two commands paint the same pixels. The order of arguments matters: a must be from this
// frame and b from the last, since their vertices are read from vertices_ and lastVertices_.
bool SdlRenderer::Same(const Command& a, const Command& b) const {
    if (a.kind != b.kind || a.texture != b.texture || a.serial != b.serial || a.clipped != b.clipped ||
        a.wholeSource != b.wholeSource || !std::equal(a.color, a.color + 4, b.color))
        return false;
    if (a.clipped && !std::equal(a.clip, a.clip + 4, b.clip)) return false;
    if (a.kind != Command::Kind::Geometry)
        return std::equal(a.dst, a.dst + 4, b.dst) && (a.wholeSource || std::equal(a.src, a.src + 4, b.src));
    // Checked before the corners, since the comparison below reads as many vertices from b as a
    // has.
    if (a.count != b.count) return false;
    return std::equal(vertices_.begin() + a.first, vertices_.begin() + a.first + a.count, lastVertices_.begin() + b.first,
                      [](const SDL_Vertex& x, const SDL_Vertex& y) {
                          return x.position.x == y.position.x && x.position.y == y.position.y && x.color.r == y.color.r &&
                                 x.color.g == y.color.g && x.color.b == y.color.b && x.color.a == y.color.a &&
                                 x.tex_coord.x == y.tex_coord.x && x.tex_coord.y == y.tex_coord.y;
                      });
}

// Fills dirty with the areas that differ from the last frame, or returns false when the whole
// frame has to be drawn; dirty is then half done and must not be used. Owners serve purely as keys
// and are not read through, so a graphic destroyed since the last frame does no harm.
bool SdlRenderer::FindChanges(std::vector<SDL_Rect>& dirty) const {
    // Each graphic's command of this frame against its command of the last, matched by the graphic.
    std::unordered_map<const void*, uint32_t> before;
    before.reserve(lastCommands_.size());
    for (uint32_t i = 0; i < lastCommands_.size(); ++i)
        if (!before.emplace(lastCommands_[i].owner, i).second) return false;
    std::vector<bool> matched(lastCommands_.size(), false);
    std::unordered_map<const void*, bool> seen;
    seen.reserve(commands_.size());
    auto add = [&](const int box[4]) {
        if (box[2] > box[0] && box[3] > box[1]) dirty.push_back(BoxRect(box));
    };
    int64_t lastIndex = -1;
    for (const Command& c : commands_) {
        // Matching by owner needs one command per graphic; a second one in either frame makes the
        // match ambiguous and leads to a whole frame.
        if (!seen.emplace(c.owner, true).second) return false;
        const auto it = before.find(c.owner);
        if (it == before.end()) {
            add(c.box);
            continue;
        }
        // Graphics kept from the last frame keep their order, or what covers what may change anywhere.
        if (static_cast<int64_t>(it->second) < lastIndex) return false;
        lastIndex = it->second;
        matched[it->second] = true;
        const Command& old = lastCommands_[it->second];
        if (!Same(c, old)) {
            // Its old and new place, as one rectangle where they overlap (a small move).
            if (Overlap(BoxRect(old.box), c.box)) {
                const SDL_Rect u = Union(BoxRect(old.box), BoxRect(c.box));
                const int box[4] = {u.x, u.y, u.x + u.w, u.y + u.h};
                add(box);
            } else {
                add(old.box);
                add(c.box);
            }
        }
    }
    // What was drawn last frame and has no command now leaves its old place to be painted over.
    for (uint32_t i = 0; i < lastCommands_.size(); ++i)
        if (!matched[i]) add(lastCommands_[i].box);
    return SettleRects(dirty);
}

// Returns false when there are too many rectangles, when they cover too much, or when 16 rounds do
// not settle them; the caller then draws the whole frame. An empty list comes back true and stays
// empty.
bool SdlRenderer::SettleRects(std::vector<SDL_Rect>& dirty) const {
    const long long whole = static_cast<long long>(screenW_) * static_cast<long long>(screenH_);
    // Rounds: merge rectangles that lie close, then widen each to hold whole every command that is
    // not drawn alike under a clip and reaches into it, until nothing changes.
    for (int round = 0; round < 16; ++round) {
        if (dirty.size() > MAX_DIRTY_RECTS) return false; // changes all over: one whole frame
        bool merged = true;
        while (merged) {
            merged = false;
            for (std::size_t i = 0; i < dirty.size(); ++i)
                for (std::size_t j = i + 1; j < dirty.size();) {
                    const SDL_Rect u = Union(dirty[i], dirty[j]);
                    // Two 100 by 100 squares with a gap of 100 between them stay apart: their
                    // union is 30000 pixels, more than 20000 + 4096. Two 10 by 10 squares with a
                    // gap of 90 merge, as 1100 is below 200 + 4096.
                    if (Area(u) <= Area(dirty[i]) + Area(dirty[j]) + MERGE_SLACK) {
                        dirty[i] = u;
                        // The last rectangle fills the hole, so j stays put to test it next. Since
                        // rectangle i has grown, pairs already turned down may now be close, hence
                        // another pass.
                        dirty[j] = dirty.back();
                        dirty.pop_back();
                        merged = true;
                    } else {
                        ++j;
                    }
                }
        }
        long long area = 0;
        for (const SDL_Rect& r : dirty) area += Area(r);
        // Overlapping rectangles count twice here. For a window of 1000 by 500 the limit is 300000
        // pixels.
        if (static_cast<double>(area) > WHOLE_FRAME_SHARE * static_cast<double>(whole)) return false;
        bool widened = false;
        for (SDL_Rect& r : dirty)
            for (const Command& c : commands_)
                if (!c.exact && Overlap(r, c.box) && !Contains(r, c.box)) {
                    r = Union(r, BoxRect(c.box));
                    widened = true;
                }
        if (!widened) return true;
    }
    return false;
}

// Runs one recorded command. A fill relies on the blend mode set by ExecuteWhole or ExecuteIn
// beforehand.
void SdlRenderer::Draw(const Command& c, const SDL_Rect* clip) const {
    SDL_RenderSetClipRect(renderer_, clip);
    const SDL_Rect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
    switch (c.kind) {
    case Command::Kind::Copy: {
        const SDL_Rect src{c.src[0], c.src[1], c.src[2], c.src[3]};
        // The tint is part of the texture's state and several commands may share a texture, so it
        // is set before each copy.
        SDL_SetTextureColorMod(c.texture, c.color[0], c.color[1], c.color[2]);
        SDL_SetTextureAlphaMod(c.texture, c.color[3]);
        SDL_RenderCopy(renderer_, c.texture, c.wholeSource ? nullptr : &src, &dst);
        break;
    }
    case Command::Kind::Fill:
        SDL_SetRenderDrawColor(renderer_, c.color[0], c.color[1], c.color[2], c.color[3]);
        SDL_RenderFillRect(renderer_, &dst);
        break;
    case Command::Kind::Geometry:
        SDL_RenderGeometry(renderer_, c.texture, vertices_.data() + c.first, static_cast<int>(c.count), nullptr, 0);
        break;
    }
}

// Paints commands in the order recorded, so later graphics cover earlier ones.
void SdlRenderer::ExecuteWhole() const {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, BACKGROUND.r, BACKGROUND.g, BACKGROUND.b, BACKGROUND.a);
    SDL_RenderClear(renderer_);
    for (const Command& c : commands_) {
        const SDL_Rect clip{c.clip[0], c.clip[1], c.clip[2], c.clip[3]};
        Draw(c, c.clipped ? &clip : nullptr);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Needs the rectangles as settled by FindChanges, over a target that still holds the last picture
// drawn. Rectangles may overlap: each begins by laying the background afresh, so translucent
// graphics are not blended twice onto the shared part.
void SdlRenderer::ExecuteIn(const std::vector<SDL_Rect>& rects) const {
    for (const SDL_Rect& r : rects) {
        // The background laid as the whole frame's clear lays it, then every command reaching in.
        SDL_RenderSetClipRect(renderer_, &r);
        // The background replaces the old pixels here; blending is turned on again before the
        // commands, which need it.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, BACKGROUND.r, BACKGROUND.g, BACKGROUND.b, BACKGROUND.a);
        SDL_RenderFillRect(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (const Command& c : commands_) {
            if (!Overlap(r, c.box)) continue;
            SDL_Rect clip = r;
            if (c.clipped) {
                const SDL_Rect own{c.clip[0], c.clip[1], c.clip[2], c.clip[3]};
                // A command under a mask is limited to both the mask and the rectangle; when they
                // do not meet there is nothing to draw.
                if (!SDL_IntersectRect(&r, &own, &clip)) continue;
            }
            Draw(c, &clip);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Draws one frame into the renderer and notes in wholeToShow_, rectsToShow_ and unchanged_ what
// has to be shown. Recording must be finished before changes are sought, and the lists are swapped
// only after drawing.
void SdlRenderer::Render() {
    commands_.clear();
    vertices_.clear();
    ++frame_;
    screenW_ = Screen::Width();
    screenH_ = Screen::Height();
    for (auto& [key, e] : scaled_) e.used = false;
    for (const DrawItem& item : CollectDrawOrder()) {
        // Reset for each item, so a mask from the item before does not carry over. Lines and
        // particles are drawn without a mask.
        clipping_ = false;
        if (item.line) {
            owner_ = item.line;
            DrawLine(*item.line);
        } else if (item.particles) {
            owner_ = item.particles;
            DrawParticles(*item.particles);
        } else if (item.graphic) {
            owner_ = item.graphic;
            // A graphic inside a mask is cut to the mask's rectangle.
            Vector2 min, max;
            if (RectMask::ClipOf(item.graphic->Owner(), min, max)) {
                // A mask without area hides its graphic, so no command is recorded.
                if (!(max.x > min.x && max.y > min.y)) continue;
                // Rounded outwards, so pixels partly inside the mask are kept. With a screen 600
                // high, a mask from y 100.5 to 200.2 gives rows 399 to 500.
                const int x0 = static_cast<int>(std::floor(min.x)), x1 = static_cast<int>(std::ceil(max.x));
                const int top = Screen::Height() - static_cast<int>(std::ceil(max.y));
                const int bottom = Screen::Height() - static_cast<int>(std::floor(min.y));
                clip_ = {x0, top, x1 - x0, bottom - top};
                clipping_ = true;
            }
            if (auto* image = dynamic_cast<const Image*>(item.graphic)) DrawImage(*image);
            else if (auto* text = dynamic_cast<const Text*>(item.graphic)) DrawText(*text);
        }
    }
    clipping_ = false;
    owner_ = nullptr;
    // In software the window's picture stays as drawn; a hardware back buffer does not keep it.
    if (screenW_ != lastScreenW_ || screenH_ != lastScreenH_) invalid_ = true;
    std::vector<SDL_Rect> dirty;
    unchanged_ = false;
    if (!software_ || invalid_ || !FindChanges(dirty)) {
        ExecuteWhole();
        wholeToShow_ = true;
    } else if (dirty.empty()) {
        unchanged_ = true;
    } else {
        ExecuteIn(dirty);
        // Pieces add up over frames until they are shown; once the whole picture is due, single
        // pieces are pointless and get dropped.
        if (!wholeToShow_) rectsToShow_.insert(rectsToShow_.end(), dirty.begin(), dirty.end());
        // Frames drawn and never shown pile up pieces; past a few, the whole picture goes out.
        if (rectsToShow_.size() > MAX_RECTS_TO_SHOW) wholeToShow_ = true;
        if (wholeToShow_) rectsToShow_.clear();
    }
    invalid_ = false;
    lastScreenW_ = screenW_;
    lastScreenH_ = screenH_;
    // Both lists must be swapped together, since the commands hold offsets into their own
    // vertices.
    std::swap(commands_, lastCommands_);
    std::swap(vertices_, lastVertices_);
    // Sized pictures not drawn this frame, and texts not shown for a while, give their textures back.
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.used) {
            ++it;
            continue;
        }
        // The commands kept for comparison do not use this texture, since its entry was not marked
        // while they were recorded.
        Destroy(it->second.texture);
        it = scaled_.erase(it);
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A text last shown in frame 100 is kept through frame 130 and destroyed in frame 131.
        if (frame_ - it->second.lastFrame <= TEXT_KEEP_FRAMES) {
            ++it;
            continue;
        }
        Destroy(it->second.texture);
        it = texts_.erase(it);
    }
}

// Takes one of two ways: in software an upright image becomes a plain copy or fill on whole
// pixels; with hardware, for rotated or mirrored images and for radial fills, it becomes
// triangles.
void SdlRenderer::DrawImage(const Image& image) {
    const QuadFrame f = QuadFrame::Of(image.Rect());
    SDL_Texture* texture = nullptr;
    Color color = image.color;
    if (image.sprite) {
        texture = SpriteTexture(image.sprite->id);
        // Keeps the image's own alpha, so a missing picture still fades with its image.
        if (!texture) color = Multiply(MISSING_SPRITE, Color{1, 1, 1, image.color.a});
    }
    const SDL_Color c = ToSdl(color);
    // An invisible image records nothing; if it was visible last frame, FindChanges repaints its
    // old place.
    if (c.a == 0) return;
    const float fill = image.FillAmount();
    SDL_Rect dst;
    const bool filled = image.type == Image::Type::Filled;
    if (software_ && UprightRect(f, dst) && !(filled && image.fillMethod == Image::FillMethod::Radial360)) {
        if (dst.w <= 0 || dst.h <= 0) return;
        // The full size is kept from before the cut: the picture is scaled to the whole image and
        // the fill uncovers part of it.
        const int fullW = dst.w, fullH = dst.h;
        SDL_Rect src{0, 0, dst.w, dst.h};
        if (filled) {
            const bool fromFar = image.fillOrigin == 1;
            if (image.fillMethod == Image::FillMethod::Horizontal) {
                const int cut = PixelCount(static_cast<float>(dst.w) * fill, 0, dst.w);
                // With a width of 200 and a fill of 0.25, cut is 50; from the far side both source
                // and target start 150 further right. This has to come before dst.w is overwritten
                // below.
                if (fromFar) src.x = dst.w - cut, dst.x += dst.w - cut;
                src.w = dst.w = cut;
            } else {
                const int cut = PixelCount(static_cast<float>(dst.h) * fill, 0, dst.h);
                // Rows run downwards, so a fill from the bottom skips the upper rows, while origin
                // 1 keeps them and fills from the top.
                if (!fromFar) src.y = dst.h - cut, dst.y += dst.h - cut; // from the bottom
                src.h = dst.h = cut;
            }
            if (dst.w <= 0 || dst.h <= 0) return;
        }
        SDL_Texture* sized = texture ? ScaledSpriteTexture(image.sprite->id, fullW, fullH) : nullptr;
        if (sized) Copy(sized, &src, dst, c);
        else Fill(dst, c);
        return;
    }
    std::vector<SDL_Vertex> v;
    if (image.type != Image::Type::Filled) {
        AddQuad(v, f, c, 0, 0, 1, 1);
    } else if (fill > 0.0f) {
        const bool fromFar = image.fillOrigin == 1;
        switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            // A fill of 0.25 covers u from 0 to 0.25, or from 0.75 to 1 when it starts at the far
            // side.
            AddQuad(v, f, c, fromFar ? 1.0f - fill : 0.0f, 0.0f, fromFar ? 1.0f : fill, 1.0f);
            break;
        case Image::FillMethod::Vertical:
            AddQuad(v, f, c, 0.0f, fromFar ? 1.0f - fill : 0.0f, 1.0f, fromFar ? 1.0f : fill);
            break;
        case Image::FillMethod::Radial360:
            AddRadial(v, f, c, fill, image.fillOrigin, image.fillClockwise);
            break;
        }
    }
    if (!v.empty()) Geometry(texture, v.data(), static_cast<int>(v.size()));
}

// Renders the text into a texture once per distinct look and places that texture in the text's
// rectangle on later frames, so moving a text costs no new rendering.
void SdlRenderer::DrawText(const Text& text) {
    const QuadFrame f = QuadFrame::Of(text.Rect());
    const float rectW = f.ux.Length(), rectH = f.uy.Length();
    const Vector2 size = text.Rect().Size();
    if (rectW <= 0.0f || rectH <= 0.0f || size.x <= 0.0f) return;
    // Scales the font with the rectangle's width on screen, so glyphs are rendered at their final
    // size and not stretched: size 20 in a rectangle 100 wide, shown 150 wide, gives 30 pixels.
    const int pixels = PixelCount(text.fontSize * rectW / size.x, 1, 512);
    const int visible = text.VisibleCharacterCount();
    if (visible == 0 || text.GetText().empty()) return;
    const int wrapWidth = text.wordWrapping ? PixelCount(rectW, 1, 1 << 16) : 0;
    const SDL_Color base = ToSdl(text.color);
    // SDL_ttf draws a fully transparent colour as opaque: a faded-out text is not drawn at all.
    if (base.a == 0) return;
    // The key must name whatever changes the rendered picture; anything left out would show a
    // stale texture. Colour and alpha are painted into the texture, so a fading text is rendered
    // anew for each alpha step.
    std::string key = text.GetText();
    key += '\x1f' + std::to_string(visible) + ',' + std::to_string(pixels) + ',' + std::to_string(wrapWidth) + ',' +
           std::to_string(static_cast<int>(text.alignment)) + ',' + std::to_string(base.r) + ',' +
           std::to_string(base.g) + ',' + std::to_string(base.b) + ',' + std::to_string(base.a);

    auto [found, fresh] = texts_.try_emplace(std::move(key));
    TextEntry& entry = found->second;
    entry.lastFrame = frame_;
    // Texts with the same key share an entry. If rendering fails, the entry keeps a null texture
    // and is not tried again while it stays in the cache.
    if (fresh) {
        TTF_Font* regular = Font(pixels, false);
        TTF_Font* bold = Font(pixels, true);
        if (!regular) return;
        if (!bold) bold = regular;
        const auto runs = ParseRichText(text.GetText(), text.color, visible);
        const int lineHeight = std::max(1, TTF_FontLineSkip(regular));
        const int glyphHeight = std::max(1, TTF_FontHeight(regular));
        auto measure = [&](const TextRun& run, const std::string& s) {
            int w = 0, h = 0;
            if (!run.sprite.empty()) {
                SDL_Surface* sprite = SpriteSurface(run.sprite);
                // An inline sprite takes the height of the glyphs and keeps its proportions: a
                // picture of 64 by 32 beside glyphs 20 high is 40 wide. An unreadable one takes a
                // square.
                return sprite && sprite->h > 0 ? glyphHeight * sprite->w / sprite->h : glyphHeight;
            }
            TTF_SizeUTF8(run.bold ? bold : regular, s.c_str(), &w, &h);
            return w;
        };
        // Words (with the spaces after them) laid into lines that fit the wrap width.
        std::vector<std::vector<Piece>> lines(1);
        std::vector<int> widths(1, 0);
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const TextRun& run = runs[r];
            if (run.lineBreak) {
                lines.emplace_back();
                widths.push_back(0);
                continue;
            }
            std::vector<std::string> words;
            // One empty word stands for the sprite, so it goes through the same wrapping as text.
            if (!run.sprite.empty()) words.push_back({});
            for (std::size_t i = 0; i < run.text.size();) {
                std::size_t end = run.text.find(' ', i);
                // The space stays with the word before it: "ab cd" becomes "ab " and "cd". A
                // further space becomes a word of its own, so no width is lost.
                end = end == std::string::npos ? run.text.size() : end + 1;
                words.push_back(run.text.substr(i, end - i));
                i = end;
            }
            for (auto& w : words) {
                const int width = measure(run, w);
                // With a wrap width of 100, words of 60 and 50 go on two lines. The test for a
                // line already begun lets a word wider than the limit stand alone instead of
                // leaving an empty line before it.
                if (wrapWidth > 0 && widths.back() > 0 && widths.back() + width > wrapWidth) {
                    lines.emplace_back();
                    widths.push_back(0);
                }
                lines.back().push_back({r, std::move(w), width});
                widths.back() += width;
            }
        }
        const int surfaceW = std::max(1, *std::max_element(widths.begin(), widths.end()));
        const int surfaceH = std::max(1, lineHeight * static_cast<int>(lines.size()));
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, surfaceW, surfaceH, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return;
        // Transparent, but in the text's colour: the soft glyph edges mix with what lies here, and
        // transparent black would leave a dark rim around the letters.
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, base.r, base.g, base.b, 0));
        const int column = static_cast<int>(text.alignment) % 3;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            int x = column == 0 ? 0 : column == 1 ? (surfaceW - widths[l]) / 2 : surfaceW - widths[l];
            const int y = static_cast<int>(l) * lineHeight;
            for (const Piece& p : lines[l]) {
                const TextRun& run = runs[p.run];
                // Built anew for each piece, because SDL's blits write the clipped target back
                // into the rectangle.
                SDL_Rect to{x, y, p.width, glyphHeight};
                if (!run.sprite.empty()) {
                    if (SDL_Surface* sprite = SpriteSurface(run.sprite)) SDL_BlitScaled(sprite, nullptr, surface, &to);
                    else SDL_FillRect(surface, &to, SDL_MapRGBA(surface->format, 255, 0, 255, 255));
                } else if (!p.text.empty()) {
                    if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(run.bold ? bold : regular, p.text.c_str(), ToSdl(run.color))) {
                        SDL_BlitSurface(glyphs, nullptr, surface, &to);
                        SDL_FreeSurface(glyphs);
                    }
                }
                x += p.width;
            }
        }
        entry.texture = Adopt(SDL_CreateTextureFromSurface(renderer_, surface));
        entry.width = surfaceW;
        entry.height = surfaceH;
        // The texture has its own copy of the pixels, so the surface can go.
        SDL_FreeSurface(surface);
        ++textRenders_;
    }
    if (!entry.texture) return;
    // The alignment counts in rows of three: value 5 gives column 2 and row 1, right-aligned and
    // centred in height.
    const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    const float w = static_cast<float>(entry.width), h = static_cast<float>(entry.height);
    // Goes negative when the text is wider than its rectangle: 120 pixels centred in 100 start at
    // -10 and stick out equally on both sides.
    const float x0 = column == 0 ? 0.0f : column == 1 ? (rectW - w) * 0.5f : rectW - w;
    const float y0 = row == 0 ? 0.0f : row == 1 ? (rectH - h) * 0.5f : rectH - h; // from the top
    // Pixel offsets become shares of the frame, so the quad follows its rotation. A text 20 high
    // centred in 50 has y0 = 15 and runs from v 0.3 to 0.7.
    const float u0 = x0 / rectW, u1 = (x0 + w) / rectW, vTop = 1.0f - y0 / rectH, vBottom = 1.0f - (y0 + h) / rectH;
    SDL_Rect upright;
    if (software_ && UprightRect(f, upright)) {
        const SDL_Rect dst{upright.x + PixelCount(x0, -(1 << 20), 1 << 20), upright.y + PixelCount(y0, -(1 << 20), 1 << 20),
                           entry.width, entry.height};
        // Copied at the texture's own size and untinted, as the colours are already in its pixels.
        Copy(entry.texture, nullptr, dst, SDL_Color{255, 255, 255, 255});
        return;
    }
    const SDL_Color white{255, 255, 255, 255};
    // Place and texture coordinate differ here, unlike in AddQuad: the whole texture is laid over
    // just the text's part of the frame.
    const SDL_Vertex bl{Vertex(f.At(u0, vBottom), white, 0, 0)}, tl{Vertex(f.At(u0, vTop), white, 0, 1)},
        tr{Vertex(f.At(u1, vTop), white, 1, 1)}, br{Vertex(f.At(u1, vBottom), white, 1, 0)};
    const SDL_Vertex v[6] = {bl, tl, tr, bl, tr, br};
    Geometry(entry.texture, v, 6);
}

// Draws each segment between neighbouring points as a quad of its own, with width and colour
// running evenly from start to end.
void SdlRenderer::DrawLine(const LineRenderer& line) {
    const std::size_t n = line.positions.size();
    if (n < 2) return;
    const Affine2D toWorld = line.useWorldSpace ? Affine2D{} : line.Rect().LocalToWorld();
    std::vector<SDL_Vertex> v;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // Progress goes by the number of points and not by distance: with three points the middle
        // one is at 0.5 wherever it lies.
        const float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        const Vector2 a = toWorld.Apply(line.positions[i]), b = toWorld.Apply(line.positions[i + 1]);
        const Vector2 d = b - a;
        const float len = d.Length();
        // Two equal points have no direction, and the normal below would divide by zero.
        if (len <= 0.0f) continue;
        // The direction turned by a quarter and brought to length 1: (3, 4) gives (-0.8, 0.6).
        // Half the width is then laid off to either side.
        const Vector2 normal{-d.y / len, d.x / len};
        auto lerp = [](float x, float y, float t) { return x + (y - x) * t; };
        auto color = [&](float t) {
            return ToSdl({lerp(line.startColor.r, line.endColor.r, t), lerp(line.startColor.g, line.endColor.g, t),
                          lerp(line.startColor.b, line.endColor.b, t), lerp(line.startColor.a, line.endColor.a, t)});
        };
        const float w0 = lerp(line.startWidth, line.endWidth, t0) * 0.5f, w1 = lerp(line.startWidth, line.endWidth, t1) * 0.5f;
        const SDL_Color c0 = color(t0), c1 = color(t1);
        const SDL_Vertex p0 = Vertex(a + normal * w0, c0, 0, 0), p1 = Vertex(a - normal * w0, c0, 0, 0),
                         p2 = Vertex(b - normal * w1, c1, 0, 0), p3 = Vertex(b + normal * w1, c1, 0, 0);
        v.insert(v.end(), {p0, p1, p2, p0, p2, p3});
    }
    if (!v.empty()) Geometry(nullptr, v.data(), static_cast<int>(v.size()));
}

// The burst follows from the play time alone, so no spark has a state of its own to keep between
// frames.
void SdlRenderer::DrawParticles(const ParticleEffect& fx) {
    // A burst: sparks flying out from the effect's place and fading over its duration.
    constexpr int SPARKS = 12;
    const float duration = fx.duration > 0.0f ? fx.duration : 1.0f;
    float progress = fx.PlayTime() / duration;
    // Keeps the fraction, so a looping effect starts over: 2.5 durations become 0.5.
    if (fx.loop) progress -= std::floor(progress);
    progress = Clamp01(progress);
    const Vector2 centre = fx.Rect().Position();
    const Vector2 size = fx.Rect().Size();
    // Sparks start at a fifth of half the longer side and end at its full half: a size of 100 by
    // 60 gives 10 at first and 50 at the end. Small effects are treated as 40 wide.
    const float reach = std::max({size.x, size.y, 40.0f}) * 0.5f * (0.2f + 0.8f * progress);
    // A spark with a picture is drawn larger, so its shape reads.
    SDL_Texture* texture = fx.sprite ? SpriteTexture(fx.sprite->id) : nullptr;
    // Half the side of a spark's square, shrinking from 8 to 3, or from 10 to 3.75 with a picture.
    const float spark = (texture ? 1.25f : 1.0f) * (3.0f + 5.0f * (1.0f - progress));
    const SDL_Color c{Channel(fx.color.r), Channel(fx.color.g), Channel(fx.color.b),
                      Channel(fx.color.a * (1.0f - progress))};
    std::vector<SDL_Vertex> v;
    for (int k = 0; k < SPARKS; ++k) {
        const double a = 2.0 * M_PI * k / SPARKS;
        const Vector2 p = centre + Vector2{static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))} * reach;
        const SDL_Vertex bl = Vertex(p + Vector2{-spark, -spark}, c, 0, 0), tl = Vertex(p + Vector2{-spark, spark}, c, 0, 1),
                         tr = Vertex(p + Vector2{spark, spark}, c, 1, 1), br = Vertex(p + Vector2{spark, -spark}, c, 1, 0);
        v.insert(v.end(), {bl, tl, tr, bl, tr, br});
    }
    // The sparks go out as one command, as FindChanges allows one per owner. After a burst has
    // ended its corners stay the same, so it causes no repainting.
    Geometry(texture, v.data(), static_cast<int>(v.size()));
}

} // namespace Platform::Sdl
