#include "buffs/catalogue/damage_to_dot_buff_logic_system.h"

#include <cmath>
#include <memory>
#include <string>

#include "buffs/catalogue/buff_owner_utils.h"
#include "buffs/catalogue/damage_buffs.h"
#include "ecs/ecs.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "platform/log.h"
#include "platform/time.h"

namespace Brevane::Logic {

DamageToDotBuffLogicSystem::~DamageToDotBuffLogicSystem() { Stop(); }

int64_t DamageToDotBuffLogicSystem::WholeSecondOf(double gameTime) {
    return static_cast<int64_t>(std::floor(gameTime + TICK_TOLERANCE));
}

void DamageToDotBuffLogicSystem::StartGlobalRoutine(OstrumEcs::NodeAddedEvent&, AppliedBuffNode&) {
    if (globalRoutine) return;
    globalRoutine = Utils::MainThreadDispatcher::StartRoutine(GlobalRoutine());
}

void DamageToDotBuffLogicSystem::ApplyBuff(DamageDataAffectEvent& e, AppliedBuffNode& node) {
    if (!e.DamageData || e.DamageData->Damages.empty()) return;
    auto buff = node.EntityPtr();
    // A hit the burn of a buff of this same record deals is not burnt again.
    if (buff->ConfigPath)
        for (const auto& source : e.Sources)
            if (source && source->ConfigPath == buff->ConfigPath) return;

    const auto& dot = node.Get<DamageToDotBuffComponent>();
    if (dot.Duration < 1 || !std::isfinite(dot.ConversionFactor)) {
        Platform::Log::Error("Damage-to-burn buff \"" + buff->ConfigPath.value_or("?") +
                             "\" needs a Duration of at least 1 and a finite ConversionFactor; nothing converted");
        return;
    }
    const float sum = e.DamageData->Sum();
    if (!(sum > 0.0f)) return; // a heal, or damage and heal cancelling out

    const DamageData kept = *e.DamageData * (1.0f - dot.ConversionFactor);
    const DamageData converted = *e.DamageData * dot.ConversionFactor;
    e.DamageData->Damages = kept.Damages;
    const float total = converted.Sum();
    buffsData[buff->Id()].emplace_back(total, total / static_cast<float>(dot.Duration));
}

void DamageToDotBuffLogicSystem::RemoveBuff(OstrumEcs::NodeRemoveEvent&, AppliedBuffNode& node) {
    const uint64_t id = node.GetEntity().Id();
    // What the leaving buff had not dealt yet is lost with it.
    buffsData.erase(id);
    for (const auto& other : OstrumEcs::Ecs::NodesOf<AppliedBuffNode>())
        if (other && other->IsBuilt() && other->GetEntity().Id() != id) return;
    Stop();
}

void DamageToDotBuffLogicSystem::Stop() {
    Utils::MainThreadDispatcher::StopRoutine(globalRoutine);
    globalRoutine.reset();
    ++generation_;
    buffsData.clear();
}

Platform::Routine DamageToDotBuffLogicSystem::GlobalRoutine() {
    // Ticks fall on whole seconds of game time. Every whole second passed since the last tick is
    // dealt, so a long frame (a hitch, a raised time scale) loses no tick.
    // A burn that kills its last owner stops this routine: the seconds still due are then dropped.
    const uint64_t generation = generation_;
    int64_t lastSecond = WholeSecondOf(Platform::Time::GameTimeAsDouble());
    for (;;) {
        co_await Platform::NextFrame{};
        if (Platform::Time::TimeScale() == 0.0f) continue;
        const int64_t second = WholeSecondOf(Platform::Time::GameTimeAsDouble());
        for (; lastSecond < second && generation == generation_; ++lastSecond) Tick();
        if (generation != generation_) co_return;
    }
}

void DamageToDotBuffLogicSystem::Tick() {
    for (const auto& node : OstrumEcs::Ecs::NodesOf<AppliedBuffNode>()) {
        if (!node || !node->IsBuilt()) continue;
        auto buff = node->EntityPtr();
        if (!buff) continue;
        const uint64_t id = buff->Id();
        // Looked up again per entry: a tick's handlers may add hits to the list or end buffs.
        for (std::size_t i = 0;; ++i) {
            auto found = buffsData.find(id);
            if (found == buffsData.end() || i >= found->second.size()) break;
            if (!node->IsBuilt() || !buff->Has<BuffGroupComponent>()) break;
            DamageToDotData& data = found->second[i];
            if (!(data.DamageLeft > 0.0f)) continue;
            data.DamageLeft -= data.DamageTick;
            const float tick = data.DamageTick;
            auto owner = BuffOwnerUtils::GroupOwnerOf(*node);
            if (!owner) continue;
            owner->SendEvent(DealDamageEvent({buff}, std::make_shared<DamageData>(DamageType::FIRE, tick, false)));
        }
    }
}

} // namespace Brevane::Logic
