#pragma once
#include <filesystem>
#include <string>

#include "platform/art/catalogue.h"
#include "platform/audio.h"
#include "platform/widgets.h"

namespace Platform::Art {

// The game's pictures and sounds by id, from the catalogues of the shipped folder
// ("art/sprites.catalogue", "art/sounds.catalogue"), read on first use. A sprite carries its pixel
// size and its shape's opacity, so hit-tests agree with what the window draws; a clip its name and
// length. An id the catalogue lacks is logged once and answered with an empty picture or clip (the window
// draws such a sprite magenta, plays such a clip as silence).
class ArtLibrary {
public:
    static SpritePtr GetSprite(const std::string& id);
    static AudioClipPtr GetClip(const std::string& id);
    // The shape a sprite was drawn from, or none.
    static const SpriteEntry* FindSprite(const std::string& id);
    static const SoundEntry* FindSound(const std::string& id);

    // Where the generated PNG and WAV files lie: "sprites/ID.png", "sounds/ID.wav" (the build's
    // content folder; by default "art" in the shipped folder).
    static std::filesystem::path GeneratedFolder();
    static void SetGeneratedFolder(std::filesystem::path folder);
    static std::filesystem::path SpriteFile(const std::string& id);
    static std::filesystem::path SoundFile(const std::string& id);

    // Replaces the catalogues (tests, tools).
    static void LoadCatalogues(std::string_view spriteCatalogue, std::string_view soundCatalogue);
    static void Reset();
};

} // namespace Platform::Art
