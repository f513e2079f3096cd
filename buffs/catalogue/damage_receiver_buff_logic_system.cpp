#include "buffs/catalogue/damage_receiver_buff_logic_system.h"

#include "battle/source_component.h"
#include "buffs/buff_events.h"
#include "buffs/catalogue/damage_buffs.h"

namespace Brevane::Logic {

void DamageReceiverBuffLogicSystem::AffectBuff(DamageDataAffectEvent& e, AppliedBuffNode& node) {
    if (!e.DamageData || e.DamageData->Damages.empty()) return;
    // The first entry tells the kind of the hit; later entries are not looked at.
    if (e.DamageData->Damages.front().DamageType != node.Get<DamageReceiverBuffComponent>().DamageType) return;

    // The nearest buff of the chain that caused this one; copied, as the answer may change it.
    const std::vector<OstrumEcs::EntityPtr> sources = node.Get<SourceComponent>().Sources;
    OstrumEcs::EntityPtr receiver;
    for (auto it = sources.rbegin(); it != sources.rend(); ++it)
        if (*it && (*it)->Has<BuffComponent>()) {
            receiver = *it;
            break;
        }
    if (!receiver) return;

    auto damageData = e.DamageData; // kept alive through the answer
    BuffDamageReceivedEvent received(damageData->Damages);
    receiver->SendEvent(received);
    damageData->Damages = std::move(received.Damages);
}

} // namespace Brevane::Logic
