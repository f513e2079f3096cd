#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/widgets.h"

typedef struct _TTF_Font TTF_Font;

namespace Platform::Sdl {

// Draws CollectDrawOrder() every frame: images as textured quads on their world corners (tinted,
// cut by their fill), rectangles without a sprite in their colour, texts through SDL_ttf in DejaVu
// Sans, line renderers as strips and playing particle effects as small bursts. Sprite textures,
// fonts and rendered texts are cached; a rendered text is kept by what it shows (string, size,
// colour, wrapping), so equal texts share one picture and a text shown again within a moment is not
// rendered again. Drawing in software, upright pictures are kept at the pixel size they are drawn at
// and copied one to one. Missing pictures are drawn magenta and a missing font leaves texts out,
// each logged once.
// A frame is first written down as a list of drawing commands, each tagged with the graphic that
// made it. Drawing in software the window keeps its picture between frames, so only what changed is
// drawn again: the rectangles where a graphic's command differs from the last frame's (its old and
// its new place), where one appeared or went away, each redrawn from the background up through every
// command that touches it. A frame equal to the last is not drawn at all; a change in the order of
// graphics, a lost picture or changes over most of the window draw the whole frame.
class SdlRenderer final : public IRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render() override;

    // Where the fonts are read from (DejaVu Sans, regular and bold).
    static std::string RegularFontFile();
    static std::string BoldFontFile();
    // The font at a pixel size, or none when it cannot be opened (logged once).
    TTF_Font* Font(int pixelSize, bool bold);
    // Texts rendered since the renderer was made (tests check that unchanged texts are not).
    int TextRenders() const { return textRenders_; }
    // The last Render drew nothing new: the window's picture is still the frame before.
    bool FrameUnchanged() const { return unchanged_; }
    // What was drawn since the window last showed its picture: the whole frame, or only the
    // rectangles in RectsToShow (SDL's coordinates; none when nothing changed). Shown() clears it.
    bool WholeFrameToShow() const { return wholeToShow_; }
    const std::vector<SDL_Rect>& RectsToShow() const { return rectsToShow_; }
    void Shown() {
        wholeToShow_ = false;
        rectsToShow_.clear();
    }
    // The window lost its picture (uncovered, resized): the next frame is drawn whole.
    void Invalidate() { invalid_ = true; }

private:
    // One drawing call of a frame, with every state it depends on.
    struct Command {
        enum class Kind : uint8_t { Copy, Fill, Geometry };
        Kind kind = Kind::Copy;
        bool wholeSource = false; // Copy: the texture's whole picture
        bool clipped = false;
        // Drawn pixel for pixel alike under any clip: one-to-one copies and fills. Others (scaled
        // copies, triangles) are drawn again only whole.
        bool exact = true;
        const void* owner = nullptr; // the graphic that made it
        SDL_Texture* texture = nullptr;
        uint64_t serial = 0; // the texture's, so a new texture at an old address is a change
        int src[4] = {};
        int dst[4] = {}; // Copy and Fill: where
        int clip[4] = {}; // when clipped
        int box[4] = {}; // x0, y0, x1, y1: every pixel it can touch (within its clip and the screen)
        uint8_t color[4] = {}; // Copy: the texture's colour and alpha; Fill: the colour
        uint32_t first = 0, count = 0; // Geometry: the run of vertices_
    };
    void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, SDL_Color mod);
    void Fill(const SDL_Rect& dst, SDL_Color color);
    void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count);
    void Record(Command& c, int x0, int y0, int x1, int y1);
    bool Same(const Command& now, const Command& before) const;
    // The rectangles to draw again, from this frame's commands against the last's; false when the
    // whole frame is to be drawn.
    bool FindChanges(std::vector<SDL_Rect>& dirty) const;
    bool SettleRects(std::vector<SDL_Rect>& dirty) const;
    void Draw(const Command& c, const SDL_Rect* clip) const;
    void ExecuteWhole() const;
    void ExecuteIn(const std::vector<SDL_Rect>& rects) const;
    SDL_Texture* Adopt(SDL_Texture* texture);
    void Destroy(SDL_Texture* texture);

    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t lastFrame = 0;
    };

    void DrawImage(const Image& image);
    void DrawText(const Text& text);
    void DrawLine(const LineRenderer& line);
    void DrawParticles(const ParticleEffect& fx);
    SDL_Texture* SpriteTexture(const std::string& id);
    // The sprite at exactly w by h pixels, for drawing one to one (software drawing).
    SDL_Texture* ScaledSpriteTexture(const std::string& id, int w, int h);
    SDL_Surface* SpriteSurface(const std::string& id);
    void ReportOnce(const std::string& message);

    SDL_Renderer* renderer_;
    std::map<std::string, SDL_Texture*> sprites_;
    std::map<std::string, SDL_Surface*> spriteSurfaces_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<std::string, TextEntry> texts_;
    struct ScaledEntry {
        SDL_Texture* texture = nullptr;
        bool used = false;
    };
    std::map<std::tuple<std::string, int, int>, ScaledEntry> scaled_;
    std::map<SDL_Texture*, uint64_t> serials_;
    uint64_t nextSerial_ = 0;
    uint64_t frame_ = 0;
    // Drawing in software: upright quads are copied one to one, which costs far less than triangles.
    bool software_ = false;
    std::set<std::string> reported_;
    int textRenders_ = 0;
    std::vector<Command> commands_, lastCommands_;
    std::vector<SDL_Vertex> vertices_, lastVertices_;
    // What the commands being written down belong to and are cut by.
    const void* owner_ = nullptr;
    bool clipping_ = false;
    SDL_Rect clip_{};
    int screenW_ = 0, screenH_ = 0;
    int lastScreenW_ = -1, lastScreenH_ = -1;
    std::vector<SDL_Rect> rectsToShow_;
    bool wholeToShow_ = true;
    bool invalid_ = true;
    bool unchanged_ = false;
};

} // namespace Platform::Sdl
