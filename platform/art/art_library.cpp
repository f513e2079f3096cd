/*
 * Turns catalogue text into sprites and clips that are looked up by id. Every lookup first makes
 * sure the catalogues are loaded; GetSprite and GetClip then build an object once per id and hand
 * out the same shared one afterwards. All state sits in one LibraryState without a lock, so calls
 * must not overlap between threads. Replacing the catalogues drops the built objects along with
 * the entries.
 */
#include "platform/art/art_library.h"

#include <map>
#include <set>

#include "platform/files.h"
#include "platform/log.h"

namespace Platform::Art {
namespace {

struct LibraryState {
    bool loaded = false;
    std::map<std::string, SpriteEntry, std::less<>> sprites;
    std::map<std::string, SoundEntry, std::less<>> sounds;
    std::map<std::string, SpritePtr, std::less<>> spriteObjects;
    std::map<std::string, AudioClipPtr, std::less<>> clipObjects;
    // Messages already logged. Replacing the catalogues keeps them; only Reset lets one be logged
    // again.
    std::set<std::string, std::less<>> reported;
    std::filesystem::path generated;
};

LibraryState& S() {
    static LibraryState s;
    return s;
}

void ReportOnce(const std::string& what) {
    if (S().reported.insert(what).second) Log::Error(what);
}

template <class Entry>
void Fill(std::map<std::string, Entry, std::less<>>& into, std::vector<Entry> entries) {
    into.clear();
    // The key is copied from e.id before the entry is moved, as a pair builds its first member
    // first. Of two equal ids the first would stay.
    for (auto& e : entries) into.emplace(e.id, std::move(e));
}

void Parse(std::string_view spriteText, std::string_view soundText) {
    auto& s = S();
    std::vector<CatalogueError> errors;
    Fill(s.sprites, ParseSpriteCatalogue(spriteText, errors));
    for (const auto& e : errors)
        Log::Error("art/sprites.catalogue:" + std::to_string(e.line) + ": " + e.reason);
    errors.clear();
    Fill(s.sounds, ParseSoundCatalogue(soundText, errors));
    for (const auto& e : errors)
        Log::Error("art/sounds.catalogue:" + std::to_string(e.line) + ": " + e.reason);
    // These were built from the old entries, so the next request must build anew; holders of an
    // old object keep it alive.
    s.spriteObjects.clear();
    s.clipObjects.clear();
    // Set even when the texts were empty, so an unreadable file is not read again at each lookup.
    s.loaded = true;
}

void EnsureLoaded() {
    if (S().loaded) return;
    const auto sprites = ShippedFiles::ReadAllText("art/sprites.catalogue");
    const auto sounds = ShippedFiles::ReadAllText("art/sounds.catalogue");
    if (!sprites) ReportOnce("The sprite catalogue art/sprites.catalogue cannot be read");
    if (!sounds) ReportOnce("The sound catalogue art/sounds.catalogue cannot be read");
    Parse(sprites.value_or(""), sounds.value_or(""));
}

} // namespace

// The pointer leads into the map and holds until the catalogues are replaced or reset.
const SpriteEntry* ArtLibrary::FindSprite(const std::string& id) {
    EnsureLoaded();
    auto it = S().sprites.find(id);
    return it == S().sprites.end() ? nullptr : &it->second;
}

const SoundEntry* ArtLibrary::FindSound(const std::string& id) {
    EnsureLoaded();
    auto it = S().sounds.find(id);
    return it == S().sounds.end() ? nullptr : &it->second;
}

SpritePtr ArtLibrary::GetSprite(const std::string& id) {
    EnsureLoaded();
    auto& s = S();
    if (auto it = s.spriteObjects.find(id); it != s.spriteObjects.end()) return it->second;
    auto sprite = std::make_shared<Sprite>();
    sprite->id = id;
    if (const SpriteEntry* e = FindSprite(id)) {
        sprite->size = {static_cast<float>(e->style.width), static_cast<float>(e->style.height)};
        // The shape is copied into the function, because the sprite may outlive the catalogue
        // entry.
        const ShapeStyle style = e->style;
        sprite->alpha = [style](Vector2 uv) { return ShapeAlpha(style, uv); };
    } else {
        ReportOnce("Sprite \"" + id + "\" is not in the sprite catalogue");
    }
    // An unknown id is kept too, so later requests get the same empty sprite.
    s.spriteObjects.emplace(id, sprite);
    return sprite;
}

AudioClipPtr ArtLibrary::GetClip(const std::string& id) {
    EnsureLoaded();
    auto& s = S();
    if (auto it = s.clipObjects.find(id); it != s.clipObjects.end()) return it->second;
    auto clip = std::make_shared<AudioClip>();
    clip->name = id;
    clip->frequency = SOUND_SAMPLE_RATE;
    clip->channels = 1;
    if (const SoundEntry* e = FindSound(id)) {
        // Rate and length come from the entry without synthesizing; SynthesizeSound makes the same
        // number of samples.
        clip->frequency = e->sampleRate;
        clip->samples = SoundSampleCount(*e);
    }
    else ReportOnce("Sound \"" + id + "\" is not in the sound catalogue");
    s.clipObjects.emplace(id, clip);
    return clip;
}

std::filesystem::path ArtLibrary::GeneratedFolder() {
    // While no folder is set, the default is worked out anew at each call.
    return S().generated.empty() ? Paths::ContentFolder() / "art" : S().generated;
}
void ArtLibrary::SetGeneratedFolder(std::filesystem::path folder) { S().generated = std::move(folder); }
std::filesystem::path ArtLibrary::SpriteFile(const std::string& id) { return GeneratedFolder() / "sprites" / (id + ".png"); }
std::filesystem::path ArtLibrary::SoundFile(const std::string& id) { return GeneratedFolder() / "sounds" / (id + ".wav"); }

void ArtLibrary::LoadCatalogues(std::string_view spriteCatalogue, std::string_view soundCatalogue) {
    Parse(spriteCatalogue, soundCatalogue);
}

void ArtLibrary::Reset() {
    auto& s = S();
    s.loaded = false;
    s.sprites.clear();
    s.sounds.clear();
    s.spriteObjects.clear();
    s.clipObjects.clear();
    s.reported.clear();
    s.generated.clear();
}

} // namespace Platform::Art
