/*
 * Compares the handler tables held by the ECS with golden rows and collects every difference as a
 * line of text instead of stopping at the first. The golden rows are first indexed by list, one
 * list per event and one per node type and direction (added or removed), and each live list is
 * then walked in order against its own index. Both passes share one list check, which looks a
 * binding up by system, method and node and then compares priority, node name and order. The
 * completeness argument decides whether absent rows and exact positions count as faults too.
 */
#include "binding_check.h"

#include <map>
#include <tuple>

#include "ecs/ecs.h"
#include "ecs/event.h"

namespace RegistryGolden {

namespace {

using OstrumEcs::Binding;
using OstrumEcs::Ecs;

// Puts system, method, node and priority in each fault line, so a binding can be found from the
// text alone.
std::string Describe(const Binding& b) {
    return std::string(b.SystemName) + "." + std::string(b.MethodName) + " (node " + std::to_string(b.NodeTypeId) +
           " " + std::string(b.NodeName) + ", priority " + std::to_string(b.Priority) + ")";
}

// What identifies a row inside one list: system, method and node (a method may be bound to several
// nodes; no list holds one system's method twice for one node).
using RowKey = std::tuple<std::string, std::string, int>;

// The part of a golden row that is compared after the key has matched. Position is the row's index
// within its own list, not within the whole golden table.
struct GoldenRow {
    int Position;
    int Priority;
    std::string Node;
};

// Checks one list of bindings against the golden rows of that list.
void CheckList(const std::string& list, const std::vector<Binding>& bindings, int expectedEventId,
               int expectedNodeId, const std::map<RowKey, GoldenRow>& rows, Completeness completeness,
               std::vector<std::string>& faults) {
    // Starts below every valid position, so a first binding at golden position 0 passes the order
    // check.
    int lastPosition = -1;
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const Binding& b = bindings[i];
        const std::string where = list + ": " + Describe(b);
        if (b.EventTypeId != expectedEventId)
            faults.push_back(where + " is bound to event " + std::to_string(b.EventTypeId));
        // A negative expected node means a per-event list, where bindings of different nodes stand
        // side by side. In a per-node list a misfiled binding also fails the lookup below, because
        // that list's rows carry only its own node id, so it gives two faults.
        if (expectedNodeId >= 0 && b.NodeTypeId != expectedNodeId)
            faults.push_back(where + " is filed under node " + std::to_string(expectedNodeId));
        if (!b.System || !b.Method) faults.push_back(where + " has no system instance or no handler");
        auto it = rows.find(RowKey{std::string(b.SystemName), std::string(b.MethodName), b.NodeTypeId});
        if (it == rows.end()) {
            faults.push_back(where + " has no golden row");
            // Without a row there is nothing to compare, and the order check goes on from the last
            // matched binding.
            continue;
        }
        const GoldenRow& row = it->second;
        if (b.Priority != row.Priority)
            faults.push_back(where + " has priority " + std::to_string(b.Priority) + ", the golden row " +
                             std::to_string(row.Priority));
        if (b.NodeName != row.Node)
            faults.push_back(where + " names its node " + std::string(b.NodeName) + ", the golden row " + row.Node);
        // Gaps are allowed, steps back are not: golden positions 0, 3, 2 give one fault, at the 2.
        // Equal positions are a fault as well.
        if (row.Position <= lastPosition)
            faults.push_back(where + " comes after a binding of golden position " + std::to_string(lastPosition) +
                             " but its own golden position is " + std::to_string(row.Position));
        if (completeness == Completeness::Complete && row.Position != static_cast<int>(i))
            faults.push_back(where + " is at position " + std::to_string(i) + ", golden position " +
                             std::to_string(row.Position));
        // Keeps the highest position seen, so after 0, 3, 2 a following 4 is still in order while
        // another 2 is reported again.
        lastPosition = std::max(lastPosition, row.Position);
    }
    // Catches golden rows that no binding matched, which the walk over the live bindings can't
    // see.
    if (completeness == Completeness::Complete && bindings.size() != rows.size())
        faults.push_back(list + ": " + std::to_string(bindings.size()) + " bindings, golden " +
                         std::to_string(rows.size()));
}

} // namespace

std::vector<std::string> CheckBindings(const Tables& golden, Completeness completeness) {
    std::vector<std::string> faults;

    std::map<int, std::map<RowKey, GoldenRow>> byEvent;
    std::map<int, std::string> eventNames;
    for (const EventType& e : golden.Events) eventNames[e.Id] = e.Name;
    // Rows with the same system, method and node in one event would overwrite each other here, so
    // the key must be unique within a list.
    for (const EventHandler& h : golden.EventHandlers)
        byEvent[h.EventId][RowKey{h.System, h.Method, h.NodeId}] = {h.Position, h.Priority, h.Node};

    const int eventTypes = Ecs::EventTypesCount();
    if (eventTypes != static_cast<int>(golden.Events.size()))
        faults.push_back("the handler table has " + std::to_string(eventTypes) + " event slots, golden " +
                         std::to_string(golden.Events.size()));
    for (int id = 0; id < eventTypes; ++id) {
        const auto& bindings = Ecs::EventHandlers(static_cast<int16_t>(id));
        // Indexing the map gives an empty name for an id the golden table lacks, so the fault line
        // is still built.
        const std::string list = "event " + std::to_string(id) + " " + eventNames[id];
        // The two node events are filed per node type; their event slots stay empty.
        if (id == OstrumEcs::NodeAddedEvent::TYPE_ID || id == OstrumEcs::NodeRemoveEvent::TYPE_ID) {
            if (!bindings.empty()) faults.push_back(list + ": node event bindings in the per-event table");
            continue;
        }
        // An event with no golden rows gets an empty index, so each binding found there is
        // reported as having no row.
        CheckList(list, bindings, id, -1, byEvent[id], completeness, faults);
    }

    std::map<std::pair<int, bool>, std::map<RowKey, GoldenRow>> byNode;
    std::map<int, std::string> nodeNames;
    for (const NodeType& n : golden.Nodes) nodeNames[n.Id] = n.Name;
    for (const NodeHandler& h : golden.NodeHandlers)
        byNode[{h.NodeId, h.Added}][RowKey{h.System, h.Method, h.NodeId}] = {h.Position, h.Priority, h.Node};

    // Every id of the node arrays, so that a binding filed under an id no node type has is seen too.
    for (int id = 0; id <= Ecs::NodesCount(); ++id) {
        for (bool added : {true, false}) {
            const auto& bindings = added ? Ecs::NodeAddedHandlers(static_cast<int16_t>(id))
                                         : Ecs::NodeRemoveHandlers(static_cast<int16_t>(id));
            const std::string list = std::string(added ? "added" : "removed") + " of node " + std::to_string(id) +
                                     " " + nodeNames[id];
            // Both directions share the node id, so the event id is what shows an added handler
            // filed among the removed ones.
            const int eventId = added ? OstrumEcs::NodeAddedEvent::TYPE_ID : OstrumEcs::NodeRemoveEvent::TYPE_ID;
            CheckList(list, bindings, eventId, id, byNode[{id, added}], completeness, faults);
        }
    }
    return faults;
}

} // namespace RegistryGolden
