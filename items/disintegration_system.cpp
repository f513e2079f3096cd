/*
 * Decides what becomes of pending rewards and carries it out. BuildBlocks sorts them into currency
 * and experience, equipment blocks per slot type, and the rest; DecideBlock then compares each
 * item group with what the player owns and sets the element flags. ApplyDecisions reads those
 * flags to give, equip, recreate or turn items into experience. The plan describes the inventory
 * at the time it was built, so it should be applied before the items change, as
 * SettlePendingRewards does by running both steps together. DisintegrateItem is a separate path
 * for one item, started by an event.
 */
#include "items/disintegration_system.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "ecs/ecs.h"
#include "ecs/group.h"
#include "items/economy_components.h"
#include "items/equipment_components.h"
#include "items/group_components.h"
#include "items/item_events.h"
#include "items/item_utils.h"
#include "items/loot_components.h"
#include "items/ownership_components.h"
#include "items/reward_events.h"
#include "items/reward_markers.h"
#include "items/user_components.h"
#include "meta/hero_selection_system.h"
#include "meta/level_events.h"
#include "meta/level_utils.h"
#include "meta/reward_ui_data_of.h"
#include "platform/log.h"
#include "skills/skills_utils.h"

namespace Brevane {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;

// Members are initialized in declaration order, ItemEntity first. The other two read the member
// and not the parameter, which has been moved from by then.
DisintegrationElementData::DisintegrationElementData(EntityPtr entity)
    : ItemEntity(std::move(entity)), DisintegrationExp(LevelUtils::GetDisintegrationExp(ItemEntity)),
      RewardUIData(RewardUIDataOf(ItemEntity)) {}

namespace {

// Serves both log texts and group keys; an entity without a record path is named by its ToString
// text.
std::string PathOf(const EntityPtr& e) { return e ? e->ConfigPath.value_or(e->ToString()) : "no entity"; }

// Dereferences the component unchecked, so callers must first test that the entity has an
// EquipableComponent.
EquipmentSlotType SlotTypeOf(const OstrumEcs::Entity& e) { return e.Get<EquipableComponent>()->SlotType; }

// The user's first slot item of the slot type, or none.
EntityPtr SlotItemOf(EquipmentSlotType type) {
    for (const auto& node : Ecs::NodesOf<Nodes::EquipmentScreenSystem_SelfSocketItemNode>())
        if (node->Get<EquipableComponent>().SlotType == type) return node->EntityPtr();
    return nullptr;
}

bool IsTopPanelReward(const OstrumEcs::Entity& e) {
    return e.Has<GoldComponent>() || e.Has<ExperienceItemComponent>() || e.Has<HardCurrencyComponent>();
}

// Pairwise reduction in list order; on a full tie the later element wins.
template <class Better>
std::size_t Best(const std::vector<DisintegrationElementData>& list, const std::vector<std::size_t>& group,
                 Better better) {
    // The group must not be empty; GroupByKey creates each group with its first index. With levels
    // 3, 5, 5 of equal rarity the choice moves from the first to the second and ends on the third.
    std::size_t best = group.front();
    for (std::size_t i = 1; i < group.size(); ++i)
        if (!better(list[best].RewardUIData, list[group[i]].RewardUIData)) best = group[i];
    return best;
}

// Indices point into the list that was grouped and run in ascending order; they stay valid when
// elements are appended but not when the list is sorted.
struct Keyed {
    std::string Key;
    std::vector<std::size_t> Indices;
};

// The elements' indices grouped by item group, groups in order of first appearance.
std::vector<Keyed> GroupByKey(const std::vector<DisintegrationElementData>& list,
                              std::map<const OstrumEcs::Entity*, std::string>& keys) {
    std::vector<Keyed> groups;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const OstrumEcs::Entity* entity = list[i].ItemEntity.get();
        auto found = keys.find(entity);
        // The key of each entity is computed once and kept in the caller's map, which DecideBlock
        // needs again for sorting.
        if (found == keys.end()) found = keys.emplace(entity, ItemUtils::GetGroupKey(PathOf(list[i].ItemEntity))).first;
        // A linear search instead of a map keeps the groups in order of first appearance, which
        // decides in DecideBlock which group may fill an empty slot.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Keyed& g) { return g.Key == found->second; });
        if (group == groups.end()) groups.push_back({found->second, {i}});
        else group->Indices.push_back(i);
    }
    return groups;
}

// Marks one block's elements group by group, appends the owned items that get replaced, then sorts
// the list. With an owned level 3 item and pending ones of levels 4 and 6, the level 6 one is
// marked upgraded, the owned one joins the list and the level 4 one is left for simple
// disintegration.
void DecideBlock(DisintegrationBlockData& block, const std::vector<std::pair<EntityPtr, std::string>>& owned,
                 std::map<const OstrumEcs::Entity*, std::string>& keys) {
    auto& list = block.DisintegrationElementsData;
    EntityPtr equipped;
    for (const auto& node : Ecs::NodesOf<Nodes::UpgradeSlotScreenSystem_SelfEquippedItemNode>())
        if (node->Get<EquipableComponent>().SlotType == block.SlotType) {
            equipped = node->EntityPtr();
            break;
        }

    // The groups are computed once before the loop, so owned items appended during it are not
    // taken for pending rewards.
    for (const Keyed& group : GroupByKey(list, keys)) {
        const auto* ownedItem = [&]() -> const std::pair<EntityPtr, std::string>* {
            for (const auto& item : owned)
                if (item.second == group.Key) return &item;
            return nullptr;
        }();
        // Indices, not references: appending the owned item's element may move the list.
        const std::size_t t = Best(list, group.Indices, [](const RewardUIData& a, const RewardUIData& b) {
            return std::tie(a.Level, a.Rarity) > std::tie(b.Level, b.Rarity);
        });
        const std::size_t r = Best(list, group.Indices, [](const RewardUIData& a, const RewardUIData& b) {
            return std::tie(a.Rarity, a.Level) > std::tie(b.Rarity, b.Level);
        });
        const bool rarerThanTop = list[r].RewardUIData.Rarity > list[t].RewardUIData.Rarity;
        if (ownedItem) {
            DisintegrationElementData mine(ownedItem->first);
            // The sort below looks up each element with at(), which throws on a missing key, so
            // the owned item's entity needs its entry as well.
            keys.emplace(mine.ItemEntity.get(), group.Key);
            // An owned item of the same or a higher level is not replaced: it stays out of the
            // list and nothing is marked as upgraded.
            if (mine.RewardUIData.Level < list[t].RewardUIData.Level) {
                list[t].IsUpgraded = true;
                // When the equipped item is the one replaced, its successor takes over the slot;
                // an item from the bag is replaced without touching the equipment.
                if (mine.ItemEntity == equipped) {
                    mine.IsEquipped = true;
                    list[t].WillBeEquipped = true;
                } else {
                    mine.IsInBag = true;
                }
                if (mine.RewardUIData.Rarity > list[t].RewardUIData.Rarity) mine.IsRarityExtraction = true;
                else if (rarerThanTop) list[r].IsRarityExtraction = true;
                list.push_back(std::move(mine));
            }
        } else {
            list[t].IsNew = true;
            if (rarerThanTop) list[r].IsRarityExtraction = true;
        }
        // With nothing equipped in this slot type, the top item of the first group handled is
        // equipped. Remembering it in equipped keeps later groups from claiming the slot too.
        if (!equipped) {
            equipped = list[t].ItemEntity;
            list[t].WillBeEquipped = true;
        }
    }

    const auto before = [&](const DisintegrationElementData& a, const DisintegrationElementData& b) {
        const std::string& keyA = keys.at(a.ItemEntity.get());
        const std::string& keyB = keys.at(b.ItemEntity.get());
        if (keyA != keyB) return keyA < keyB;
        // False sorts before true, so at equal level owned items precede pending ones and plain
        // ones precede retained ones. A retained element has the highest level of its group and
        // thus ends up last in it: levels 3, 4 and 6 with 6 retained appear in that order.
        const auto rank = [](const DisintegrationElementData& e) {
            return std::make_tuple(e.RewardUIData.Level, e.IsRarityExtraction, !e.IsOwned(), e.IsUpgraded || e.IsNew,
                                   !e.IsForSimpleDisintegration());
        };
        return rank(a) < rank(b);
    };
    // Elements of equal rank keep their earlier order, so the result does not vary between runs on
    // the same list.
    std::stable_sort(list.begin(), list.end(), before);
}

// Either pointer may be null when there is no user or no selected hero; the users of this struct
// check before relying on one.
struct Receivers {
    EntityPtr User;
    EntityPtr Hero;
};

// Gives the entity to the owner of its kind, and equips it there when asked; false when its owner
// is missing (logged), so the caller can leave it pending.
bool GiveToPlayer(const EntityPtr& entity, const Receivers& to, bool equip) {
    std::shared_ptr<OstrumEcs::GroupComponent> group;
    EntityPtr owner;
    if (entity->Has<UserItemComponent>()) {
        owner = to.User;
        if (owner) group = owner->GetShared<UserGroupComponent>();
    } else if (entity->Has<UnitItemComponent>()) {
        owner = to.Hero;
        if (owner) group = owner->GetShared<UnitGroupComponent>();
    } else {
        Platform::Log::Error("Disintegration: \"" + PathOf(entity) + "\" is neither a user nor a unit item: given to no one");
        // Counts as handled, so callers that keep a reward pending on false do not do so here.
        return true;
    }
    if (!group) {
        Platform::Log::Error("Disintegration: nobody takes \"" + PathOf(entity) + "\": it stays pending");
        return false;
    }
    entity->SendEvent(GiveEvent(group, owner));
    // Handling the give event can remove the entity, for instance when it merges into a stack, so
    // it is equipped only while still registered.
    if (equip && entity->IsRegistered()) entity->SendEvent(EquipEvent(group, std::nullopt));
    return true;
}

// A missing receiver drops the amount silently, so callers need not check the slot item or hero
// first.
void SendExperience(const EntityPtr& to, int64_t amount) {
    if (to) to->SendEvent(ChangeExperienceEvent(amount));
}

// A new entity of the record at the level, or none (logged).
EntityPtr Recreate(const EntityPtr& like, int32_t level) {
    // Only the path of the given entity is used; its level and other state are not carried over.
    // The caller must give the new entity away or remove it.
    EntityPtr entity = OstrumEcs::SkillsUtils::CreateFromRecord(PathOf(like), "Disintegration");
    if (entity) LevelUtils::SetLevel(entity, level);
    return entity;
}

// Carries out the flags set by DecideBlock, one item group at a time. The appended owned items are
// part of the list here, so each is grouped with the rewards that replace it.
void ApplyBlock(const DisintegrationBlockData& block, const Receivers& to) {
    const EntityPtr slotItem = SlotItemOf(block.SlotType);
    std::map<const OstrumEcs::Entity*, std::string> keys;
    for (const Keyed& group : GroupByKey(block.DisintegrationElementsData, keys)) {
        // A first pass finds both elements, because handling either one needs the other, wherever
        // it stands in the list.
        const DisintegrationElementData* extracted = nullptr;
        const DisintegrationElementData* kept = nullptr;
        for (std::size_t i : group.Indices) {
            const DisintegrationElementData& e = block.DisintegrationElementsData[i];
            if (!extracted && e.IsRarityExtraction) extracted = &e;
            if (!kept && e.IsRetained()) kept = &e;
        }
        const int32_t keptLevel = kept ? kept->RewardUIData.Level : 0;
        for (std::size_t i : group.Indices) {
            const DisintegrationElementData& e = block.DisintegrationElementsData[i];
            if (e.IsRetained()) {
                // The rarer record at the retained item's level stands in for it; with nobody to
                // take it the reward itself stays pending.
                if (EntityPtr replacement = extracted ? Recreate(extracted->ItemEntity, keptLevel) : nullptr) {
                    // One of the two must go: if the replacement was given, the original reward is
                    // removed; if not, the replacement is. A retained level 6 common item with an
                    // extracted level 3 rare one is thus given as the rare item at level 6.
                    Ecs::RemoveEntity(GiveToPlayer(replacement, to, e.WillBeEquipped) ? e.ItemEntity : replacement);
                } else if (GiveToPlayer(e.ItemEntity, to, e.WillBeEquipped)) {
                    e.ItemEntity->RemoveIfPresent<RewardComponent>();
                }
            } else if (&e == extracted && e.IsOwned()) {
                // The owned item goes at its own level but at the rarity of the item replacing it.
                if (kept) {
                    if (EntityPtr stand = Recreate(kept->ItemEntity, e.RewardUIData.Level)) {
                        const int64_t exp = LevelUtils::GetDisintegrationExp(stand);
                        SendExperience(to.Hero, exp);
                        SendExperience(slotItem, exp);
                        Ecs::RemoveEntity(stand);
                    }
                }
                Ecs::RemoveEntity(e.ItemEntity);
            } else {
                // Rewards that are not kept, and replaced owned items whose rarity is not
                // extracted, pay their own experience to the slot item alone. An absent amount
                // counts as 0.
                SendExperience(slotItem, e.DisintegrationExp.value_or(0));
                Ecs::RemoveEntity(e.ItemEntity);
            }
        }
    }
}

} // namespace

