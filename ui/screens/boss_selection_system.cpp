/*
 * Runs the boss selection screen, from the offer of battles to the loading of the chosen one. When
 * the screen becomes active, the offer comes from saved progress or is asked for by event, is
 * stored on the campaign entity, and is read back by FillScreen, which creates a boss and drop
 * previews for each card. A choice goes through ContinueCampaign to the boss selection service,
 * whose answer calls LoadNextBattle; without that service the call is direct. The created bosses
 * and preview items are real entities: the bosses are deleted when a battle loads, the previews
 * when the screen stops being active.
 */
#include "ui/screens/boss_selection_system.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <set>
#include <utility>

#include "interfaces/api/game_apis.h"
#include "interfaces/api/progress_api.h"
#include "interfaces/injection.h"
#include "battle/battle_config.h"
#include "battle/end_battle_system.h"
#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "items/drop_pack_config.h"
#include "items/economy_components.h"
#include "items/item_types.h"
#include "items/reward_markers.h"
#include "items/reward_randomizer.h"
#include "meta/campaign_components.h"
#include "meta/campaign_location_definer.h"
#include "meta/campaign_system.h"
#include "meta/game_progress_data.h"
#include "meta/hero_selection_system.h"
#include "meta/level_components.h"
#include "meta/level_events.h"
#include "ai/boss_components.h"
#include "platform/log.h"
#include "presentation/description_components.h"
#include "presentation/description_events.h"
#include "presentation/screen_events.h"
#include "skills/skills_utils.h"
#include "ui/screens/boss_selection_ui_controller.h"
#include "ui/screens/campaign_screen_components.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

namespace {

constexpr const char* LOG = "Boss selection: ";

// Turns a failed read into a logged error and a null result, so one broken record costs a card or
// a preview rather than the whole screen. Callers must check for null; "what" only words the log
// line.
template <class T>
std::shared_ptr<const T> ReadRecord(const std::string& path, const char* what) {
    try {
        return OstrumEcs::EcsConfigService::Current().GetConfig<T>(path);
    } catch (const std::exception& e) {
        Platform::Log::Error(std::string(LOG) + what + " \"" + path + "\" cannot be read: " + e.what());
        return nullptr;
    }
}

// The component can hold no controller, so callers test the result before using it.
UI::BossSelectionUIController* ControllerOf(BossSelectionSystem::ActiveScreenNode& node) {
    return node.Get<BossSelectionUIControllerComponent>().BossSelectionUIController.Get();
}

// For callers that have no node at hand, such as LoadNextBattle, which may run from the service's
// callback. Null when no screen is active.
UI::BossSelectionUIController* ActiveController() {
    const auto node = Ecs::FirstNode<BossSelectionSystem::ActiveScreenNode>();
    return node ? ControllerOf(*node) : nullptr;
}

// The location the run is fought in, as the selected hero's campaign lists it.
std::optional<CampaignLocationLevels> RunLocation(const OstrumEcs::IEntity& campaign) {
    // The list of locations is taken from the selected hero and the current location number from
    // the campaign entity; both are needed. Without either the result is empty and FillScreen
    // falls back to the forest.
    const EntityPtr hero = HeroSelectionSystem::SelectedHero();
    const auto* locations = hero ? hero->Get<CampaignComponent>() : nullptr;
    const auto* current = campaign.Get<CurrentLocationComponent>();
    if (!locations || !current) {
        Platform::Log::Error(std::string(LOG) + "no selected hero's campaign or no current location: the cards "
                                                "show the forest");
        return std::nullopt;
    }
    return CampaignLocationDefiner::GetCampaignLocation(current->LocationNumber, nullptr, *locations);
}

// The portrait id of the boss a battle record names; empty when either record is missing.
std::string BossSpriteOfBattle(const std::string& battlePath) {
    // Two reads in a chain: the battle record gives the boss's path, and the boss prototype gives
    // the sprite. A failure at either step, or a boss without a sprite, gives an empty string.
    const auto battle = ReadRecord<BattleConfig>(battlePath, "the passed battle");
    if (!battle) return {};
    EntityPtr prototype;
    try {
        prototype = OstrumEcs::EcsConfigService::Current().ReadEntity(battle->BossConfigPath);
    } catch (const std::exception& e) {
        Platform::Log::Error(std::string(LOG) + "the boss \"" + battle->BossConfigPath + "\" cannot be read: " + e.what());
        return {};
    }
    const auto* sprite = prototype ? prototype->Get<SpriteComponent>() : nullptr;
    return sprite ? sprite->SpriteId : std::string();
}

// The pack a campaign battle's win rolls: the battle's repeat reward for the run's difficulty, as
// the reward service reads it, so the preview shows what can really drop.
std::string RepeatRewardOf(const BattleConfig& battle, const OstrumEcs::IEntity& campaign) {
    const auto* difficulty = campaign.Get<CampaignDifficultyComponent>();
    if (!difficulty) return battle.RepeatRewardPath;
    // The difficulty is appended to the path: with difficulty 2, a reward path "P" becomes "P-2".
    // A campaign without a difficulty component uses the plain path.
    return battle.RepeatRewardPath + "-" + std::to_string(difficulty->Difficulty);
}

} // namespace

