/*
 * Reads the sprite and sound catalogues line by line into entries, and computes a sound's samples
 * from its entry. ForEachLine splits the text into words and numbers the lines; each parser checks
 * a line in full before adding its entry, so a bad line yields an error and no entry while reading
 * goes on. A sprite can grow by the layer lines below it. Limits checked while reading keep the
 * later sample counts bounded. SynthesizeSound renders a tone as one sweep, or music note after
 * note, into a buffer of SoundSampleCount samples.
 */
#include "platform/art/catalogue.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <system_error>

namespace Platform::Art {
namespace {

// The views point into the caller's text, which must outlive them. Runs of blanks make no empty
// words, so words[0][0] in ForEachLine always exists.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Blank and comment lines are counted though not passed on, so error numbers match what an editor
// shows. A '#' opens a comment only at the start of the first word, which leaves colours such as
// fill=#ff0000 intact.
template <class F>
void ForEachLine(std::string_view text, F&& f) {
    int number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number;
        const auto words = Words(line);
        if (!words.empty() && words[0][0] != '#') f(number, words);
        if (end == text.size()) break;
        pos = end + 1;
    }
}

// The whole word must be the number: "1.5x" fails. from_chars ignores the locale, so the decimal
// sign is always a point, and it accepts "inf" and "nan", hence the isfinite test. On failure out
// keeps its value.
bool ReadFloat(std::string_view s, float& out) {
    float v = 0.0f;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ReadInt(std::string_view s, int& out) {
    int v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = v;
    return true;
}

// Splits "key=value" pairs; false with the reason on a word without '=' or a key given twice.
bool Pairs(const std::vector<std::string_view>& words, std::size_t from, std::map<std::string, std::string_view>& out,
           std::string& reason) {
    for (std::size_t i = from; i < words.size(); ++i) {
        const std::size_t eq = words[i].find('=');
        if (eq == std::string_view::npos || eq == 0) {
            reason = "\"" + std::string(words[i]) + "\" is not key=value";
            return false;
        }
        // Split at the first '=', so a value may hold further ones or be empty; the key's reader
        // judges it. The map sorts by key, so callers handle keys alphabetically, not as written.
        if (!out.emplace(std::string(words[i].substr(0, eq)), words[i].substr(eq + 1)).second) {
            reason = "\"" + std::string(words[i].substr(0, eq)) + "\" is given twice";
            return false;
        }
    }
    return true;
}

// ArtLibrary builds file names from ids; with this character set neither '/' nor '.' can occur in
// one.
bool ValidId(std::string_view id) {
    if (id.empty()) return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
    return true;
}

// Frequency of a note name like "A4", "C#5", "Bb3"; 0 for "R".
bool NoteFrequency(std::string_view name, float& out) {
    if (name == "R") {
        out = 0.0f;
        return true;
    }
    static const std::map<char, int> steps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    if (name.size() < 2) return false;
    auto it = steps.find(name[0]);
    if (it == steps.end()) return false;
    // May leave 0 to 11: "Cb4" starts from -1 and "B#4" from 12, and the sum below carries them
    // into the neighbouring octave.
    int semitone = it->second;
    std::size_t i = 1;
    if (name[i] == '#') ++semitone, ++i;
    else if (name[i] == 'b') --semitone, ++i;
    int octave = 0;
    if (!ReadInt(name.substr(i), octave) || octave < 0 || octave > 8) return false;
    // MIDI numbering puts A4 at 12 * 5 + 9 = 69. "C#5" gives 12 * 6 + 1 = 73, four semitones
    // above, so 440 * 2^(4/12), about 554.4 Hz.
    const int midi = 12 * (octave + 1) + semitone;
    out = static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
    return true;
}

bool ReadSize(std::string_view word, int& width, int& height, std::string& reason) {
    const std::size_t x = word.find('x');
    // "16x9" splits into 16 and 9. A second 'x' stays in the height's part and makes ReadInt
    // refuse it.
    if (x == std::string_view::npos || !ReadInt(word.substr(0, x), width) || !ReadInt(word.substr(x + 1), height)) {
        reason = "size \"" + std::string(word) + "\" is not WIDTHxHEIGHT";
        return false;
    }
    if (width < 1 || height < 1 || width > 4096 || height > 4096) {
        reason = "size \"" + std::string(word) + "\" is outside 1 to 4096 pixels";
        return false;
    }
    return true;
}

// "+ shape WIDTHxHEIGHT at=X,Y key=value ...": one more shape of the sprite above it.
bool ReadLayer(const std::vector<std::string_view>& w, ShapeStyle& style, std::string& reason) {
    // Enough for any scene; a runaway list would only slow every pixel down.
    constexpr std::size_t MAX_LAYERS = 64;
    if (style.layers.size() >= MAX_LAYERS) {
        reason = "a sprite has at most " + std::to_string(MAX_LAYERS) + " layers";
        return false;
    }
    if (w.size() < 3) {
        reason = "a layer needs a shape and a size";
        return false;
    }
    // Filled on the side and added only at the end, so a refused line leaves the sprite as it was.
    ShapeStyle::Layer layer;
    const auto kind = ShapeStyle::KindFromName(w[1]);
    // Spotlight is accepted as a sprite's own shape, not as a layer.
    if (!kind || *kind == ShapeStyle::Kind::Spotlight) {
        reason = "unknown layer shape \"" + std::string(w[1]) + "\"";
        return false;
    }
    layer.kind = *kind;
    if (!ReadSize(w[2], layer.width, layer.height, reason)) return false;
    std::map<std::string, std::string_view> kv;
    if (!Pairs(w, 3, kv, reason)) return false;
    for (const auto& [key, value] : kv) {
        bool ok = true;
        if (key == "fill") ok = ParseHexColor(value, layer.fill);
        else if (key == "outline") ok = ParseHexColor(value, layer.outline);
        else if (key == "outline-width") ok = ReadFloat(value, layer.outlineWidth) && layer.outlineWidth >= 0;
        else if (key == "radius") ok = ReadFloat(value, layer.radius) && layer.radius >= 0;
        else if (key == "at") {
            const std::size_t comma = value.find(',');
            ok = comma != std::string_view::npos && ReadFloat(value.substr(0, comma), layer.x) &&
                 ReadFloat(value.substr(comma + 1), layer.y) && std::fabs(layer.x) <= 8192 && std::fabs(layer.y) <= 8192;
        } else {
            reason = "unknown layer key \"" + key + "\"";
            return false;
        }
        if (!ok) {
            reason = "bad value \"" + std::string(value) + "\" for " + key;
            return false;
        }
    }
    style.layers.push_back(layer);
    return true;
}

} // namespace

bool ParseHexColor(std::string_view s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    unsigned value = 0;
    const auto r = std::from_chars(s.data() + 1, s.data() + s.size(), value, 16);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    // Six digits mean opaque: "#FF8000" becomes 0xFF8000FF and so (1, 0.502, 0, 1). Eight digits
    // bring their own alpha as the last pair.
    if (s.size() == 7) value = (value << 8) | 0xFFu;
    out = {static_cast<float>((value >> 24) & 0xFF) / 255.0f, static_cast<float>((value >> 16) & 0xFF) / 255.0f,
           static_cast<float>((value >> 8) & 0xFF) / 255.0f, static_cast<float>(value & 0xFF) / 255.0f};
    return true;
}

std::vector<SpriteEntry> ParseSpriteCatalogue(std::string_view text, std::vector<CatalogueError>& errors) {
    std::vector<SpriteEntry> out;
    std::set<std::string, std::less<>> seen;
    // Whether the last sprite line read well: a layer line adds to it, and to nothing else.
    bool lastRead = false;
    ForEachLine(text, [&](int line, const std::vector<std::string_view>& w) {
        auto fail = [&](std::string reason) { errors.push_back({line, std::move(reason)}); };
        if (w[0] == "+") {
            // A refused layer does not clear lastRead, so further layers still join the same
            // sprite.
            if (!lastRead) return fail("a layer line follows no sprite");
            std::string reason;
            if (!ReadLayer(w, out.back().style, reason)) return fail(reason);
            return;
        }
        // Cleared before the checks: after a bad sprite line its layers are refused too, instead
        // of landing on the sprite before it.
        lastRead = false;
        if (w.size() < 3) return fail("a sprite needs an id, a shape and a size");
        SpriteEntry e;
        e.line = line;
        e.id = std::string(w[0]);
        if (!ValidId(e.id)) return fail("\"" + e.id + "\" is not an id (a-z, 0-9, - and _)");
        // seen holds accepted ids only, so an id whose first line was refused may be given again.
        if (seen.count(e.id)) return fail("sprite \"" + e.id + "\" is given twice");
        const auto kind = ShapeStyle::KindFromName(w[1]);
        if (!kind) return fail("unknown shape \"" + std::string(w[1]) + "\"");
        e.style.kind = *kind;
        const std::size_t x = w[2].find('x');
        if (x == std::string_view::npos || !ReadInt(w[2].substr(0, x), e.style.width) ||
            !ReadInt(w[2].substr(x + 1), e.style.height))
            return fail("size \"" + std::string(w[2]) + "\" is not WIDTHxHEIGHT");
        if (e.style.width < 1 || e.style.height < 1 || e.style.width > 4096 || e.style.height > 4096)
            return fail("size \"" + std::string(w[2]) + "\" is outside 1 to 4096 pixels");
        std::map<std::string, std::string_view> kv;
        std::string reason;
        if (!Pairs(w, 3, kv, reason)) return fail(reason);
        for (const auto& [key, value] : kv) {
            bool ok = true;
            if (key == "fill") ok = ParseHexColor(value, e.style.fill);
            else if (key == "outline") ok = ParseHexColor(value, e.style.outline);
            else if (key == "glyph-color") ok = ParseHexColor(value, e.style.glyphColor);
            else if (key == "outline-width") ok = ReadFloat(value, e.style.outlineWidth) && e.style.outlineWidth >= 0;
            else if (key == "radius") ok = ReadFloat(value, e.style.radius) && e.style.radius >= 0;
            else if (key == "glyph") {
                const auto g = ShapeStyle::GlyphFromName(value);
                ok = g.has_value();
                if (g) e.style.glyph = *g;
            } else return fail("unknown key \"" + key + "\"");
            if (!ok) return fail("bad value \"" + std::string(value) + "\" for " + key);
        }
        seen.insert(e.id);
        out.push_back(std::move(e));
        lastRead = true;
    });
    return out;
}

std::vector<SoundEntry> ParseSoundCatalogue(std::string_view text, std::vector<CatalogueError>& errors) {
    std::vector<SoundEntry> out;
    std::set<std::string, std::less<>> seen;
    ForEachLine(text, [&](int line, const std::vector<std::string_view>& w) {
        auto fail = [&](std::string reason) { errors.push_back({line, std::move(reason)}); };
        if (w.size() < 2 || (w[0] != "tone" && w[0] != "music"))
            return fail("a sound line starts with \"tone ID\" or \"music ID\"");
        SoundEntry e;
        e.line = line;
        e.music = w[0] == "music";
        e.id = std::string(w[1]);
        if (!ValidId(e.id)) return fail("\"" + e.id + "\" is not an id (a-z, 0-9, - and _)");
        if (seen.count(e.id)) return fail("sound \"" + e.id + "\" is given twice");
        std::map<std::string, std::string_view> kv;
        std::string reason;
        if (!Pairs(w, 2, kv, reason)) return fail(reason);
        bool hasEnd = false, hasNotes = false;
        int repeat = 1;
        for (const auto& [key, value] : kv) {
            bool ok = true;
            // Keys of the other kind, such as tempo= on a tone, fall through to the unknown-key
            // error at the end of the chain.
            if (key == "wave") {
                static const std::map<std::string_view, SoundEntry::Wave> waves{
                    {"sine", SoundEntry::Wave::Sine}, {"square", SoundEntry::Wave::Square},
                    {"triangle", SoundEntry::Wave::Triangle}, {"saw", SoundEntry::Wave::Saw},
                    {"noise", SoundEntry::Wave::Noise}};
                auto it = waves.find(value);
                ok = it != waves.end();
                if (ok) e.wave = it->second;
            } else if (key == "pitch" && !e.music) ok = ReadFloat(value, e.pitch) && e.pitch > 0 && e.pitch < 20000;
            else if (key == "to" && !e.music) {
                ok = ReadFloat(value, e.pitchEnd) && e.pitchEnd > 0 && e.pitchEnd < 20000;
                hasEnd = true;
            } else if (key == "duration" && !e.music) ok = ReadFloat(value, e.duration) && e.duration > 0 && e.duration <= 60;
            else if (key == "attack") ok = ReadFloat(value, e.attack) && e.attack >= 0;
            else if (key == "release") ok = ReadFloat(value, e.release) && e.release >= 0;
            else if (key == "volume") ok = ReadFloat(value, e.volume) && e.volume >= 0 && e.volume <= 1;
            else if (key == "tempo" && e.music) ok = ReadFloat(value, e.tempo) && e.tempo >= 20 && e.tempo <= 400;
            else if (key == "notes" && e.music) {
                hasNotes = true;
                std::size_t pos = 0;
                // The last item ends at the value's end, which puts pos past size() and stops the
                // loop. A trailing comma, or an empty value, leaves one empty item that is refused
                // as a bad note.
                while (ok && pos <= value.size()) {
                    std::size_t comma = value.find(',', pos);
                    if (comma == std::string_view::npos) comma = value.size();
                    const std::string_view item = value.substr(pos, comma - pos);
                    const std::size_t colon = item.find(':');
                    SoundEntry::Note n;
                    ok = colon != std::string_view::npos && NoteFrequency(item.substr(0, colon), n.frequency) &&
                         ReadFloat(item.substr(colon + 1), n.beats) && n.beats > 0 && n.beats <= 64;
                    if (!ok) return fail("bad note \"" + std::string(item) + "\" (NAME:BEATS, e.g. C#4:0.5 or R:1)");
                    e.notes.push_back(n);
                    pos = comma + 1;
                }
            } else if (key == "repeat" && e.music) ok = ReadInt(value, repeat) && repeat >= 1 && repeat <= 64;
            else if (key == "rate" && e.music)
                ok = ReadInt(value, e.sampleRate) &&
                     (e.sampleRate == 11025 || e.sampleRate == 22050 || e.sampleRate == SOUND_SAMPLE_RATE);
            else return fail("unknown key \"" + key + "\" for " + std::string(w[0]));
            if (!ok) return fail("bad value \"" + std::string(value) + "\" for " + key);
        }
        if (!kv.count("wave")) return fail("a sound needs wave=");
        if (e.music) {
            if (!hasNotes) return fail("music needs notes=");
            // A theme played over and over is written once.
            const std::vector<SoundEntry::Note> once = e.notes;
            // The copy is needed because a vector must not insert its own range into itself.
            // repeat=3 turns 8 notes into 24.
            for (int i = 1; i < repeat; ++i) e.notes.insert(e.notes.end(), once.begin(), once.end());
            float beats = 0.0f;
            for (const auto& n : e.notes) beats += n.beats;
            // Tempo is in beats per minute: 24 beats at tempo 120 last 24 * 60 / 120 = 12 seconds.
            e.duration = beats * 60.0f / e.tempo;
            if (e.duration > 600.0f) return fail("music lasts longer than ten minutes");
        } else {
            if (!kv.count("pitch") || !kv.count("duration")) return fail("a tone needs pitch= and duration=");
            // Equal ends make Render hold one steady pitch.
            if (!hasEnd) e.pitchEnd = e.pitch;
        }
        seen.insert(e.id);
        out.push_back(std::move(e));
    });
    return out;
}

// Rounded up, so a part sample counts whole: 0.01 s at 22050 Hz is about 220.5 and gives 221. The
// answer is at least 1, so a synthesized buffer is never empty.
int SoundSampleCount(const SoundEntry& sound) {
    // Durations are checked to at most ten minutes when read, so the count fits easily.
    const double samples = std::ceil(static_cast<double>(sound.duration) * sound.sampleRate);
    return samples < 1.0 ? 1 : static_cast<int>(samples);
}

namespace {

// phase counts cycles, not radians, and only its fraction shapes the wave. Noise ignores phase, so
// pitch does not alter it; it advances the caller's state once per sample.
float Wave(SoundEntry::Wave wave, double phase, uint32_t& noise) {
    const double frac = phase - std::floor(phase);
    switch (wave) {
    case SoundEntry::Wave::Sine: return static_cast<float>(std::sin(frac * 6.283185307179586));
    case SoundEntry::Wave::Square: return frac < 0.5 ? 1.0f : -1.0f;
    // Rises from -1 at 0 to 1 at one half, then falls back: 0.25 and 0.75 both give 0.
    case SoundEntry::Wave::Triangle: return static_cast<float>(frac < 0.5 ? 4.0 * frac - 1.0 : 3.0 - 4.0 * frac);
    case SoundEntry::Wave::Saw: return static_cast<float>(2.0 * frac - 1.0);
    case SoundEntry::Wave::Noise:
        // Unsigned overflow wraps, which the generator relies on. The upper 24 bits, 0 to
        // 16777215, are then scaled to -1 up to just below 1.
        noise = noise * 1664525u + 1013904223u;
        return static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
    }
    return 0.0f;
}

float Envelope(double t, double length, double attack, double release) {
    double g = 1.0;
    if (attack > 0.0 && t < attack) g = t / attack;
    // Where attack and release overlap the lower gain wins: length 1 with both at 0.8 gives
    // min(0.75, 0.5) = 0.5 at t = 0.6. Zero times are skipped, which avoids dividing by zero.
    if (release > 0.0 && length - t < release) g = std::min(g, std::max(0.0, (length - t) / release));
    return static_cast<float>(g);
}

// One note or tone into out from sample `start`, its pitch sweeping from f0 to f1.
void Render(const SoundEntry& s, float f0, float f1, int start, int count, std::vector<float>& out, uint32_t& noise) {
    const double rate = s.sampleRate;
    const double length = static_cast<double>(count) / rate;
    double phase = 0.0;
    // The second bound cuts a note that would run past the buffer: the duration was summed in
    // float, the note positions in double, so the two can differ slightly.
    for (int i = 0; i < count && start + i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double f = f0 + (f1 - f0) * (length > 0.0 ? t / length : 0.0);
        // Phase is summed per sample so that the wave stays continuous as the pitch moves. At 440
        // Hz and 22050 samples a second each step adds about 0.02 cycles, some 50 samples per
        // cycle.
        phase += f / rate;
        out[static_cast<std::size_t>(start + i)] =
            Wave(s.wave, phase, noise) * Envelope(t, length, s.attack, s.release) * s.volume;
    }
}

} // namespace

std::vector<float> SynthesizeSound(const SoundEntry& s) {
    std::vector<float> out(static_cast<std::size_t>(SoundSampleCount(s)), 0.0f);
    // A fixed start value gives the same entry the same samples each time. One state runs through
    // all notes, so the noise does not start over with each note.
    uint32_t noise = 0x2545F491u;
    if (!s.music) {
        Render(s, s.pitch, s.pitchEnd, 0, static_cast<int>(out.size()), out, noise);
        return out;
    }
    double beatStart = 0.0;
    for (const auto& n : s.notes) {
        // Both ends are computed from the beats since the start, not from rounded lengths, so
        // rounding does not pile up and each note starts where the last ended. Quarter beats at
        // tempo 120 and 22050 Hz start at samples 0, 2756, 5512 and 8268.
        const double from = beatStart * 60.0 / s.tempo * s.sampleRate;
        beatStart += n.beats;
        const double to = beatStart * 60.0 / s.tempo * s.sampleRate;
        // Both ends lie within the sound's checked length.
        const int a = static_cast<int>(std::floor(from)), b = static_cast<int>(std::floor(to));
        // A rest has frequency 0 and leaves the zeros the buffer was filled with.
        if (n.frequency > 0.0f) Render(s, n.frequency, n.frequency, a, b - a, out, noise);
    }
    return out;
}

} // namespace Platform::Art
