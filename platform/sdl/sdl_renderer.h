#pragma once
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
// fonts and rendered texts are cached; a text is rendered again only when what it shows changes.
// Drawing in software, upright pictures are kept at the pixel size they are drawn at and copied one
// to one. Missing pictures are drawn magenta and a missing font leaves texts out, each logged once.
// A frame is first written down as a list of drawing commands; drawing in software, a frame whose
// list is the last one's, with the same textures, is not drawn again: the window still holds it.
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
    // The window lost its picture (uncovered, resized): the next frame is drawn whole.
    void Invalidate() { invalid_ = true; }

private:
    // One drawing call of a frame, with every state it depends on.
    struct Command {
        enum class Kind : uint8_t { Copy, Fill, Geometry, Clip, Unclip };
        Kind kind = Kind::Copy;
        bool wholeSource = false; // Copy: the texture's whole picture
        SDL_Texture* texture = nullptr;
        int src[4] = {};
        int dst[4] = {}; // Copy and Fill: where; Clip: the rectangle
        uint8_t color[4] = {}; // Copy: the texture's colour and alpha; Fill: the colour
        uint32_t first = 0, count = 0; // Geometry: the run of vertices_
        bool operator==(const Command&) const = default;
    };
    void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, SDL_Color mod);
    void Fill(const SDL_Rect& dst, SDL_Color color);
    void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int count);
    void Clip(const SDL_Rect* clip);
    void Execute() const;
    void TexturesChanged() { texturesChanged_ = true; }

    struct TextEntry {
        std::string key;
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool used = false;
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
    std::map<const Text*, TextEntry> texts_;
    struct ScaledEntry {
        SDL_Texture* texture = nullptr;
        bool used = false;
    };
    std::map<std::tuple<std::string, int, int>, ScaledEntry> scaled_;
    // Drawing in software: upright quads are copied one to one, which costs far less than triangles.
    bool software_ = false;
    std::set<std::string> reported_;
    int textRenders_ = 0;
    std::vector<Command> commands_, lastCommands_;
    std::vector<SDL_Vertex> vertices_, lastVertices_;
    bool texturesChanged_ = true; // made or given back since the last frame
    bool invalid_ = true;
    bool unchanged_ = false;
};

} // namespace Platform::Sdl
