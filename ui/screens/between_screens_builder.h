#pragma once
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_config.h"
#include "battle/unit_class.h"
#include "ecs/entity.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "ui/screens/perk_screens_builder.h"

namespace Brevane {

class NewLocationScreen;
class ContinueCampaignScreen;
namespace UI {
class UnitsUpgradeScreen;
}

// The screens a campaign shows between its battles. Places and sizes in canvas units from the
// middle of their parent (y up), pictures as sprite catalogue ids.

// The island of the stage the run leaves, sliding away for the island of the stage it enters.
struct NewLocationLayout {
    Platform::Vector2 size{1080, 1920};
    std::string backdropSprite = "new-location-backdrop";
    std::string titleKey = "new-location.title";
    Platform::Vector2 titlePosition{0, 720};
    float titleFontSize = 64.0f;
    // Where the shown island stands; the next one waits this far right of it until the move.
    Platform::Vector2 islandsPosition{0, 120};
    Platform::Vector2 islandsSize{1080, 900};
    float nextIslandOffset = 1100.0f;
    float changeSeconds = 0.8f;
    std::vector<std::pair<Backgrounds, std::string>> islandSprites = {
        {Backgrounds::FOREST, "island-forest"},
        {Backgrounds::TEMPLE, "island-temple"},
        {Backgrounds::CORRUPTED_FOREST, "island-corrupted-forest"},
        {Backgrounds::TOWER, "island-tower"},
        {Backgrounds::DESERT, "island-desert"},
        {Backgrounds::CATACOMBS, "island-catacombs"},
        {Backgrounds::HELL, "island-hell"}};
    std::string islandFallback = "island-forest";
    Platform::Vector2 startPosition{0, -650};
    Platform::Vector2 startSize{520, 150};
    std::string startSprite = "button";
    std::string startKey = "new-location.start";
    float buttonFontSize = 48.0f;
};

// The stored run's perks as cards, the continue and restart buttons, and the one-perk dialog.
struct ContinueCampaignLayout {
    PerkCardArt art;
    Platform::Vector2 size{1080, 1920};
    std::string backdropSprite = "main-menu-backdrop";
    Platform::Vector2 panelSize{900, 1400};
    std::string panelSprite = "continue-campaign-panel";
    std::string titleKey = "continue-campaign.title";
    Platform::Vector2 titlePosition{0, 600};
    float titleFontSize = 56.0f;
    std::string perksKey = "continue-campaign.perks";
    Platform::Vector2 perksTitlePosition{0, 440};
    Platform::Vector2 perksRowPosition{0, 220};
    Platform::Vector2 cardSize{200, 300};
    float cardSpacing = 215.0f;
    std::string cardSprite = "perk-card";
    Platform::Vector2 pictureSize{100, 116};
    float nameFontSize = 24.0f;
    float descriptionFontSize = 18.0f;
    Platform::Vector2 continuePosition{0, -300};
    std::string continueSprite = "button";
    std::string continueKey = "continue-campaign.continue";
    Platform::Vector2 restartPosition{0, -480};
    std::string restartSprite = "button-secondary";
    std::string restartKey = "continue-campaign.restart";
    Platform::Vector2 buttonSize{520, 140};
    float buttonFontSize = 44.0f;
    // The dialog over the panel: one perk card, its close button and the reroll button, hidden
    // while no reroll is offered.
    Platform::Vector2 dialogSize{600, 700};
    std::string dialogSprite = "continue-campaign-dialog";
    Platform::Vector2 dialogCardSize{260, 380};
    Platform::Vector2 closePosition{250, 300};
    Platform::Vector2 closeSize{96, 96};
    std::string closeSprite = "close-button";
    Platform::Vector2 rerollPosition{0, -270};
    Platform::Vector2 rerollSize{420, 110};
    std::string rerollSprite = "button";
    // The dialog's card fades in again when a new perk takes its place.
    float newPerkSeconds = 0.3f;
};

// The class up for promotion over the cards of the classes it can become.
struct UnitsUpgradeLayout {
    Platform::Vector2 size{1080, 1920};
    std::string backdropSprite = "units-upgrade-backdrop";
    std::string titleKey = "units-upgrade.title";
    Platform::Vector2 titlePosition{0, 700};
    float titleFontSize = 60.0f;
    Platform::Vector2 currentPosition{0, 330};
    Platform::Vector2 currentSize{920, 520};
    std::string currentSprite = "units-upgrade-current-card";
    std::string chooseKey = "units-upgrade.choose";
    Platform::Vector2 choosePosition{0, 0};
    float chooseFontSize = 40.0f;
    Platform::Vector2 rowPosition{0, -420};
    // Narrow enough for the guardian's three promotions side by side.
    Platform::Vector2 cardSize{340, 640};
    float cardSpacing = 355.0f;
    std::string cardSprite = "units-upgrade-card";
    std::vector<std::pair<UnitClass, std::string>> classSprites = {
        {UnitClass::Tank, "class-tank"},         {UnitClass::Knight, "class-knight"},
        {UnitClass::Rogue, "class-rogue"},       {UnitClass::Mystic, "class-mystic"},
        {UnitClass::Paladin, "class-paladin"},   {UnitClass::Veteran, "class-veteran"},
        {UnitClass::WitchHunter, "class-witch-hunter"}, {UnitClass::Inquisitor, "class-inquisitor"},
        {UnitClass::MeatGolem, "class-golem"},   {UnitClass::PlayerHealerPriest, "class-priest"}};
    std::string classFallback = "secret";
    std::vector<std::string> bonusSprites = {"class-bonus-guard", "class-bonus-strike", "class-bonus-volley",
                                             "class-bonus-spark", "class-bonus-light",  "class-bonus-hammer"};
    std::string bonusFallback = "skull";
    std::string activeBonusSprite = "class-bonus-active";
    std::string noBonusKey = "units-upgrade.no-bonus";
    float cardTitleFontSize = 34.0f;
    float statFontSize = 30.0f;
    float textFontSize = 22.0f;
};

struct NewLocationObjects {
    Platform::SceneObject* root = nullptr;
    NewLocationScreen* screen = nullptr;
    OstrumEcs::EntityPtr entity;
};

struct ContinueCampaignObjects {
    Platform::SceneObject* root = nullptr;
    ContinueCampaignScreen* screen = nullptr;
    OstrumEcs::EntityPtr entity;
};

struct UnitsUpgradeObjects {
    Platform::SceneObject* root = nullptr;
    UI::UnitsUpgradeScreen* screen = nullptr;
    OstrumEcs::EntityPtr entity;
};

// Each screen under the parent, hidden until it is the active one, with its screen entity
// (NEW_LOCATION, CONTINUE_CAMPAIGN and UNITS_UPGRADE, all full screens).
NewLocationObjects BuildNewLocationScreen(Platform::SceneObject* parent, const NewLocationLayout& layout);
ContinueCampaignObjects BuildContinueCampaignScreen(Platform::SceneObject* parent,
                                                    const ContinueCampaignLayout& layout);
UnitsUpgradeObjects BuildUnitsUpgradeScreen(Platform::SceneObject* parent, const UnitsUpgradeLayout& layout);

} // namespace Brevane