// Changes no item: it reads the pending rewards and returns the plan. Equipment without a matching
// slot item falls through to the other rewards, so it is handed over instead of being lost.
DisintegrationPlan DisintegrationSystem::BuildBlocks() {
    DisintegrationPlan plan;
    for (const auto& node : Ecs::NodesOf<Nodes::RewardSystem_RewardItemNode>()) {
        const EntityPtr reward = node->EntityPtr();
        if (reward->Has<EquipableComponent>() && reward->Has<DisintegrationExperienceComponent>()) {
            const EquipmentSlotType type = SlotTypeOf(*reward);
            auto block = std::find_if(plan.Blocks.begin(), plan.Blocks.end(),
                                      [&](const DisintegrationBlockData& b) { return b.SlotType == type; });
            if (block != plan.Blocks.end()) {
                block->DisintegrationElementsData.emplace_back(reward);
                continue;
            }
            if (const EntityPtr slotItem = SlotItemOf(type)) {
                // Level and progress are read once, when the block is created, so the block keeps
                // the values from before any experience is paid out.
                const ExperienceProgress progress = LevelUtils::GetExperienceProgress(slotItem);
                plan.Blocks.emplace_back(type, LevelUtils::GetLevel(slotItem), progress.CurrentExp, progress.ExpToLevel,
                                         DisintegrationElementData(reward));
                continue;
            }
            Platform::Log::Error("Disintegration: no slot item of the slot type of \"" + PathOf(reward) +
                                 "\": it is handed over as it is");
        } else if (IsTopPanelReward(*reward)) {
            plan.TopPanelRewards.push_back(reward);
            continue;
        }
        RewardUIData card = RewardUIDataOf(reward);
        // Loot containers show level 0 on their card, whatever level the entity has.
        if (reward->Has<LootContainerComponent>()) card.Level = 0;
        plan.OtherRewards.emplace_back(reward, std::move(card));
    }

    // The owned items and their group keys are gathered once and shared by the blocks, instead of
    // being searched anew for each one.
    std::vector<std::pair<EntityPtr, std::string>> owned;
    for (const auto& node : Ecs::NodesOf<Nodes::UpgradeSlotScreenSystem_SelfItemNode>()) {
        const EntityPtr item = node->EntityPtr();
        owned.emplace_back(item, ItemUtils::GetGroupKey(PathOf(item)));
    }
    std::map<const OstrumEcs::Entity*, std::string> keys;
    // Deciding waits until the rewards are sorted into blocks, because the best item of a group is
    // known only when the group is complete.
    for (DisintegrationBlockData& block : plan.Blocks) DecideBlock(block, owned, keys);
    return plan;
}

