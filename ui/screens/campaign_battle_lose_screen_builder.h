#pragma once
#include <string>
#include <utility>
#include <vector>

#include "battle/unit_class.h"
#include "ecs/entity.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/battle/battle_statistics_ui_builder.h"
#include "ui/screens/perk_screens_builder.h"

namespace Brevane {

namespace UI {
class CampaignBattleLoseUIController;
class ChatUIController;
} // namespace UI

// The screen after a lost campaign battle, in canvas units from the panel's centre.
struct BattleLoseLayout {
    Platform::Vector2 panelSize{960, 1720};
    std::string panelSprite = "lose-panel";
    std::string titleKey = "campaign-lose.title";
    Platform::Vector2 titlePosition{0, 760};
    float titleFontSize = 64.0f;
    float textFontSize = 34.0f;
    // The morale bar: its caption over it, the change behind the value.
    std::string moraleKey = "campaign-lose.morale";
    Platform::Vector2 moraleCaptionPosition{0, 660};
    Platform::Vector2 moraleBarPosition{0, 590};
    Platform::Vector2 moraleBarSize{760, 56};
    std::string moraleBackSprite = "lose-morale-back";
    std::string moraleMainSprite = "lose-morale-main";
    std::string moraleRiseSprite = "lose-morale-rise";
    std::string moraleFallSprite = "lose-morale-fall";
    Platform::Color moraleRiseColor = Platform::Color::White();
    Platform::Color moraleFallColor = Platform::Color::White();
    // How the battle went, under the bar.
    StatisticsPanelLayout statistics = [] {
        StatisticsPanelLayout s;
        s.position = {0, 250};
        s.size = {760, 500};
        s.firstLineY = 180.0f;
        return s;
    }();
    // The party's chat: the newest message on top, each after delay to delay + delayRandom seconds
    // of real time.
    float delay = 1.2f;
    float delayRandom = 1.0f;
    Platform::Vector2 chatPosition{0, -320};
    Platform::Vector2 chatSize{860, 560};
    std::string chatSprite = "lose-chat-panel";
    float messageSpacing = 12.0f;
    Platform::Vector2 messageSize{820, 120};
    std::string messageSprite = "lose-chat-message";
    Platform::Vector2 avatarPosition{-350, 0};
    float nickFontSize = 28.0f;
    float messageFontSize = 30.0f;
    Platform::Color nickColor{0.98f, 0.82f, 0.42f, 1.0f};
    // The chat avatars by class, and the one for a class without its own.
    std::vector<std::pair<UnitClass, std::string>> avatarSprites = {
        {UnitClass::Tank, "chat-avatar-tank"},           {UnitClass::Knight, "chat-avatar-knight"},
        {UnitClass::Rogue, "chat-avatar-rogue"},         {UnitClass::Mystic, "chat-avatar-mystic"},
        {UnitClass::Paladin, "chat-avatar-paladin"},     {UnitClass::Veteran, "chat-avatar-veteran"},
        {UnitClass::WitchHunter, "chat-avatar-witch-hunter"}, {UnitClass::Inquisitor, "chat-avatar-inquisitor"}};
    std::string avatarFallback = "chat-avatar";
    // The ways on: fight again, fight again for a watched advert, leave.
    std::string continueKey = "campaign-lose.continue";
    std::string advertKey = "campaign-lose.advert";
    std::string nextKey = "campaign-lose.next";
    Platform::Vector2 continuePosition{-310, -730};
    Platform::Vector2 advertPosition{0, -730};
    Platform::Vector2 nextPosition{310, -730};
    Platform::Vector2 buttonSize{290, 130};
    std::string continueSprite = "button";
    std::string advertSprite = "button";
    std::string nextSprite = "button-secondary";
    float buttonFontSize = 36.0f;
    // The small dialog of a perk just given to the hero.
    PerkCardArt art;
    std::string perkDialogKey = "campaign-lose.new-perk";
    Platform::Vector2 perkDialogSize{520, 560};
    std::string perkDialogSprite = "perk-dialog-panel";
    Platform::Vector2 perkCardSize{220, 320};
    std::string perkCardSprite = "perk-card";
    std::string blockerSprite = "white";
    Platform::Color blockerColor{0, 0, 0, 0.4f};
    // The hide clip fades the screen out and says "Hide" at its end.
    float hideDuration = 0.3f;
};

struct CampaignBattleLoseScreenObjects {
    Platform::SceneObject* root = nullptr;
    UI::CampaignBattleLoseUIController* screen = nullptr;
    UI::ChatUIController* chat = nullptr;
    StatisticsPanel statistics;
    // The CAMPAIGN_LOSE screen.
    OstrumEcs::EntityPtr entity;
};

// Builds the screen, hidden, under the parent. The ECS registry must be filled.
CampaignBattleLoseScreenObjects BuildCampaignBattleLoseScreen(Platform::SceneObject* parent,
                                                              const BattleLoseLayout& layout);

} // namespace Brevane
