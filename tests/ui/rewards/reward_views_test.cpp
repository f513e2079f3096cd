// The reward views: a card's texts and pictures, card data read from a reward entity, the result
// screens' card list, the drop preview rows, and the item list the player picks from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "interfaces/api/translations.h"
#include "ecs/ecs.h"
#include "items/reward_system.h"
#include "meta/reward_ui_data_of.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/widgets.h"
#include "tests/support/fixture_configs.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "tests/support/translation_table.h"
#include "ui/text/i18n.h"
#include "ui/rewards/battle_win_reward_container.h"
#include "ui/rewards/drop_chance_container.h"
#include "ui/rewards/inventory_item_ui.h"
#include "ui/rewards/reward_ui.h"
#include "ui/rewards/reward_ui_selector.h"

namespace {

using namespace Brevane;
using Brevane::UI::BattleWinRewardContainer;
using Brevane::UI::DropChanceContainer;
using Brevane::UI::InventoryItemUI;
using Brevane::UI::RewardUI;
using Brevane::UI::RewardUISelector;
using MultiLanguage::TextStateData;
using Platform::SceneObject;

// The id is what the tests compare, through SpriteOf. The 64 x 64 size differs from the 100 x 100
// view, so a picture set to its native size can be told from one stretched to the view.
Platform::SpritePtr Sprite(const std::string& id) {
    auto s = std::make_shared<Platform::Sprite>();
    s->id = id;
    s->size = {64, 64};
    return s;
}

// A missing image and an image without a sprite both read as an empty string, so a picture that
// was not set fails a comparison instead of dereferencing null.
std::string SpriteOf(const Platform::Image* image) { return image && image->sprite ? image->sprite->id : ""; }

// Pictures by rarity: "<prefix>-<rarity number>", the None picture for rarities not listed.
std::shared_ptr<ScriptableObjects::RaritySpriteMap> RarityMap(const std::string& prefix) {
    // Numbers 0 to 5 get a picture each, so Epic in a map with the prefix "back" reads as
    // "back-4". The fallback is a separate sprite with the same id as entry 0, so an id of
    // "back-0" does not tell which of the two was used.
    auto map = std::make_shared<ScriptableObjects::RaritySpriteMap>();
    for (int r = 0; r <= 5; ++r) map->collection.push_back({static_cast<Rarity>(r), Sprite(prefix + "-" + std::to_string(r))});
    map->fallback = Sprite(prefix + "-0");
    return map;
}

// Three known ids; a lookup of another one gives "unknown", which lets a test tell the fallback
// from a picture that was never set.
std::shared_ptr<ScriptableObjects::ScriptableImageMap> Icons() {
    auto map = std::make_shared<ScriptableObjects::ScriptableImageMap>();
    for (const char* id : {"sword", "gold", "chest"}) map->collection.push_back({id, Sprite(id)});
    map->fallback = Sprite("unknown");
    return map;
}

// The state and the text it writes to share one object, so hiding that object hides the text.
// Shown relies on this when it checks the state's own object.
MultiLanguage::TextState* Label(const char* name, SceneObject* parent) {
    SceneObject* o = SceneObject::Create(name, parent);
    auto* state = o->AddBehaviour<MultiLanguage::TextState>();
    state->textMesh = o->AddBehaviour<Platform::Text>();
    return state;
}

// What a card's level or count text shows: its text, or "-" while hidden.
std::string Shown(const MultiLanguage::TextState* text) {
    if (!text->GetSceneObject()->ActiveSelf()) return "-";
    return text->textMesh.Get()->GetText();
}

// The parts every card and item view has, on a view object of 100 x 100 that takes the pointer.
template <class View>
View* CardParts(SceneObject* o) {
    // The size matters to the tap test: views placed 200 apart do not overlap when they are 100
    // wide.
    o->Rect().sizeDelta = {100, 100};
    auto* view = o->AddBehaviour<View>();
    view->rarity = o->AddBehaviour<Platform::Image>();
    view->raritySprites = RarityMap("back");
    SceneObject* border = SceneObject::Create("Border", o);
    view->borderRarity = border->AddBehaviour<Platform::Image>();
    view->borderRaritySprites = RarityMap("border");
    SceneObject* plate = SceneObject::Create("Plate", o);
    // One plate image sits on a child and the other on the view object itself, so a test over the
    // list shows that both entries get the rarity's picture, not just the first.
    view->countAndLevelRarities = {plate->AddBehaviour<Platform::Image>(), o->AddBehaviour<Platform::Image>()};
    view->countAndLevelRaritySprites = RarityMap("plate");
    SceneObject* item = SceneObject::Create("Item", o);
    view->itemImage = item->AddBehaviour<Platform::Image>();
    // The picture lies over the view, so it is taken out of the pointer's way; a tap on the middle
    // then lands on the view object and not on its child.
    view->itemImage.Get()->raycastTarget = false;
    view->itemsIcons = Icons();
    view->levelText = Label("Level", o);
    view->countText = Label("Count", o);
    return view;
}

// A RewardUI with its tooltip on the same object. Tests that use it as a template switch its
// object off afterwards.
RewardUI* Card(SceneObject* parent) {
    SceneObject* o = SceneObject::Create("Card", parent);
    auto* card = CardParts<RewardUI>(o);
    card->tooltip = o->AddBehaviour<Brevane::UI::Tooltip>();
    return card;
}

// The selection frame starts hidden, so a frame seen active later was switched on by a selection.
// The badge sits on a child of its own and counts 1 for a new item, 0 otherwise.
InventoryItemUI* ItemView(SceneObject* parent) {
    SceneObject* o = SceneObject::Create("ItemView", parent);
    auto* view = CardParts<InventoryItemUI>(o);
    SceneObject* frame = SceneObject::Create("Selector", o);
    frame->SetActive(false);
    view->selector = frame;
    view->badge = SceneObject::Create("Badge", o)->AddBehaviour<Kolvent::UI::Badges::Badge>();
    return view;
}

// The translation keys are built from the sprite id: "sword" gives "items.sword.name" and
// "items.sword.narrative". The card is never marked as new; a test that needs that flag calls the
// RewardUIData constructor itself.
RewardUIData CardData(const std::string& sprite, int32_t level, int64_t count = 0, Rarity rarity = Rarity::Common) {
    return RewardUIData(sprite, rarity, "items." + sprite + ".name", TextStateData{"items." + sprite + ".narrative", std::nullopt},
                        level, count, false);
}

// Gives each test an empty game state, two known number formats and a list of the errors logged.
// The views themselves are built by the free functions above, inside a ScopedSceneBuild that the
// test opens.
class RewardViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetGameState();
        // These two formats are what the expected texts come from: level 3 reads "Level 3" and
        // count 2 reads "x2". The language test loads the real files instead.
        Translations::Set(std::make_shared<TestSupport::TranslationTable>(
            std::map<std::string, std::string>{{"format.level", "Level {0}"}, {"format.count", "x{0}"}}));
        // Messages below or above Error are not collected, so the tests that count errors are not
        // disturbed by them.
        Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view message) {
            if (level == Platform::LogLevel::Error) errors.emplace_back(message);
        });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to be taken out before the fixture
        // is destroyed.
        Platform::Log::Reset();
        Translations::Reset();
        TestSupport::ResetGameState();
    }
    // The views a container shows, in the order they stand.
    template <class View>
    static std::vector<View*> Standing(SceneObject* parent) {
        // Inactive children are passed over, which leaves out the hidden template that shares the
        // parent with its copies. The order is that of the children, so it shows where a container
        // put each new view.
        std::vector<View*> out;
        for (SceneObject* child : parent->Children())
            if (child->ActiveSelf())
                if (auto* v = child->GetBehaviour<View>()) out.push_back(v);
        return out;
    }

    // Filled by the log sink from SetUp on, in the order of logging.
    std::vector<std::string> errors;
};

