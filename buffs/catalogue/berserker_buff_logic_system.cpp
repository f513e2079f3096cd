#include "buffs/catalogue/berserker_buff_logic_system.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "battle/source_component.h"
#include "battle/vitals_events.h"
#include "buffs/buff_stack_components.h"
#include "buffs/catalogue/berserker_buff.h"
#include "buffs/catalogue/buff_owner_utils.h"
#include "platform/log.h"

namespace Brevane::Logic {

namespace {

// Entry `count` of a per-stack list. A list that holds no entry for the count is a broken record:
// it is logged, and the last entry (0 for an empty list) stands in, so nothing reads past it.
float ReadAtCount(const std::vector<float>& values, int32_t count, std::string_view listName,
                  const OstrumEcs::Entity& buff) {
    if (count >= 0 && static_cast<std::size_t>(count) < values.size()) return values[static_cast<std::size_t>(count)];
    if (values.empty()) {
        Platform::Log::Error("Berserker buff " + buff.ToString() + ": " + std::string(listName) +
                             " is empty; stack count " + std::to_string(count) + " gives 0");
        return 0.0f;
    }
    const std::size_t used = count < 0 ? 0 : values.size() - 1;
    Platform::Log::Error("Berserker buff " + buff.ToString() + ": " + std::string(listName) + " has no entry for stack count " +
                         std::to_string(count) + "; entry " + std::to_string(used) + " is used");
    return values[used];
}

} // namespace

BerserkerBuffLogicSystem::Power BerserkerBuffLogicSystem::PowerAtCount(AppliedBuffNode& node) {
    const BerserkerBuffComponent& buff = node.Get<BerserkerBuffComponent>();
    const int32_t count = node.Get<StackComponent>().Count;
    return Power{ReadAtCount(buff.ArmorFactor, count, "ArmorFactor", node.GetEntity()),
                 ReadAtCount(buff.DamageFactor, count, "DamageFactor", node.GetEntity())};
}

void BerserkerBuffLogicSystem::Send(AppliedBuffNode& node, const OstrumEcs::EntityPtr& owner, Power power) {
    owner->SendEvent(ChangeArmorEvent(node.Get<SourceComponent>().Sources, power.Armor));
    owner->SendEvent(ChangeDamageBonusEvent(0, power.Damage));
}

void BerserkerBuffLogicSystem::ApplyBuff(AddBuffEvent&, AppliedBuffNode& node) {
    auto owner = BuffOwnerUtils::FirstUnitOf(node);
    if (!owner) return;
    const Power power = PowerAtCount(node);
    held_[node.GetEntity().Id()] = power;
    Send(node, owner, power);
}

void BerserkerBuffLogicSystem::CancelBuff(EndBuffEvent&, AppliedBuffNode& node) {
    // The pair actually held, not the pair of the current count: a stack change to 0 ends a buff
    // that ends without stacks before the stack handler below has moved the stats to count 0.
    auto entry = held_.find(node.GetEntity().Id());
    if (entry == held_.end()) return;
    const Power held = entry->second;
    held_.erase(entry);
    auto owner = BuffOwnerUtils::FirstUnitOf(node);
    if (!owner) return;
    Send(node, owner, Power{-held.Armor, -held.Damage});
}

void BerserkerBuffLogicSystem::UpdateStacksPower(ChangeStackEvent&, AppliedBuffNode& node) {
    auto entry = held_.find(node.GetEntity().Id());
    if (entry == held_.end()) return;
    auto owner = BuffOwnerUtils::FirstUnitOf(node);
    if (!owner) return;
    // Both pairs are read before anything is sent.
    const Power previous = entry->second;
    const Power current = PowerAtCount(node);
    entry->second = current;
    Send(node, owner, Power{-previous.Armor, -previous.Damage});
    Send(node, owner, current);
}

} // namespace Brevane::Logic
