/*
 * Checks the art library from catalogue text to what the game sees. Some tests hand text straight
 * to the sprite and sound parsers and examine the errors, pixels, notes or samples that come out.
 * Others go through ArtLibrary, whose catalogues are loaded before the test body runs, and look
 * sprites and clips up by id, down to pointer hits on a canvas image and the errors logged for ids
 * it lacks. The library is shared static state, so a test that needs other catalogues loads them
 * or resets it first. The last test leaves art aside and checks mixer gain.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/art/art_library.h"
#include "platform/art/catalogue.h"
#include "platform/art/shape.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/log.h"
#include "platform/widgets.h"
#include "tests/platform/platform_fixture.h"

namespace PlatformTest {
namespace {

using Platform::Art::ArtLibrary;

class ArtLibraryTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // One sprite whose shape leaves its rectangle's corners empty, one that fills it, and a
        // half-second tone with no rate given: the lookups below rely on these ids and numbers.
        ArtLibrary::LoadCatalogues("hex hexagon 100x116 fill=#ffffff\nbox rectangle 10x10\n",
                                   "tone beep wave=sine pitch=440 duration=0.5\n");
    }
};

TEST_F(ArtLibraryTest, CatalogueLinesThatDoNotReadAreReportedWithTheirLine) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Reasons are matched as substrings, so a case need quote just the telling part of the
    // message. Cases of two lines have a sound first line and the fault on the second.
    const Case sprites[] = {
        {"a circle", "a sprite needs an id, a shape and a size"},
        {"A circle 4x4", "is not an id"},
        {"a blob 4x4", "unknown shape \"blob\""},
        {"a circle 4by4", "is not WIDTHxHEIGHT"},
        {"a circle 0x4", "outside 1 to 4096"},
        {"a circle 4x4 fill=red", "bad value \"red\" for fill"},
        {"a circle 4x4 fill=#ff0000 fill=#00ff00", "\"fill\" is given twice"},
        {"a circle 4x4 shade=3", "unknown key \"shade\""},
        {"a circle 4x4 glyph=skull", "bad value \"skull\" for glyph"},
        {"a circle 4x4\na ring 4x4", "sprite \"a\" is given twice"},
        {"+ circle 4x4 at=0,0", "a layer line follows no sprite"},
        {"a rectangle 8x8\n+ blob 4x4", "unknown layer shape \"blob\""},
        {"a rectangle 8x8\n+ circle 4", "is not WIDTHxHEIGHT"},
        {"a rectangle 8x8\n+ circle 4x4 at=1", "bad value \"1\" for at"},
        {"a rectangle 8x8\n+ circle 4x4 glyph=plus", "unknown layer key \"glyph\""},
    };
    // Each case after a comment and a blank line: its error is on its last line.
    auto check = [](const Case& c, auto parse) {
        std::vector<Platform::Art::CatalogueError> errors;
        parse(std::string("# comment\n\n") + c.text, errors);
        // A failed ASSERT returns from this lambda alone: it keeps errors[0] from being read when
        // there is none, and the loop still goes on to the next case.
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_EQ(errors[0].line, std::string(c.text).find('\n') == std::string::npos ? 3 : 4) << c.text;
        EXPECT_NE(errors[0].reason.find(c.reason), std::string::npos) << c.text << ": " << errors[0].reason;
    };
    for (const Case& c : sprites)
        check(c, [](std::string_view t, auto& e) { Platform::Art::ParseSpriteCatalogue(t, e); });
    // The last case is well formed but too long: at tempo 20 a beat takes 3 seconds, so 64 beats
    // last 192 and four rounds 768, over the 600 allowed.
    const Case sounds[] = {
        {"beep wave=sine", "starts with"},
        {"tone beep pitch=440 duration=1", "needs wave="},
        {"tone beep wave=sine duration=1", "needs pitch= and duration="},
        {"tone beep wave=organ pitch=440 duration=1", "bad value \"organ\" for wave"},
        {"tone beep wave=sine pitch=440 duration=-1", "bad value \"-1\" for duration"},
        {"music tune wave=sine tempo=120", "music needs notes="},
        {"music tune wave=sine notes=H4:1", "bad note \"H4:1\""},
        {"music tune wave=sine pitch=440 notes=C4:1", "unknown key \"pitch\" for music"},
        {"music tune wave=sine notes=C4:1 rate=8000", "bad value \"8000\" for rate"},
        {"music tune wave=sine notes=C4:1 repeat=0", "bad value \"0\" for repeat"},
        {"tone beep wave=sine pitch=440 duration=1 repeat=2", "unknown key \"repeat\" for tone"},
        {"music tune wave=sine tempo=20 notes=C4:64 repeat=4", "longer than ten minutes"},
    };
    for (const Case& c : sounds)
        check(c, [](std::string_view t, auto& e) { Platform::Art::ParseSoundCatalogue(t, e); });
}

// A scene's layers paint over the fill in their order, are cut to the shape and stay under its
// outline; the shape alone takes the pointer, as before.
TEST_F(ArtLibraryTest, ASceneLayersItsShapesInsideItsOwnAndUnderItsOutline) {
    std::vector<Platform::Art::CatalogueError> errors;
    const auto sprites = Platform::Art::ParseSpriteCatalogue(
        "scene circle 100x100 fill=#0000ff outline=#ffffff outline-width=4\n"
        "+ rectangle 100x50 at=0,0 fill=#00ff00\n"
        "+ circle 20x20 at=40,15 fill=#ff0000\n",
        errors);
    ASSERT_TRUE(errors.empty());
    ASSERT_EQ(sprites.size(), 1u);
    const auto& style = sprites[0].style;
    ASSERT_EQ(style.layers.size(), 2u);
    struct Case {
        int x, y;
        Platform::Color color;
        const char* where;
    };
    // y runs upwards and at= is a layer's lower left corner: the ground fills y 0 to 50, and the
    // red circle at 40,15 has its middle at 50,25. The point 50,1 lies within the outline's 4
    // pixels. The point 2,2 is inside the ground's rectangle but about 68 from the scene's middle,
    // beyond the radius of 50, so the layer must be cut there.
    const Case cases[] = {{50, 80, {0, 0, 1, 1}, "the fill above the ground"},
                          {50, 40, {0, 1, 0, 1}, "the ground"},
                          {50, 25, {1, 0, 0, 1}, "the later layer over the earlier"},
                          {50, 1, {1, 1, 1, 1}, "the outline over the layers"},
                          {2, 2, {0, 0, 0, 0}, "nothing outside the shape"}};
    for (const Case& c : cases) {
        const Platform::Color p = Platform::Art::ShapePixel(style, c.x, c.y);
        EXPECT_NEAR(p.r, c.color.r, 0.02f) << c.where;
        EXPECT_NEAR(p.g, c.color.g, 0.02f) << c.where;
        EXPECT_NEAR(p.b, c.color.b, 0.02f) << c.where;
        EXPECT_NEAR(p.a, c.color.a, 0.02f) << c.where;
    }
    // ShapeAlpha takes fractions of the size, so 0.02 of 100 is the same corner at pixel 2, which
    // the ground layer would cover if layers counted.
    EXPECT_EQ(Platform::Art::ShapeAlpha(style, {0.02f, 0.02f}), 0.0f) << "the corner takes no pointer";
}

// A long theme is written once and played over: its notes repeated, at its own sample rate.
TEST_F(ArtLibraryTest, ARepeatedThemeLastsItsRoundsAtItsOwnRate) {
    std::vector<Platform::Art::CatalogueError> errors;
    const auto sounds = Platform::Art::ParseSoundCatalogue(
        "music theme wave=sine tempo=60 repeat=3 rate=11025 notes=C4:1,R:1\n", errors);
    ASSERT_TRUE(errors.empty());
    ASSERT_EQ(sounds.size(), 1u);
    // The parser writes the rounds out: two entries, the rest included, times three. At tempo 60
    // each lasts a second, giving 6 seconds and 66150 samples.
    EXPECT_EQ(sounds[0].notes.size(), 6u);
    EXPECT_FLOAT_EQ(sounds[0].duration, 6.0f);
    EXPECT_EQ(Platform::Art::SoundSampleCount(sounds[0]), 6 * 11025);
    const auto samples = Platform::Art::SynthesizeSound(sounds[0]);
    ASSERT_EQ(samples.size(), 6u * 11025u);
    // Each round sounds its note and rests the same way.
    for (int round = 0; round < 3; ++round) {
        // A round is two seconds long, so 0.25 falls inside its note and 1.5 inside its rest,
        // which must be exactly silent.
        const auto at = [&](double seconds) { return samples[static_cast<std::size_t>((round * 2 + seconds) * 11025)]; };
        EXPECT_NE(at(0.25), 0.0f) << round;
        EXPECT_EQ(at(1.5), 0.0f) << round;
    }
    // The same line through the library: the clip has to carry the catalogue's rate, or its length
    // would come out wrong.
    ArtLibrary::LoadCatalogues("", "music theme wave=sine tempo=60 repeat=3 rate=11025 notes=C4:1,R:1\n");
    const auto clip = ArtLibrary::GetClip("theme");
    EXPECT_EQ(clip->frequency, 11025);
    EXPECT_FLOAT_EQ(clip->Length(), 6.0f);
}

TEST_F(ArtLibraryTest, SpritesCarryTheirSizeAndShapeSoHexesTakeThePointerOnlyInside) {
    Platform::SpritePtr hex = ArtLibrary::GetSprite("hex");
    ASSERT_NE(hex, nullptr);
    EXPECT_EQ(hex->size, (Platform::Vector2{100, 116}));
    EXPECT_EQ(ArtLibrary::GetSprite("hex"), hex); // one object per id
    EXPECT_FLOAT_EQ(hex->alpha({0.5f, 0.5f}), 1.0f);
    EXPECT_FLOAT_EQ(hex->alpha({0.02f, 0.02f}), 0.0f);

    // A hex image on a canvas at the screen's middle, hit-tested at 0.5 as the battle field does.
    auto* root = Platform::SceneObject::Create("Canvas");
    root->AddBehaviour<Platform::Canvas>();
    root->AddBehaviour<Platform::GraphicRaycaster>();
    auto* image = Platform::SceneObject::Create("Hex", root)->AddBehaviour<Platform::Image>();
    image->sprite = hex;
    // Takes the size from the sprite, so the sprite has to be assigned first; the offsets below
    // count on 100x116.
    image->SetNativeSize();
    image->alphaHitTestMinimumThreshold = 0.5f;
    const Platform::Vector2 centre = Platform::Screen::Size() * 0.5f;
    EXPECT_TRUE(image->HitTest(centre));
    EXPECT_TRUE(image->HitTest(centre + Platform::Vector2{0, 50}));
    // Half the size is 50 by 58, so this point is 2 pixels inside the rectangle on both axes, yet
    // the sprite's alpha there is under the 0.5 threshold.
    EXPECT_FALSE(image->HitTest(centre + Platform::Vector2{-48, 56})); // the rectangle's corner
    EXPECT_EQ(Platform::Input::RaycastAll(centre + Platform::Vector2{-48, 56}).size(), 0u);
}

TEST_F(ArtLibraryTest, ClipsHaveTheirLengthAndMissingIdsAreLoggedOnce) {
    Platform::AudioClipPtr beep = ArtLibrary::GetClip("beep");
    EXPECT_EQ(beep->name, "beep");
    // Without rate= the clip has 44100 samples a second, hence 22050 for half a second.
    EXPECT_EQ(beep->samples, 22050);
    EXPECT_FLOAT_EQ(beep->Length(), 0.5f);

    // Has to be in place before the first failing lookup, since the errors are counted from what
    // it captures.
    Platform::ScopedLogCapture log;
    Platform::SpritePtr missing = ArtLibrary::GetSprite("nowhere");
    ArtLibrary::GetSprite("nowhere");
    Platform::AudioClipPtr silent = ArtLibrary::GetClip("quiet");
    EXPECT_EQ(missing->id, "nowhere");
    EXPECT_EQ(missing->size, (Platform::Vector2{0, 0}));
    // The placeholder has no alpha function at all, so code that calls alpha must test it first.
    EXPECT_FALSE(missing->alpha);
    EXPECT_EQ(silent->samples, 0);
    // One for the sprite and one for the clip: asking for "nowhere" a second time adds none.
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 2);
}

TEST_F(ArtLibraryTest, TheShippedCataloguesReadWithoutErrors) {
    // SetUp has already loaded the small test catalogues, so they are dropped before the library
    // is pointed at the real content folder.
    ArtLibrary::Reset();
    Platform::Paths::SetContentFolder(std::string(BREVANE_SOURCE_DIR) + "/content");
    // Opened ahead of the lookups so that errors raised while the catalogues are read on demand
    // are counted too.
    Platform::ScopedLogCapture log;
    EXPECT_NE(ArtLibrary::FindSprite("loader-bar-fill"), nullptr);
    EXPECT_NE(ArtLibrary::FindSound("click"), nullptr);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
}

TEST_F(ArtLibraryTest, MixerGroupGainIsTenToTheDecibelsOverTwenty) {
    Platform::Audio::Mixer().ExposeParameter("soundsVol", -6.0f);
    Platform::Audio::Mixer().ExposeParameter("musicVol", -138.16f);
    // 10^(-6/20) is about 0.501187; -138.16 gives about 1.2e-7, small enough to count as silence.
    EXPECT_NEAR(Platform::Audio::GroupGain("soundsVol"), 0.501187f, 1e-5f);
    EXPECT_LT(Platform::Audio::GroupGain("musicVol"), 1e-6f);
    EXPECT_FLOAT_EQ(Platform::Audio::GroupGain(""), 1.0f);
    // A parameter this test never exposed leaves the sound at full gain instead of muting it.
    EXPECT_FLOAT_EQ(Platform::Audio::GroupGain("voiceVol"), 1.0f);
}

} // namespace
} // namespace PlatformTest