// One row of numbers and the two texts expected for them, where "-" stands for a hidden text as
// Shown returns it.
struct CardTextCase {
    const char* name;
    int32_t level;
    int64_t count;
    const char* levelText;
    const char* countText;
};

// One view per kind goes through every case in turn, so each case also shows that a text the
// case before showed is hidden again, and the other way round.
TEST_F(RewardViewsTest, CardsShowALevelOtherThan0AndACountAbove1) {
    // The order of the rows matters. The count stays visible from the second row to the third
    // while the level disappears, and the last row must hide both texts the large count left
    // visible. That count, 1234567890123, does not fit in 32 bits, so it also shows that the
    // number is not cut on its way to the text.
    const std::vector<CardTextCase> cases = {
        {"level 0, count 1: no number at all", 0, 1, "-", "-"},
        {"level and count", 3, 2, "Level 3", "x2"},
        {"count 2 without a level", 0, 2, "-", "x2"},
        {"level without a count", 7, 0, "Level 7", "-"},
        {"a large count", 1, 1234567890123, "Level 1", "x1234567890123"},
        {"back to level 0, count 1", 0, 1, "-", "-"},
    };
    Platform::ScopedSceneBuild build;
    SceneObject* root = SceneObject::Create("Root");
    RewardUI* card = Card(root);
    InventoryItemUI* item = ItemView(root);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        card->Set(CardData("sword", c.level, c.count));
        EXPECT_EQ(Shown(card->levelText.Get()), c.levelText);
        EXPECT_EQ(Shown(card->countText.Get()), c.countText);
        // The item view gets the same numbers as loose arguments instead of a RewardUIData, and
        // must follow the same rules for hiding.
        item->Set("sword", Rarity::Common, false, c.level, c.count);
        EXPECT_EQ(Shown(item->levelText.Get()), c.levelText);
        EXPECT_EQ(Shown(item->countText.Get()), c.countText);
    }
}

