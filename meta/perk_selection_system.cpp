/*
 * Runs the perk choice between two steps of a campaign run. When the perk screen appears, a stored
 * offer is shown or a new one is requested from the perk service, whose answer comes back through
 * a listener; both paths end in FillDialog, which builds a perk entity and a card for each offered
 * path. The player's choice then gives one of those entities to the selected hero, removes the
 * rest and opens the next screen. An empty offer skips the choice and moves straight on.
 */
#include "meta/perk_selection_system.h"

#include <exception>
#include <optional>
#include <set>
#include <utility>

#include "battle/unit_class.h"
#include "interfaces/api/game_apis.h"
#include "items/item_events.h"
#include "interfaces/api/progress_api.h"
#include "interfaces/injection.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "items/economy_components.h"
#include "items/group_components.h"
#include "items/item_types.h"
#include "items/reward_markers.h"
#include "meta/campaign_components.h"
#include "meta/campaign_config.h"
#include "meta/campaign_scaling_config.h"
#include "meta/campaign_system.h"
#include "meta/game_progress_data.h"
#include "meta/hero_selection_system.h"
#include "meta/level_components.h"
#include "meta/meta_scene_components.h"
#include "meta/reward_perks_created_event.h"
#include "meta/unit_class_components.h"
#include "platform/log.h"
#include "presentation/description_events.h"
#include "presentation/perk_view_requests.h"
#include "presentation/screen_events.h"
#include "skills/skills_utils.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace {

constexpr const char* PLAYER_UNIT_PATH = "player";

// Names an entity for the log: its config path, else its name, else "?". The entity must not be
// null.
std::string Describe(const EntityPtr& entity) { return entity->ConfigPath.value_or(entity->Name.value_or("?")); }

} // namespace

PerkSelectionSystem::PerkSelectionSystem() : perkApi_(Injection::PERK_API) {
    if (perkApi_)
        answerToken_ = perkApi_->OnPerksToSelectAnswer.AddListener(
            [this](const std::vector<std::string>& paths) { FillDialog(paths); });
}

PerkSelectionSystem::~PerkSelectionSystem() {
    if (perkApi_) perkApi_->OnPerksToSelectAnswer.RemoveListener(answerToken_);
}

void PerkSelectionSystem::ShowScreen(OstrumEcs::NodeAddedEvent&, ActiveScreenNode& node) {
    PerkViewRequests::ShowPerkDialog(node.Get<PerkSelectionDialogControllerComponent>());
    // A stored offer is the one the player left unanswered: it is shown once, then dropped.
    const auto loader = Injection::PROGRESS_LOADER;
    const auto record = loader ? loader->GameProgressData() : nullptr;
    if (record && record->CurrentRandomedPerks && !record->CurrentRandomedPerks->empty()) {
        // A copy, because FillDialog sends events whose handlers could change or reset the record
        // while the paths are being read.
        const std::vector<std::string> stored = *record->CurrentRandomedPerks;
        FillDialog(stored);
        record->CurrentRandomedPerks.reset();
        return;
    }
    if (!perkApi_) {
        Platform::Log::Error("PerkSelectionSystem: no perk service to draw an offer");
        // An empty offer takes FillDialog's way out to the next screen, so a missing service does
        // not leave the player on an empty dialog.
        FillDialog({});
        return;
    }
    perkApi_->RequestPerks();
}

