/*
 * Draws perk offers for the selected hero during a campaign and sends them out through callbacks.
 * Both the single random perk and the full offer come from GetNRandomPerks, which takes the pool
 * entries for the campaign level, drops those that the hero's level, perks, skills or party size
 * rule out, puts a possible new-unit perk first and then adds random entries. A missing campaign,
 * hero or pool is logged and gives an empty list. No offer is stored here, so each request draws
 * afresh.
 */
#include "meta/client_perk_selection.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <memory>

#include "config/service/ecs_config_service.h"
#include "ecs/ecs.h"
#include "ecs/engine/random_util.h"
#include "ecs/group.h"
#include "items/group_components.h"
#include "meta/campaign_components.h"
#include "meta/campaign_scaling_config.h"
#include "meta/campaign_system.h"
#include "meta/hero_selection_system.h"
#include "meta/level_components.h"
#include "meta/level_utils.h"
#include "meta/perk_components.h"
#include "platform/log.h"
#include "registry/nodes/meta.h"
#include "skills/skill_components.h"

namespace Brevane {
namespace {

using OstrumEcs::EntityPtr;

// The configuration paths of the members of the owner's Group that carry Marker.
template <class Marker, class Group>
std::vector<std::string> PathsInGroup(const EntityPtr& owner) {
    // The owner must not be null. One without the group gives an empty list, and members without a
    // configuration path are passed over.
    std::vector<std::string> paths;
    const auto* group = owner->Get<Group>();
    if (!group) return paths;
    for (const EntityPtr& member : OstrumEcs::EcsGroupController::MembersOf(*group))
        if (member && member->template Has<Marker>() && member->ConfigPath) paths.push_back(*member->ConfigPath);
    return paths;
}

bool Contains(const std::vector<std::string>& paths, const std::string& path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

bool ContainsAny(const std::vector<std::string>& paths, const std::vector<std::string>& wanted) {
    return std::any_of(wanted.begin(), wanted.end(), [&](const std::string& p) { return Contains(paths, p); });
}

// What the draw knows of the hero and the run when it tests an entry.
struct DrawState {
    // Filled once per draw, before the filtering; perks picked for the offer are not added, so one
    // pick neither unlocks nor blocks another.
    std::vector<std::string> HeldPerks;
    std::vector<std::string> Skills;
    int32_t HeroLevel = 0;
    int32_t UnitsCount = 0;
};

// The exclusions in their fixed order; the first that holds removes the entry.
bool IsExcluded(const PerkPoolData& entry, const DrawState& state) {
    if (state.HeroLevel < entry.RequiredLevel) return true;
    // Reaching the restriction already excludes: with a value of 3, a party of 2 keeps the entry
    // and a party of 3 loses it.
    if (entry.UnitsCountRestriction && state.UnitsCount >= *entry.UnitsCountRestriction) return true;
    // An empty required path counts as no requirement, the same as an absent one.
    if (entry.RequiredPerk && !entry.RequiredPerk->empty() && !Contains(state.HeldPerks, *entry.RequiredPerk))
        return true;
    if (entry.IsUnique && Contains(state.HeldPerks, entry.PerkConfigPath)) return true;
    // A present but empty list names no skill the hero could have.
    if (entry.RequiredAnySkill && !ContainsAny(state.Skills, *entry.RequiredAnySkill)) return true;
    if (entry.BlockingPerks && ContainsAny(state.HeldPerks, *entry.BlockingPerks)) return true;
    return false;
}

// Whether the perk can be made: an offered path without a record would give the player a card
// that cannot be taken.
bool HasRecord(const std::string& path) {
    // A failed read may throw or give nothing; both count as no record, so one bad entry drops out
    // and the draw goes on.
    try {
        if (!path.empty() && OstrumEcs::EcsConfigService::Current().ReadEntity(path)) return true;
        Platform::Log::Error("No record of the perk \"" + path + "\": it is left out of the offer");
    } catch (const std::exception& error) {
        Platform::Log::Error("No record of the perk \"" + path + "\": it is left out of the offer: " + error.what());
    }
    return false;
}

void RemoveEntriesOf(std::vector<PerkPoolData>& candidates, const std::string& path) {
    std::erase_if(candidates, [&](const PerkPoolData& entry) { return entry.PerkConfigPath == path; });
}

std::shared_ptr<const CampaignScalingConfig> ScalingConfig() {
    // The exception becomes null here, so a missing configuration costs the offer its new-unit
    // perk but not the pool perks.
    try {
        return CampaignScalingConfig::INSTANCE();
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("No \"") + std::string(CampaignScalingConfig::KEY) +
                             "\": the offer gets no new-unit perk: " + error.what());
        return nullptr;
    }
}

// The new-unit perk of an offer, or an empty path when the party is full, the chance fails or none
// is configured.
std::string DrawNewUnitPerk(int32_t unitsCount) {
    const auto scaling = ScalingConfig();
    // With MaxUnitsCount 4, a party of 3 can still get the perk and a party of 4 cannot, whatever
    // the chance.
    if (!scaling || unitsCount >= scaling->MaxUnitsCount) return {};
    if (!RandomUtil::IsPercentChanceSuccessfull(static_cast<float>(scaling->NewUnitsPerkChance))) return {};
    if (scaling->NewUnitsPerks.empty()) {
        Platform::Log::Error("The campaign scaling configuration lists no new-unit perks: the offer gets none");
        return {};
    }
    std::string path = RandomUtil::GetRandomElement(scaling->NewUnitsPerks);
    return HasRecord(path) ? path : std::string();
}

} // namespace

ClientPerkSelection::ClientPerkSelection() {
    OnPerkRerolledCallback.AddListener([](const std::string&) {});
    OnPerksToSelectAnswer.AddListener([](const std::vector<std::string>&) {});
    OnPerkRandomedCallback.AddListener([](const std::string&) {});
    OnPerkSelectedCallback.AddListener([] {});
}

void ClientPerkSelection::GetRandomPerk() {
    const std::vector<std::string> drawn = GetNRandomPerks(HeroSelectionSystem::SelectedHero(), 1);
    if (drawn.empty()) {
        // The caller waits for exactly one perk: with nothing to give it is better told nothing.
        Platform::Log::Warning("No perk to draw for the selected hero: no random perk given");
        return;
    }
    // A new-unit perk, when one was drawn, stands first in the list, so it is given and a pool
    // perk behind it is dropped.
    OnPerkRandomedCallback.Invoke(drawn.front());
}

void ClientPerkSelection::SelectPerk(const std::string&) {}

// The answer goes out even when the list is empty, whereas GetRandomPerk stays silent.
void ClientPerkSelection::RequestPerks() { OnPerksToSelectAnswer.Invoke(GetPerksToSelect()); }

std::vector<std::string> ClientPerkSelection::GetPerksToSelect() {
    const EntityPtr hero = HeroSelectionSystem::SelectedHero();
    if (!hero) {
        Platform::Log::Error("No selected hero: the perk offer is empty");
        return {};
    }
    const auto* pool = hero->Get<PerksPoolComponent>();
    if (!pool) {
        Platform::Log::Error("The selected hero has no perk pool: the perk offer is empty");
        return {};
    }
    return GetNRandomPerks(hero, pool->PerksToChooseCount);
}

std::vector<std::string> ClientPerkSelection::GetNRandomPerks(const EntityPtr& hero, int32_t perksCountToSelect) {
    const auto campaign = CampaignSystem::Campaign();
    if (!campaign) {
        Platform::Log::Error("No campaign: the perk offer is empty");
        return {};
    }
    if (!hero) {
        Platform::Log::Error("No hero to draw perks for: the perk offer is empty");
        return {};
    }
    const auto* pool = hero->Get<PerksPoolComponent>();
    if (!pool || pool->Pool.empty()) {
        Platform::Log::Error("The hero has no perk pool list: the perk offer is empty");
        return {};
    }

    const int32_t campaignLevel = campaign->Get<LevelComponent>().Level;
    // The campaign level picks the list, while RequiredLevel is compared with the hero's own
    // level. This is a copy, so erasing candidates leaves the hero's pool component as it was.
    std::vector<PerkPoolData> candidates = LevelUtils::GetLeveledValue(pool->Pool, campaignLevel);

    DrawState state;
    state.HeldPerks = PathsInGroup<PerkComponent, UnitGroupComponent>(hero);
    state.Skills = PathsInGroup<SkillComponent, SkillsGroupComponent>(hero);
    state.HeroLevel = LevelUtils::GetLevel(hero);
    if (const auto* data = campaign->GetEntity().Get<ActualCampaignDataComponent>())
        state.UnitsCount = static_cast<int32_t>(std::min<std::size_t>(data->Units.size(), INT32_MAX));
    else
        Platform::Log::Error("The campaign has no party data: the perk draw counts no units");

    // The exclusions run first, so records are read, and missing ones logged, just for entries
    // that passed them.
    std::erase_if(candidates,
                  [&](const PerkPoolData& entry) { return IsExcluded(entry, state) || !HasRecord(entry.PerkConfigPath); });

    std::vector<std::string> result;
    std::string newUnitPerk = DrawNewUnitPerk(state.UnitsCount);
    if (!newUnitPerk.empty()) {
        // Must come before the push, which moves the path away. It also keeps the loop below from
        // drawing the same perk again.
        RemoveEntriesOf(candidates, newUnitPerk);
        result.push_back(std::move(newUnitPerk));
    }

    // An entry listed twice is twice as likely, yet once its path is drawn every entry of it goes.
    int32_t drawnCount = 0;
    // The new-unit perk is not counted, so a count of 3 can give 4 perks. The offer can also fall
    // short: with entries A, A, B and a count of 3, drawing A removes both its entries, B follows,
    // and the loop ends after 2 perks.
    while (drawnCount < perksCountToSelect && !candidates.empty()) {
        const std::vector<PerkPoolData> drawn = RandomUtil::GetRandomElementsFromHash(candidates, 1);
        const std::string path = drawn.front().PerkConfigPath;
        RemoveEntriesOf(candidates, path);
        result.push_back(path);
        ++drawnCount;
    }
    return result;
}

} // namespace Brevane