TEST_F(RewardViewsTest, CardNumbersReadInBothShippedLanguages) {
    Platform::ScopedSceneBuild build;
    RewardUI* card = Card(SceneObject::Create("Root"));
    // The word for the level differs between the languages while the count reads "x2" in both, so
    // the level is the part that proves which file was used.
    for (const auto& [language, level] :
         std::vector<std::pair<std::string, std::string>>{{"en-en", "Level 3"}, {"ru-ru", "Уровень 3"}}) {
        std::ifstream in(std::filesystem::path(BREVANE_SOURCE_DIR) / "content" / "LanguageResources" /
                         (language + ".translation.txt"));
        const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        MultiLanguage::I18N::LoadFromText(file, language);
        // The card is set again after each load, so its texts are made with the language just
        // loaded and not kept from the one before.
        card->Set(CardData("sword", 3, 2));
        EXPECT_EQ(Shown(card->levelText.Get()), level) << language;
        EXPECT_EQ(Shown(card->countText.Get()), "x2") << language;
    }
}

TEST_F(RewardViewsTest, ACardShowsItsPictureRarityAndTooltipAndAnItemViewItsNewBadge) {
    Platform::ScopedSceneBuild build;
    SceneObject* root = SceneObject::Create("Root");
    RewardUI* card = Card(root);
    card->Set(RewardUIData("chest", Rarity::Epic, "items.chest.name", TextStateData{"items.chest.narrative", std::nullopt},
                           0, 1, true));
    EXPECT_EQ(SpriteOf(card->itemImage.Get()), "chest");
    // The size is read from the child that holds the picture, which takes the sprite's 64, not
    // from the 100-wide view around it.
    EXPECT_FLOAT_EQ(card->itemImage.Get()->GetSceneObject()->Rect().sizeDelta.x, 64.0f) << "at its native size";
    EXPECT_EQ(SpriteOf(card->rarity.Get()), "back-4");
    EXPECT_EQ(SpriteOf(card->borderRarity.Get()), "border-4");
    for (const auto& plate : card->countAndLevelRarities) EXPECT_EQ(SpriteOf(plate.Get()), "plate-4");
    const Brevane::UI::Tooltip* tip = card->tooltip.Get();
    EXPECT_EQ(tip->title.TranslationKey, "items.chest.name");
    // A name takes no numbers, so the title must come without a parameter list, not with an empty
    // one.
    EXPECT_FALSE(tip->title.Parameters.has_value());
    EXPECT_EQ(tip->description.TranslationKey, "items.chest.narrative");

    // From here single setters are used: SetSprite must leave the rarity pictures alone, and
    // SetRarity then moves the border from number 4 to number 3.
    card->SetSprite("no-such-picture");
    EXPECT_EQ(SpriteOf(card->itemImage.Get()), "unknown") << "the icons' fallback";
    EXPECT_EQ(SpriteOf(card->rarity.Get()), "back-4") << "only the picture changes";
    card->SetRarity(Rarity::Rare);
    EXPECT_EQ(SpriteOf(card->borderRarity.Get()), "border-3");

    InventoryItemUI* item = ItemView(root);
    item->Set("gold", Rarity::Legendary, true, 2, 5);
    EXPECT_EQ(SpriteOf(item->itemImage.Get()), "gold");
    EXPECT_EQ(SpriteOf(item->rarity.Get()), "back-5");
    EXPECT_EQ(SpriteOf(item->borderRarity.Get()), "border-5");
    EXPECT_EQ(item->badge.Get()->Count(), 1);
    // The same item without the new flag: the badge has to go back to 0, since a view may be
    // filled again with another item.
    item->Set("gold", Rarity::Legendary, false, 2, 5);
    EXPECT_EQ(item->badge.Get()->Count(), 0);
    item->badge = nullptr;
    item->Set("gold", Rarity::Common, true, 2, 5); // a view without a badge
    EXPECT_EQ(SpriteOf(item->rarity.Get()), "back-1");

    // A card laid out without any of its parts takes its data and shows nothing.
    auto* bare = SceneObject::Create("Bare", root)->AddBehaviour<RewardUI>();
    bare->Set(CardData("sword", 3, 2));
    auto* bareItem = SceneObject::Create("BareItem", root)->AddBehaviour<InventoryItemUI>();
    bareItem->Set("sword", Rarity::Epic, true, 3, 2);
    // Without a selector frame there is nothing to switch on, and the call must get through all
    // the same.
    bareItem->SetSelection(true);
}