void DisintegrationSystem::ApplyDecisions(const DisintegrationPlan& plan) {
    // Both receivers are fetched once, so the whole plan goes to the same user and hero even if
    // the selection changes meanwhile.
    const Receivers to{ItemUtils::GetUser(), HeroSelectionSystem::SelectedHero()};
    for (const EntityPtr& reward : plan.TopPanelRewards) {
        if (reward->Has<ExperienceItemComponent>()) {
            // Both receivers are required before either gains anything. Paying one and leaving the
            // reward pending would pay that one again next time.
            if (!to.User || !to.Hero) {
                Platform::Log::Error("Disintegration: no user or selected hero gains \"" + PathOf(reward) +
                                     "\": it stays pending");
                continue;
            }
            const auto* count = reward->Get<CountComponent>();
            // An experience item without a count is worth 0 and is still used up.
            const int64_t amount = count ? count->Count : 0;
            SendExperience(to.User, amount);
            SendExperience(to.Hero, amount);
            Ecs::RemoveEntity(reward);
        } else if (GiveToPlayer(reward, to, false)) {
            // Merged into a stack it is gone; as the first of its path it joined the group and is
            // no longer pending either.
            reward->RemoveIfPresent<RewardComponent>();
        }
    }
    for (const DisintegrationBlockData& block : plan.Blocks) ApplyBlock(block, to);
    for (const auto& [reward, card] : plan.OtherRewards) {
        if (GiveToPlayer(reward, to, false)) reward->RemoveIfPresent<RewardComponent>();
    }
    // Sent once after the whole plan, also when it was empty or some rewards stayed pending, so it
    // does not prove that nothing is left.
    Ecs::STUB()->SendEvent(RewardGivenToPlayerEvent{});
}

