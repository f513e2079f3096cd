/*
 * Turns the generated rows of the node tables into one list of metadata sorted by id. MakeAll
 * gathers pointers to the rows, sorts them, checks the ids and the total, and converts each row
 * through MetaDataOf. AllNodeMetaData builds the list on its first call and keeps it for the rest
 * of the program; a failed check throws out of that call.
 */
#include "registry/node_metadata.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ecs/errors.h"
#include "registry/node_tables.h"

namespace Brevane::Registry {

namespace {

OstrumEcs::NodeMetaData MetaDataOf(const NodeRow& row) {
    OstrumEcs::NodeMetaData m;
    m.Id = row.Id;
    m.NeedsKey = row.KeyId >= 0;
    m.KeyId = row.KeyId;
    m.CreateMethod = row.Create;
    m.ComponentFieldsCount = row.Counted;
    // IsNot runs parallel to ComponentIds: ids {4, 9} with flags {false, true} put only 9 in
    // NotFields, while ComponentIds keeps both.
    for (std::size_t i = 0; i < row.ComponentIds.size(); ++i)
        if (row.IsNot[i]) m.NotFields.push_back(row.ComponentIds[i]);
    m.Name = row.Name;
    m.ComponentIds = row.ComponentIds;
    return m;
}

// The subsystems' tables merged into ascending id. The tables are generated, so a repeated or
// out-of-range id can only come from a broken generator; it stops start-up with the ids named.
std::vector<OstrumEcs::NodeMetaData> MakeAll() {
    std::vector<const NodeRow*> rows;
    for (const NodeRowTable& table : NODE_ROW_TABLES)
        for (const NodeRow& row : table.Rows()) rows.push_back(&row);
    std::sort(rows.begin(), rows.end(), [](const NodeRow* a, const NodeRow* b) { return a->Id < b->Id; });
    std::vector<OstrumEcs::NodeMetaData> all;
    all.reserve(rows.size());
    for (const NodeRow* row : rows) {
        if (row->Id < 0 || row->Id >= NODES_COUNT)
            throw OstrumEcs::EcsError("node type " + std::string(row->Name) + " has id " + std::to_string(row->Id) +
                                      " outside 0 to " + std::to_string(NODES_COUNT - 1));
        // After the sort equal ids are neighbours, so comparing with the last one added finds
        // every repeat.
        if (!all.empty() && all.back().Id == row->Id)
            throw OstrumEcs::EcsError("node types " + std::string(all.back().Name) + " and " + std::string(row->Name) +
                                      " share id " + std::to_string(row->Id));
        all.push_back(MetaDataOf(*row));
    }
    // Catches a missing row: ids 0 to 565 less the three unused ones make 563.
    if (all.size() != NODE_TYPES_COUNT)
        throw OstrumEcs::EcsError("the node tables hold " + std::to_string(all.size()) + " node types, not " +
                                  std::to_string(NODE_TYPES_COUNT));
    return all;
}

} // namespace

std::span<const OstrumEcs::NodeMetaData> AllNodeMetaData() {
    static const std::vector<OstrumEcs::NodeMetaData> all = MakeAll();
    return all;
}

} // namespace Brevane::Registry