// The game's registry over tests/config-fixtures/ui/rewards/, where cards are read from entities.
class RewardCardDataTest : public RewardViewsTest {
protected:
    // The base set-up resets the game state, so it has to run before the registry and the configs
    // are started; the other way round it would clear them.
    void SetUp() override {
        RewardViewsTest::SetUp();
        TestSupport::StartGameRegistry<>();
        configs = TestSupport::StartFixtureConfigs(std::filesystem::path(BREVANE_TEST_DATA_DIR) / "config-fixtures" /
                                                   "ui" / "rewards");
    }
    OstrumEcs::EcsConfigService* configs = nullptr;
};

TEST_F(RewardCardDataTest, ARewardEntityGivesItsCardAndBadContentIsLoggedNotFatal) {
    // The 2 is the count and the 3 the level, as the card data below shows. The list after them
    // names the kinds the player already owns; it is empty here, so the potion counts as new.
    const OstrumEcs::EntityPtr potion = RewardSystem::CreateReward("items/potion", 2, 3, {}, true);
    ASSERT_TRUE(potion);
    const RewardUIData data = RewardUIDataOf(potion);
    EXPECT_EQ(data.SpriteId, "item-potion");
    EXPECT_EQ(data.NameKey, "items.potion.name");
    EXPECT_EQ(data.Rarity, Rarity::Epic);
    EXPECT_EQ(data.Level, 3);
    EXPECT_EQ(data.Count, 2);
    EXPECT_TRUE(data.IsNew) << "the player has never had one";
    EXPECT_EQ(data.Description.TranslationKey, "items.potion.narrative") << "the first narrative line";
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);

    // A record without picture, name, rarity and description, and without a count: each missing
    // part is logged with the record's path, the card comes with those parts empty.
    const OstrumEcs::EntityPtr bare = RewardSystem::CreateReward("items/bare", std::nullopt, std::nullopt,
                                                                 {"items/bare"}, true);
    ASSERT_TRUE(bare);
    const RewardUIData empty = RewardUIDataOf(bare);
    EXPECT_EQ(empty.SpriteId, "");
    EXPECT_EQ(empty.NameKey, "");
    EXPECT_EQ(empty.Rarity, Rarity::None);
    EXPECT_EQ(empty.Level, 0);
    EXPECT_EQ(empty.Count, 0) << "no count component";
    EXPECT_FALSE(empty.IsNew) << "the player owns its kind";
    EXPECT_FALSE(empty.Description.TranslationKey.has_value());
    // Exactly three errors: picture, name and rarity. The absent description, level and count give
    // an empty key and zeros without an error of their own.
    ASSERT_EQ(errors.size(), 3u);
    for (const std::string& part : {"picture", "name", "rarity"}) {
        bool found = false;
        // The part and the record's path have to stand in the same message; two messages with one
        // of them each would not do.
        for (const std::string& e : errors) found |= e.find(part) != std::string::npos && e.find("items/bare") != std::string::npos;
        EXPECT_TRUE(found) << part;
    }
    EXPECT_EQ(RewardUIDataOf(nullptr).SpriteId, "") << "no entity, an empty card";
}

