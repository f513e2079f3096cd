#include "registry/filler.h"

#include "ecs/ecs.h"
#include "registry/component_ids.h"
#include "registry/event_ids.h"
#include "registry/node_metadata.h"
#include "registry/systems.h"
#include "ui/battle/battle_view_answers.h"

namespace Brevane {

using Systems = Registry::SystemList<Registry::ExistingSystems>;

void EcsCodeGeneratedFiller::FillEcsData() {
    FillComponentsIds();
    FillNodesIds();
    AnswerBattleViewRequests();
}

void EcsCodeGeneratedFiller::FillComponentsIds() {
    OstrumEcs::Ecs::FillComponentsIds(Registry::COMPONENT_TYPES_COUNT, Registry::EVENT_TYPES_COUNT);
}

void EcsCodeGeneratedFiller::FillNodesIds() {
    OstrumEcs::Ecs::FillNodesIds(Registry::AllNodeMetaData(), Registry::NODES_COUNT);
}

void EcsCodeGeneratedFiller::FillEventsIds() { Systems::FillEventsIds(); }

int16_t EcsCodeGeneratedFiller::NODES_COUNT() { return OstrumEcs::Ecs::NodesCount(); }

std::vector<Registry::RegisteredSystem> EcsCodeGeneratedFiller::RegisterExistingSystems() {
    return Systems::Register();
}

std::size_t EcsCodeGeneratedFiller::ExistingSystemsCount() { return Systems::COUNT; }

} // namespace Brevane
