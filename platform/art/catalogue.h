#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/art/shape.h"

namespace Platform::Art {

// One sprite of the sprite catalogue: a line "id shape WIDTHxHEIGHT key=value ...", where the keys
// are fill, outline (#rrggbb or #rrggbbaa), outline-width, radius, glyph and glyph-color.
struct SpriteEntry {
    std::string id;
    ShapeStyle style;
    int line = 0;
};

// One sound of the sound catalogue.
//   tone ID wave=W pitch=HZ [to=HZ] duration=S [attack=S] [release=S] [volume=V]
//   music ID wave=W tempo=BPM notes=C4:1,E4:1,R:2,... [volume=V] [repeat=N] [rate=HZ]
//   (lengths in beats, R a rest; the notes played N times over; a long theme of low notes may be
//   kept at 22050 or 11025 samples a second, a quarter of the file at the lowest)
struct SoundEntry {
    enum class Wave { Sine, Square, Triangle, Saw, Noise };
    struct Note {
        float frequency = 0.0f; // 0: a rest
        float beats = 1.0f;
    };
    std::string id;
    bool music = false;
    Wave wave = Wave::Sine;
    float pitch = 440.0f;
    float pitchEnd = 440.0f; // the sweep ends here
    float duration = 0.1f;   // seconds; music: the sum of its notes
    float attack = 0.005f;
    float release = 0.02f;
    float volume = 0.5f;
    float tempo = 120.0f;
    std::vector<Note> notes;
    int sampleRate = 44100;
    int line = 0;
};

struct CatalogueError {
    int line = 0;
    std::string reason;
};

// The sample rate of the generated sounds and of the output; music may be kept at a lower one.
inline constexpr int SOUND_SAMPLE_RATE = 44100;

// Reads a whole catalogue text. Blank lines and lines starting with '#' are skipped; every bad
// line is reported with its number; an id given twice is an error at its second line.
std::vector<SpriteEntry> ParseSpriteCatalogue(std::string_view text, std::vector<CatalogueError>& errors);
std::vector<SoundEntry> ParseSoundCatalogue(std::string_view text, std::vector<CatalogueError>& errors);

// A colour from "#rrggbb" or "#rrggbbaa"; false for anything else.
bool ParseHexColor(std::string_view text, Color& out);

// The number of samples a sound lasts at its sample rate.
int SoundSampleCount(const SoundEntry& sound);
// The sound's samples, mono, from -1 to 1; the same numbers on every run.
std::vector<float> SynthesizeSound(const SoundEntry& sound);

} // namespace Platform::Art
