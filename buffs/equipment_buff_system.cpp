/*
 * Ties each equip to the buff entities it made through put_, keyed by item id. AddBuff opens a
 * record and appends one entry per path; RemoveBuff takes the record out and walks the same paths
 * by index. Events sent on the way may run the other handler before the first returns, so both
 * walk copies of the paths, and AddBuff checks its serial after each buff.
 */
#include "buffs/equipment_buff_system.h"

#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/buff_kind_utils.h"
#include "buffs/equipment_buff_component.h"
#include "ecs/group.h"
#include "items/equipment_components.h"
#include "items/item_events.h"
#include "items/ownership_components.h"
#include "meta/level_utils.h"
#include "skills/skills_utils.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

std::shared_ptr<BuffGroupComponent> HoldersBuffGroup(const EquippedComponent& equipped) {
    const EntityPtr holder = equipped.GroupParent ? OstrumEcs::EcsGroupController::GetGroupOwner(*equipped.GroupParent) : nullptr;
    return holder ? holder->GetShared<BuffGroupComponent>() : nullptr;
}

bool IsMemberOf(const EntityPtr& buff, const BuffGroupComponent& group) {
    // A null buff, one without a group and one no longer registered all count as not in the group.
    const BuffGroupComponent* own = buff ? buff->Get<BuffGroupComponent>() : nullptr;
    return own && own->GroupId == group.GroupId && buff->IsRegistered();
}

} // namespace

void EquipmentBuffSystem::AddBuff(OstrumEcs::NodeAddedEvent&, EquippedItemNode& node) {
    const EntityPtr item = node.EntityPtr();
    const std::shared_ptr<BuffGroupComponent> group = HoldersBuffGroup(node.Get<EquippedComponent>());
    if (!group) return;
    const EntityPtr target = OstrumEcs::EcsGroupController::GetGroupOwner(*group);
    const int32_t level = LevelUtils::GetLevel(item);
    const std::vector<std::string> paths = node.Get<EquipmentBuffComponent>().BuffConfigPaths;
    const uint64_t id = item->Id();
    const uint64_t serial = ++lastSerial_;
    // Stored before the first buff is applied, so that an unequip set off by that buff already
    // finds a record to take.
    put_[id] = Equip{serial, {}};
    for (const std::string& path : paths) {
        const EntityPtr buff = OstrumEcs::SkillsUtils::CreateFromRecord(path, "Equipment buff");
        PutBuff made;
        if (buff) {
            if (LevelComponent* own = buff->Get<LevelComponent>()) own->Level = level;
            buff->SendEvent(UseBuffEvent(target, group, std::nullopt));
            // Being in the holder's group after the event shows that the buff joined as itself.
            // Otherwise the entry stays unjoined, and RemoveBuff looks the buff up by path.
            if (IsMemberOf(buff, *group)) made = {true, buff};
        }
        // Looked up again: applying the buff may have unequipped the item, whose unequip then
        // took what this equip had recorded. Nothing more is put, and the buff just put goes too.
        const auto entry = put_.find(id);
        // The serial matters when the item was unequipped and equipped again meanwhile: an entry
        // exists, but with serial 5 where this call holds 4.
        if (entry == put_.end() || entry->second.Serial != serial) {
            if (made.Joined && IsMemberOf(buff, *group)) buff->SendEvent(EndBuffEvent(false, false));
            return;
        }
        // Pushed even when nothing was made, to keep Put in step with the paths: if the second of
        // three fails, the third is still at index 2.
        entry->second.Put.push_back(std::move(made));
    }
}

void EquipmentBuffSystem::RemoveBuff(OstrumEcs::NodeRemoveEvent&, EquippedItemNode& node) {
    const EntityPtr item = node.EntityPtr();
    std::vector<PutBuff> put;
    // The record is erased before any event goes out and before the group check, so it does not
    // outlive the equip even when the holder has no group.
    if (auto it = put_.find(item->Id()); it != put_.end()) {
        put = std::move(it->second.Put);
        put_.erase(it);
    }
    const std::shared_ptr<BuffGroupComponent> group = HoldersBuffGroup(node.Get<EquippedComponent>());
    if (!group) return;
    const std::vector<std::string> paths = node.Get<EquipmentBuffComponent>().BuffConfigPaths;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EntityPtr buff;
        if (i < put.size() && put[i].Joined) {
            buff = put[i].Buff.lock();
            // This item's own buff has ended already (dispelled, run out): nothing of it is left.
            if (!IsMemberOf(buff, *group)) continue;
        } else {
            buff = BuffKindUtils::FirstWithPath(*group, paths[i]);
        }
        if (!buff) continue;
        // A buff with a count above 0 only loses one and stays; at 0, or without a CountComponent,
        // it is ended.
        if (CountComponent* count = buff->Get<CountComponent>(); count && count->Count > 0) {
            buff->SendEvent(ChangeCountEvent(-1));
            continue;
        }
        buff->SendEvent(EndBuffEvent(false, false));
    }
}

} // namespace Brevane
