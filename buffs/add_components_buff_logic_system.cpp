/*
 * Lends an owner the components of a record while a buff lasts. ChangeStat makes a temporary
 * entity from the record, clones onto the owner the types it lacks and notes them in added_ under
 * the buff's id; RevertBuff removes the noted types. An entry's presence also tells ChangeStat,
 * between two grants, whether the buff is still running.
 */
#include "buffs/add_components_buff_logic_system.h"

#include <string>

#include "buffs/buff_components.h"
#include "buffs/granting_buff_components.h"
#include "ecs/ecs.h"
#include "ecs/group.h"
#include "platform/log.h"
#include "skills/skills_utils.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

void AddComponentsBuffLogicSystem::ChangeStat(AddBuffEvent&, AppliedBuffNode& node) {
    const EntityPtr buff = node.EntityPtr();
    const EntityPtr owner = OstrumEcs::EcsGroupController::GetGroupOwner(node.Get<BuffGroupComponent>());
    if (!owner) return;
    // A copy: the node goes when a grant ends the buff.
    const std::string path = node.Get<AddComponentsBuffComponent>().EntityWithComponentsPath;
    const EntityPtr source = OstrumEcs::SkillsUtils::CreateFromRecord(path, "Components of a buff");
    if (!source) return;
    const uint64_t id = buff->Id();
    // Creates the entry before the first grant. Without it, the lookup after that grant would find
    // nothing and take the buff for ended.
    added_[id];
    for (const OstrumEcs::ComponentPtr& component : source->GetAllComponents()) {
        const int16_t type = component->TypeId();
        if (owner->HasComponent(type)) {
            Platform::Log::Warning("Buff " + std::to_string(buff->Id()) + " would grant a component of type " +
                                   std::to_string(type) + " from \"" + path + "\" that its owner holds: the owner's is kept");
            continue;
        }
        OstrumEcs::ComponentPtr copy = component->Clone();
        if (!copy) {
            Platform::Log::Warning("Buff " + std::to_string(buff->Id()) + ": the component of type " + std::to_string(type) +
                                   " from \"" + path + "\" cannot be copied and is skipped");
            continue;
        }
        owner->AddComponent(copy);
        // The nodes this addition completed may have ended the buff (its owner died, a same buff
        // replaced it): its end took back what it had granted so far, and erased its entry.
        const auto entry = added_.find(id);
        if (entry == added_.end()) {
            // The end could not take this component back, as its type was not noted yet. Comparing
            // pointers makes sure that only this copy goes, not another component of the same type
            // that has since taken its place.
            if (owner->GetIComponent<OstrumEcs::IComponent>(type) == copy.get()) owner->RemoveComponentIfPresent(type);
            break;
        }
        // If the record has types 3, 5 and 8 and the owner already holds 5, the entry ends up as
        // 3, 8.
        entry->second.push_back(type);
    }
    OstrumEcs::Ecs::RemoveEntity(source);
}

void AddComponentsBuffLogicSystem::RevertBuff(EndBuffEvent&, AppliedBuffNode& node) {
    const EntityPtr owner = OstrumEcs::EcsGroupController::GetGroupOwner(node.Get<BuffGroupComponent>());
    const auto it = added_.find(node.EntityPtr()->Id());
    if (it == added_.end()) return;
    // The list is moved out and the entry erased before any component goes, so handlers set off by
    // a removal find the buff already settled. The entry also goes when there is no owner left.
    const std::vector<int16_t> types = std::move(it->second);
    added_.erase(it);
    if (!owner) return;
    for (const int16_t type : types) owner->RemoveComponentIfPresent(type);
}

} // namespace Brevane