// Applies the same conditions under which BuildBlocks puts a reward into a block; the two must be
// changed together, or this would announce items that get no block.
bool DisintegrationSystem::WaitsForDisintegration(const OstrumEcs::Entity& reward) {
    return reward.Has<EquipableComponent>() && reward.Has<DisintegrationExperienceComponent>() &&
           SlotItemOf(SlotTypeOf(reward)) != nullptr;
}

bool DisintegrationSystem::AnyWaitsForDisintegration() {
    for (const auto& node : Ecs::NodesOf<Nodes::RewardSystem_RewardItemNode>())
        if (WaitsForDisintegration(node->GetEntity())) return true;
    return false;
}

// The plan is returned after it was applied, so its cards still describe the rewards, while
// entities in it may already have been removed.
DisintegrationPlan DisintegrationSystem::SettlePendingRewards() {
    DisintegrationPlan plan = BuildBlocks();
    ApplyDecisions(plan);
    return plan;
}

// Turns one item into experience for the user's item of the same slot type. The checks come before
// any change, so a refused item stays as it was.
void DisintegrationSystem::DisintegrateItem(DisintegrateItemEvent&, EquipableItemNode& node) {
    const EntityPtr item = node.EntityPtr();
    const EquipmentSlotType type = node.Get<EquipableComponent>().SlotType;
    const EntityPtr user = ItemUtils::GetUser();
    const auto* group = user ? user->Get<UserGroupComponent>() : nullptr;
    if (!group) {
        Platform::Log::Error("Disintegration of \"" + PathOf(item) + "\": there is no user");
        return;
    }
    EntityPtr receiver;
    // Takes the first member of the user's group with the same slot type; it receives the
    // experience and also supplies the table of amounts.
    for (const EntityPtr& member : OstrumEcs::EcsGroupController::MembersOf(*group)) {
        const auto* equipable = member->Get<EquipableComponent>();
        if (equipable && equipable->SlotType == type) {
            receiver = member;
            break;
        }
    }
    const auto* yield = receiver ? receiver->Get<DisintegrationExperienceComponent>() : nullptr;
    // Covers both a missing receiver and a receiver without a disintegration record.
    if (!yield) {
        Platform::Log::Error("Disintegration of \"" + PathOf(item) + "\": the user has no item of its slot type "
                             "with a disintegration record");
        return;
    }
    const int32_t level = node.Get<LevelComponent>().Level;
    // The level is used directly as an index: a table of three entries covers levels 0 to 2, and
    // level 3 is refused. The sign is tested first, since a negative level would turn into a huge
    // index.
    if (level < 0 || static_cast<std::size_t>(level) >= yield->ExperiencePerLevel.size()) {
        Platform::Log::Error("Disintegration of \"" + PathOf(item) + "\": \"" + PathOf(receiver) +
                             "\" lists no experience for level " + std::to_string(level));
        return;
    }
    receiver->SendEvent(ChangeExperienceEvent(yield->ExperiencePerLevel[static_cast<std::size_t>(level)]));
    // The item is taken out of its group before it is removed. The unit group is tried first, and
    // an item in neither group is simply removed.
    if (const auto unitGroup = item->GetShared<UnitGroupComponent>()) item->SendEvent(TakeEvent(unitGroup));
    else if (const auto userGroup = item->GetShared<UserGroupComponent>()) item->SendEvent(TakeEvent(userGroup));
    Ecs::RemoveEntity(item);
}

} // namespace Brevane
