#pragma once
#include <string>
#include <utility>
#include <vector>

#include "ui/battle/boss_queue_ui_builder.h"
#include "ui/battle/buffs_ui_builder.h"
#include "battle/unit_class.h"
#include "ecs/entity.h"
#include "platform/animation.h"
#include "platform/math.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/battle/battle_input_views.h"
#include "ui/battle/battle_statistics_ui_builder.h"
#include "ui/vfx/vfx_scene.h"

namespace Pellwick {
class SceneObjectToggler;
}
namespace Brevane::UI {
class DialogController;
}

namespace Brevane {

class BattleBossInfoOpener;
class BattleFieldUI;
class BattleUIUnit;
class BossHealthBarUI;
class BossImageUI;
class MainTargetController;
class PauseDialog;
struct BattleUIScreenComponent;

// The battle screen of the battle scene: the hex field view with its frame templates, the boss
// panel with the boss's speech bubble, the own hero's panel, the pause button with its dialog, the
// main-target sign and the place of the statistics panel.
class BattleScreen {
public:
    // Every value of the screen: places and sizes in reference pixels from the middle of the screen
    // (y up), pictures as sprite catalogue ids, curves and durations.
    struct Layout {
        Platform::Vector2 referenceResolution{1080, 1920};
        int sortingOrder = 0;
        Platform::Color textColor{0.95f, 0.96f, 0.98f, 1.0f};

        // The field and its frames.
        Platform::Vector2 fieldCenter{0, -120};
        int32_t columnsCountForBigField = 3;
        struct Frame {
            Platform::Vector2 hexSize{300, 260};     // the step from hex to hex
            Platform::Vector2 hexImageSize{290, 252}; // the hex picture, a little smaller
            Platform::Vector2 barPosition{0, -70};
            Platform::Vector2 barSize{220, 30};
            Platform::Vector2 healthTextPosition{0, -70};
            float healthTextFontSize = 26.0f;
            Platform::Vector2 namePosition{0, 80};
            Platform::Vector2 nameSize{260, 40};
            float nameFontSize = 28.0f;
            Platform::Vector2 classBadgePosition{-100, -14};
            Platform::Vector2 classBadgeSize{72, 72};
            Platform::Vector2 castPosition{0, -105};
            Platform::Vector2 castSize{200, 16};
            Platform::Vector2 portraitPosition{0, -8};
            Platform::Vector2 portraitSize{96, 96};
        };
        Frame normalFrame;
        Frame smallFrame{{200, 174}, {194, 168}, {0, -48}, {150, 22}, {0, -48}, 20.0f, {0, 54}, {180, 30},
                         20.0f, {-66, -10}, {48, 48}, {0, -72}, {140, 12}, {0, -5}, {64, 64}};
        std::string hexSprite = "hex";
        std::string emptyHexSprite = "hex-empty";
        std::string deadHexSprite = "hex-dead";
        std::string barBackSprite = "bar-back";
        std::string allyHealthSprite = "bar-health-ally";
        std::string allyDamageSprite = "bar-damage";
        std::string allyShieldSprite = "bar-shield";
        std::string enemyHealthSprite = "bar-health-enemy";
        std::string summonHealthSprite = "bar-health-summon";
        std::string summonDamageSprite = "bar-damage-summon";
        std::string summonShieldSprite = "bar-shield-summon";
        std::string potentialHealSprite = "bar-potential-heal";
        std::string castBackSprite = "bar-back";
        std::string castFillSprite = "bar-cast";
        std::string classBadgeSprite = "class-badge";
        std::string deadClassBadgeSprite = "class-badge-dead";
        std::string totallyDeadSprite = "class-badge-dead";
        // Each class's badge and its dead look; a class without one shows the two above.
        std::vector<std::pair<UnitClass, std::string>> classBadges{{UnitClass::Tank, "class-tank"},
                                                                   {UnitClass::Knight, "class-knight"},
                                                                   {UnitClass::Rogue, "class-rogue"},
                                                                   {UnitClass::Mystic, "class-mystic"},
                                                                   {UnitClass::PlayerHealerPriest, "class-priest"},
                                                                   {UnitClass::Paladin, "class-paladin"},
                                                                   {UnitClass::Veteran, "class-veteran"},
                                                                   {UnitClass::WitchHunter, "class-witch-hunter"},
                                                                   {UnitClass::Inquisitor, "class-inquisitor"},
                                                                   {UnitClass::Skeleton, "class-skeleton"},
                                                                   {UnitClass::MeatGolem, "class-golem"},
                                                                   {UnitClass::Oracle, "class-oracle"}};
        std::vector<std::pair<UnitClass, std::string>> deadClassBadges{{UnitClass::Tank, "class-tank-dead"},
                                                                       {UnitClass::Knight, "class-knight-dead"},
                                                                       {UnitClass::Rogue, "class-rogue-dead"},
                                                                       {UnitClass::Mystic, "class-mystic-dead"},
                                                                       {UnitClass::PlayerHealerPriest, "class-priest-dead"},
                                                                       {UnitClass::Paladin, "class-paladin-dead"},
                                                                       {UnitClass::Veteran, "class-veteran-dead"},
                                                                       {UnitClass::WitchHunter, "class-witch-hunter-dead"},
                                                                       {UnitClass::Inquisitor, "class-inquisitor-dead"},
                                                                       {UnitClass::Skeleton, "class-skeleton-dead"},
                                                                       {UnitClass::MeatGolem, "class-golem-dead"},
                                                                       {UnitClass::Oracle, "class-oracle-dead"}};
        // The frames' portraits by the unit's sprite id; other ids show the unknown portrait.
        std::vector<std::string> unitPortraits{"unit-tutor-fighter", "unit-squire", "unit-archer", "unit-mage",
                                               "heroes-novice", "heroes-abbess", "unit-paladin", "unit-veteran",
                                               "unit-witch-hunter", "unit-inquisitor", "heroes-necro",
                                               "heroes-shaman", "unit-shield-totem", "unit-fire-totem",
                                               "unit-wave-totem", "unit-storm-totem",
                                               "unit-necro-skeleton", "unit-necro-golem",
                                               "unit-necro-oracle"};
        std::string unknownPortrait = "portrait-unknown";
        // The buff pictures the shipped buff records name, for every buff display of the screen.
        std::vector<std::string> buffPictures{"buff-venom", "skills-novice-hot", "perks-necro-hot-bone",
                                              "buffs-necro-bone", "buffs-necro-bone-shield", "skills-shaman-heat",
                                              "skills-shaman-shield-totem", "skills-shaman-fire-totem",
                                              "perks-shaman-totems-sp", "perks-shaman-totems-attack",
                                              "skills-shaman-wave-totem", "skills-shaman-storm-totem",
                                              "buffs-necro-skulls-hot",
                                              "buffs-necro-skulls-armor", "buffs-necro-skulls-sword",
                                              "buffs-necro-curse",
                                              "buffs-necro-stun-curse",
                                              "perks-shaman-wave-armor"};
        // The damage trail: the share of the hit still shown, over the time share of the animation.
        Platform::AnimationCurve damageCurve = Platform::AnimationCurve::Linear(0, 1, 1, 0);
        float damageAnimationDuration = 0.5f;