TEST_F(RewardViewsTest, ResultCardsStandInReverseAndTheKeysWrapAfter256) {
    BattleWinRewardContainer* list = nullptr;
    SceneObject* cards = nullptr;
    {
        Platform::ScopedSceneBuild build;
        cards = SceneObject::Create("Cards");
        RewardUI* tmpl = Card(cards);
        // The template is a child of the same object the cards are added to. It is switched off so
        // that it is neither seen nor counted by Standing.
        tmpl->GetSceneObject()->SetActive(false);
        list = cards->AddBehaviour<BattleWinRewardContainer>();
        list->itemViewTemplate = tmpl;
        list->container = cards;
    }
    // The three cards take keys 0, 1 and 2 in list order, while each new card is placed before the
    // earlier ones. That is why the pictures read backwards although key 0 is still the sword.
    // LastId is then 3, the key the next card will get.
    list->AddItems({CardData("sword", 1), CardData("gold", 0, 40), CardData("chest", 2)});
    std::vector<std::string> shown;
    for (RewardUI* card : Standing<RewardUI>(cards)) shown.push_back(SpriteOf(card->itemImage.Get()));
    EXPECT_EQ(shown, (std::vector<std::string>{"chest", "gold", "sword"}));
    EXPECT_EQ(SpriteOf(list->GetItem(0)->itemImage.Get()), "sword") << "keys follow the list";
    EXPECT_EQ(Shown(list->GetItem(1)->countText.Get()), "x40");
    EXPECT_EQ(list->LastId(), 3);

    // Cards 3 to 255 bring the total to 256, with keys 0 to 255 in use. The next key would be 256
    // and wraps to 0, which is still taken.
    for (int i = 3; i < 256; ++i) list->AddItem(CardData("sword", 1));
    EXPECT_EQ(list->LastId(), 0);
    RewardUI* first = list->GetItem(0);
    RewardUI* again = list->AddItem(CardData("gold", 5));
    EXPECT_EQ(list->GetItem(0), again) << "the 257th card takes over key 0";
    EXPECT_NE(first, again);
    EXPECT_EQ(list->LastId(), 1);
    // The new card replaced the entry at key 0, so the map holds 256 entries and not 257.
    EXPECT_EQ(list->GetItems().size(), 256u);
    EXPECT_EQ(Standing<RewardUI>(cards).front(), again) << "still before all the others";
}

// The counterpart of the result cards: the same key counting, but new rows go to the end, so the
// rows read in list order.
TEST_F(RewardViewsTest, DropPreviewRowsStandInListOrderAndTheKeysWrapAfter256) {
    DropChanceContainer* rows = nullptr;
    SceneObject* list = nullptr;
    {
        Platform::ScopedSceneBuild build;
        list = SceneObject::Create("Rows");
        SceneObject* row = SceneObject::Create("Row", list);
        auto* texts = row->AddBehaviour<MultiLanguage::DoubleText>();
        texts->firstText = Label("Level", row);
        texts->secondText = Label("Chance", row);
        row->SetActive(false);
        rows = list->AddBehaviour<DropChanceContainer>();
        rows->itemViewTemplate = texts;
        rows->container = list;
    }
    const auto row = [](const char* level, const char* chance) {
        return DropChanceTextData{TextStateData{level, std::nullopt}, TextStateData{chance, std::nullopt}};
    };
    rows->AddItems({row("format.level", "a"), row("b", "c"), row("d", "e")});
    std::vector<std::string> shown;
    // Keys are compared here, not displayed texts, as keys such as "b" or "e" have no entry in the
    // fixture's table. A row without a key would read "?".
    for (auto* r : Standing<MultiLanguage::DoubleText>(list))
        shown.push_back(r->firstText.Get()->TextData()->TranslationKey.value_or("?") + "|" +
                        r->secondText.Get()->TextData()->TranslationKey.value_or("?"));
    EXPECT_EQ(shown, (std::vector<std::string>{"format.level|a", "b|c", "d|e"}));

    // Rows 3 to 255 use up the keys as in the card test, so the row after them gets key 0 again.
    for (int i = 3; i < 256; ++i) rows->AddItem(row("x", "y"));
    EXPECT_EQ(rows->LastId(), 0);
    auto* again = rows->AddItem(row("last", "z"));
    EXPECT_EQ(rows->GetItem(0), again) << "the 257th row takes over key 0";
    EXPECT_EQ(Standing<MultiLanguage::DoubleText>(list).back(), again) << "after all the others";
}