// The service is kept in a member so that the destructor unsubscribes from the same one. The
// listener captures nothing, since LoadNextBattle needs no instance.
BossSelectionSystem::BossSelectionSystem() : bossApi_(Injection::BOSS_SELECTION_API) {
    if (bossApi_)
        answerToken_ = bossApi_->OnBossSelectedCallback.AddListener([](const std::string& path) { LoadNextBattle(path); });
}

BossSelectionSystem::~BossSelectionSystem() {
    if (bossApi_) bossApi_->OnBossSelectedCallback.RemoveListener(answerToken_);
}

void BossSelectionSystem::Show(OstrumEcs::NodeAddedEvent&, ActiveScreenNode& node) {
    if (UI::BossSelectionUIController* screen = ControllerOf(node)) screen->Show();
    const auto campaign = CampaignSystem::Campaign();
    std::vector<std::string> offer;
    const auto loader = Injection::PROGRESS_LOADER;
    const auto record = loader ? loader->GameProgressData() : nullptr;
    // An empty saved offer counts as none, so a new one is asked for instead of showing a screen
    // without cards.
    if (record && record->CurrentRandomedBattles && !record->CurrentRandomedBattles->empty()) {
        offer = *record->CurrentRandomedBattles;
    } else if (campaign) {
        // The event carries its answer back: the handler must have filled ResultBattleConfigPaths
        // by the time SendEvent returns, as it is read on the next line.
        GetNextCampaignLevelsEvent next;
        Ecs::STUB()->SendEvent(next);
        offer = std::move(next.ResultBattleConfigPaths);
    }
    // A restored offer is shown once: the next showing draws its own.
    if (record) record->CurrentRandomedBattles.reset();
    if (!campaign) {
        Platform::Log::Error(std::string(LOG) + "no campaign runs: the screen has no battle to offer");
        if (UI::BossSelectionUIController* screen = ControllerOf(node)) screen->Fill({}, {}, 0, 0, {});
        return;
    }
    OstrumEcs::IEntity& entity = campaign->GetEntity();
    // Any earlier offer is dropped before the new one is attached, and this must happen before
    // FillScreen, which takes its battles from this component.
    entity.RemoveIfPresent<CampaignPossibleBattlesComponent>();
    entity.AddComponent(OstrumEcs::NewComponent<CampaignPossibleBattlesComponent>())->PossibleBattles = offer;
    FillScreen(node);
}