        // The boss panel at the top.
        Platform::Vector2 bossPanelPosition{0, 760};
        Platform::Vector2 bossPanelSize{1000, 300};
        std::string bossPanelSprite = "panel";
        Platform::Vector2 bossPicturePosition{-360, 0};
        // Boss pictures by the boss's sprite id; ids it lacks show the fallback.
        std::vector<std::pair<std::string, std::string>> bossPictures{{"boss-training-dummy", "boss-training-dummy"},
                                                                       {"boss-thorn-boar", "boss-thorn-boar"},
                                                                       {"boss-moss-troll", "boss-moss-troll"},
                                                                       {"boss-bog-witch", "boss-bog-witch"},
                                                                       {"boss-stone-sentinel", "boss-stone-sentinel"},
                                                                       {"boss-fallen-acolyte", "boss-fallen-acolyte"},
                                                                       {"boss-bell-wraith", "boss-bell-wraith"},
                                                                       {"boss-crypt-warden", "boss-crypt-warden"},
                                                                       {"boss-reef-crab", "boss-reef-crab"}};
        std::string bossFallbackPicture = "boss-unknown";
        Platform::Vector2 bossPictureSize{220, 220};
        Platform::Vector2 bossNamePosition{90, 90};
        Platform::Vector2 bossNameSize{700, 50};
        float bossNameFontSize = 40.0f;
        Platform::Vector2 bossBarPosition{90, 20};
        Platform::Vector2 bossBarSize{700, 48};
        std::string bossBarBackSprite = "bar-back";
        std::string bossBarSprite = "bar-boss";
        float bossBarFontSize = 32.0f;
        Platform::Vector2 bossCastPosition{90, -50};
        Platform::Vector2 bossCastSize{700, 20};
        // The boss's picture opens its information dialog; a badge on its corner says so.
        std::string bossInfoAreaSprite = "white";
        std::string bossInfoBadgeSprite = "boss-info-button";
        Platform::Vector2 bossInfoBadgePosition{85, -85};
        Platform::Vector2 bossInfoBadgeSize{56, 56};
        // Under the boss's skill queue, so what the boss says never hides what it will do.
        Platform::Vector2 bossBubblePosition{-140, -320};
        Platform::Vector2 bossBubbleSize{560, 120};
        std::string bubbleSprite = "speech-bubble";
        float bubbleFontSize = 30.0f;
        float bubbleTimePerSymbol = 0.03f;

        // The own hero's panel at the bottom.
        Platform::Vector2 heroPanelPosition{0, -800};
        Platform::Vector2 heroPanelSize{1000, 180};
        std::string heroPanelSprite = "panel";
        Platform::Vector2 heroManaPosition{0, -20};
        Platform::Vector2 heroManaSize{800, 40};
        std::string manaSprite = "bar-mana";
        float heroManaFontSize = 30.0f;
        Platform::Vector2 heroCastPosition{0, 40};
        Platform::Vector2 heroCastSize{800, 24};

