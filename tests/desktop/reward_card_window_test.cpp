// A reward card drawn in the window: its picture, and its level and count texts where they have
// something to say.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/api/translations.h"
#include "platform/art/art_library.h"
#include "platform/scene_manager.h"
#include "tests/desktop/desktop_fixture.h"
#include "tests/support/translation_table.h"
#include "ui/rewards/reward_ui.h"

namespace DesktopTest {
namespace {

using Platform::SceneObject;
using Platform::Vector2;
using Platform::Art::ArtLibrary;

// The tests compare what is drawn, not the values held by the texts: a label must match, pixel for
// pixel, a sample text drawn in the same frame.
class RewardCardWindowTest : public WindowFixture {
protected:
    // The translations are shared by the whole process, so the table goes in after the base
    // set-up. With it level 3 reads "Level 3" and count 2 reads "x2", the words of the samples.
    void SetUp() override {
        WindowFixture::SetUp();
        Brevane::Translations::Set(std::make_shared<TestSupport::TranslationTable>(
            std::map<std::string, std::string>{{"format.level", "Level {0}"}, {"format.count", "x{0}"}}));
    }
    // The table is taken out before the window goes, so that a later test does not read these
    // formats.
    void TearDown() override {
        Brevane::Translations::Reset();
        WindowFixture::TearDown();
    }
    // Labels and samples are all made here, with one size, font size and alignment. Change these
    // for one of them alone and the pixel comparisons fail even when the words are right.
    static Platform::Text* AddText(SceneObject* parent, const char* name, Vector2 at) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->Rect().anchoredPosition = at;
        o->Rect().sizeDelta = {140, 36};
        auto* t = o->AddBehaviour<Platform::Text>();
        t->fontSize = 24;
        t->alignment = Platform::Text::Alignment::Center;
        return t;
    }
    // The state sits on the same object as its text and writes through textMesh, so the object's
    // rectangle is also where the words are drawn.
    static MultiLanguage::TextState* Label(SceneObject* parent, const char* name, Vector2 at) {
        Platform::Text* text = AddText(parent, name, at);
        auto* state = text->GetSceneObject()->AddBehaviour<MultiLanguage::TextState>();
        state->textMesh = text;
        return state;
    }
    // The drawn pixels of an object's rectangle, row by row.
    std::vector<uint32_t> Pixels(const SceneObject& o) const {
        return PixelsIn(window, o.Rect());
    }
};

TEST_F(RewardCardWindowTest, ACardDrawsItsPictureWithItsLevelAndCountAndLeavesOutWhatIsNotThere) {
    Brevane::UI::RewardUI* card = nullptr;
    Platform::Text* levelSample = nullptr;
    Platform::Text* countSample = nullptr;
    Platform::Text* blank = nullptr;
    {
        // The build scope closes before the card is first set, so its image, icons and both labels
        // are in place by then.
        Platform::ScopedSceneBuild build;
        SceneObject* root = Canvas();
        SceneObject* o = SceneObject::Create("Card", root);
        o->Rect().anchoredPosition = {-80, 100};
        o->Rect().sizeDelta = {160, 160};
        card = o->AddBehaviour<Brevane::UI::RewardUI>();
        SceneObject* item = SceneObject::Create("Item", o);
        card->itemImage = item->AddBehaviour<Platform::Image>();
        auto icons = std::make_shared<ScriptableObjects::ScriptableImageMap>();
        icons->collection.push_back({"item-chest-small", ArtLibrary::GetSprite("item-chest-small")});
        icons->fallback = ArtLibrary::GetSprite("chest-unknown");
        card->itemsIcons = icons;
        // The texts beside and below the picture, over the window's own background.
        card->levelText = Label(o, "Level", {0, -110});
        // The card reaches 80 from its middle and a label is 140 by 36. At 160 to the side the
        // count starts at 90, and at 110 below the level starts at 92, so neither text overlaps
        // the picture.
        card->countText = Label(o, "Count", {160, 0});
        // The same words written as they stand, and a text with none, for the pixels to match.
        levelSample = AddText(root, "LevelSample", {-80, -150});
        levelSample->SetText("Level 3");
        countSample = AddText(root, "CountSample", {80, -150});
        countSample->SetText("x2");
        // An empty text of the same size, whose pixels stand for the bare background in the
        // comparisons below.
        blank = AddText(root, "Blank", {0, -250});
    }
    // The last two arguments are the level and the count, 3 and 2 here, and must agree with the
    // words of the samples.
    card->Set("item-chest-small", Brevane::Rarity::Common, "items.chest.name", {}, false, 3, 2);
    // Pixels are read from the last drawn frame, so a frame has to pass between setting the card
    // and looking at it.
    window.Advance(kDt);
    Keep("reward-card-level-and-count");
    const auto* chest = ArtLibrary::FindSprite("item-chest-small");
    ASSERT_NE(chest, nullptr);
    int filled = 0;
    // The corners are read only after the card is set and drawn, since the picture takes its size
    // from the sprite it was given.
    const Platform::Corners c = card->itemImage.Get()->GetSceneObject()->Rect().WorldCorners();
    for (int x = static_cast<int>(c.points[0].x); x < static_cast<int>(c.points[3].x); ++x)
        for (int y = static_cast<int>(c.points[0].y); y < static_cast<int>(c.points[1].y); ++y)
            filled += Near(window.PixelAt(x, y), chest->style.fill, 10.0f / 255.0f);
    EXPECT_GT(filled, 4000) << "the chest's picture at its native size";
    const std::vector<uint32_t> level = Pixels(*card->levelText.Get()->GetSceneObject());
    const std::vector<uint32_t> count = Pixels(*card->countText.Get()->GetSceneObject());
    // Equal vectors mean the same number of pixels and the same colour at each place, so a shifted
    // or differently sized text fails too.
    EXPECT_EQ(level, Pixels(*levelSample->GetSceneObject()));
    EXPECT_EQ(count, Pixels(*countSample->GetSceneObject()));
    // Without this check, a label and a sample that both drew nothing would pass as equal.
    EXPECT_NE(level, Pixels(*blank->GetSceneObject())) << "something is written";

    // Level 0 and count 1: both places show the bare background.
    card->Set("item-chest-small", Brevane::Rarity::Common, "items.chest.name", {}, false, 0, 1);
    // The same card goes from 3 and 2 to 0 and 1, so this also shows that the earlier words are
    // cleared away.
    window.Advance(kDt);
    Keep("reward-card-without-numbers");
    // Read again from the new frame. One blank serves both labels because their rectangles are the
    // same size.
    const std::vector<uint32_t> empty = Pixels(*blank->GetSceneObject());
    EXPECT_EQ(Pixels(*card->levelText.Get()->GetSceneObject()), empty);
    EXPECT_EQ(Pixels(*card->countText.Get()->GetSceneObject()), empty);
}

// Where a picture shows its sign: the pixels near the sign's colour within the sign's square
// around the picture's middle (the sign is sized by the picture's smaller side), as a mask.
std::vector<bool> SignMask(const Platform::Sdl::DesktopWindow& window, const Platform::Image& image) {
    const auto* entry = ArtLibrary::FindSprite(image.SpriteId());
    std::vector<bool> mask;
    // An unknown sprite gives an empty mask, which counts no sign pixels, so the callers' minimum
    // of 200 fails rather than passing unseen.
    if (!entry) return mask;
    const Platform::Corners c = image.Rect().WorldCorners();
    const int cx = static_cast<int>((c.points[0].x + c.points[3].x) / 2);
    const int cy = static_cast<int>((c.points[0].y + c.points[1].y) / 2);
    // Three eighths each way makes a square of three quarters of the smaller side: for a side of
    // 100, half is 37 and the mask holds 74 by 74 entries.
    const int half = std::min(entry->style.width, entry->style.height) * 3 / 8;
    // The order is fixed, row by row from the bottom left, so an index means the same offset from
    // the middle in two masks of equal size.
    for (int y = cy - half; y < cy + half; ++y)
        for (int x = cx - half; x < cx + half; ++x)
            mask.push_back(Near(window.PixelAt(x, y), entry->style.glyphColor, 40.0f / 255.0f));
    return mask;
}

// Each equipment picture bears the sign of its slot's tile, so a card tells at a glance where the
// item goes; and every skill of the Necro's circle shows a sign of its own.
TEST_F(RewardCardWindowTest, EveryEquipmentPictureBearsItsSlotsSignAndTheBloodPoolHasOne) {
    // One pair of images serves every family; only the sprites change from turn to turn.
    Platform::Image* item = nullptr;
    Platform::Image* tile = nullptr;
    {
        Platform::ScopedSceneBuild build;
        SceneObject* root = Canvas();
        SceneObject* left = SceneObject::Create("Item", root);
        left->Rect().anchoredPosition = {-90, 0};
        item = left->AddBehaviour<Platform::Image>();
        SceneObject* right = SceneObject::Create("Tile", root);
        right->Rect().anchoredPosition = {90, 0};
        tile = right->AddBehaviour<Platform::Image>();
    }
    const struct {
        const char* item;
        const char* slot;
    } families[] = {
        {"item-armor-a", "item-slot-armor"},         {"item-armor-b", "item-slot-armor"},
        {"item-weapon-a", "item-slot-weapon"},       {"item-weapon-b", "item-slot-weapon"},
        {"item-accessory-a", "item-slot-accessory"}, {"item-accessory-b", "item-slot-accessory"},
        {"item-pet-a", "item-slot-pet"},             {"item-pet-b", "item-slot-pet"},
        {"item-machine-a", "item-slot-machine"},     {"item-machine-b", "item-slot-machine"},
    };
    for (const auto& family : families) {
        // The sprite comes first, because the native size is taken from the sprite the image holds
        // at that moment.
        item->sprite = ArtLibrary::GetSprite(family.item);
        item->SetNativeSize();
        tile->sprite = ArtLibrary::GetSprite(family.slot);
        tile->SetNativeSize();
        window.Advance(kDt);
        const std::vector<bool> a = SignMask(window, *item), b = SignMask(window, *tile);
        // The loop below indexes both masks by the size of the first, so a difference in size must
        // stop the test here.
        ASSERT_EQ(a.size(), b.size()) << family.item;
        int sign = 0, differ = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            sign += b[i];
            // Counts a sign pixel missing from the item as well as one it has too many, so a sign
            // that merely contains the slot's sign can fail too.
            differ += a[i] != b[i];
        }
        ASSERT_GT(sign, 200) << family.slot << " shows its sign";
        // The limit grows with the sign: a tile with 1000 sign pixels allows at most 199 differing
        // ones.
        EXPECT_LT(differ, sign / 5) << family.item << " bears another sign than " << family.slot;
        Keep(std::string("sign-") + family.item);
    }

    // The item image is used once more, now without a tile to compare: only the presence of a sign
    // is checked, not its shape.
    item->sprite = ArtLibrary::GetSprite("skills-necro-aoe-heal");
    item->SetNativeSize();
    window.Advance(kDt);
    int sign = 0;
    for (bool on : SignMask(window, *item)) sign += on;
    EXPECT_GT(sign, 200) << "the blood pool's picture shows a sign";
    Keep("sign-necro-blood-pool");
}

} // namespace
} // namespace DesktopTest