void BossSelectionSystem::FillScreen(ActiveScreenNode& node) {
    const auto campaignNode = CampaignSystem::Campaign();
    if (!campaignNode) return;
    const OstrumEcs::IEntity& campaign = campaignNode->GetEntity();
    const auto* levelComponent = campaign.Get<LevelComponent>();
    const int32_t level = levelComponent ? levelComponent->Level : 0;
    // The battle on offer is the one after the campaign's level. At level 3 the index is 4, which
    // picks the fifth entry of BossLevels.
    const int32_t index = level + 1;
    const auto* bossLevels = campaign.Get<CampaignBossLevelsComponent>();
    int32_t bossLevel = 0;
    if (bossLevels && index >= 0 && static_cast<std::size_t>(index) < bossLevels->BossLevels.size())
        bossLevel = bossLevels->BossLevels[static_cast<std::size_t>(index)];
    else
        Platform::Log::Error(std::string(LOG) + "the campaign names no boss level for battle " + std::to_string(index) +
                             ": the bosses stand at level 0");
    const auto* pools = campaign.Get<CampaignLevelsPoolComponent>();
    const int32_t poolsCount = pools ? static_cast<int32_t>(pools->LevelsPool.size()) : 0;
    const std::optional<CampaignLocationLevels> location = RunLocation(campaign);
    // One background serves all the cards, as it depends on the location and the index and not on
    // the battle. A location that names none for this index also gives the forest.
    const Backgrounds background =
        location ? CampaignLocationDefiner::GetBackground(*location, index).value_or(Backgrounds::FOREST)
                 : Backgrounds::FOREST;

    BossSelectionItems items;
    std::set<std::string> seen;
    const auto* possible = campaign.Get<CampaignPossibleBattlesComponent>();
    // A copy, so that the loop does not depend on the component while it creates entities and
    // sends events.
    const std::vector<std::string> offer = possible ? possible->PossibleBattles : std::vector<std::string>{};
    for (const std::string& path : offer) {
        // Cards are keyed by path: a second copy would be a second boss under one card.
        if (!seen.insert(path).second) {
            Platform::Log::Error(std::string(LOG) + "the offer names \"" + path + "\" twice; it is shown once");
            continue;
        }
        const auto battle = ReadRecord<BattleConfig>(path, "the offered battle");
        if (!battle) continue;
        // A battle whose record or boss cannot be made is skipped, so the screen may show fewer
        // cards than the offer holds.
        const EntityPtr boss = OstrumEcs::SkillsUtils::CreateFromRecord(battle->BossConfigPath, "offered boss");
        if (!boss) continue;
        boss->SendEvent(ChangeLevelEvent(bossLevel));
        // The mark by which LoadNextBattle and FindPossibleBoss later find the offered bosses
        // among all entities.
        boss->AddComponent(OstrumEcs::NewComponent<PossibleBossComponent>());
        boss->SendEvent(ScaleByLevelEvent(bossLevel));
        BossSelectionElementData data;
        data.Boss = boss;
        data.Background = background;
        data.DropData = GetDropData(RepeatRewardOf(*battle, campaign), bossLevel);
        items.emplace_back(path, std::move(data));
    }
    // Sent once the loop is over, so listeners find every offered boss already created, levelled
    // and scaled.
    Ecs::STUB()->SendEvent(PossibleBattlesCreatedEvent{});

    std::vector<std::string> completed;
    // Each passed battle adds one entry, even an empty one when its sprite cannot be found, so
    // positions keep matching PassedLevels.
    if (pools)
        for (const std::string& passed : pools->PassedLevels) completed.push_back(BossSpriteOfBattle(passed));
    std::vector<bool> states;
    // One entry for each battle from the offered one to the last. With 10 pools and level 3, index
    // is 4 and six entries are made; past the last pool the list stays empty, which also keeps the
    // size from going negative.
    if (index < poolsCount) states.assign(static_cast<std::size_t>(poolsCount - level - 1), false);
    if (UI::BossSelectionUIController* screen = ControllerOf(node))
        screen->Fill(items, completed, index + 1, poolsCount, states);
}

