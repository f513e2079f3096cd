#include "buffs/catalogue/party_auto_attack_bonus_buff_logic_system.h"

#include "battle/bonus_components.h"
#include "battle/vitals_events.h"
#include "buffs/catalogue/stat_buffs.h"
#include "ecs/ecs.h"
#include "meta/hero_components.h"
#include "meta/level_components.h"
#include "meta/level_utils.h"

namespace Brevane {

void PartyAutoAttackBonusBuffLogicSystem::ChangeStat(AddBuffEvent&, StatBuffNode& node) {
    const auto selected = OstrumEcs::Ecs::FirstNode<PartyAutoAttackNode>();
    if (!selected) return;
    OstrumEcs::EntityPtr hero = selected->EntityPtr();
    const PartyAutoAttackBonusBuffComponent& buff = node.Get<PartyAutoAttackBonusBuffComponent>();
    const int32_t level = node.Get<LevelComponent>().Level;
    // The Part allows a buff without factors or without fixed bonuses: that half adds nothing.
    const float factor = buff.Factors.empty() ? 0.0f : LevelUtils::GetLeveledValue(buff.Factors, level);
    const float fixed = buff.FixedBonuses.empty() ? 0.0f : LevelUtils::GetLeveledValue(buff.FixedBonuses, level);
    reached_[node.GetEntity().Id()] = Reached{hero, factor, fixed};
    hero->SendEvent(ChangePartyAutoAttackEvent(factor, fixed));
}

void PartyAutoAttackBonusBuffLogicSystem::RevertStat(EndBuffEvent&, StatBuffNode& node) {
    auto entry = reached_.find(node.GetEntity().Id());
    if (entry == reached_.end()) return;
    const Reached reached = entry->second;
    reached_.erase(entry);
    OstrumEcs::EntityPtr hero = reached.Hero.lock();
    if (!hero) return;
    if (hero->Has<SelectedComponent>()) {
        // Still the selected hero: the bonus system takes the amounts back from the party as well.
        hero->SendEvent(ChangePartyAutoAttackEvent(-reached.Factor, -reached.Fixed));
        return;
    }
    // The selection moved on: the party already lost this hero's whole bonus with its selection,
    // so only the hero's own sum gives the amounts back.
    if (auto* bonus = hero->Get<PartyAutoAttackBonusComponent>()) {
        bonus->BonusFactor -= reached.Factor;
        bonus->FixedBonus -= reached.Fixed;
    }
}

} // namespace Brevane