        // The pause button, top right.
        Platform::Vector2 pauseButtonPosition{460, 880};
        Platform::Vector2 pauseButtonSize{110, 110};
        std::string pauseButtonSprite = "pause-button";
        // The pause dialog over everything of the battle: a dimmed background that resumes the
        // battle, the panel with its title, resume and forfeit.
        std::string pauseBackgroundSprite = "white";
        Platform::Color pauseBackgroundColor{0, 0, 0, 0.6f};
        Platform::Vector2 pausePanelSize{760, 600};
        std::string pausePanelSprite = "dialog-panel";
        Platform::Vector2 pauseTitlePosition{0, 190};
        Platform::Vector2 pauseTitleSize{680, 100};
        float pauseTitleFontSize = 72.0f;
        Platform::Vector2 pauseChoiceSize{480, 120};
        Platform::Vector2 resumePosition{0, 20};
        Platform::Vector2 forfeitPosition{0, -170};
        std::string resumeSprite = "button";
        std::string forfeitSprite = "button-secondary";
        float pauseChoiceFontSize = 48.0f;
        std::string pauseTitleKey = "battle.pause.title";
        std::string resumeKey = "battle.pause.resume";
        std::string forfeitKey = "battle.pause.forfeit";

        // The main-target sign: its flight from the boss (the curve falls from 1 to 0).
        std::string bigTargetSprite = "target-big";
        std::string smallTargetSprite = "target-small";
        Platform::AnimationCurve targetCurve = Platform::AnimationCurve::Linear(0, 1, 1, 0);
        float targetMoveDuration = 0.35f;
        float targetFadeDuration = 0.2f;

        // Where the statistics panel goes on this screen.
        Platform::Vector2 statisticsPosition{0, 0};
        Platform::Vector2 statisticsSize{900, 900};

        // Buff icons of the frames (the small frames' smaller) and of the two panels, the boss's
        // skill queue under its panel and the statistics panel in its place.
        BuffIconsLayout frameBuffs;
        BuffIconsLayout smallFrameBuffs{.iconPlaces = 3, .iconSize = {28, 28}, .firstIconPosition = {-30, 42},
                                        .iconStep = 30.0f, .segmentSize = {22, 6}, .firstSegmentPosition = {-36, -44},
                                        .segmentStep = 24.0f, .stackFontSize = 16.0f, .buffSprites = {}};
        BuffIconsLayout bossBuffs{.iconPlaces = 8, .iconSize = {48, 48}, .firstIconPosition = {-60, -110},
                                  .iconStep = 52.0f, .segments = 0, .buffSprites = {}};
        BuffIconsLayout heroBuffs{.iconPlaces = 8, .iconSize = {48, 48}, .iconStep = 52.0f, .segments = 0, .buffSprites = {}};
        Platform::Vector2 heroBuffsPosition{0, 120};
        BossQueueBarLayout bossQueue{.skillSprites = {"boss-skill-crush", "boss-skill-quake", "boss-skill-venom",
                                                      "boss-skill-bolt", "boss-skill-harden"}};
        StatisticsPanelLayout statistics;

        // The gestures and what answers them: circle, unit panel, skill bar, dialog, notice and
        // the flying numbers.
        BattleInputLayout input;
        // Effects on the frames (the normal frames take the first size, the small ones the second)
        // and the chain heal's beam.
        VfxScene::Layout effects;
    };

    struct Objects {
        Platform::SceneObject* root = nullptr;
        Platform::SceneObject* views = nullptr; // shown while the battle screen is active
        OstrumEcs::EntityPtr screenEntity;
        BattleUIScreenComponent* screen = nullptr;
        BattleFieldUI* field = nullptr;
        BattleUIUnit* normalFrame = nullptr;
        BattleUIUnit* smallFrame = nullptr;
        Platform::SceneObject* bossPanel = nullptr;
        BossHealthBarUI* bossBar = nullptr;
        BossImageUI* bossImage = nullptr;
        BattleBossInfoOpener* bossInfoOpener = nullptr;
        UI::DialogController* bossBubble = nullptr;
        Platform::SceneObject* heroPanel = nullptr;
        Pellwick::SceneObjectToggler* pauseToggler = nullptr;
        Platform::SceneObject* pauseDialog = nullptr; // the dialog's visible part; none without a dialog
        MainTargetController* mainTarget = nullptr;
        Platform::SceneObject* statisticsPlace = nullptr;
        BossQueueBar bossQueue;
        StatisticsPanel statistics;
        BattleInputViews input;
        UI::VfxStorage* effects = nullptr;
    };

    // Builds the screen under the parent (a root without one). The battle's pause dialog is dressed
    // and placed here, its button among the screen's views; without one the screen gets a pause
    // button with no dialog behind it.
    static Objects Build(const Layout& layout, PauseDialog* pauseDialog, Platform::SceneObject* parent = nullptr);
};

} // namespace Brevane