// Builds the drop list of one card. A pack that cannot be read or has no drop for the level gives
// an empty list, and the card is still shown.
std::vector<BossDropUIData> BossSelectionSystem::GetDropData(const std::string& dropPackPath, int32_t level) {
    std::vector<BossDropUIData> out;
    const auto pack = ReadRecord<DropPackConfig>(dropPackPath, "the repeat reward");
    if (!pack) return out;
    std::vector<DropConfig> drop;
    // A scalable pack has its drop worked out for the boss's level; any other pack must hold an
    // entry that Find returns for it.
    if (pack->Scalable) {
        drop = RewardRandomizer::GetScalableDrop(*pack, level, dropPackPath);
    } else if (const auto* entry = pack->Drop.Find(level)) {
        drop = *entry;
    } else {
        Platform::Log::Error(std::string(LOG) + "the repeat reward \"" + dropPackPath + "\" has no drop for level " +
                             std::to_string(level));
        return out;
    }
    // Summed once over the whole drop, because every item's chance is measured against the same
    // total: entries weighing 3 and 1 give 4.
    float totalWeight = 0.0f;
    for (const DropConfig& entry : drop) totalWeight += entry.Weight;
    std::vector<std::string> paths;
    std::set<std::string> known;
    // An item may appear in several entries and variants. It is listed once, in the order of first
    // appearance.
    for (const DropConfig& entry : drop)
        for (const auto& variant : entry.DropVariants)
            if (known.insert(variant.ConfigPath).second) paths.push_back(variant.ConfigPath);

    // The counts of all variants of one item are merged into a single range: variants of 1 to 3
    // and 5 to 10 are shown as 1 to 10.
    for (const std::string& path : paths) {
        int64_t minCount = std::numeric_limits<int64_t>::max();
        int64_t maxCount = 0;
        for (const DropConfig& entry : drop)
            for (const auto& variant : entry.DropVariants) {
                if (variant.ConfigPath != path) continue;
                minCount = std::min<int64_t>(minCount, variant.MinCount);
                maxCount = std::max<int64_t>(maxCount, variant.MaxCount);
            }
        if (minCount == std::numeric_limits<int64_t>::max()) minCount = 0;
        const ItemDropChanceData chances = RewardRandomizer::GetItemLevelChances(drop, totalWeight, path);
        // The item is created as an entity because its description is obtained by sending it an
        // event. An item that cannot be created is left out; one lacking a picture or name is
        // logged and still listed.
        const EntityPtr item = OstrumEcs::SkillsUtils::CreateFromRecord(path, "drop preview item");
        if (!item) continue;
        BossDropUIData data;
        if (const auto* sprite = item->Get<SpriteComponent>()) data.SpriteId = sprite->SpriteId;
        else Platform::Log::Error(std::string(LOG) + "the item \"" + path + "\" has no picture");
        if (const auto* name = item->Get<NameComponent>()) data.NameKey = name->NameKey;
        else Platform::Log::Error(std::string(LOG) + "the item \"" + path + "\" has no name");
        GetDescriptionEvent request(DescriptionTypes::NARRATIVE);
        item->SendEvent(request);
        // The answer may hold several texts; the preview shows only the first.
        if (!request.Result.empty()) data.Description = request.Result.front();
        const auto* rarity = item->Get<RarityComponent>();
        data.Rarity = rarity ? rarity->Rarity : Rarity::Common;
        // Marks the entity as a preview for RemoveDropInfoEntities. Without the mark it would
        // outlive the screen.
        item->AddComponent(OstrumEcs::NewComponent<DropInfoComponent>());
        data.TotalChance = chances.TotalChance;
        data.LevelChances = chances.LevelChances;
        data.Count = Range<int64_t>(minCount, maxCount);
        out.push_back(std::move(data));
    }
    return out;
}