// Shared end of the stored, requested and empty offers. It needs an active perk screen; without
// one the offer is logged and dropped before any entity is created.
void PerkSelectionSystem::FillDialog(const std::vector<std::string>& perkPaths) {
    const auto screen = Ecs::FirstNode<ActiveScreenNode>();
    if (!screen) {
        Platform::Log::Error("PerkSelectionSystem: a perk offer came while no perk screen is shown");
        return;
    }
    const EntityPtr hero = HeroSelectionSystem::SelectedHero();
    PerkCardsData offered;
    std::set<std::string> seen;
    for (const std::string& path : perkPaths) {
        // Cards are keyed by path: a second copy would be a second perk under one card.
        if (!seen.insert(path).second) {
            Platform::Log::Error("PerkSelectionSystem: the offer names \"" + path + "\" twice; it is shown once");
            continue;
        }
        const EntityPtr perk = OstrumEcs::SkillsUtils::CreateFromRecord(path, "PerkSelectionSystem: offered perk");
        // A path that yields no entity is left out, so the dialog may show fewer cards than the
        // offer has paths.
        if (!perk) continue;
        // Marks the entity as an offered reward; EquipPerk takes the mark off the perk that is
        // chosen.
        perk->AddComponent(OstrumEcs::NewComponent<RewardComponent>());
        offered.emplace_back(path, GetPerkElementData(perk, hero));
    }
    PerkCardsData taken;
    for (const auto& node : Ecs::NodesOf<EquippedCampaignPerkNode>()) {
        const EntityPtr perk = node->EntityPtr();
        // The entity id is appended to keep keys distinct when the hero owns the same perk twice:
        // path "p" with ids 7 and 9 gives "p7" and "p9".
        taken.emplace_back(perk->ConfigPath.value_or("") + std::to_string(perk->Id()), GetPerkElementData(perk, hero));
    }
    // Sent before the check for an empty offer, so it goes out even when no perk was created.
    Ecs::STUB()->SendEvent(RewardPerksCreatedEvent{});
    if (offered.empty()) {
        // Nothing can be chosen, so the run goes on without a perk rather than stopping here.
        Platform::Log::Error("PerkSelectionSystem: the perk offer is empty; the run goes on without a perk");
        PerkViewRequests::HidePerkDialog(screen->Get<PerkSelectionDialogControllerComponent>());
        Ecs::STUB()->SendEvent(ChangeScreenEvent(HasUpgradableUnits() ? ScreenTypes::UNITS_UPGRADE
                                                 : HasNewLocation()   ? ScreenTypes::NEW_LOCATION
                                                                      : ScreenTypes::BOSS_SELECTION));
        return;
    }
    PerkViewRequests::FillPerkDialog(screen->Get<PerkSelectionDialogControllerComponent>(), offered, taken);
}

// Walks the reward perks once: the first whose config path matches the choice goes to the hero's
// group, and the others are removed. Without a hero or a group nothing can match, so the whole
// offer is removed.
void PerkSelectionSystem::EquipPerk(PerkSelectedEvent& e, OstrumEcs::EntityStubNode&) {
    const EntityPtr hero = HeroSelectionSystem::SelectedHero();
    const auto group = hero ? hero->GetShared<UnitGroupComponent>() : nullptr;
    if (!group) Platform::Log::Error("PerkSelectionSystem: no selected hero takes the perk \"" + e.PerkConfigPath + "\"");
    bool given = false;
    for (const auto& node : Ecs::NodesOf<RewardPerkNode>()) {
        const EntityPtr perk = node->EntityPtr();
        // The given flag limits the gift to one entity, even if several carry the chosen path.
        if (group && !given && perk->ConfigPath && *perk->ConfigPath == e.PerkConfigPath) {
            given = true;
            perk->SendEvent(GiveEvent(group, hero));
            perk->SendEvent(EquipEvent(group, std::nullopt));
            perk->RemoveIfPresent<RewardComponent>();
        } else {
            Ecs::RemoveEntity(perk);
        }
    }
}

void PerkSelectionSystem::StartBossSelectionOrUnitUpgradeSelection(PerkSelectedEvent&, OstrumEcs::EntityStubNode&) {
    if (const auto screen = Ecs::FirstNode<ActiveScreenNode>())
        PerkViewRequests::HidePerkDialogAnimation(screen->Get<PerkSelectionDialogControllerComponent>());
    // Upgrades come before a new location, and boss selection is the fallback. This order must
    // match the one FillDialog uses for an empty offer, or the run would continue differently with
    // and without a choice.
    const ScreenTypes next = HasUpgradableUnits() ? ScreenTypes::UNITS_UPGRADE
                             : HasNewLocation()   ? ScreenTypes::NEW_LOCATION
                                                  : ScreenTypes::BOSS_SELECTION;
    Ecs::STUB()->SendEvent(ChangeScreenEvent(next));
}