TEST_F(RewardViewsTest, ATapOnAnItemViewSelectsItAndARefillStartsUnselected) {
    RewardUISelector* selector = nullptr;
    SceneObject* views = nullptr;
    {
        Platform::ScopedSceneBuild build;
        SceneObject* canvasRoot = SceneObject::Create("Canvas");
        // The taps below go in as pointer input, not as direct calls, so the views need a canvas
        // and a raycaster above them to be found.
        canvasRoot->AddBehaviour<Platform::Canvas>();
        canvasRoot->AddBehaviour<Platform::GraphicRaycaster>();
        views = SceneObject::Create("Views", canvasRoot);
        InventoryItemUI* tmpl = ItemView(views);
        tmpl->GetSceneObject()->SetActive(false);
        selector = views->AddBehaviour<RewardUISelector>();
        selector->itemViewTemplate = tmpl;
        selector->container = views;
    }
    std::vector<InventoryItemUI*> selected;
    selector->OnSelect.AddListener([&](InventoryItemUI* v) { selected.push_back(v); });

    // The map keeps the order of insertion, not of the keys: 7, 3, 9. As each view goes before the
    // earlier ones, they stand as 9, 3, 7.
    OstrumEcs::OrderedMap<uint64_t, RewardUIData> items;
    items.Insert(7, CardData("sword", 2));
    items.Insert(3, CardData("gold", 0, 9));
    items.Insert(9, RewardUIData("chest", Rarity::Rare, "n", {}, 1, 1, true));
    selector->SetItems(items);
    const auto standing = Standing<InventoryItemUI>(views);
    ASSERT_EQ(standing.size(), 3u);
    EXPECT_EQ(standing[0], selector->GetItem(9)) << "each view before the earlier ones";
    EXPECT_EQ(standing[2], selector->GetItem(7));
    EXPECT_EQ(Shown(selector->GetItem(3)->countText.Get()), "x9");
    EXPECT_EQ(selector->GetItem(9)->badge.Get()->Count(), 1) << "the new flag reaches the view";
    // Standing order 9, 3, 7 gives the x positions -200, 0 and 200. With views 100 wide there are
    // gaps between them, so a tap at one view's position cannot hit its neighbour.
    for (std::size_t i = 0; i < standing.size(); ++i)
        standing[i]->GetSceneObject()->Rect().anchoredPosition = {-200.0f + 200.0f * static_cast<float>(i), 0};

    const auto tap = [](InventoryItemUI* v) {
        // The tap is only queued here; the frames after it let the input reach the view and the
        // selector before the test looks.
        Platform::Input::InjectTap(v->GetSceneObject()->Rect().Position());
        Platform::Engine::StepFrames(2, 1.0f / 60);
    };
    const auto framed = [](InventoryItemUI* v) { return v->selector.Get()->ActiveSelf(); };
    tap(selector->GetItem(3));
    EXPECT_EQ(selector->LastSelectedItem(), selector->GetItem(3));
    EXPECT_TRUE(framed(selector->GetItem(3)));
    tap(selector->GetItem(7));
    EXPECT_EQ(selector->LastSelectedItem(), selector->GetItem(7));
    EXPECT_TRUE(framed(selector->GetItem(7)));
    EXPECT_FALSE(framed(selector->GetItem(3))) << "one selection at a time";
    // One event for each tap, in tap order; taking the frame off the first view raises no event of
    // its own.
    EXPECT_EQ(selected, (std::vector<InventoryItemUI*>{selector->GetItem(3), selector->GetItem(7)}));

    // A refill, as the slot upgrade screen reopens with another inventory: the old views come back
    // for the new entries, no old id is left, and no view keeps the old selection's frame.
    OstrumEcs::OrderedMap<uint64_t, RewardUIData> fewer;
    // Key 3 was in the old list as well, with gold and a count of 9. Reusing it shows that the
    // view under a kept key gets the new data: it must now read "Level 4".
    fewer.Insert(3, CardData("sword", 4));
    selector->SetItems(fewer);
    ASSERT_EQ(Standing<InventoryItemUI>(views).size(), 1u);
    EXPECT_EQ(selector->GetItems().size(), 1u);
    EXPECT_FALSE(selector->HasKey(7));
    EXPECT_EQ(selector->LastSelectedItem(), nullptr);
    EXPECT_FALSE(framed(selector->GetItem(3)));
    EXPECT_EQ(Shown(selector->GetItem(3)->levelText.Get()), "Level 4");
    // Selecting by key switches on the frame without a tap, and works on the list that came with
    // the refill.
    EXPECT_TRUE(selector->TryToSelectByKey(3));
    EXPECT_TRUE(framed(selector->GetItem(3)));
}

} // namespace