// Once a battle is selected the offer is spent. The list is emptied but the component stays on the
// campaign; LoadNextBattle sends this event itself.
void BossSelectionSystem::Show(SelectCampaignLevelEvent&, OstrumEcs::EntityStubNode&) {
    if (const auto offer = Ecs::FirstNode<PossibleBattleNode>())
        offer->Get<CampaignPossibleBattlesComponent>().PossibleBattles.clear();
}

void BossSelectionSystem::RemoveDropInfoEntities(OstrumEcs::NodeRemoveEvent&, ActiveScreenNode&) {
    std::vector<EntityPtr> previews;
    // Gathered first and removed afterwards, so that entities are not removed while their nodes
    // are being walked.
    for (const auto& n : Ecs::NodesOf<DropInfoNode>()) previews.push_back(n->EntityPtr());
    for (const EntityPtr& preview : previews) Ecs::RemoveEntity(preview);
}

void BossSelectionSystem::ContinueCampaign(BossSelectedEvent& e, OstrumEcs::EntityStubNode&) {
    // Copied because the path is needed again for analytics after the service call, which may
    // already have loaded the battle.
    const std::string path = e.SelectedBossPath;
    if (const auto api = Injection::BOSS_SELECTION_API) {
        api->SelectBoss(path);
    } else {
        Platform::Log::Error(std::string(LOG) + "no boss-selection service: the chosen battle loads at once");
        LoadNextBattle(path);
    }
    if (const auto analytics = Injection::GAME_ANALYTICS) analytics->BossSelectedEvent(path);
}

// Reached from the service's callback or straight from ContinueCampaign. All offered bosses are
// deleted, the chosen one included, since the battle is loaded from its record and not from the
// card's entity.
void BossSelectionSystem::LoadNextBattle(const std::string& battlePath) {
    std::vector<EntityPtr> bosses;
    for (const auto& n : Ecs::NodesOf<PossibleBossNode>()) bosses.push_back(n->EntityPtr());
    for (const EntityPtr& boss : bosses) {
        // Taken off before DeleteUnit, so the unit is no longer a boss when it is deleted.
        boss->RemoveIfPresent<BossComponent>();
        EndBattleSystem::DeleteUnit(boss);
    }
    Ecs::STUB()->SendEvent(SelectCampaignLevelEvent(battlePath));
    const auto battle = ReadRecord<BattleConfig>(battlePath, "the chosen battle");
    if (UI::BossSelectionUIController* screen = ActiveController()) screen->HideAnimation();
    const auto campaign = CampaignSystem::Campaign();
    if (!battle || !campaign) {
        // Nothing can be fought: the run ends rather than leaving the player on a hidden screen.
        Platform::Log::Error(std::string(LOG) + "the chosen battle \"" + battlePath + "\" cannot be loaded: the run ends");
        Ecs::STUB()->SendEvent(EndCampaignEvent{});
        Ecs::STUB()->SendEvent(ChangeScreenEvent(ScreenTypes::MAIN_MENU));
        return;
    }
    const auto* level = campaign->GetEntity().Get<LevelComponent>();
    // The event receives the record already read here, so it is known to exist. A campaign without
    // a level component counts as level 0.
    Ecs::STUB()->SendEvent(LoadCampaignBattleEvent(level ? level->Level : 0, battle));
}

EntityPtr BossSelectionSystem::FindPossibleBoss(const std::string& battlePath) {
    const auto battle = ReadRecord<BattleConfig>(battlePath, "the offered battle");
    if (!battle) return nullptr;
    for (const auto& n : Ecs::NodesOf<PossibleBossNode>()) {
        const EntityPtr boss = n->EntityPtr();
        // Bosses carry the path of their own record, not of the battle, so the battle is read
        // first to learn which boss to look for. The first match is returned, and null when none
        // is found.
        if (boss->ConfigPath && *boss->ConfigPath == battle->BossConfigPath) return boss;
    }
    return nullptr;
}

} // namespace Brevane
