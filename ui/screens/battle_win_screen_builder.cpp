/*
 * Builds the screen for a won campaign battle in code: a tree of scene objects, a controller whose
 * fields point into that tree, the animator's clips and the screen entity. BuildBattleWinScreen
 * works from the root down and makes each reward list through BuildRewardCardRow, which gives it a
 * hidden card from BuildRewardCardTemplate to copy. The clips reach their targets by object path
 * and are started by trigger names taken from the controller's class, so names, paths and triggers
 * have to agree.
 */
#include "ui/screens/battle_win_screen_builder.h"

#include <memory>

#include "ecs/ecs.h"
#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/layout.h"
#include "platform/widgets.h"
#include "ui/battle/panel_building.h"
#include "ui/rewards/battle_win_reward_container.h"
#include "ui/rewards/reward_ui.h"
#include "ui/screens/battle_win_ui_controller.h"
#include "ui/screens/campaign_screen_components.h"
#include "ui/screens/delta_bar.h"
#include "ui/screens/rarity_view.h"
#include "ui/screens/screen_entity.h"
#include "ui/text/text_state_view.h"
#include "ui/text/tooltip.h"

namespace Brevane {

using Platform::AnimationCurve;
using Platform::AnimatorController;
using Platform::PropertyTrack;
using Platform::SceneObject;
using Platform::Vector2;
using Platform::Art::ArtLibrary;
using namespace PanelBuilding;

namespace {

constexpr const char* CONTENT_PATH = "Content";
// Has to match the object placed under the content as "MoralePanel"; if either is renamed alone,
// the clips no longer reach the panel.
constexpr const char* MORALE_PANEL_PATH = "Content/MoralePanel";

// The key is left out for texts that are filled later, such as a card's level and count.
MultiLanguage::TextState* Label(const char* name, SceneObject* parent, Vector2 position, Vector2 size, float fontSize,
                                const std::string& fixedKey = {}) {
    return AddLabel(name, parent, position, size, fontSize, fixedKey, Platform::Text::Alignment::Center, false);
}

// One list in the drop area: its title (hidden until it has cards) and its row of cards.
UI::BattleWinRewardContainer* RewardList(const char* name, SceneObject* drop, const std::string& titleKey,
                                         SceneObject*& title, const BattleWinLayout& layout) {
    // The new title goes back to the caller through the reference parameter. Its box is one and a
    // half times the font size high: 36 gives 54.
    title = Label("Title", drop, {0, 0}, {layout.dropWidth, layout.listTitleFontSize * 1.5f}, layout.listTitleFontSize,
                  titleKey)
                ->GetSceneObject();
    // The label is created under a common name and renamed here, so the titles in the drop area
    // can be told apart, for example "QuestRewardsTitle".
    title->SetName(std::string(name) + "Title");
    title->SetActive(false);
    // The row is added after its title, so the vertical layout puts it underneath.
    return BuildRewardCardRow(name, drop, {0, 0}, layout.card, layout.cardSpacing);
}

// At rest the content shows and the morale panel waits out of sight; "ShowMorale" slides the panel
// in and leaves it there (a second trigger plays it again); "Hide" folds the content up, says "Hide"
// at its end and goes back to rest for the next showing.
std::shared_ptr<AnimatorController> ScreenClips(const BattleWinLayout& layout) {
    auto c = std::make_shared<AnimatorController>();
    const float rest = layout.moralePanelRestOffset;
    const float x = layout.moralePanelPosition.x;
    AnimatorController::State shown{"Shown", {"Shown", 0.01f, false, {}, {}}};
    // Both values are held constant, so entering this state undoes what the other clips moved: the
    // content is back at full height and the panel is out of sight.
    shown.clip.tracks = {{CONTENT_PATH, PropertyTrack::Property::ScaleY, AnimationCurve::Constant(0, 0.01f, 1)},
                         {MORALE_PANEL_PATH, PropertyTrack::Property::OffsetX, AnimationCurve::Constant(0, 0.01f, rest)}};
    const float slide = layout.moraleSlideSeconds;
    AnimatorController::State morale{UI::BattleWinUIController::MORALE,
                                     {UI::BattleWinUIController::MORALE, slide, false, {}, {}}};
    // With the default layout the offset runs from 2000 to 0 in 0.3 seconds. The content's scale
    // has no track here, so the slide leaves it alone.
    morale.clip.tracks = {{MORALE_PANEL_PATH, PropertyTrack::Property::OffsetX, AnimationCurve::Linear(0, rest, slide, x)}};
    const float hideSeconds = layout.hideSeconds;
    AnimatorController::State hide{UI::BattleWinUIController::HIDE,
                                   {UI::BattleWinUIController::HIDE, hideSeconds, false, {}, {}}};
    hide.clip.tracks = {{CONTENT_PATH, PropertyTrack::Property::ScaleY, AnimationCurve::Linear(0, 1, hideSeconds, 0)}};
    // The event sits at the very end of the clip, so whoever waits for it hears of it when the
    // content has folded to zero height.
    hide.clip.events = {{hideSeconds, UI::BattleWinUIController::HIDE}};
    using Kind = AnimatorController::Condition::Kind;
    // The first two transitions name no source state and follow their triggers from any state,
    // which lets the morale slide be played again. The third has no condition and is taken when
    // the hide clip has run out.
    c->transitions = {{"", UI::BattleWinUIController::MORALE, {{Kind::Trigger, UI::BattleWinUIController::MORALE}}, false},
                      {"", UI::BattleWinUIController::HIDE, {{Kind::Trigger, UI::BattleWinUIController::HIDE}}, false},
                      {UI::BattleWinUIController::HIDE, "Shown", {}, true}};
    c->states = {shown, morale, hide};
    c->defaultState = "Shown";
    return c;
}

Platform::Button* AddButton(const char* name, SceneObject* parent, Vector2 position, Vector2 size,
                            const std::string& sprite, const std::string& key, float fontSize) {
    SceneObject* o = Place(name, parent, position, size);
    // The picture receives the tap on behalf of the button, so it has to be a raycast target.
    AddImage(o, sprite)->raycastTarget = true;
    auto* button = o->AddBehaviour<Platform::Button>();
    // The caption is a child as large as the button. Only the button is returned, so a caller that
    // needs the caption has to look for it among the children.
    Label("Label", o, {0, 0}, size, fontSize, key);
    return button;
}

UI::DeltaBar* MoraleBar(SceneObject* parent, const BattleWinLayout& layout) {
    // The sprites and colours are matched by position, and the four sprites are all strings, so
    // two swapped ones would still compile.
    return UI::BuildDeltaBar("MoraleBar", parent, layout.moraleBarPosition, layout.moraleBarSize,
                             {layout.moraleBackSprite, layout.moraleMainSprite, layout.moralePositiveSprite,
                              layout.moraleNegativeSprite, layout.moralePositiveColor, layout.moraleNegativeColor});
}

} // namespace

BattleWinObjects BuildBattleWinScreen(SceneObject* parent, const BattleWinLayout& layout) {
    BattleWinObjects out;
    out.root = Place("CampaignWin", parent, {0, 0}, layout.screenSize);
    auto* controller = out.root->AddBehaviour<UI::BattleWinUIController>();
    out.controller = controller;
    auto* animator = out.root->AddBehaviour<Platform::Animator>();
    animator->controller = ScreenClips(layout);
    // The clips run on real time, so they still play, and the hide event still comes, while the
    // game's time scale is zero.
    animator->useUnscaledTime = true;
    auto* eventor = out.root->AddBehaviour<UI::AnimatorEventor>();
    eventor->animator = animator;
    // The controller gets the eventor, not the animator itself, so its triggers and the clip's
    // events pass through that one object.
    controller->animator = eventor;

    SceneObject* content = Fill(CONTENT_PATH, out.root);
    // The full-size backdrop takes the taps that miss the buttons, so they do not reach what lies
    // behind the screen.
    AddImage(content, layout.backdropSprite)->raycastTarget = true;
    // The content is toggled, not the root, because the root carries the controller and the
    // animator themselves.
    controller->objectToToggle = content;
    controller->titleText = Label("Title", content, layout.titlePosition,
                                  {layout.screenSize.x - 80, layout.titleFontSize * 1.5f}, layout.titleFontSize,
                                  layout.titleKey);
    // The controller holds both keys besides the label's first text, so the title can be switched
    // after the run's last battle.
    controller->titleKey = layout.titleKey;
    controller->runCompleteTitleKey = layout.runCompleteTitleKey;
    Label("MoraleCaption", content, layout.moraleCaptionPosition, {layout.moraleBarSize.x, 50}, 36.0f,
          layout.moraleKey);
    controller->moraleBar = MoraleBar(content, layout);

    out.statistics = BuildStatisticsPanel(content, layout.statistics);
    // The panel hands out its captions as plain texts paired with keys. Each gets a TextState here
    // that ties it to its translation and fills it on start.
    for (const auto& [key, text] : out.statistics.captions) {
        auto* caption = text->GetSceneObject()->AddBehaviour<MultiLanguage::TextState>();
        caption->textMesh = text;
        caption->translationKey = key;
        caption->isAutofillableOnStart = true;
    }

    // The area is created without height. Its pivot is moved to the top edge, so dropPosition
    // marks where the first list begins, whatever the lists add below.
    SceneObject* drop = Place("DropContent", content, layout.dropPosition, {layout.dropWidth, 0});
    // Lists grow downwards from the area's top.
    drop->Rect().pivot = {0.5f, 1.0f};
    auto* group = drop->AddBehaviour<Platform::LayoutGroup>();
    group->axis = Platform::LayoutGroup::Axis::Vertical;
    group->spacing = layout.dropSpacing;
    controller->dropContent = group;
    // One variable serves all three lists: each RewardList call overwrites it, so it has to be
    // copied to the controller before the next call. The order of the calls is the order of the
    // lists from top to bottom.
    SceneObject* title = nullptr;
    controller->oneOffRewardsContainer = RewardList("OneOffRewards", drop, layout.oneOffTitleKey, title, layout);
    controller->oneOffRewardTitle = title;
    controller->repeatRewardsContainer = RewardList("RepeatRewards", drop, layout.repeatTitleKey, title, layout);
    controller->repeatRewardTitle = title;
    controller->questsRewardsContainer = RewardList("QuestRewards", drop, layout.questsTitleKey, title, layout);
    controller->questsRewardTitle = title;
    auto* timer = Label("DailyTimer", content, layout.timerPosition, {layout.dropWidth, layout.timerFontSize * 1.5f},
                        layout.timerFontSize);
    timer->GetSceneObject()->SetActive(false);
    controller->dailyTimerText = timer;

    SceneObject* loader = Place("MiniLoader", content, layout.loaderPosition, layout.loaderSize);
    AddImage(loader, layout.loaderSprite);
    controller->miniLoader = loader;

    controller->nextButton = AddButton("Next", content, layout.nextPosition, layout.buttonSize, layout.nextSprite,
                                       layout.nextKey, layout.buttonFontSize);
    // The controller keeps the caption beside the two keys below, so it can change the button's
    // text from next to finish.
    controller->nextText = controller->nextButton->Owner().GetBehaviourInChildren<MultiLanguage::TextState>(true);
    controller->nextKey = layout.nextKey;
    controller->finishKey = layout.finishKey;
    controller->menuButton = AddButton("Menu", content, layout.menuPosition, layout.buttonSize, layout.menuSprite,
                                       layout.menuKey, layout.buttonFontSize);

    // Last in the content, so it stands over the lists and the buttons it explains.
    out.moralePanel = Place("MoralePanel", content,
                            {layout.moralePanelPosition.x + layout.moralePanelRestOffset, layout.moralePanelPosition.y},
                            layout.moralePanelSize);
    // By default the panel's centre is now at x 2000. Being 900 wide, it starts at 1550, well
    // beyond the right edge of the 1080 wide screen at 540.
    AddImage(out.moralePanel, layout.moralePanelSprite);
    AddLabel("Text", out.moralePanel, {0, 0}, {layout.moralePanelSize.x - 80, layout.moralePanelSize.y - 60},
             layout.moralePanelFontSize, layout.moralePanelKey);
    // The content is switched off once its children are in place; the root is left as it was
    // created.
    content->SetActive(false);

    out.entity = CreateScreenEntity(*out.root, "CampaignWinScreen", ScreenTypes::CAMPAIGN_WIN);
    auto* holder = out.root->AddBehaviour<BattleWinUIControllerComponent>();
    holder->BattleWinUIController = controller;
    // AddBehaviour gives a raw pointer, and shared_from_this recovers the shared one, cast back to
    // the component's type. The entity and the scene object then refer to the same holder, not to
    // a copy.
    out.entity->AddComponent(std::dynamic_pointer_cast<BattleWinUIControllerComponent>(holder->shared_from_this()));
    return out;
}

UI::BattleWinRewardContainer* BuildRewardCardRow(const char* name, SceneObject* parent, Vector2 position,
                                                 const RewardCardLayout& card, float spacing) {
    // The row takes the height of a card, 150 by default, and starts without width, as it has no
    // cards to show yet.
    SceneObject* row = Place(name, parent, position, {0, card.cardSize.y});
    auto* group = row->AddBehaviour<Platform::LayoutGroup>();
    group->axis = Platform::LayoutGroup::Axis::Horizontal;
    group->spacing = spacing;
    auto* list = row->AddBehaviour<UI::BattleWinRewardContainer>();
    // The cards go into the same object that holds the template. The template has to stay inactive
    // there, or it would show as an extra card.
    list->container = row;
    list->itemViewTemplate = BuildRewardCardTemplate(row, card);
    return list;
}

UI::RewardUI* BuildRewardCardTemplate(SceneObject* parent, const RewardCardLayout& layout) {
    auto icons = std::make_shared<ScriptableObjects::ScriptableImageMap>();
    for (const std::string& id : layout.itemSprites) icons->collection.push_back({id, ArtLibrary::GetSprite(id)});
    // Serves ids that are not in the layout's list, so an unlisted item still gets a picture.
    icons->fallback = ArtLibrary::GetSprite(layout.itemFallback);
    auto rarities = std::make_shared<ScriptableObjects::RaritySpriteMap>();
    // The index is cast to the rarity, so the sprites must be listed in the order of the enum: 0
    // is None and, with the six defaults, 5 is Legendary.
    for (std::size_t i = 0; i < layout.raritySprites.size(); ++i)
        rarities->collection.push_back({static_cast<Rarity>(i), ArtLibrary::GetSprite(layout.raritySprites[i])});
    // Calling front() on an empty list is undefined, so without rarity sprites the map gets no
    // fallback.
    if (!layout.raritySprites.empty()) rarities->fallback = ArtLibrary::GetSprite(layout.raritySprites.front());

    const Vector2 size = layout.cardSize;
    SceneObject* o = Place("CardTemplate", parent, {0, 0}, size);
    auto* card = o->AddBehaviour<UI::RewardUI>();
    // Leaves 12 units free on each side, so a card of 150 gives an item of 126. This holds until
    // ShowIcon sets a sprite and changes the picture to its native size.
    SceneObject* item = Place("Item", o, {0, 0}, {size.x - 24, size.y - 24});
    card->itemImage = AddImage(item, layout.itemFallback);
    card->itemsIcons = icons;
    // Placed after the item, so the frame is drawn over the picture.
    SceneObject* border = Place("Border", o, {0, 0}, size);
    card->borderRarity = AddImage(border, layout.raritySprites.empty() ? layout.itemFallback : layout.raritySprites[0]);
    // Of the rarity pictures only the border is set up. The background and the pictures behind the
    // texts stay unset, and ShowRarity skips them.
    card->borderRaritySprites = rarities;
    // The text hangs below the card: at a height of 150 its centre is at -91 and its box reaches
    // from -77 to -105, clear of the card's edge at -75.
    card->levelText = Label("Level", o, {0, -size.y / 2 - 16}, {size.x + 20, 28}, layout.cardFontSize);
    // Above the card's right corner, clear of its frame, wide enough for "x100".
    card->countText = Label("Count", o, {size.x / 2 - 40, size.y / 2 + 18}, {100, 32}, layout.cardFontSize);
    // The tooltip sits on the card's own object, and RewardUI fills it with the name and
    // description.
    card->tooltip = o->AddBehaviour<UI::Tooltip>();
    o->SetActive(false);
    return card;
}

} // namespace Brevane
