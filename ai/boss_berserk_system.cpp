/*
 * Turns overheal into berserk stacks for the active boss: each overheal event adds to the battle's
 * one counter, and every full threshold is taken off it and sent to the boss as a buff. Without a
 * counter nothing is counted.
 */
#include "ai/boss_berserk_system.h"

#include <cmath>
#include <exception>
#include <string>

#include "ai/berserk_count.h"
#include "ai/boss_berserk_config.h"
#include "buffs/buff_events.h"
#include "ecs/ecs.h"
#include "platform/log.h"
#include "skills/skills_utils.h"

namespace Brevane {

void BossBerserkSystem::UpdateBerserk(OverhealEvent& e, HealthNode&) {
    const auto counterNode = OstrumEcs::Ecs::FirstNode<BerserkerCountNode>();
    if (!counterNode) return;
    const OstrumEcs::EntityPtr counterHolder = counterNode->EntityPtr();
    // A NaN or an infinity would stay in the running sum for good, and an infinite sum would never
    // let the loop below end.
    if (!std::isfinite(e.Overheal)) {
        Platform::Log::Error("An overheal that is not a finite number was not counted for the berserk stacks");
        return;
    }
    BerserkCountComponent& counter = counterNode->Get<BerserkCountComponent>();
    counter.CurrentOverheal += e.Overheal;
    // A threshold of 0 or less buys no stacks (it would never leave the stacking loop).
    if (!(counter.OverhealToStack > 0.0f) || counter.CurrentOverheal < counter.OverhealToStack) return;

    const auto bossNode = OstrumEcs::Ecs::FirstNode<Nodes::AISystem_ActiveBossNode>();
    if (!bossNode) return; // the overheal stays counted for later
    const OstrumEcs::EntityPtr boss = bossNode->EntityPtr();
    std::shared_ptr<const BossBerserkConfig> config;
    try {
        config = BossBerserkConfig::INSTANCE();
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("No \"boss-berserker-config\": no berserk stacks given: ") + error.what());
        return;
    }
    if (!config) return;
    while (true) {
        // Fetched anew each turn, since the buff's handlers may change or remove the counter. With
        // a threshold of 100 and 250 counted, two stacks are given and 50 remain.
        BerserkCountComponent* c = counterHolder->Get<BerserkCountComponent>();
        if (!c || !(c->OverhealToStack > 0.0f) || c->OverhealToStack > c->CurrentOverheal) break;
        // Taken off before the buff is sent, so an overheal raised by its handlers cannot buy the
        // same stack again.
        c->CurrentOverheal -= c->OverhealToStack;
        ++c->Stacks;
        const OstrumEcs::EntityPtr buff =
            OstrumEcs::SkillsUtils::CreateFromRecord(config->BerserkerBuff, "Berserker buff of the boss");
        if (buff) buff->SendEvent(UseBuffEvent(boss, std::nullopt));
    }
}

} // namespace Brevane
