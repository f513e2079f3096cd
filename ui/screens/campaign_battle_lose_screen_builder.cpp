/*
 * Builds the screen for a lost battle as a tree of scene objects from one layout and wires the
 * parts into its controller. The root is left active and carries the controller, the animator and
 * the eventor, while its Content child holds what is drawn and is the object switched on and off.
 * The animation and the controller meet through shared names: the Content path and the HIDE
 * constant. At the end an entity is created for the screen and given a component that points to
 * the controller.
 */
#include "ui/screens/campaign_battle_lose_screen_builder.h"

#include <memory>

#include "ecs/ecs.h"
#include "platform/animation.h"
#include "platform/art/art_library.h"
#include "platform/layout.h"
#include "ui/battle/panel_building.h"
#include "ui/screens/campaign_battle_lose_ui_controller.h"
#include "ui/screens/campaign_screen_components.h"
#include "ui/screens/enum_lookup_maps.h"
#include "ui/screens/rarity_view.h"
#include "ui/screens/screen_entity.h"
#include "ui/text/animator_eventor.h"
#include "ui/text/chat_ui.h"
#include "ui/text/string_id_image.h"
#include "ui/text/text_state_view.h"

namespace Brevane {

using Platform::SceneObject;
using Platform::Vector2;
using Platform::Art::ArtLibrary;
using namespace PanelBuilding;

namespace {

using Controller = Platform::AnimatorController;

// Shown as it is; on "Hide" it fades out and says "Hide" at the end.
std::shared_ptr<const Controller> ScreenAnimations(float hideDuration) {
    Controller::State shown;
    shown.name = shown.clip.name = "Shown";
    // Both keys hold alpha at 1 at time 0, so the resting state is a constant full opacity. The
    // path Content must match the child made in BuildCampaignBattleLoseScreen, or the tracks would
    // find nothing to fade.
    shown.clip.tracks.push_back(
        {"Content", Platform::PropertyTrack::Property::Alpha, Platform::AnimationCurve::Linear(0, 1, 0, 1)});
    Controller::State hide;
    // HIDE is also the trigger that HideAnimation sets and the event name that the controller's
    // handler waits for, so the names can't drift apart.
    hide.name = hide.clip.name = UI::CampaignBattleLoseUIController::HIDE;
    hide.clip.duration = hideDuration;
    hide.clip.tracks.push_back({"Content", Platform::PropertyTrack::Property::Alpha,
                                Platform::AnimationCurve::Linear(0, 1, hideDuration, 0)});
    // The event sits at the last moment of the clip: with 0.3 seconds alpha falls from 1 to 0 and
    // Content is switched off only then. An earlier event would cut the fade short.
    hide.clip.events.push_back({hideDuration, UI::CampaignBattleLoseUIController::HIDE});
    return PlayOnTrigger(shown, hide);
}

Platform::Button* TextButton(const char* name, SceneObject* parent, Vector2 position, Vector2 size,
                             const std::string& sprite, const std::string& key, float fontSize) {
    SceneObject* o = Place(name, parent, position, size);
    AddImage(o, sprite)->raycastTarget = true;
    AddLabel("Label", o, {0, 0}, size, fontSize, key, Platform::Text::Alignment::Center, false);
    return o->AddBehaviour<Platform::Button>();
}

UI::DeltaBar* MoraleBar(SceneObject* content, const BattleLoseLayout& layout) {
    return UI::BuildDeltaBar("MoraleBar", content, layout.moraleBarPosition, layout.moraleBarSize,
                             {layout.moraleBackSprite, layout.moraleMainSprite, layout.moraleRiseSprite,
                              layout.moraleFallSprite, layout.moraleRiseColor, layout.moraleFallColor});
}

std::shared_ptr<const ScriptableObjects::ClassImageMap> Avatars(const BattleLoseLayout& layout) {
    auto map = std::make_shared<ScriptableObjects::ClassImageMap>();
    for (const auto& [unitClass, sprite] : layout.avatarSprites)
        map->collection.push_back({unitClass, ArtLibrary::GetSprite(sprite)});
    map->fallback = ArtLibrary::GetSprite(layout.avatarFallback);
    return map;
}

// A message: the avatar on the left, the name over the phrase on its right.
UI::ChatMessageUI* MessageTemplate(SceneObject* parent, const BattleLoseLayout& layout) {
    SceneObject* o = Place("MessageTemplate", parent, {0, 0}, layout.messageSize);
    AddImage(o, layout.messageSprite);
    auto* message = o->AddBehaviour<UI::ChatMessageUI>();
    SceneObject* avatar = Place("Avatar", o, layout.avatarPosition, {96, 96});
    message->avatar = AddImage(avatar, layout.avatarFallback);
    message->avatars = Avatars(layout);
    const float textsWidth = layout.messageSize.x - 180;
    // With a message 820 wide and the avatar at -350, the texts are 640 wide and centred at -350 +
    // 80 + 320 = 50. They span -270 to 370, leaving 32 units after the 96 wide avatar and 40
    // before the right edge.
    SceneObject* texts = Place("Texts", o, {layout.avatarPosition.x + 80 + textsWidth / 2, 0},
                               {textsWidth, layout.messageSize.y - 16});
    auto* column = texts->AddBehaviour<Platform::LayoutGroup>();
    column->spacing = 4;
    column->sizeToContent = false;
    message->textRect = column;
    message->nickText = AddLabel("Nick", texts, {0, 0}, {textsWidth, layout.nickFontSize * 1.3f}, layout.nickFontSize,
                                 {}, Platform::Text::Alignment::Left, false);
    if (auto* t = message->nickText->textMesh.Get()) t->color = layout.nickColor;
    message->messageText = AddLabel("Message", texts, {0, 0}, {textsWidth, layout.messageFontSize * 2.4f},
                                    layout.messageFontSize, {}, Platform::Text::Alignment::TopLeft, true);
    // The template serves as a model for messages and must not appear in the chat itself.
    o->SetActive(false);
    return message;
}

UI::ChatUIController* Chat(SceneObject* content, const BattleLoseLayout& layout) {
    SceneObject* o = Place("Chat", content, layout.chatPosition, layout.chatSize);
    AddImage(o, layout.chatSprite);
    auto* chat = o->AddBehaviour<UI::ChatUIController>();
    chat->delay = layout.delay;
    chat->delayRandom = layout.delayRandom;
    // With the default layout the list is 540 high and takes four messages of 120 with gaps of 12,
    // which is 516; a fifth would need 648. The pool below starts with the same four.
    SceneObject* list = Place("Messages", o, {0, 0}, {layout.messageSize.x, layout.chatSize.y - 20});
    auto* column = list->AddBehaviour<Platform::LayoutGroup>();
    column->spacing = layout.messageSpacing;
    column->sizeToContent = false;
    auto* messages = list->AddBehaviour<UI::ChatMessageContainer>();
    messages->container = list;
    // The template hangs under the chat panel, not the list, so the list's column does not lay it
    // out among the messages.
    messages->itemViewTemplate = MessageTemplate(o, layout);
    messages->initialPoolCount = 4;
    chat->messageContainer = messages;
    return chat;
}

UI::PerkSelectionElement* PerkCard(SceneObject* parent, const BattleLoseLayout& layout) {
    // On a card 320 high the picture spans 12 to 128, the name -45 to 5 and the description -150
    // to -50, measured from the centre. A taller picture or a shorter card needs these offsets
    // changed too.
    SceneObject* o = Place("Perk", parent, {0, -20}, layout.perkCardSize);
    AddImage(o, layout.perkCardSprite);
    auto* card = o->AddBehaviour<UI::PerkSelectionElement>();
    card->rectToOffset = o;
    const Vector2 pictureSize{100, 116};
    SceneObject* picture = Place("Picture", o, {0, 70}, pictureSize);
    auto* image = picture->AddBehaviour<StringIdImage>();
    image->image = AddImage(picture, layout.art.perkFallback);
    auto sprites = std::make_shared<ScriptableObjects::ScriptableImageMap>();
    for (const std::string& id : layout.art.perkSprites) sprites->collection.push_back({id, ArtLibrary::GetSprite(id)});
    sprites->fallback = ArtLibrary::GetSprite(layout.art.perkFallback);
    image->sprites = sprites;
    card->perkImage = image;
    SceneObject* frame = Place("Rarity", o, {0, 70}, {pictureSize.x + 20, pictureSize.y + 4});
    auto* rarity = frame->AddBehaviour<UI::SpriteRarity>();
    auto frames = std::make_shared<ScriptableObjects::RaritySpriteMap>();
    // The position in raritySprites is the numeric value of the Rarity, so the list has to follow
    // the enum's order; a sprite inserted in the middle would shift the frames after it.
    for (std::size_t i = 0; i < layout.art.raritySprites.size(); ++i)
        frames->collection.push_back({static_cast<Rarity>(i), ArtLibrary::GetSprite(layout.art.raritySprites[i])});
    // Calling front on an empty list is undefined, so a layout without rarity sprites starts with
    // the perk fallback picture.
    rarity->rarityImage = AddImage(frame, layout.art.raritySprites.empty() ? layout.art.perkFallback
                                                                         : layout.art.raritySprites.front());
    rarity->raritySprites = frames;
    card->perkRarity = rarity;
    card->perkNameText = AddLabel("Name", o, {0, -20}, {layout.perkCardSize.x - 16, 50}, 24.0f);
    card->perkDescriptionText = AddLabel("Description", o, {0, -100}, {layout.perkCardSize.x - 20, 100}, 18.0f);
    return card;
}

} // namespace

CampaignBattleLoseScreenObjects BuildCampaignBattleLoseScreen(SceneObject* parent, const BattleLoseLayout& layout) {
    CampaignBattleLoseScreenObjects out;
    out.root = Fill("CampaignBattleLose", parent);
    auto* screen = out.root->AddBehaviour<UI::CampaignBattleLoseUIController>();
    out.screen = screen;
    auto* animator = out.root->AddBehaviour<Platform::Animator>();
    animator->controller = ScreenAnimations(layout.hideDuration);
    // The hide plays on while a time-scale channel holds the game still.
    animator->useUnscaledTime = true;
    auto* eventor = out.root->AddBehaviour<UI::AnimatorEventor>();
    eventor->animator = animator;
    screen->animator = eventor;

    SceneObject* content = Place("Content", out.root, {0, 0}, layout.panelSize);
    AddImage(content, layout.panelSprite)->raycastTarget = true;
    content->SetActive(false);
    screen->objectToToggle = content;
    // A run brought back by a restart shows its lost battle over the menu and its tab bar.
    AddPointerShade(content);

    AddLabel("Title", content, layout.titlePosition, {layout.panelSize.x - 80, layout.titleFontSize * 1.5f},
             layout.titleFontSize, layout.titleKey);
    AddLabel("MoraleCaption", content, layout.moraleCaptionPosition, {layout.moraleBarSize.x, layout.textFontSize * 1.5f},
             layout.textFontSize, layout.moraleKey);
    screen->moraleBar = MoraleBar(content, layout);

    out.statistics = BuildStatisticsPanel(content, layout.statistics);
    // Each statistics caption gets a TextState that knows its key, which fills in the translated
    // text on start.
    for (const auto& [key, caption] : out.statistics.captions) {
        auto* text = caption->GetSceneObject()->AddBehaviour<MultiLanguage::TextState>();
        text->textMesh = caption;
        text->translationKey = key;
        text->isAutofillableOnStart = true;
    }

    out.chat = Chat(content, layout);
    screen->chat = out.chat;

    // Buttons 290 wide centred at -310, 0 and 310 leave gaps of 20 and reach from -455 to 455,
    // inside the panel's half width of 480.
    screen->continueButton = TextButton("Continue", content, layout.continuePosition, layout.buttonSize,
                                        layout.continueSprite, layout.continueKey, layout.buttonFontSize);
    screen->nextButton = TextButton("Next", content, layout.nextPosition, layout.buttonSize, layout.nextSprite,
                                    layout.nextKey, layout.buttonFontSize);
    // Continue, RepeatBattle and HardContinue lie on the same spot, so at most one of them should
    // be active. HardContinue is switched off below and RepeatBattle in the controller's Start.
    screen->repeatBattleButton = TextButton("RepeatBattle", content, layout.continuePosition, layout.buttonSize,
                                            layout.continueSprite, layout.continueKey, layout.buttonFontSize);
    screen->hardContinueButton = TextButton("HardContinue", content, layout.continuePosition, layout.buttonSize,
                                            layout.continueSprite, layout.continueKey, layout.buttonFontSize);
    screen->hardContinueButton->GetSceneObject()->SetActive(false);
    screen->watchAdvertButton = TextButton("WatchAdvert", content, layout.advertPosition, layout.buttonSize,
                                           layout.advertSprite, layout.advertKey, layout.buttonFontSize);
    screen->watchAdvertButton->GetSceneObject()->SetActive(false);

    SceneObject* perkDialog = Place("NewPerkDialog", content, {0, 0}, layout.perkDialogSize);
    AddImage(perkDialog, layout.perkDialogSprite)->raycastTarget = true;
    // In a dialog 560 high the title is centred at 230 and spans 200 to 260; the card's top edge
    // is at 140, so the two do not touch.
    AddLabel("Title", perkDialog, {0, layout.perkDialogSize.y / 2 - 50}, {layout.perkDialogSize.x - 40, 60},
             layout.textFontSize, layout.perkDialogKey);
    screen->perkSelectionElement = PerkCard(perkDialog, layout);
    perkDialog->SetActive(false);
    screen->newPerkDialog = perkDialog;

    // Made after the buttons and the dialog, since it has to cover them all while it catches the
    // pointer.
    SceneObject* blocker = Place("InputBlocker", content, {0, 0}, layout.panelSize);
    AddImage(blocker, layout.blockerSprite)->raycastTarget = true;
    blocker->GetBehaviour<Platform::Image>()->color = layout.blockerColor;
    blocker->SetActive(false);
    screen->inputBlocker = blocker;

    out.entity = CreateScreenEntity(*out.root, "CampaignBattleLoseScreen", ScreenTypes::CAMPAIGN_LOSE);
    // The holder is a behaviour on the root and at the same time the entity's component, so code
    // that finds the entity can reach the controller.
    auto* holder = out.root->AddBehaviour<CampaignBattleLoseUIControllerComponent>();
    holder->CampaignBattleLoseUIController = screen;
    out.entity->AddComponent(AsComponent(holder));
    return out;
}

} // namespace Brevane