// Collects what a card shows. A missing picture, rarity, name or description is logged and leaves
// that field at its default, so an incomplete perk still gets a card; a null perk gives default
// data without a log entry.
PerkSelectionElementData PerkSelectionSystem::GetPerkElementData(const EntityPtr& perk, const EntityPtr& hero) {
    PerkSelectionElementData data;
    if (!perk) return data;
    if (const auto* sprite = perk->Get<SpriteComponent>()) data.SpriteId = sprite->SpriteId;
    else Platform::Log::Error("Perk card: \"" + Describe(perk) + "\" has no picture");
    if (const auto* rarity = perk->Get<RarityComponent>()) data.Rarity = rarity->Rarity;
    else Platform::Log::Error("Perk card: \"" + Describe(perk) + "\" has no rarity");
    if (const auto* name = perk->Get<NameComponent>()) data.PerkName.TranslationKey = name->NameKey;
    else Platform::Log::Error("Perk card: \"" + Describe(perk) + "\" has no name");
    GetDescriptionEvent request(DescriptionTypes::NARRATIVE, hero ? std::vector<EntityPtr>{hero} : std::vector<EntityPtr>{});
    // The description is read from the request right after sending, so a handler must fill Result
    // during the call. The hero, if there is one, goes along as context.
    perk->SendEvent(request);
    if (!request.Result.empty()) data.PerkDescription = request.Result.front();
    else Platform::Log::Error("Perk card: nobody describes \"" + Describe(perk) + "\"");
    return data;
}

// Answers true at the first party unit, other than the player's own, whose class is a key in the
// config's ClassTree. Without a campaign or a scaling config the answer is false.
bool PerkSelectionSystem::HasUpgradableUnits() {
    const auto campaign = Ecs::FirstNode<ActualCampaignNode>();
    if (!campaign) return false;
    std::shared_ptr<const CampaignScalingConfig> config;
    try {
        config = CampaignScalingConfig::INSTANCE();
    } catch (const std::exception& error) {
        // A missing record must not throw out of the perk choice: the run goes on to the boss.
        Platform::Log::Error(std::string("PerkSelectionSystem: no \"") + std::string(CampaignScalingConfig::KEY) +
                             "\": no unit is offered an upgrade: " + error.what());
        return false;
    }
    if (!config) return false;
    // A copy: reading a unit's record may build entities whose handlers touch the run's data.
    const std::vector<CampaignUnitData> units = campaign->Get<ActualCampaignDataComponent>().Units;
    for (const CampaignUnitData& unit : units) {
        if (unit.UnitPath == PLAYER_UNIT_PATH) continue;
        EntityPtr prototype;
        try {
            prototype = OstrumEcs::EcsConfigService::Current().ReadEntity(unit.UnitPath);
        } catch (const std::exception& error) {
            Platform::Log::Error("PerkSelectionSystem: no unit record for the party slot " + ToLogText(unit) + ": " +
                                 error.what());
            // One unreadable unit record only drops that slot; the remaining units can still make
            // the answer true.
            continue;
        }
        const auto* unitClass = prototype ? prototype->Get<UnitClassComponent>() : nullptr;
        if (unitClass && config->ClassTree.count(unitClass->UnitClass)) return true;
    }
    return false;
}

// Tells whether the hero's current location lists a background for the level after the campaign's
// present one. Without a campaign, a hero or the hero's CampaignComponent the answer is false.
bool PerkSelectionSystem::HasNewLocation() {
    const auto campaign = CampaignSystem::Campaign();
    const EntityPtr hero = HeroSelectionSystem::SelectedHero();
    const auto* locations = hero ? hero->Get<CampaignComponent>() : nullptr;
    if (!campaign || !locations) return false;
    const int32_t number = campaign->Get<CurrentLocationComponent>().LocationNumber;
    // The sign is tested before the cast, since a negative number would turn into a huge unsigned
    // index.
    if (number < 0 || static_cast<std::size_t>(number) >= locations->Locations.size()) {
        Platform::Log::Error("PerkSelectionSystem: the run's location " + std::to_string(number) +
                             " is not among the hero's locations");
        return false;
    }
    const int32_t level = campaign->Get<LevelComponent>().Level;
    // At campaign level 4 this looks for an entry for level 5.
    return locations->Locations[static_cast<std::size_t>(number)].Backgrounds.Contains(level + 1);
}

} // namespace Brevane
