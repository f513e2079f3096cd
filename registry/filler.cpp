/*
 * Hands the registry's component and event counts, node metadata and handler bindings to the ECS,
 * and registers the existing systems. The systems are gathered slice by slice into two lists;
 * RegisterInOrder takes the registrations and BindEntriesInOrder the bindings. FillEcsData does
 * neither of these, so a caller still has to register the systems and then fill the events. The
 * gathered lists are not kept: each call that needs one collects both afresh.
 */
#include "registry/filler.h"

#include <utility>

#include "ecs/ecs.h"
#include "registry/component_ids.h"
#include "registry/event_ids.h"
#include "registry/filler_parts.h"
#include "registry/node_metadata.h"
#include "registry/systems.h"
#include "ui/battle/battle_view_answers.h"
#include "ui/equipment/equipment_view_answers.h"
#include "ui/screens/level_ui.h"
#include "ui/screens/perk_view_answers.h"
#include "ui/screens/upgrade_slot_view_answers.h"
#include "ui/vfx/chain_beam_answers.h"

namespace Brevane {

namespace {

// The class of the whole list checks every system and that none is listed twice; its members are
// instantiated slice by slice.
using Systems = Registry::SystemList<Registry::ExistingSystems>;

struct ExistingSystems {
    std::vector<Registry::PendingRegistration> Registrations;
    std::vector<Registry::RankedBindEntry> Bindings;
};

// The comma fold runs left to right, so slice 0 appends to both lists before slice 1 does.
template <std::size_t... Parts>
void AddAllParts(ExistingSystems& all, std::index_sequence<Parts...>) {
    (Registry::AddExistingSystems<Parts>(all.Registrations, all.Bindings), ...);
}

ExistingSystems CollectExistingSystems() {
    ExistingSystems all;
    all.Registrations.reserve(Systems::COUNT);
    AddAllParts(all, std::make_index_sequence<Registry::EXISTING_SYSTEM_PARTS>());
    return all;
}

} // namespace

void EcsCodeGeneratedFiller::FillEcsData() {
    FillComponentsIds();
    // Components go first because the node metadata is filed under the component slots made here.
    FillNodesIds();
    AnswerBattleViewRequests();
    UI::AnswerLevelViewRequests();
    UI::AnswerPerkViewRequests();
    UI::AnswerUpgradeSlotViewRequests();
    UI::AnswerEquipmentViewRequests();
    UI::AnswerChainBeamRequests();
}

void EcsCodeGeneratedFiller::FillComponentsIds() {
    OstrumEcs::Ecs::FillComponentsIds(Registry::COMPONENT_TYPES_COUNT, Registry::EVENT_TYPES_COUNT);
}

void EcsCodeGeneratedFiller::FillNodesIds() {
    OstrumEcs::Ecs::FillNodesIds(Registry::AllNodeMetaData(), Registry::NODES_COUNT);
}

void EcsCodeGeneratedFiller::FillEventsIds() { OstrumEcs::Ecs::FillEventsIds(ExistingBindEntries()); }

std::vector<OstrumEcs::SystemBindEntry> EcsCodeGeneratedFiller::ExistingBindEntries() {
    return Registry::BindEntriesInOrder(CollectExistingSystems().Bindings);
}

int16_t EcsCodeGeneratedFiller::NODES_COUNT() { return OstrumEcs::Ecs::NodesCount(); }

std::vector<Registry::RegisteredSystem> EcsCodeGeneratedFiller::RegisterExistingSystems() {
    return Registry::RegisterInOrder(CollectExistingSystems().Registrations);
}

// Read from the type list at compile time, so it does not depend on registration having run.
std::size_t EcsCodeGeneratedFiller::ExistingSystemsCount() { return Systems::COUNT; }

} // namespace Brevane
