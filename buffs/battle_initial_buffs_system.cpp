/*
 * Turns lists of record paths held by units into live buffs and skill uses. The end of the
 * countdown runs through the units that list battle-start buffs or skills, while an added node
 * with initial buffs is served on its own at once. Buffs of both kinds go through PutBuffs, which
 * prepares a new entity and sends it UseBuffEvent; skills come from the entity cache and are
 * released after UseSkillEvent. Lists are copied before the first event, since handlers may change
 * them.
 */
#include "buffs/battle_initial_buffs_system.h"

#include <string>
#include <vector>

#include "battle/source_component.h"
#include "battle/source_utils.h"
#include "battle/unit_kind_markers.h"
#include "buffs/battle_start_components.h"
#include "buffs/buff_components.h"
#include "buffs/buff_events.h"
#include "buffs/buff_kind_utils.h"
#include "buffs/initial_buffs_component.h"
#include "ecs/ecs.h"
#include "meta/level_utils.h"
#include "skills/skill_events.h"
#include "skills/skills_utils.h"

namespace Brevane {

using OstrumEcs::EntityPtr;

namespace {

// Each path made into a buff at the unit's level (for a buff that has one) and applied to the
// unit with no slot; `chain` replaces the buff's sources when given, else the unit is appended.
void PutBuffs(const EntityPtr& unit, const std::vector<std::string>& paths, const std::vector<EntityPtr>* chain,
              const char* purpose) {
    // Read once, so a level change caused by one of these buffs does not reach the later ones.
    const int32_t level = LevelUtils::GetLevel(unit);
    for (const std::string& path : paths) {
        const EntityPtr buff = OstrumEcs::SkillsUtils::CreateFromRecord(path, purpose);
        if (!buff) continue;
        if (LevelComponent* own = buff->Get<LevelComponent>()) own->Level = level;
        SourceComponent* source = buff->Get<SourceComponent>();
        if (!source) source = buff->AddComponent(OstrumEcs::NewComponent<SourceComponent>()).get();
        // With sources [A] in the record, no chain gives [A, unit], while a chain [S, unit] drops
        // A. This has to precede the event, because a timer started for the buff reads the chain
        // to find the bonus duration.
        if (chain) source->Sources = *chain;
        else source->Sources.push_back(unit);
        buff->SendEvent(UseBuffEvent(unit, unit->GetShared<BuffGroupComponent>(), std::nullopt));
    }
}

} // namespace

void BattleInitialBuffsSystem::ApplyBuffs(BattleCountedDownEvent&, OstrumEcs::EntityStubNode&) {
    for (const auto& node : OstrumEcs::Ecs::NodesOf<InitialBattleBuffsNode>()) {
        // Tested as each node's turn comes, so a node taken apart by buffs sent earlier in this
        // loop is passed over.
        if (!node->IsBuilt()) continue;
        // A copy: a buff applied here may edit the list (battle-initial buffs).
        const std::vector<std::string> paths = node->Get<BattleInitialBuffsComponent>().BuffsToApplyOnBattleStart;
        PutBuffs(node->EntityPtr(), paths, nullptr, "Battle-start buff");
    }
}

void BattleInitialBuffsSystem::ApplySkills(BattleCountedDownEvent&, OstrumEcs::EntityStubNode&) {
    for (const auto& node : OstrumEcs::Ecs::NodesOf<InitialBattleSkillsNode>()) {
        if (!node->IsBuilt()) continue;
        const EntityPtr unit = node->EntityPtr();
        const auto& listed = node->Get<BattleInitialSkillsComponent>().SkillsToApplyOnBattleStart;
        if (!listed) continue;
        // The reference points into the component, which a skill used below could change or
        // remove.
        const std::vector<std::string> paths = *listed;
        for (const std::string& path : paths) {
            const EntityPtr skill = BuffKindUtils::FetchFromCache(path, "Battle-start skill");
            if (!skill) continue;
            if (!skill->Has<SourceComponent>()) skill->Add<SourceComponent>();
            SourceUtils::SetSourceToChild(unit, skill);
            const EntityPtr target = OstrumEcs::SkillsUtils::FirstAITarget(skill, unit);
            skill->SendEvent(UseSkillEvent(unit, target));
            // Comes after the event, and an entity the cache does not keep is only queued for
            // removal, so a cast just begun can still finish.
            BuffKindUtils::ReleaseAfterUse(skill, path);
        }
    }
}

void BattleInitialBuffsSystem::ApplyBuff(OstrumEcs::NodeAddedEvent&, InitialBuffsNode& node) {
    const EntityPtr unit = node.EntityPtr();
    // A unit with sources [S] gives [S, unit], so its initial buffs also trace back to whatever
    // the unit came from.
    const std::vector<EntityPtr> chain = BuffKindUtils::ChainOf(unit);
    const std::vector<std::string> paths = node.Get<InitialBuffsComponent>().Buffs;
    PutBuffs(unit, paths, &chain, "Initial buff");
}

} // namespace Brevane
